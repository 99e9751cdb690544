/*
 * Looks an artist up by id in the shared artist map and gives a card its texts and its play
 * action. bind() connects the map and the language to the one changed signal, so a view reads the
 * getters again after either moves. Before bind() the getters still work and give an empty artist.
 */
#include "features/artist/artist_card_model.h"

#include "audio/player/queueing_player_controller.h"
#include "core/service_container.h"
#include "features/artist/artist_entries.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"

#include <QQmlEngine>

namespace lumora::artist {

ArtistCardModel::ArtistCardModel(QObject* parent) : QObject(parent) {}

void ArtistCardModel::componentComplete() {
    // Keeps services that were bound by hand before QML finished.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void ArtistCardModel::bind(ServiceContainer& services) {
    if (services_)
        return;
    services_ = &services;
    artists_ = &services.get<ArtistsByIdEntry>();
    artists_->holder().listen(this, [this](const auto&) { emit changed(); });
    if (services.isDeclared<l10n::LanguageController>()) {
        language_ = &services.get<l10n::LanguageController>();
        connect(language_, &l10n::LanguageController::languageChanged, this,
                &ArtistCardModel::changed);
    }
    // Values read before binding came from an empty artist, so they are announced again.
    emit changed();
}

void ArtistCardModel::setArtistId(const QString& id) {
    if (id == artistId_)
        return;
    artistId_ = id;
    emit changed();
}

Artist ArtistCardModel::artist() const {
    // An id missing from the map gives a default Artist, not an error.
    return artists_ ? artists_->value().value(artistId_) : Artist{};
}

QString ArtistCardModel::subtitleText() const {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    return l10n.text("artistPage.artist");
}

QString ArtistCardModel::accessibleLabel() const {
    return artist().name + QStringLiteral(", ") + subtitleText();
}

void ArtistCardModel::play() {
    // bind() sets artists_ together with services_, so the one check covers both.
    if (!services_ || !artists_->value().contains(artistId_))
        return;
    const QStringList ids = services_->get<ArtistEntries>().trackIds(artistId_).value();
    const ui::TrackViewSources sources = ui::TrackViewSources::from(*services_);
    // No tracks or no player: the current playback is left alone.
    if (ids.isEmpty() || !sources.player)
        return;
    const Artist a = artist();
    sources.player->playTracks(
        ids, player::PlayContext{player::PlayContextType::Artist, a.id, a.name}, 0);
}

}  // namespace lumora::artist
