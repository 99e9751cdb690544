#include "features/player/playback_error_notice.h"

#include "ui/player/player_state_bridge.h"
#include "ui/sheets/notices.h"

namespace lumora::player_views {

QString playbackErrorText(const l10n::AppLocalizations& texts, const QString& title,
                          const QString& location, bool usbReady) {
    if (location.toLower().endsWith(QStringLiteral(".dff")) && !usbReady)
        return texts.text("player.error.dff");
    if (title.isEmpty())
        return texts.text("player.error.unknown");
    return texts.text("player.error.skipped").arg(title);
}

PlaybackErrorNotice::PlaybackErrorNotice(ui::PlayerStateBridge& player,
                                         ValueHolder<RecordMap<Track>>& tracks,
                                         ui::Notices& notices, Localizations texts)
    : player_(player),
      tracks_(tracks),
      notices_(notices),
      texts_(std::move(texts)),
      last_(player.errorTrackId()) {
    QObject::connect(&player_, &ui::PlayerStateBridge::errorTrackIdChanged, &context_,
                     [this] { changed(); });
}

void PlaybackErrorNotice::changed() {
    const QString id = player_.errorTrackId();
    const bool same = id == last_;
    last_ = id;
    if (id.isEmpty() || same)
        return;
    const auto& tracks = tracks_.value();
    const auto it = tracks.constFind(id);
    const QString title = it == tracks.cend() ? QString() : it->title;
    const QString location = it == tracks.cend() ? QString() : it->location();
    // The desktop build has no USB exclusive output.
    notices_.show(playbackErrorText(texts_(), title, location, false));
}

}  // namespace lumora::player_views
