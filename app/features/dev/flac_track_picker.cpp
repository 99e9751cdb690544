/*
 * Keeps the FLAC part of a track list and shows a filtered view of it as rows. setTracks and
 * setFilter each change their data and call rebuild within one model reset, and signal after it.
 * The rows are pointers into the kept tracks, so a change to those tracks must be followed by
 * rebuild before anything reads a row.
 */
#include "features/dev/flac_track_picker.h"

namespace lumora::dev {

FlacTrackPicker::FlacTrackPicker(QObject* parent) : QAbstractListModel(parent) {}

void FlacTrackPicker::setTracks(const QList<Track>& tracks) {
    QList<Track> flac;
    for (const Track& track : tracks) {
        if (track.format.codec == AudioCodec::flac)
            flac.append(track);
    }
    // From the move below until rebuild has run, shown_ still points into the replaced list; the
    // reset keeps views from reading rows meanwhile.
    beginResetModel();
    tracks_ = std::move(flac);
    filter_.clear();
    rebuild();
    endResetModel();
    emit tracksChanged();
    emit filterChanged();
    emit countChanged();
}

const Track* FlacTrackPicker::trackAt(int row) const {
    // Row -1, as an invalid index has, gives null. The pointer leads into tracks_, so callers must
    // not keep it across setTracks.
    return row >= 0 && row < shown_.size() ? shown_.at(row) : nullptr;
}

QString FlacTrackPicker::title() const {
    return QStringLiteral("FLAC tracks (%1)").arg(tracks_.size());
}

void FlacTrackPicker::setFilter(const QString& filter) {
    if (filter == filter_)
        return;
    // The picker is rebuilt on each keystroke; a short list needs no diff.
    beginResetModel();
    filter_ = filter;
    rebuild();
    endResetModel();
    emit filterChanged();
    emit countChanged();
}

bool FlacTrackPicker::matches(const Track& track, const QString& filter) {
    // Both sides are lowered, so "LOVE" finds "Glove".
    return filter.isEmpty() || track.title.toLower().contains(filter.toLower());
}

QString FlacTrackPicker::formatText(const Track& track) {
    const QString bits = track.format.bitDepth ? QString::number(*track.format.bitDepth)
                                               : QStringLiteral("?");
    return QStringLiteral("%1 Hz / %2-bit").arg(track.format.sampleRate).arg(bits);
}

int FlacTrackPicker::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant FlacTrackPicker::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Track& track = *shown_.at(index.row());
    switch (role) {
        case TitleRole:
            return track.title;
        case FormatTextRole:
            return formatText(track);
        default:
            return {};
    }
}

QHash<int, QByteArray> FlacTrackPicker::roleNames() const {
    return {{TitleRole, "title"}, {FormatTextRole, "formatText"}};
}

void FlacTrackPicker::rebuild() {
    shown_.clear();
    for (const Track& track : tracks_) {
        if (matches(track, filter_))
            shown_.append(&track);
    }
}

}  // namespace lumora::dev
