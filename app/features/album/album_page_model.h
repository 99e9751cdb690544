#pragma once

// The album page: the album and its tracks read once, the header's texts, and the track
// rows as one list of disc headings and blocks. Narrow: one track block per disc in
// delivered order. Wide: sorted by `sort`; disc blocks only under trackNumber, else one
// block numbered 1, 2, 3 … Every row plays the whole shown list from its block's start
// plus its row, with the album's play context. The play buttons share `playback`, which
// plays the shown list with the same context.
//
//   AlbumPageModel { id: album; albumId: page.id; wide: windowWidth >= 600 }
//   ListView { model: album.content }     // rowKind "disc", "listTrack" or "tableTrack"
//   WidePlayButton { playback: album.playback }

#include "audio/player/player_state.h"
#include "data/providers/data_entries.h"
#include "features/album/album_order.h"
#include "l10n/app_localizations.h"
#include "ui/formats/audio_badges.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/sheet_models.h"

#include "features/library/collection_playback.h"
#include "ui/tracks/section_list_model.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {
class ServiceContainer;
}

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::ui {
class SectionListModel;
class TrackListModel;
}  // namespace lumora::ui

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::album {

class AlbumTableModel;

// One disc heading row ("Disc 2").
class DiscHeadingModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { KeyRole = Qt::UserRole + 400, DiscTextRole };
    DiscHeadingModel(QString key, QString text, QObject* parent = nullptr)
        : QAbstractListModel(parent), key_(std::move(key)), text_(std::move(text)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString key_;
    QString text_;
};

class AlbumPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString albumId READ albumId WRITE setAlbumId NOTIFY albumIdChanged FINAL)
    // From 600 px the table view; turning wide starts again at trackNumber.
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged FINAL)
    // AlbumSort as int: 0 trackNumber, 1 title, 2 duration.
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY sortChanged FINAL)
    Q_PROPERTY(QStringList sortLabels READ sortLabels NOTIFY textsChanged FINAL)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY statusChanged FINAL)
    // [{id, name}] of the known album artists, in the album's order.
    Q_PROPERTY(QVariantList artists READ artists NOTIFY artistsChanged FINAL)
    Q_PROPERTY(QString firstArtistId READ firstArtistId NOTIFY artistsChanged FINAL)
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY contentChanged FINAL)
    // "Album · 2019 · 12 songs · 48 min"
    Q_PROPERTY(QString metaText READ metaText NOTIFY textsChanged FINAL)
    // Wide: "Album · 2019" above the title, "12 songs · 48 min" beside the artists.
    Q_PROPERTY(QString kickerText READ kickerText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString countText READ countText NOTIFY textsChanged FINAL)
    // The format of the first shown track (unknown without tracks).
    Q_PROPERTY(
        lumora::ui::AudioFormatValue firstFormat READ firstFormat NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString firstTrackId READ firstTrackId NOTIFY contentChanged FINAL)
    Q_PROPERTY(lumora::ui::SectionListModel* content READ content CONSTANT FINAL)
    // The shown list with the album's play context, for every play button of the page.
    Q_PROPERTY(lumora::library::CollectionPlayback* playback READ playback CONSTANT FINAL)
    // The album menu's items, [{icon, label, key}]: play and shuffle play while the album
    // has tracks, then "Go to artist" when it has a known album artist, then "Check
    // quality" while an album is shown. triggerMenuItem(key) runs one.
    Q_PROPERTY(QVariantList menuItems READ menuItems NOTIFY menuItemsChanged FINAL)

public:
    enum Status { Loading, NotFound, Ready };
    Q_ENUM(Status)

    // The rowKind of content's rows: a disc heading, a track row of the narrow list, a
    // row of the wide table.
    static QString discRowKind() { return QStringLiteral("disc"); }
    static QString listTrackRowKind() { return QStringLiteral("listTrack"); }
    static QString tableTrackRowKind() { return QStringLiteral("tableTrack"); }

    explicit AlbumPageModel(QObject* parent = nullptr);
    ~AlbumPageModel() override;

    void bind(ServiceContainer& services);

    // Opens the name editor for the album shown; nothing while none is.
    Q_INVOKABLE void editNames();
    // Runs the menu item of that key; nothing for a key the menu does not hold now.
    Q_INVOKABLE void triggerMenuItem(const QString& key);
    // The menu is opening: "Check quality" notes now whether the queue is idle.
    Q_INVOKABLE void prepareMenu();

    QString albumId() const { return albumId_; }
    void setAlbumId(const QString& id);
    bool wide() const noexcept { return wide_; }
    void setWide(bool wide);
    int sort() const noexcept { return static_cast<int>(sort_); }
    void setSort(int sort);
    QStringList sortLabels() const;

    Status status() const noexcept { return status_; }
    QString title() const { return album_ ? album_->title : QString(); }
    QString artworkSeed() const { return album_ ? album_->artwork.seed : QString(); }
    QString artworkPath() const {
        return album_ ? album_->artwork.uri.value_or(QString()) : QString();
    }
    QVariantList artists() const;
    QString firstArtistId() const;
    QStringList trackIds() const { return shownIds_; }
    QString metaText() const;
    QString kickerText() const;
    QString countText() const;
    ui::AudioFormatValue firstFormat() const;
    QString firstTrackId() const { return shownIds_.value(0); }
    ui::SectionListModel* content() const;
    library::CollectionPlayback* playback() const noexcept { return playback_; }
    QVariantList menuItems() const;

    // The blocks shown, in order (tests).
    int blockCount() const { return static_cast<int>(blocks_.size()); }
    AlbumTableModel* block(int i) const { return blocks_.at(static_cast<std::size_t>(i)); }
    QStringList discHeadings() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void albumIdChanged();
    void wideChanged();
    void sortChanged();
    void statusChanged();
    void artistsChanged();
    void contentChanged();
    void textsChanged();
    void menuItemsChanged();

private:
    void load();
    // Reads the album's tracks again, showing the ones read before until they arrive.
    void reloadTracks();
    // A publication of the library's tracks that touched this album reads it again.
    void followLibrary(const ui::TrackMap& tracks);
    void settle();
    void rebuild();
    l10n::AppLocalizations localizations() const;
    QString songCount() const;
    QString durationText() const;
    std::optional<player::PlayContext> playContext() const;
    void followPlayback();

    ServiceContainer* services_ = nullptr;
    player::QueueingPlayerController* player_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    ArtistsByIdEntry* artistsById_ = nullptr;
    QString albumId_;
    bool wide_ = false;
    AlbumSort sort_ = AlbumSort::trackNumber;
    Status status_ = Loading;

    std::shared_ptr<AsyncEntry<std::optional<Album>>> albumRead_;
    std::shared_ptr<AsyncEntry<QList<Track>>> tracksRead_;
    QObject* readContext_ = nullptr;
    ValueHolder<ui::TrackMap>* libraryTracks_ = nullptr;
    ui::TrackChangesFollower libraryChanges_;
    std::optional<Album> album_;
    QList<Track> tracks_;  // as delivered
    std::optional<ui::ActionItem> qualityAction_;  // made as the menu opens

    QStringList shownIds_;
    QList<Track> shown_;
    ui::SectionListModel* content_;
    library::CollectionPlayback* playback_;
    std::vector<AlbumTableModel*> blocks_;
    std::vector<QObject*> sections_;  // owned section models, in list order
};

}  // namespace lumora::album
