/*
 * Combines three asynchronous reads and one followed id list into the state of a page. load()
 * starts the reads for the current id, their revisions call settle(), and settle() turns the three
 * answers into one status and fills the lists when all have succeeded. A library change replaces
 * just the popular read, through followLibrary(). Nothing is read until bind() has supplied the
 * services; an id set earlier is stored and loaded then.
 */
#include "features/artist/artist_page_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/library/collection_format.h"
#include "features/library/page_menu.h"
#include "ui/sheets/track_actions.h"
#include "features/library/page_rows.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"
#include "ui/library/track_view_sources.h"

#include <QQmlEngine>

namespace lumora::artist {
namespace {

const QString kArtistMenuPlayKey = QStringLiteral("artist-menu-play");
const QString kArtistMenuShuffleKey = QStringLiteral("artist-menu-shuffle");

}  // namespace

void AlbumListModel::setAlbums(const QList<Album>& albums) {
    replaceRows(albums_, std::vector<Album>(albums.begin(), albums.end()),
                [](const Album& album) -> const QString& { return album.id; });
}

int AlbumListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(albums_.size());
}

QVariant AlbumListModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid and out-of-range indexes, so the unsigned subscript below stays within
    // albums_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Album& album = albums_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case AlbumIdRole:
            return album.id;
        case TitleRole:
            return album.title;
        case YearRole:
            return album.year.value_or(0);
        case ArtworkSeedRole:
            return album.artwork.seed;
        case ArtworkPathRole:
            return album.artwork.uri.value_or(QString());
        default:
            return {};
    }
}

QHash<int, QByteArray> AlbumListModel::roleNames() const {
    return {{AlbumIdRole, "albumId"},
            {TitleRole, "title"},
            {YearRole, "year"},
            {ArtworkSeedRole, "artworkSeed"},
            {ArtworkPathRole, "artworkPath"}};
}

ArtistPageModel::ArtistPageModel(QObject* parent)
    : QObject(parent),
      popular_(new ui::TrackListModel(this)),
      albums_(new AlbumListModel(this)),
      popularTitle_(new library::PageRows(this)),
      albumShelf_(new library::PageRows(this)),
      content_(new ui::SectionListModel(this)) {
    popularTitle_->setKey(QStringLiteral("artist-popular-title"));
    albumShelf_->setKey(QStringLiteral("artist-albums"));
    popularTitle_->setRows(0);
    albumShelf_->setRows(0);
    // The order of these calls is the order of the sections on the page.
    content_->appendSection(popularTitle_, QStringLiteral("popularTitle"));
    content_->appendSection(popular_, QStringLiteral("track"));
    content_->appendSection(albumShelf_, QStringLiteral("albumShelf"));

    playback_ = new library::CollectionPlayback(this);
    // The play context carries the id, the name and the track ids. The name has no signal of its
    // own and changes with the status, hence statusChanged here.
    for (auto signal : {&ArtistPageModel::artistIdChanged, &ArtistPageModel::statusChanged,
                        &ArtistPageModel::trackIdsChanged})
        connect(this, signal, this, &ArtistPageModel::followPlayback);
    for (auto signal : {&ArtistPageModel::trackIdsChanged, &ArtistPageModel::textsChanged})
        connect(this, signal, this, &ArtistPageModel::menuItemsChanged);
}

ArtistPageModel::~ArtistPageModel() = default;

// QML calls this after the initial property values are set, so the load() at the end of bind()
// already sees the artistId written in the markup.
void ArtistPageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

// The first call wins, whether it comes from QML or from C++. The container is kept by pointer and
// must outlive the model. load() comes last because it uses entries_ and, through settle(), may
// fill popular_ at once.
void ArtistPageModel::bind(ServiceContainer& services) {
    if (services_)
        return;
    services_ = &services;
    playback_->bind(services);
    entries_ = &services.get<ArtistEntries>();
    const ui::TrackViewSources sources = ui::TrackViewSources::from(services);
    popular_->bind(sources);
    libraryChanges_.follow(sources.trackChanges);
    if (sources.tracks)
        sources.tracks->listen(this, [this](const ui::TrackMap& tracks) { followLibrary(tracks); });
    if (services.isDeclared<l10n::LanguageController>()) {
        language_ = &services.get<l10n::LanguageController>();
        connect(language_, &l10n::LanguageController::languageChanged, this,
                &ArtistPageModel::textsChanged);
    }
    load();
}

void ArtistPageModel::editNames() {
    if (services_ && artist_)
        ui::showArtistNameEditor(*services_, *artist_, this);
}

void ArtistPageModel::triggerMenuItem(const QString& key) {
    // The menu is built anew for this test, so a key from a menu opened while the artist still had
    // tracks does nothing once the ids are empty.
    if (!library::holdsMenuItem(menuItems(), key))
        return;
    if (key == kArtistMenuPlayKey)
        playback_->play();
    else if (key == kArtistMenuShuffleKey)
        playback_->shufflePlay();
}

QVariantList ArtistPageModel::menuItems() const {
    if (trackIds().isEmpty())
        return {};
    return library::menuItemsOf(localizations(),
                                {{"play_arrow", "controls.play", kArtistMenuPlayKey},
                                 {"shuffle", "collection.shufflePlay", kArtistMenuShuffleKey}});
}

void ArtistPageModel::setArtistId(const QString& id) {
    if (id == artistId_)
        return;
    artistId_ = id;
    emit artistIdChanged();
    load();
}

void ArtistPageModel::followPlayback() {
    // Runs again when load() emits trackIdsChanged, since trackIds() gives the new artist's ids
    // from then on. The name is empty until settle() has stored the artist.
    playback_->setTrackIds(trackIds());
    playback_->setContext(QStringLiteral("artist"), artistId_, name());
}

l10n::AppLocalizations ArtistPageModel::localizations() const {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

void ArtistPageModel::load() {
    if (!services_)
        return;
    // The listeners of the previous load are tied to this object, so replacing it keeps a late
    // answer for the earlier artist from calling settle(). On the first load the pointer is null
    // and the delete does nothing.
    delete readContext_;
    readContext_ = new QObject(this);
    artist_.reset();
    // Must precede settle(), which keeps the old rows while the status is Ready and the popular
    // tracks are pending. Without the reset, a new artist could show the previous one's rows.
    status_ = Loading;
    artistRead_ = services_->get<ArtistByIdFamily>().read(artistId_);
    albumsRead_ = entries_->albums(artistId_);
    topRead_ = entries_->topTracks(artistId_);
    trackIds_ = &entries_->trackIds(artistId_);
    artistRead_->revision().listen(readContext_, [this](int) { settle(); });
    albumsRead_->revision().listen(readContext_, [this](int) { settle(); });
    topRead_->revision().listen(readContext_, [this](int) { settle(); });
    trackIds_->holder().listen(readContext_, [this](const QStringList&) {
        // metaText counts these ids as well, so the texts change with them.
        emit trackIdsChanged();
        emit textsChanged();
    });
    // Clears the previous artist's play context until settle() knows the new artist.
    popular_->setPlayContext(std::nullopt);
    // The entries are shared and may already hold their answers, in which case no further revision
    // has to come.
    settle();
    // The switch to another artist's id holder is not a change within that holder, so it is
    // announced here.
    emit trackIdsChanged();
}

void ArtistPageModel::followLibrary(const ui::TrackMap& tracks) {
    // Called before the status test, so the follower also receives the maps published while the
    // page is loading.
    const bool touched = libraryChanges_.touched(tracks, [this](const Track& track) {
        return track.artistIds.contains(artistId_);
    });
    if (!touched || status_ != Ready)
        return;
    topRead_ = entries_->topTracksAnew(artistId_);
    // A late revision of the replaced entry does no more than run settle() again, which reads the
    // current topRead_.
    topRead_->revision().listen(readContext_, [this](int) { settle(); });
    settle();
}

void ArtistPageModel::settle() {
    const auto& artist = artistRead_->state();
    const auto& albums = albumsRead_->state();
    const auto& top = topRead_->state();
    // A new read of the popular tracks keeps the page as it was until it answers.
    if (status_ == Ready && artist && albums && !top)
        return;
    Status next = Loading;
    if (artist && albums && top) {
        // One failed read is enough to give up the page, and the first failure in the order
        // artist, albums, popular is logged. If albums and popular both fail, the log shows the
        // albums error. With no separate error status, a failure ends as NotFound, like a
        // successful answer that holds no artist, which is not logged.
        if (!artist->ok() || !albums->ok() || !top->ok()) {
            const Error& error =
                !artist->ok() ? artist->error() : (!albums->ok() ? albums->error() : top->error());
            appLogger().warning(
                QStringLiteral("Artist page: reading artist %1 failed").arg(artistId_),
                error.message);
            next = NotFound;
        } else if (!artist->value()) {
            next = NotFound;
        } else {
            next = Ready;
        }
    }
    if (next == Ready) {
        artist_ = *artist->value();
        albums_->setAlbums(albums->value());
        popular_->setPlayContext(
            player::PlayContext{player::PlayContextType::Artist, artist_->id, artist_->name});
        popular_->setTracks(top->value());
    } else {
        artist_.reset();
        albums_->setAlbums({});
        popular_->setTracks({});
    }
    // Both sections hold one row or none. An artist with three albums and no popular tracks gets
    // no title row and one shelf row, since the shelf is a single row however many albums it
    // shows.
    popularTitle_->setRows(popular_->count() > 0 ? 1 : 0);
    albumShelf_->setRows(albums_->albums().empty() ? 0 : 1);
    // Emitted after the lists are filled, because the artwork, hasPopular and hasAlbums are
    // notified through this signal and read those lists.
    if (next != status_) {
        status_ = next;
        emit statusChanged();
    }
    // Sent even when the status stays the same, as the album count in metaText may differ.
    emit textsChanged();
}

QString ArtistPageModel::artworkSeed() const {
    if (!albums_->albums().empty())
        return albums_->albums().front().artwork.seed;
    return artist_ ? artist_->artwork.seed : QString();
}

QString ArtistPageModel::artworkPath() const {
    // The first album decides even when it has no image: the path is then empty and the artist's
    // own is not tried, so seed and path come from the same record.
    if (!albums_->albums().empty())
        return albums_->albums().front().artwork.uri.value_or(QString());
    return artist_ ? artist_->artwork.uri.value_or(QString()) : QString();
}

QStringList ArtistPageModel::trackIds() const {
    return trackIds_ ? trackIds_->value() : QStringList();
}

bool ArtistPageModel::hasPopular() const {
    return popular_->count() > 0;
}

QString ArtistPageModel::metaText() const {
    if (!artist_)
        return {};
    const l10n::AppLocalizations l10n = localizations();
    // The album count comes from the albums read, the song count from the followed ids, so the
    // second can change without a new load.
    return library::joinMeta(QStringList{l10n.text("artistPage.artist"),
                                         library::albumCountText(l10n, albums_->albums().size()),
                                         library::songCountText(l10n, trackIds().size())});
}

QAbstractItemModel* ArtistPageModel::popular() const {
    return popular_;
}

QAbstractItemModel* ArtistPageModel::albums() const {
    return albums_;
}

ui::SectionListModel* ArtistPageModel::content() const {
    return content_;
}

}  // namespace lumora::artist
