#pragma once

// The rows of a collection page that lists one set of track ids (liked songs, a
// playlist): one "empty" row while there are none, else the tracks. For DetailScaffold:
//   CollectionRows { id: body; trackIds: ids; contextType: "liked"; contextLabel: title }
//   DetailScaffold { model: body.rows; delegate: DelegateChooser { role: "rowKind" … } }
//   PlaybackActions { playback: body.playback }
// Activating a row plays the whole list from that row with the context; `playback` plays
// the same ids with the same context for the page's play buttons.

#include "features/library/collection_playback.h"
#include "features/library/page_rows.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>

namespace lumora::ui {
class SectionListModel;
class TrackListModel;
struct TrackViewSources;
}  // namespace lumora::ui

namespace lumora::library {

class CollectionRows : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList trackIds READ trackIds WRITE setTrackIds NOTIFY trackIdsChanged FINAL)
    Q_PROPERTY(QString playlistId READ playlistId WRITE setPlaylistId NOTIFY contextChanged FINAL)
    Q_PROPERTY(
        QString contextType READ contextType WRITE setContextType NOTIFY contextChanged FINAL)
    Q_PROPERTY(QString contextId READ contextId WRITE setContextId NOTIFY contextChanged FINAL)
    Q_PROPERTY(
        QString contextLabel READ contextLabel WRITE setContextLabel NOTIFY contextChanged FINAL)
    Q_PROPERTY(lumora::ui::TrackListModel* tracks READ tracks CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::SectionListModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(lumora::library::CollectionPlayback* playback READ playback CONSTANT FINAL)

public:
    explicit CollectionRows(QObject* parent = nullptr);
    ~CollectionRows() override;

    void bind(const ui::TrackViewSources& sources);

    QStringList trackIds() const { return trackIds_; }
    void setTrackIds(const QStringList& ids);
    QString playlistId() const { return playlistId_; }
    void setPlaylistId(const QString& id);
    QString contextType() const { return contextType_; }
    void setContextType(const QString& type);
    QString contextId() const { return contextId_; }
    void setContextId(const QString& id);
    QString contextLabel() const { return contextLabel_; }
    void setContextLabel(const QString& label);

    ui::TrackListModel* tracks() const noexcept { return tracks_; }
    ui::SectionListModel* rows() const noexcept { return rows_; }
    CollectionPlayback* playback() const noexcept { return playback_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackIdsChanged();
    void contextChanged();

private:
    void applyContext();

    ui::TrackListModel* tracks_;
    ui::SectionListModel* rows_;
    PageRows* emptyRow_;
    CollectionPlayback* playback_;
    QStringList trackIds_;
    QString playlistId_;
    QString contextType_;
    QString contextId_;
    QString contextLabel_;
    bool bound_ = false;
};

}  // namespace lumora::library
