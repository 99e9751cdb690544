/*
 * Feeds the component gallery with the start of the library and with values its own controls can
 * change. Once bind has run, a notice from either entry leads to refresh, which reads both entries
 * afresh, cuts their lists, hands the albums to the row model and signals the rest through
 * libraryChanged. The demonstration setters stay off that path and share the signal demoChanged.
 */
#include "features/dev/components_gallery_model.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "ui/context/app_context.h"

#include <algorithm>

namespace lumora::dev {

void GalleryAlbumsModel::setAlbums(const std::vector<Album>& albums) {
    replaceRows(albums_, albums, [](const Album& album) -> const QString& { return album.id; });
}

int GalleryAlbumsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(albums_.size());
}

QVariant GalleryAlbumsModel::data(const QModelIndex& index, int role) const {
    // Rejects an invalid index, one from another model and a row past the end, so the unchecked
    // subscript below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Album& album = albums_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case AlbumIdRole:
            return album.id;
        case TitleRole:
            return album.title;
        case YearTextRole:
            return album.year ? QString::number(*album.year) : QString();
        case ArtworkSeedRole:
            return album.artwork.seed;
        case ArtworkPathRole:
            return album.artwork.uri.value_or(QString());
        default:
            return {};
    }
}

QHash<int, QByteArray> GalleryAlbumsModel::roleNames() const {
    return {{AlbumIdRole, "albumId"},
            {TitleRole, "title"},
            {YearTextRole, "yearText"},
            {ArtworkSeedRole, "artworkSeed"},
            {ArtworkPathRole, "artworkPath"}};
}

ComponentsGalleryModel::ComponentsGalleryModel(QObject* parent)
    : QObject(parent), albums_(new GalleryAlbumsModel(this)) {}

void ComponentsGalleryModel::bind(ServiceContainer& services) {
    bind(services.get<TracksEntry>(), services.get<AlbumsEntry>());
}

void ComponentsGalleryModel::bind(TracksEntry& tracks, AlbumsEntry& albums) {
    tracksEntry_ = &tracks;
    albumsEntry_ = &albums;
    // The list passed in is ignored, as refresh needs both lists and reads them from the entries.
    tracks.holder().listen(this, [this](const QList<Track>&) { refresh(); });
    albums.holder().listen(this, [this](const QList<Album>&) { refresh(); });
    refresh();
}

QStringList ComponentsGalleryModel::trackIds() const {
    QStringList ids;
    for (const Track& track : tracks_)
        ids.append(track.id);
    return ids;
}

void ComponentsGalleryModel::setPosition(double ms) {
    // A control that writes back the value it has just read ends here, without another signal.
    if (ms == position_)
        return;
    position_ = ms;
    emit demoChanged();
}

void ComponentsGalleryModel::setSwitchOn(bool on) {
    if (on == switchOn_)
        return;
    switchOn_ = on;
    emit demoChanged();
}

void ComponentsGalleryModel::setChip(const QString& chip) {
    if (chip == chip_)
        return;
    chip_ = chip;
    emit demoChanged();
}

void ComponentsGalleryModel::setSlider(double value) {
    if (value == slider_)
        return;
    slider_ = value;
    emit demoChanged();
}

void ComponentsGalleryModel::changeVolume(double volume) {
    // There is no equality check as in the setters above: a move to the volume already set must
    // still unmute.
    volume_ = volume;
    muted_ = false;
    emit demoChanged();
}

void ComponentsGalleryModel::toggleMuted() {
    muted_ = !muted_;
    emit demoChanged();
}

void ComponentsGalleryModel::togglePlaying() {
    playing_ = !playing_;
    emit demoChanged();
}

void ComponentsGalleryModel::componentComplete() {
    // A model bound by hand before completion keeps those entries. With neither entries nor a
    // context the library stays empty.
    if (tracksEntry_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void ComponentsGalleryModel::refresh() {
    // Each list as it stands: empty until loaded. Waiting for both to be loaded would miss
    // an album list that loads empty after the tracks, as nothing changes then.
    QList<Track> tracks;
    std::vector<Album> albums;
    if (tracksEntry_ && albumsEntry_) {
        tracks = tracksEntry_->value().mid(0, kTrackCount);
        const QList<Album>& all = albumsEntry_->value();
        // Stops at the shorter length: 3 albums give begin() + 3, 20 give begin() + 8.
        albums.assign(all.begin(), all.begin() + std::min<qsizetype>(all.size(), kAlbumCount));
    }
    // Runs ahead of the early return, since an album's title or artwork can change while the
    // tracks and hasAlbums stay the same.
    albums_->setAlbums(albums);
    const bool hasAlbums = !albums.empty();
    if (tracks == tracks_ && hasAlbums == hasAlbums_)
        return;
    // Both fields are stored before the signal, as bindings call the getters during the emit.
    tracks_ = std::move(tracks);
    hasAlbums_ = hasAlbums;
    emit libraryChanged();
}

}  // namespace lumora::dev
