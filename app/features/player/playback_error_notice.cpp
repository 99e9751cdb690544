/*
 * Turns a change of the player's failed-track id into a notice on screen. changed() looks for the
 * track in the loaded map, then asks the catalogue, and show() words the result.
 */
#include "features/player/playback_error_notice.h"

#include "domain/repositories.h"
#include "ui/player/player_state_bridge.h"
#include "ui/sheets/notices.h"

namespace lumora::player_views {

// The file type is tested first, so a .dff location gets its own text even without a title; ".DFF"
// matches too.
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
                                         ui::Notices& notices, Localizations texts,
                                         CatalogRepository* catalog)
    : player_(player),
      tracks_(tracks),
      notices_(notices),
      texts_(std::move(texts)),
      catalog_(catalog),
      last_(player.errorTrackId()) {
    // context_ is the receiver because this class is no QObject; the connection ends with it.
    QObject::connect(&player_, &ui::PlayerStateBridge::errorTrackIdChanged, &context_,
                     [this] { changed(); });
}

void PlaybackErrorNotice::changed() {
    const QString id = player_.errorTrackId();
    const bool same = id == last_;
    // Kept for an empty id too: the ids A, none, A give two notices, while A, A gives one.
    last_ = id;
    if (id.isEmpty() || same)
        return;
    const quint64 failure = ++failures_;
    const auto& tracks = tracks_.value();
    const auto it = tracks.constFind(id);
    if (it != tracks.cend())
        return show(*it);
    if (!catalog_)
        return show(std::nullopt);
    catalog_->track(id, &context_, [this, id, failure](Result<std::optional<Track>> found) {
        // The id alone is not enough: after A, none, A it matches again, but the first lookup's
        // number is out of date.
        if (failure != failures_ || player_.errorTrackId() != id)
            return;
        show(found.ok() ? found.value() : std::nullopt);
    });
}

void PlaybackErrorNotice::show(const std::optional<Track>& track) {
    const QString title = track ? track->title : QString();
    const QString location = track ? track->location() : QString();
    // The desktop build has no USB exclusive output.
    notices_.show(playbackErrorText(texts_(), title, location, false));
}

}  // namespace lumora::player_views
