/*
 * Joins an album id with the watched album and artist maps to give a card its texts, and starts
 * the album's playback. Nothing derived is stored: each getter reads the maps afresh, and the one
 * changed() signal, sent on a new id, kind, map or language, makes bindings read again. Until
 * bind() has run the maps are absent and the getters work from an empty album.
 */
#include "features/album/album_card_model.h"

#include "audio/player/queueing_player_controller.h"
#include "core/service_container.h"
#include "features/library/collection_format.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"

#include <QQmlEngine>

namespace lumora::album {

void playAlbum(CatalogRepository& catalog, player::QueueingPlayerController& player,
               const Album& album, QObject* receiver) {
    // The tracks may arrive after the player is gone; the QPointer then reads null. The album is
    // captured by value for the same reason, as the caller's reference need not last that long.
    QPointer<player::QueueingPlayerController> target(&player);
    catalog.tracksOfAlbum(album.id, receiver, [target, album](Result<QList<Track>> result) {
        if (!target || !result.ok() || result.value().isEmpty())
            return;
        QStringList ids;
        for (const Track& track : result.value())
            ids << track.id;
        target->playTracks(
            ids, player::PlayContext{player::PlayContextType::Album, album.id, album.title}, 0);
    });
}

AlbumCardModel::AlbumCardModel(QObject* parent) : QObject(parent) {}

// QML calls this once the initial properties are set. If bind() was already called by hand, those
// services stay.
void AlbumCardModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

// Only the first call counts, so the listeners are never registered twice.
void AlbumCardModel::bind(ServiceContainer& services) {
    if (services_)
        return;
    services_ = &services;
    albums_ = &services.get<AlbumsByIdEntry>();
    artists_ = &services.get<ArtistsByIdEntry>();
    albums_->holder().listen(this, [this](const auto&) { emit changed(); });
    artists_->holder().listen(this, [this](const auto&) { emit changed(); });
    // The language is optional: without a controller the texts come from a default
    // AppLocalizations.
    if (services.isDeclared<l10n::LanguageController>()) {
        language_ = &services.get<l10n::LanguageController>();
        connect(language_, &l10n::LanguageController::languageChanged, this,
                &AlbumCardModel::changed);
    }
    // Bindings read before this point saw an empty album, so they must read again.
    emit changed();
}

void AlbumCardModel::setAlbumId(const QString& id) {
    if (id == albumId_)
        return;
    albumId_ = id;
    emit changed();
}

void AlbumCardModel::setSubtitleKind(SubtitleKind kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    emit changed();
}

// An unknown id gives a default Album, not an error, so title and artwork getters need no check of
// their own.
Album AlbumCardModel::album() const {
    return albums_ ? albums_->value().value(albumId_) : Album{};
}

// Keeps the credited order but drops ids the artist map lacks, so accessibleLabel() finds a record
// for every id it gets.
QStringList AlbumCardModel::artistIds() const {
    QStringList out;
    if (!artists_)
        return out;
    for (const QString& id : album().albumArtistIds)
        if (artists_->value().contains(id))
            out << id;
    return out;
}

QString AlbumCardModel::subtitleText() const {
    if (kind_ != YearAndType)
        return {};
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    const Album a = album();
    return library::joinMeta(
        QStringList{a.year ? QString::number(*a.year) : QString(), l10n.text("albumPage.album")});
}

QString AlbumCardModel::typePrefix() const {
    const l10n::AppLocalizations l10n =
        language_ ? language_->localizations() : l10n::AppLocalizations();
    return l10n.text("albumPage.album") + QStringLiteral(" · ");
}

// Title "A" with artists "B" and "C" reads "A, B, C"; with no known artists it is the title alone.
QString AlbumCardModel::accessibleLabel() const {
    const Album a = album();
    QStringList names;
    for (const QString& id : artistIds())
        names << artists_->value().value(id).name;
    QStringList parts{a.title};
    if (!names.isEmpty())
        parts << names.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(", "));
}

// The contains check keeps the default Album, which album() returns for an unknown id, from being
// played.
void AlbumCardModel::play() {
    if (!services_ || !albums_ || !albums_->value().contains(albumId_))
        return;
    const ui::TrackViewSources sources = ui::TrackViewSources::from(*services_);
    if (sources.player)
        playAlbum(services_->get<CatalogRepository>(), *sources.player, album(), this);
}

}  // namespace lumora::album
