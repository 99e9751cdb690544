/*
 * Compares, splits and prints the library's records. Track equality goes through helpers that look
 * at storage pointers first, so copies still sharing their text compare without reading
 * characters. The location takes part in it as the two pieces setLocation cuts a path into, not as
 * one string. The toString overloads build on each other: a record prints its nested artwork,
 * format or gain through the overload for that type.
 */
#include "domain/records.h"

#include "core/platform/path_style.h"

#include "domain/search_results.h"

#include "domain/text_form.h"
#include "domain/track.h"

namespace lumora {

using text_form::Fields;
using text_form::of;

QString replayGainSourceName(ReplayGainSource source) {
    return source == ReplayGainSource::measured ? QStringLiteral("measured")
                                                : QStringLiteral("tag");
}

// Reverses replayGainSourceName, so a name changed in one must change in the other. The match is
// exact and case-sensitive: "Measured" gives nullopt, not a default.
std::optional<ReplayGainSource> replayGainSourceFromName(const QString& name) {
    if (name == QLatin1String("tag"))
        return ReplayGainSource::tag;
    if (name == QLatin1String("measured"))
        return ReplayGainSource::measured;
    return std::nullopt;
}

QString toString(const ReplayGainInfo& r) {
    return Fields(QStringLiteral("ReplayGainInfo"))
        .add("trackGain", of(r.trackGain))
        .add("trackPeak", of(r.trackPeak))
        .add("albumGain", of(r.albumGain))
        .add("albumPeak", of(r.albumPeak))
        .add("source", replayGainSourceName(r.source))
        .str();
}

namespace {

// Sizes come first because equal pointers alone prove nothing: two strings can start at the same
// data with different lengths. Only strings of one length in different storage reach the character
// comparison.
bool heldOrEqual(const QString& a, const QString& b) noexcept {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Order counts, so [x, y] and [y, x] differ. Lists sharing storage answer at once; a list rebuilt
// from the same shared strings still needs just one pointer comparison per element.
bool allHeldOrEqual(const QStringList& a, const QStringList& b) noexcept {
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!heldOrEqual(a[i], b[i]))
            return false;
    }
    return true;
}

}  // namespace

// Names its members by hand, so one added to Track must be added here too, or tracks differing
// only in it would compare equal.
bool operator==(const Track& a, const Track& b) noexcept {
    return heldOrEqual(a.id, b.id) && heldOrEqual(a.title, b.title) &&
           allHeldOrEqual(a.artistIds, b.artistIds) && heldOrEqual(a.albumId, b.albumId) &&
           a.discNumber == b.discNumber && a.trackNumber == b.trackNumber &&
           a.duration == b.duration && a.format == b.format && a.source == b.source &&
           a.addedAt == b.addedAt && a.replayGain == b.replayGain &&
           heldOrEqual(a.locationFolder_, b.locationFolder_) && heldOrEqual(a.fileName_, b.fileName_);
}

// Cuts after the last separator, which stays with the folder, so folder plus file name gives back
// the path: for "/music/a/song.flac" cut stops at 9, leaving "/music/a/" and "song.flac".
void Track::setLocation(const QString& path) {
    qsizetype cut = path.size();
    while (cut > 0 && !platform::isPathSeparator(path[cut - 1]))
        --cut;
    // A path without a separator, or ending in one, is kept whole as the file name.
    if (cut == 0 || cut == path.size()) {
        // Drops the folder an earlier call may have stored; otherwise the new name would be paired
        // with it.
        locationFolder_.clear();
        fileName_ = path;
        return;
    }
    locationFolder_ = path.left(cut);
    fileName_ = path.mid(cut);
}

// Prints the location as one text, not as the two stored pieces; an absent replay gain appears as
// null.
QString toString(const Track& t) {
    return Fields(QStringLiteral("Track"))
        .add("id", of(t.id))
        .add("title", of(t.title))
        .add("artistIds", of(t.artistIds))
        .add("albumId", of(t.albumId))
        .add("discNumber", of(t.discNumber))
        .add("trackNumber", of(t.trackNumber))
        .add("duration", of(t.duration))
        .add("format", toString(t.format))
        .add("addedAt", of(t.addedAt))
        .add("source", t.source == TrackSourceKind::local ? QStringLiteral("local")
                                                          : QStringLiteral("remote"))
        .add("location", of(t.location()))
        .add("replayGain", t.replayGain ? toString(*t.replayGain) : QStringLiteral("null"))
        .str();
}

QString toString(const ArtworkRef& a) {
    return Fields(QStringLiteral("ArtworkRef")).add("seed", of(a.seed)).add("uri", of(a.uri)).str();
}

QString toString(const Album& a) {
    return Fields(QStringLiteral("Album"))
        .add("id", of(a.id))
        .add("title", of(a.title))
        .add("albumArtistIds", of(a.albumArtistIds))
        .add("year", of(a.year))
        .add("discCount", of(a.discCount))
        .add("artwork", toString(a.artwork))
        .str();
}

QString toString(const Artist& a) {
    return Fields(QStringLiteral("Artist"))
        .add("id", of(a.id))
        .add("name", of(a.name))
        .add("artwork", toString(a.artwork))
        .str();
}

QString toString(const Playlist& p) {
    return Fields(QStringLiteral("Playlist"))
        .add("id", of(p.id))
        .add("name", of(p.name))
        .add("description", of(p.description))
        .add("trackIds", of(p.trackIds))
        .add("createdAt", of(p.createdAt))
        .add("updatedAt", of(p.updatedAt))
        .add("artwork", toString(p.artwork))
        .add("linkedFolder", of(p.linkedFolder))
        .add("linkedRecursive", of(p.linkedRecursive))
        .str();
}

QString toString(const SearchResults& r) {
    return QStringLiteral("SearchResults(tracks: ") + text_form::listOf(r.tracks) +
           QStringLiteral(", albums: ") + text_form::listOf(r.albums) +
           QStringLiteral(", artists: ") + text_form::listOf(r.artists) +
           QStringLiteral(", playlists: ") + text_form::listOf(r.playlists) + QLatin1Char(')');
}

}  // namespace lumora
