#pragma once

#include "domain/track.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace lumora::dev {

// The USB page's picker of a library FLAC file (QML: FlacTrackPicker): the FLAC tracks
// it was given, in their order, narrowed to the titles that contain the filter under
// plain lower-casing (accents are kept). English only.
class FlacTrackPicker : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY tracksChanged FINAL)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        FormatTextRole,  // "96000 Hz / 24-bit", "?" for a missing depth
    };

    explicit FlacTrackPicker(QObject* parent = nullptr);

    // Keeps the FLAC tracks of tracks and clears the filter.
    void setTracks(const QList<Track>& tracks);
    const QList<Track>& tracks() const noexcept { return tracks_; }
    const Track* trackAt(int row) const;

    // "FLAC tracks (12)": every FLAC track, whatever the filter.
    QString title() const;
    QString filter() const { return filter_; }
    void setFilter(const QString& filter);

    static bool matches(const Track& track, const QString& filter);
    static QString formatText(const Track& track);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void tracksChanged();
    void filterChanged();
    void countChanged();

private:
    void rebuild();

    QList<Track> tracks_;
    QList<const Track*> shown_;
    QString filter_;
};

}  // namespace lumora::dev
