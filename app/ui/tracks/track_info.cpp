/*
 * Builds the label and value rows that describe one track and serves them as a list model. The
 * model is bound to the track map and the language controller, either by its constructor or in
 * classBegin; after that a change of the map, the language or the track id leads to rebuild. It
 * makes the rows afresh with trackInfoRows, compares them with those shown and announces the
 * difference. The track found there is kept for copyPath.
 */
#include "ui/tracks/track_info.h"

#include "core/platform/file_names.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/formats/replay_gain_format.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>

#include <algorithm>

namespace lumora::ui {

// Gives six rows for a track without replay gain and up to eleven with it. Missing format values
// keep their row and say so, while missing replay gain values leave theirs out.
QList<TrackInfoRow> trackInfoRows(const Track& track, const l10n::AppLocalizations& l10n) {
    const AudioFormat& format = track.format;
    const QString notAvailable = l10n.text("tracks.info.notAvailable");
    QList<TrackInfoRow> rows;
    rows << TrackInfoRow{l10n.text("tracks.info.format"), codecLabel(format.codec)};
    rows << TrackInfoRow{l10n.text("tracks.info.sampleRate"),
                         format.codec == AudioCodec::dsd
                             ? notAvailable
                             : formatKhz(format.sampleRate) + QStringLiteral(" kHz")};
    rows << TrackInfoRow{l10n.text("tracks.info.bitDepth"),
                         format.bitDepth
                             ? QString::number(*format.bitDepth) + QStringLiteral(" bit")
                             : notAvailable};
    rows << TrackInfoRow{l10n.text("tracks.info.bitrate"),
                         format.bitrateKbps
                             ? QString::number(*format.bitrateKbps) + QStringLiteral(" kbps")
                             : notAvailable};
    rows << TrackInfoRow{l10n.text("tracks.info.channels"), QString::number(format.channels)};

    if (const auto& rg = track.replayGain) {
        const QLocale locale = numberLocale(l10n.language());
        const auto gain = [&](double db) {
            return formatReplayGainDb(locale, db) + QStringLiteral(" dB");
        };
        // The source row goes with the gains: a track that has only peak values shows them without
        // it.
        if (rg->trackGain || rg->albumGain) {
            rows << TrackInfoRow{l10n.text("tracks.info.replayGainSource"),
                                 rg->source == ReplayGainSource::measured
                                     ? l10n.text("tracks.info.sourceMeasured")
                                     : l10n.text("tracks.info.sourceTags")};
        }
        if (rg->trackGain)
            rows << TrackInfoRow{l10n.text("tracks.info.trackGain"), gain(*rg->trackGain)};
        if (rg->trackPeak) {
            rows << TrackInfoRow{l10n.text("tracks.info.trackPeak"),
                                 formatReplayGainPeak(locale, *rg->trackPeak)};
        }
        if (rg->albumGain)
            rows << TrackInfoRow{l10n.text("tracks.info.albumGain"), gain(*rg->albumGain)};
        if (rg->albumPeak) {
            rows << TrackInfoRow{l10n.text("tracks.info.albumPeak"),
                                 formatReplayGainPeak(locale, *rg->albumPeak)};
        }
    }
    rows << TrackInfoRow{l10n.text("tracks.info.filePath"),
                         platform::displayFileName(track.location())};
    return rows;
}

void copyToClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

TrackInfoModel::TrackInfoModel(QObject* parent) : QAbstractListModel(parent) {}

TrackInfoModel::TrackInfoModel(ValueHolder<TrackMap>& tracks, l10n::LanguageController& language,
                               QObject* parent)
    : QAbstractListModel(parent) {
    bind(tracks, language);
}

void TrackInfoModel::classBegin() {
    // A model made with the binding constructor is already bound; binding again would connect
    // every signal twice.
    if (tracks_)
        return;
    AppContext* context = AppContext::of(qmlEngine(this));
    if (!context)
        return;
    ServiceContainer& services = context->services();
    bind(services.get<TracksByIdEntry>().holder(), services.get<l10n::LanguageController>());
}

void TrackInfoModel::bind(ValueHolder<TrackMap>& tracks, l10n::LanguageController& language) {
    tracks_ = &tracks;
    language_ = &language;
    tracks.listen(this, [this](const TrackMap&) { rebuild(); });
    connect(&language, &l10n::LanguageController::languageChanged, this, &TrackInfoModel::rebuild);
    // Fills the rows from what the map holds now, without waiting for its next change.
    rebuild();
}

int TrackInfoModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TrackInfoModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TrackInfoRow& row = rows_[index.row()];
    switch (role) {
        case LabelRole:
            return row.label;
        case ValueRole:
            return row.value;
        default:
            return {};
    }
}

QHash<int, QByteArray> TrackInfoModel::roleNames() const {
    return {{LabelRole, "label"}, {ValueRole, "value"}};
}

void TrackInfoModel::setTrackId(const QString& id) {
    if (id == trackId_)
        return;
    trackId_ = id;
    // Sent before the rebuild, so a handler of this signal still sees the rows of the previous
    // track; rowsChanged tells when the new ones are in place.
    emit trackIdChanged();
    rebuild();
}

// Updates the rows in place instead of resetting the model. An id that is not in the map, or a
// model not yet bound, ends with no rows.
void TrackInfoModel::rebuild() {
    std::optional<Track> track;
    if (tracks_) {
        const auto it = tracks_->value().constFind(trackId_);
        if (it != tracks_->value().cend())
            track = *it;
    }
    QList<TrackInfoRow> rows;
    if (track)
        rows = trackInfoRows(*track,
                             language_ ? language_->localizations() : l10n::AppLocalizations());
    // The track is compared as well, since it can change in something the rows do not show, and
    // copyPath needs the current one.
    if (rows == rows_ && track == track_)
        return;
    track_ = std::move(track);
    const int before = static_cast<int>(rows_.size());
    const int after = static_cast<int>(rows.size());
    // Surplus rows go from the end, then the common ones are rewritten, then new ones are added.
    // From 11 rows to 6, rows 6 to 10 are removed and 0 to 5 rewritten; from 6 to 11, 0 to 5 are
    // rewritten and 6 to 10 inserted.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        rows_.resize(after);
        endRemoveRows();
    }
    const int common = std::min(before, after);
    for (int i = 0; i < common; ++i)
        rows_[i] = rows[i];
    if (common > 0)
        emit dataChanged(index(0), index(common - 1));
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        // Replaces the whole list, but its first rows equal those just rewritten, so only the
        // announced rows are new to a view.
        rows_ = std::move(rows);
        endInsertRows();
    }
    emit rowsChanged();
}

void TrackInfoModel::copyPath() {
    if (!track_)
        return;
    // Copies the location as stored, not the display form that the file path row shows.
    copyToClipboard(track_->location());
    const auto localizations = language_ ? language_->localizations() : l10n::AppLocalizations();
    const l10n::AppLocalizations& l10n = localizations;
    emit noticeRequested(l10n.text("tracks.info.pathCopied"));
}

}  // namespace lumora::ui
