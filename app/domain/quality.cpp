/*
 * Decides which tracks a quality analysis covers, whether a stored check or failure still applies
 * to a track's file, and adds the outcomes up for the library or for requested scopes. Both
 * aggregations pass each track through supportOf first, then look up its check, and consult the
 * failures only when no check is current. Folder membership rests on normalised paths that end in
 * a slash. The rest clamps stored indexes into enum values, hashes scopes so they can be keys, and
 * renders the types as text.
 */
#include "domain/quality.h"

#include "domain/text_form.h"

#include <QHash>
#include <QHashFunctions>

#include <algorithm>
#include <vector>

namespace lumora {
namespace {

// The argument last must be the enum's highest value, since it is the upper bound: an enumerator
// added behind it would be clamped away until the caller names the new one. For LosslessVerdict,
// whose last index is 4, a stored 9 reads as inconclusive and -1 as genuine.
template <class E>
E clampedEnum(qint64 index, E last) noexcept {
    return static_cast<E>(std::clamp<qint64>(index, 0, static_cast<qint64>(last)));
}

QString doubles(const QList<double>& values) {
    QStringList parts;
    for (double v : values)
        parts << text_form::of(v);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

LosslessVerdict losslessVerdictFromIndex(qint64 index) noexcept {
    return clampedEnum(index, LosslessVerdict::inconclusive);
}

LosslessConfidence losslessConfidenceFromIndex(qint64 index) noexcept {
    return clampedEnum(index, LosslessConfidence::high);
}

LossySource lossySourceFromIndex(qint64 index) noexcept {
    return clampedEnum(index, LossySource::unknownLossy);
}

// Has to agree with suspiciousVerdicts(): buildScopeStats counts through this test, while
// QualitySummary::suspicious() sums over that list, so a verdict added to one alone would make the
// two totals differ.
bool isSuspicious(LosslessVerdict verdict) noexcept {
    return verdict == LosslessVerdict::lossyUpconvert ||
           verdict == LosslessVerdict::upsampledHires || verdict == LosslessVerdict::paddedBits;
}

const QList<LosslessVerdict>& suspiciousVerdicts() {
    // Built on the first call and kept for the life of the program, which is what lets the
    // function return a reference.
    static const QList<LosslessVerdict> verdicts{LosslessVerdict::lossyUpconvert,
                                                 LosslessVerdict::upsampledHires,
                                                 LosslessVerdict::paddedBits};
    return verdicts;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new codec here. Until it gets a case it ends up as unsupported, like the group that breaks out.
QualitySupport supportOf(AudioCodec codec) noexcept {
    switch (codec) {
        case AudioCodec::flac:
        case AudioCodec::wav:
        case AudioCodec::aiff:
            return QualitySupport::analysable;
        case AudioCodec::mp3:
        case AudioCodec::aac:
        case AudioCodec::opus:
        case AudioCodec::vorbis:
            return QualitySupport::lossy;
        case AudioCodec::dsd:
            return QualitySupport::outOfScope;
        case AudioCodec::alac:
        case AudioCodec::ape:
        case AudioCodec::other:
            break;
    }
    return QualitySupport::unsupported;
}

// Verdicts that never occurred are absent from counts, and count() gives 0 for them, so the sum
// needs no lookup test.
int QualitySummary::suspicious() const {
    int sum = 0;
    for (LosslessVerdict v : suspiciousVerdicts())
        sum += count(v);
    return sum;
}

size_t qHash(const QualityScope& scope, size_t seed) noexcept {
    // The alternative's index goes into the hash so that an album and a folder with the same
    // string do not collide as a matter of course. Equal scopes hold the same alternative and the
    // same string, so they still hash alike, as QHash requires.
    const int kind = static_cast<int>(scope.index());
    return std::visit(
        [&](const auto& s) -> size_t {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, LibraryScope>)
                return qHashMulti(seed, kind);
            else if constexpr (std::is_same_v<S, AlbumScope>)
                return qHashMulti(seed, kind, s.albumId);
            else if constexpr (std::is_same_v<S, FolderScope>)
                return qHashMulti(seed, kind, s.path);
            else
                return qHashMulti(seed, kind, s.playlistId);
        },
        scope);
}

// A null check is simply not current, so callers can pass the result of a failed lookup straight
// in. Size and time must both match exactly; a file whose time moved backwards counts as changed
// too.
bool isCurrentCheck(const StoredQualityCheck* check, qint64 fileSize, qint64 fileMtime,
                    std::optional<int> algoVersion) noexcept {
    return check && check->fileSize == fileSize && check->fileMtime == fileMtime &&
           (!algoVersion || check->algoVersion == *algoVersion);
}

// More lenient than isCurrentCheck about versions: an unknown version on either side matches. A
// failure recorded under version 3 lapses when the current version is 4, but one recorded without
// a version holds for as long as the file stays the same.
bool isCurrentFailure(const FailedQualityCheck* failure, qint64 fileSize, qint64 fileMtime,
                      std::optional<int> algoVersion) noexcept {
    return failure && failure->fileSize == fileSize && failure->fileMtime == fileMtime &&
           (!algoVersion || !failure->algoVersion || *failure->algoVersion == *algoVersion);
}

namespace {

bool failedNow(const FailuresByTrackId& failures, const QualityTrackFacts& f,
               std::optional<int> algoVersion) {
    const auto it = failures.constFind(f.id);
    return it != failures.constEnd() &&
           isCurrentFailure(&*it, f.fileSize, f.fileMtime, algoVersion);
}

}  // namespace

// In Windows style "C:\Music\" becomes "C:/Music". Several trailing slashes all go, an empty path
// stays empty, and the size test keeps the root "/" from being chopped to nothing.
QString normalizeScopePath(const QString& path, platform::PathStyle style) {
    QString out = path;
    if (style == platform::PathStyle::windows)
        out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (out.size() > 1 && out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

// Answers for a single track. The playlist ids are read only for a playlist scope, and a null set
// means the playlist holds nothing. A track without a location is in no folder.
bool scopeContains(const QualityScope& scope, const QualityTrackFacts& facts,
                   const QSet<QString>* playlistTrackIds, platform::PathStyle style) {
    if (std::holds_alternative<LibraryScope>(scope))
        return true;
    if (const auto* album = std::get_if<AlbumScope>(&scope))
        return facts.albumId == album->albumId;
    if (std::holds_alternative<PlaylistScope>(scope))
        return playlistTrackIds && playlistTrackIds->contains(facts.id);
    // Only the folder alternative is left here, so std::get cannot throw.
    const auto& folder = std::get<FolderScope>(scope);
    if (!facts.location)
        return false;
    QString prefix = normalizeScopePath(folder.path, style);
    // The slash keeps C:/Music from holding C:/Music2/a.flac.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // The comparison is case-sensitive, and both sides go through the same normalisation, so the
    // separators agree before they are compared.
    return normalizeScopePath(*facts.location, style).startsWith(prefix);
}

// Each track adds one to total and at most one to another counter. Out-of-scope codecs appear in
// total alone, so the other counters need not add up to it.
QualitySummary buildSummary(const QList<QualityTrackFacts>& facts,
                            const ChecksByTrackId& checksByTrackId, std::optional<int> algoVersion,
                            const FailuresByTrackId& failures) {
    QualitySummary summary;
    for (const QualityTrackFacts& f : facts) {
        ++summary.total;
        switch (supportOf(f.codec)) {
            case QualitySupport::unsupported:
                ++summary.unsupported;
                // Inside the switch, continue moves on to the next track, while the break of the
                // analysable case leads to the lookups below.
                continue;
            case QualitySupport::lossy:
                ++summary.lossy;
                continue;
            case QualitySupport::outOfScope:
                continue;
            case QualitySupport::analysable:
                break;
        }
        const auto it = checksByTrackId.constFind(f.id);
        const StoredQualityCheck* check = it == checksByTrackId.constEnd() ? nullptr : &*it;
        // The check is tested first, so a track that has both a current check and a current
        // failure counts by its verdict.
        if (isCurrentCheck(check, f.fileSize, f.fileMtime, algoVersion))
            ++summary.counts[check->verdict];
        else if (failedNow(failures, f, algoVersion))
            ++summary.failed;
        else
            ++summary.unchecked;
    }
    return summary;
}

// Groups the analysable tracks once by album and once by folder, then turns each scope's members
// into stats. Paths are normalised in the platform's native style, as there is no style parameter.
ScopeStatsList buildScopeStats(const QList<QualityScope>& scopes,
                               const QList<QualityTrackFacts>& facts,
                               const ChecksByTrackId& checksByTrackId,
                               std::optional<int> algoVersion,
                               const QHash<QString, QSet<QString>>& playlistTrackIds,
                               const FailuresByTrackId& failures) {
    // These lists hold pointers into facts, which must therefore stay unchanged until the function
    // returns.
    QList<const QualityTrackFacts*> analysable;
    QHash<QString, QList<const QualityTrackFacts*>> byAlbum;
    for (const QualityTrackFacts& f : facts) {
        if (supportOf(f.codec) != QualitySupport::analysable)
            continue;
        analysable.append(&f);
        byAlbum[f.albumId].append(&f);
    }

    auto statsOf = [&](const QList<const QualityTrackFacts*>& members) {
        QualityScopeStats stats;
        // Includes tracks that are neither checked nor failed, so total minus checked minus failed
        // gives those still to be analysed.
        stats.total = static_cast<int>(members.size());
        for (const QualityTrackFacts* f : members) {
            const auto it = checksByTrackId.constFind(f->id);
            const StoredQualityCheck* check = it == checksByTrackId.constEnd() ? nullptr : &*it;
            if (!isCurrentCheck(check, f->fileSize, f->fileMtime, algoVersion)) {
                if (failedNow(failures, *f, algoVersion))
                    ++stats.failed;
                continue;
            }
            ++stats.checked;
            if (isSuspicious(check->verdict))
                ++stats.suspicious;
            // Keeps the latest time among the current checks; it stays empty when the scope has
            // none.
            if (!stats.lastCheckedAt || *stats.lastCheckedAt < check->analyzedAt)
                stats.lastCheckedAt = check->analyzedAt;
        }
        return stats;
    };

    // The folder scopes' members in one pass over the tracks: a track lies in a folder
    // scope exactly when the scope's prefix (as scopeContains makes it) ends at one of
    // the separators of the track's normalised location, so each track looks up those
    // leading parts instead of being tested against every folder.
    std::vector<QString> prefixes(static_cast<std::size_t>(scopes.size()));
    // The keys are views into the strings in prefixes. That vector gets its full size up front and
    // each string is finished before its view is taken, because a later change to the string would
    // leave the key dangling.
    QHash<QStringView, QList<qsizetype>> foldersByPrefix;
    for (qsizetype i = 0; i < scopes.size(); ++i) {
        const auto* folder = std::get_if<FolderScope>(&scopes[i]);
        if (!folder)
            continue;
        QString& prefix = prefixes[static_cast<std::size_t>(i)];
        prefix = normalizeScopePath(folder->path);
        if (!prefix.endsWith(QLatin1Char('/')))
            prefix += QLatin1Char('/');
        // Folders that normalise to the same prefix, such as "/music" and "/music/", share one
        // entry, and each position in its list gets the members.
        foldersByPrefix[QStringView(prefix)].append(i);
    }
    // Indexed by position in scopes, not by folder. It is left empty when no folder was asked for,
    // and then the folder branch further down is never reached.
    std::vector<QList<const QualityTrackFacts*>> folderMembers(
        foldersByPrefix.isEmpty() ? 0 : static_cast<std::size_t>(scopes.size()));
    if (!foldersByPrefix.isEmpty()) {
        for (const QualityTrackFacts* f : analysable) {
            if (!f->location)
                continue;
            const QString location = normalizeScopePath(*f->location);
            for (qsizetype at = 0; at < location.size(); ++at) {
                if (location[at] != QLatin1Char('/'))
                    continue;
                // For "/music/a/x.flac" the lookups are "/", "/music/" and "/music/a/". The
                // separator is part of each key, so "/music2/" can't match "/music/", and nested
                // folders each receive the track.
                const auto it = foldersByPrefix.constFind(QStringView(location).first(at + 1));
                if (it == foldersByPrefix.cend())
                    continue;
                for (const qsizetype i : *it)
                    folderMembers[static_cast<std::size_t>(i)].append(f);
            }
        }
    }

    ScopeStatsList result;
    QHash<QualityScope, qsizetype> listed;  // a scope given twice keeps its first place
    for (qsizetype i = 0; i < scopes.size(); ++i) {
        const QualityScope& scope = scopes[i];
        QList<const QualityTrackFacts*> members;
        if (std::holds_alternative<LibraryScope>(scope)) {
            members = analysable;
        } else if (const auto* album = std::get_if<AlbumScope>(&scope)) {
            members = byAlbum.value(album->albumId);
        } else if (std::holds_alternative<FolderScope>(scope)) {
            // Moving is fine because each position is visited once, and a repeated folder scope
            // has its own list under its own position.
            members = std::move(folderMembers[static_cast<std::size_t>(i)]);
        } else {
            // A playlist missing from playlistTrackIds leaves ids null, so scopeContains rejects
            // every track and the scope is still listed, with zero totals.
            const QSet<QString>* ids = nullptr;
            if (const auto* playlist = std::get_if<PlaylistScope>(&scope)) {
                const auto it = playlistTrackIds.constFind(playlist->playlistId);
                ids = it == playlistTrackIds.constEnd() ? nullptr : &*it;
            }
            for (const QualityTrackFacts* f : analysable)
                if (scopeContains(scope, *f, ids))
                    members.append(f);
        }
        const QualityScopeStats stats = statsOf(members);
        // A repeated scope was computed from the same facts, so its stats equal those already
        // there and writing them again changes nothing.
        const auto existing = listed.constFind(scope);
        if (existing != listed.cend()) {
            result[*existing].second = stats;
        } else {
            // The size before the append is the index the new entry is about to get, so the insert
            // has to come first.
            listed.insert(scope, result.size());
            result.append({scope, stats});
        }
    }
    return result;
}

// Enums are written as their numeric index, and the picture only as width by height, or null when
// there is none.
QString toString(const LosslessAnalysis& a) {
    using text_form::of;
    return text_form::Fields(QStringLiteral("LosslessAnalysis"))
        .add("sampleRate", of(a.sampleRate))
        .add("channels", of(a.channels))
        .add("bitsPerSample", of(a.bitsPerSample))
        .add("effectiveBits", of(a.effectiveBits))
        .add("durationSeconds", of(a.durationSeconds))
        .add("analysedSeconds", of(a.analysedSeconds))
        .add("cutoffHz", of(a.cutoffHz))
        .add("steepnessDb", of(a.steepnessDb))
        .add("cutoffStabilityHz", of(a.cutoffStabilityHz))
        .add("holeRatio", of(a.holeRatio))
        .add("hfEnergyDb", of(a.hfEnergyDb))
        .add("noiseFloorDb", of(a.noiseFloorDb))
        .add("ultrasonicDb", of(a.ultrasonicDb))
        .add("estimatedSourceRate", of(a.estimatedSourceRate))
        .add("verdict", of(static_cast<int>(a.verdict)))
        .add("confidence", of(static_cast<int>(a.confidence)))
        .add("estimatedSource", of(static_cast<int>(a.estimatedSource)))
        .add("flags", of(a.flags))
        .add("algoVersion", of(a.algoVersion))
        .add("activeFrames", of(a.activeFrames))
        .add("totalFrames", of(a.totalFrames))
        .add("ltas", doubles(a.ltas))
        .add("spectrogram",
             a.spectrogram
                 ? QStringLiteral("%1x%2").arg(a.spectrogram->width).arg(a.spectrogram->height)
                 : QStringLiteral("null"))
        .str();
}

QString toString(const StoredQualityCheck& c) {
    using text_form::of;
    return text_form::Fields(QStringLiteral("StoredQualityCheck"))
        .add("trackId", of(c.trackId))
        .add("fileSize", of(c.fileSize))
        .add("fileMtime", of(c.fileMtime))
        .add("algoVersion", of(c.algoVersion))
        .add("verdict", of(static_cast<int>(c.verdict)))
        .add("confidence", of(static_cast<int>(c.confidence)))
        .add("estimatedSource", of(static_cast<int>(c.estimatedSource)))
        .add("cutoffHz", of(c.cutoffHz))
        .add("steepnessDb", of(c.steepnessDb))
        .add("effectiveBits", of(c.effectiveBits))
        .add("bitsPerSample", of(c.bitsPerSample))
        .add("sampleRate", of(c.sampleRate))
        .add("holeRatio", of(c.holeRatio))
        .add("ultrasonicDb", of(c.ultrasonicDb))
        .add("estimatedSourceRate", of(c.estimatedSourceRate))
        .add("flags", of(c.flags))
        .add("analyzedAt", of(c.analyzedAt))
        .add("ltas", c.ltas ? doubles(*c.ltas) : QStringLiteral("null"))
        .str();
}

// QMap iterates by ascending key, so the verdicts come out in index order, for example "{0: 12, 1:
// 3}".
QString toString(const QualitySummary& s) {
    using text_form::of;
    QStringList counts;
    for (auto it = s.counts.cbegin(); it != s.counts.cend(); ++it)
        counts << of(static_cast<int>(it.key())) + QStringLiteral(": ") + of(it.value());
    return text_form::Fields(QStringLiteral("QualitySummary"))
        .add("total", of(s.total))
        .add("counts", QLatin1Char('{') + counts.join(QStringLiteral(", ")) + QLatin1Char('}'))
        .add("unsupported", of(s.unsupported))
        .add("lossy", of(s.lossy))
        .add("unchecked", of(s.unchecked))
        .str();
}

// The library scope carries no data, so it is what remains once the other three have been ruled
// out.
QString toString(const QualityScope& scope) {
    if (const auto* a = std::get_if<AlbumScope>(&scope))
        return QStringLiteral("AlbumScope(") + a->albumId + QLatin1Char(')');
    if (const auto* f = std::get_if<FolderScope>(&scope))
        return QStringLiteral("FolderScope(") + f->path + QLatin1Char(')');
    if (const auto* p = std::get_if<PlaylistScope>(&scope))
        return QStringLiteral("PlaylistScope(") + p->playlistId + QLatin1Char(')');
    return QStringLiteral("LibraryScope()");
}

}  // namespace lumora
