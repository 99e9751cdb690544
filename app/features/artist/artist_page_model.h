#pragma once

// The artist page: the artist, its albums and its five most played tracks read once, and
// the ids of every track crediting it followed with the library.
//
//   ArtistPageModel { id: artist; artistId: page.id }
//   ListView { model: artist.popular }     // a TrackListModel, artist play context
//   PlaybackActions { playback: artist.playback }

#include "data/providers/data_entries.h"
#include "features/artist/artist_entries.h"
#include "l10n/app_localizations.h"
#include "ui/library/track_view_sources.h"

#include "features/library/collection_playback.h"
#include "ui/tracks/keyed_list_model.h"
#include "ui/tracks/section_list_model.h"

#include <QPointer>
#include <QQmlParserStatus>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::ui {
class SectionListModel;
class TrackListModel;
}  // namespace lumora::ui

namespace lumora::library {
class PageRows;
}

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::artist {

// The albums of the artist's shelf, diffed by album id.
class AlbumListModel final : public ui::KeyedListModel {
    Q_OBJECT
public:
    enum Role {
        AlbumIdRole = Qt::UserRole + 1,
        TitleRole,
        YearRole,  // 0 when unknown
        ArtworkSeedRole,
        ArtworkPathRole,
    };
    using KeyedListModel::KeyedListModel;

    void setAlbums(const QList<Album>& albums);
    const std::vector<Album>& albums() const noexcept { return albums_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Album> albums_;
};

class ArtistPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString artistId READ artistId WRITE setArtistId NOTIFY artistIdChanged FINAL)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY statusChanged FINAL)
    // The first album's artwork when there are albums, else the artist's own.
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY statusChanged FINAL)
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY trackIdsChanged FINAL)
    // "Artist · 2 albums · 23 songs"
    Q_PROPERTY(QString metaText READ metaText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QAbstractItemModel* popular READ popular CONSTANT FINAL)
    Q_PROPERTY(QAbstractItemModel* albums READ albums CONSTANT FINAL)
    // The page body: "popularTitle", the popular "track" rows, then "albumShelf".
    Q_PROPERTY(lumora::ui::SectionListModel* content READ content CONSTANT FINAL)
    Q_PROPERTY(bool hasPopular READ hasPopular NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasAlbums READ hasAlbums NOTIFY statusChanged FINAL)
    // Every track crediting the artist with the artist's play context, for the page's play
    // buttons and menu.
    Q_PROPERTY(lumora::library::CollectionPlayback* playback READ playback CONSTANT FINAL)
    // The artist menu's items, [{icon, label, key}]: play and shuffle play while the artist
    // has tracks, else none. triggerMenuItem(key) runs one.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY menuItemsChanged FINAL)

public:
    enum Status { Loading, NotFound, Ready };
    Q_ENUM(Status)

    explicit ArtistPageModel(QObject* parent = nullptr);
    ~ArtistPageModel() override;

    void bind(ServiceContainer& services);

    // Opens the name editor for the artist shown; nothing while none is.
    Q_INVOKABLE void editNames();
    // Runs the menu item of that key; nothing for a key the menu does not hold now.
    Q_INVOKABLE void triggerMenuItem(const QString& key);

    QString artistId() const { return artistId_; }
    void setArtistId(const QString& id);
    Status status() const noexcept { return status_; }
    QString name() const { return artist_ ? artist_->name : QString(); }
    QString artworkSeed() const;
    QString artworkPath() const;
    QStringList trackIds() const;
    QString metaText() const;
    QAbstractItemModel* popular() const;
    QAbstractItemModel* albums() const;
    ui::SectionListModel* content() const;
    ui::TrackListModel* popularRows() const { return popular_; }
    AlbumListModel* albumRows() const { return albums_; }
    bool hasPopular() const;
    bool hasAlbums() const { return !albums_->albums().empty(); }
    library::CollectionPlayback* playback() const noexcept { return playback_; }
    QVariantList menuItems() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void artistIdChanged();
    void statusChanged();
    void trackIdsChanged();
    void textsChanged();
    void menuItemsChanged();

private:
    void load();
    void settle();
    // Reads the popular tracks again when a publication of the library changed a track
    // crediting the artist (a rescan that coded a file anew): the rows show those records.
    void followLibrary(const ui::TrackMap& tracks);
    l10n::AppLocalizations localizations() const;
    void followPlayback();

    ServiceContainer* services_ = nullptr;
    ArtistEntries* entries_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QString artistId_;
    Status status_ = Loading;
    std::shared_ptr<AsyncEntry<std::optional<Artist>>> artistRead_;
    std::shared_ptr<AsyncEntry<QList<Album>>> albumsRead_;
    std::shared_ptr<AsyncEntry<QList<Track>>> topRead_;
    ArtistTrackIds* trackIds_ = nullptr;
    QObject* readContext_ = nullptr;
    std::optional<Artist> artist_;
    ui::TrackListModel* popular_;
    AlbumListModel* albums_;
    library::PageRows* popularTitle_;
    library::PageRows* albumShelf_;
    ui::SectionListModel* content_;
    library::CollectionPlayback* playback_ = nullptr;
    ui::TrackChangesFollower libraryChanges_;
};

}  // namespace lumora::artist
