/*
 * Declares the model behind the component gallery and the row model it owns for the albums.
 * Library data and demonstration values live side by side but signal apart, so moving a slider
 * does not make bindings on the library run again. Album rows reach the views through the row
 * model's own signals. An instance made in QML binds itself in componentComplete, while C++ code
 * can call bind before that.
 */
#pragma once

#include "domain/records.h"
#include "domain/track.h"
#include "ui/tracks/keyed_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumora {
class AlbumsEntry;
class ServiceContainer;
class TracksEntry;
}  // namespace lumora

namespace lumora::dev {

// The gallery shelf's albums, diffed by album id.
class GalleryAlbumsModel final : public ui::KeyedListModel {
    Q_OBJECT
public:
    // Counts up from just above Qt::UserRole, as the numbers below it belong to Qt. A new role
    // also needs a case in data and a name in roleNames.
    enum Role {
        AlbumIdRole = Qt::UserRole + 1,
        TitleRole,
        YearTextRole,  // "" when the album has none
        ArtworkSeedRole,
        ArtworkPathRole,
    };
    using KeyedListModel::KeyedListModel;

    void setAlbums(const std::vector<Album>& albums);

    // A valid parent gives 0, because the rows of a flat list have no children.
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Row i shows albums_[i].
    std::vector<Album> albums_;
};

// The component gallery (QML: ComponentsGalleryModel): the library's first tracks and
// albums for the controls that show them, and the demonstration values its own controls
// change. While the tracks or the albums load, the library counts as empty.
class ComponentsGalleryModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasTracks READ hasTracks NOTIFY libraryChanged FINAL)
    Q_PROPERTY(QString firstTrackId READ firstTrackId NOTIFY libraryChanged FINAL)
    Q_PROPERTY(QString firstTrackTitle READ firstTrackTitle NOTIFY libraryChanged FINAL)
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY libraryChanged FINAL)
    Q_PROPERTY(bool hasAlbums READ hasAlbums NOTIFY libraryChanged FINAL)
    Q_PROPERTY(QAbstractItemModel* albums READ albums CONSTANT FINAL)

    // Demonstration values; positions in milliseconds.
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY demoChanged FINAL)
    Q_PROPERTY(double duration READ duration CONSTANT FINAL)
    Q_PROPERTY(double volume READ volume NOTIFY demoChanged FINAL)
    Q_PROPERTY(bool muted READ muted NOTIFY demoChanged FINAL)
    Q_PROPERTY(bool playing READ playing NOTIFY demoChanged FINAL)
    Q_PROPERTY(bool switchOn READ switchOn WRITE setSwitchOn NOTIFY demoChanged FINAL)
    Q_PROPERTY(QString chip READ chip WRITE setChip NOTIFY demoChanged FINAL)
    Q_PROPERTY(double slider READ slider WRITE setSlider NOTIFY demoChanged FINAL)

public:
    // Upper limits, not promised lengths: a library of 2 tracks and 30 albums shows 2 and 8.
    static constexpr int kTrackCount = 4;
    static constexpr int kAlbumCount = 8;

    explicit ComponentsGalleryModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);
    // Keeps the addresses of both entries, so they must live as long as refresh can run. It
    // refreshes before it returns, so lists already loaded show at once.
    void bind(TracksEntry& tracks, AlbumsEntry& albums);

    bool hasTracks() const noexcept { return !tracks_.isEmpty(); }
    // The check comes first because front() on an empty list is undefined.
    QString firstTrackId() const { return tracks_.isEmpty() ? QString() : tracks_.front().id; }
    QString firstTrackTitle() const { return tracks_.isEmpty() ? QString() : tracks_.front().title; }
    QStringList trackIds() const;
    bool hasAlbums() const noexcept { return hasAlbums_; }
    // The pointer stays the same for this object's whole life, as CONSTANT demands; only the rows
    // behind it change.
    QAbstractItemModel* albums() const noexcept { return albums_; }

    double position() const noexcept { return position_; }
    void setPosition(double ms);
    // 209000 ms is 3 min 29 s, and the starting position of 42000 ms lies 42 s into it.
    static constexpr double duration() noexcept { return 209000; }
    double volume() const noexcept { return volume_; }
    bool muted() const noexcept { return muted_; }
    bool playing() const noexcept { return playing_; }
    bool switchOn() const noexcept { return switchOn_; }
    void setSwitchOn(bool on);
    QString chip() const { return chip_; }
    void setChip(const QString& chip);
    double slider() const noexcept { return slider_; }
    void setSlider(double value);

    // Moving the volume slider unmutes.
    Q_INVOKABLE void changeVolume(double volume);
    Q_INVOKABLE void toggleMuted();
    Q_INVOKABLE void togglePlaying();

    // QQmlParserStatus requires this method; the work waits for componentComplete.
    void classBegin() override {}
    void componentComplete() override;

signals:
    void libraryChanged();
    void demoChanged();

private:
    void refresh();

    // Both are null until bind sets them together.
    TracksEntry* tracksEntry_ = nullptr;
    AlbumsEntry* albumsEntry_ = nullptr;
    QList<Track> tracks_;
    // Kept so that refresh can compare the old answer with the new: going from 8 albums to 5 is no
    // change here, going from 1 to 0 is.
    bool hasAlbums_ = false;
    // Deleted by this object as its QObject parent.
    GalleryAlbumsModel* albums_;

    double position_ = 42000;
    double volume_ = 0.6;
    bool muted_ = false;
    bool playing_ = true;
    bool switchOn_ = true;
    QString chip_ = QStringLiteral("a");
    double slider_ = 0.4;
};

}  // namespace lumora::dev
