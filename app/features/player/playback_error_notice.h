#pragma once

#include "core/value_holder.h"
#include "domain/record_map.h"
#include "domain/track.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace lumora {
class CatalogRepository;
}
namespace lumora::ui {
class Notices;
class PlayerStateBridge;
}  // namespace lumora::ui

namespace lumora::player_views {

// The notice for a track that failed and was skipped. A DFF file without USB exclusive
// output gets its own text; a track the library does not know (it left the library, or
// the queue came back before the library loaded) is named "a track" rather than "".
QString playbackErrorText(const l10n::AppLocalizations& texts, const QString& title,
                          const QString& location, bool usbReady);

// Watches the player's failed-track id and shows the notice each time it changes to
// another track; none shows nothing. A new notice replaces the one on screen. A track the
// map does not hold (yet: a restored session fails before the library is read) is looked
// up in the catalogue, when one is given, before the notice names it.
class PlaybackErrorNotice final {
public:
    using Localizations = std::function<l10n::AppLocalizations()>;

    PlaybackErrorNotice(ui::PlayerStateBridge& player, ValueHolder<RecordMap<Track>>& tracks,
                        ui::Notices& notices, Localizations texts,
                        CatalogRepository* catalog = nullptr);
    PlaybackErrorNotice(const PlaybackErrorNotice&) = delete;
    PlaybackErrorNotice& operator=(const PlaybackErrorNotice&) = delete;

private:
    void changed();
    void show(const std::optional<Track>& track);

    ui::PlayerStateBridge& player_;
    ValueHolder<RecordMap<Track>>& tracks_;
    ui::Notices& notices_;
    Localizations texts_;
    CatalogRepository* catalog_;
    QString last_;
    // Raised by each failure: a lookup answered after a newer failure is dropped.
    quint64 failures_ = 0;
    QObject context_;
};

}  // namespace lumora::player_views
