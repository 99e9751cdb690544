#pragma once

// The facts of one track for the track information sheet (TrackInfoContent): format,
// rates, ReplayGain values and the file path as (label, value) rows in the interface
// language, and copying the path.

#include "domain/track.h"
#include "l10n/app_localizations.h"
#include "ui/library/track_view_sources.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::ui {

struct TrackInfoRow {
    QString label;
    QString value;

    friend bool operator==(const TrackInfoRow&, const TrackInfoRow&) = default;
};

// In order: format, sample rate (not available for DSD), bit depth, bitrate, channels;
// then, when the track has ReplayGain values, the source (only with a gain) and each gain
// and peak that is present; then the file path.
QList<TrackInfoRow> trackInfoRows(const Track& track, const l10n::AppLocalizations& l10n);

// Puts text on the system clipboard.
void copyToClipboard(const QString& text);

// TrackInfoContent's view model: the rows of the track with the id, in the interface
// language. "Copy path" puts the location on the clipboard and asks for the notice
// "Path copied" (the shown notice gives way to it).
class TrackInfoModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY rowsChanged FINAL)
    Q_PROPERTY(QString location READ location NOTIFY rowsChanged FINAL)

public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };
    Q_ENUM(Role)

    explicit TrackInfoModel(QObject* parent = nullptr);
    TrackInfoModel(ValueHolder<TrackMap>& tracks, l10n::LanguageController& language,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& id);
    bool hasTrack() const { return track_.has_value(); }
    QString location() const { return track_ ? track_->location() : QString(); }
    const QList<TrackInfoRow>& rows() const noexcept { return rows_; }

    // Copies the location; then asks for the notice.
    Q_INVOKABLE void copyPath();

    void classBegin() override;
    // QML: binds to the engine's container, at whichever of the two calls finds it.
    void componentComplete() override { classBegin(); }

signals:
    void trackIdChanged();
    void rowsChanged();
    // A transient notice to show in place of the one on screen.
    void noticeRequested(const QString& text);

private:
    void bind(ValueHolder<TrackMap>& tracks, l10n::LanguageController& language);
    void rebuild();

    ValueHolder<TrackMap>* tracks_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QString trackId_;
    std::optional<Track> track_;
    QList<TrackInfoRow> rows_;
};

}  // namespace lumora::ui
