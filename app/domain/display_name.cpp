/*
 * Decides which names of a track, artist or album are shown and in what order. resolveName first
 * reduces the original, the stored override and the settings to a ResolvedName; the layout
 * functions then arrange resolved names into segments for a single name, a list, a track row or a
 * detail view. Each segment carries its tier, so the origin of a text survives the layout.
 */
#include "domain/display_name.h"

#include <QHashFunctions>

namespace lumora {
namespace {

// Text of nothing but whitespace counts as absent, so later code can take a present value as
// showable.
std::optional<QString> clean(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

bool sameText(const QString& a, const QString& b) {
    return a.trimmed().toLower() == b.trimmed().toLower();
}

NameSegment orig(const ResolvedName& name) {
    return {name.original, NameTier::original};
}

// Gives exactly one segment, so a name without an alternative still shows its original.
NameSegments altOrOriginal(const ResolvedName& name) {
    return {name.alt ? *name.alt : orig(name)};
}

NameSegments originalPlusAlt(const ResolvedName& name) {
    NameSegments out{orig(name)};
    if (name.alt)
        out << nameDotSeparator() << *name.alt;
    return out;
}

template <class F>
NameSegments join(const QList<ResolvedName>& names, F layout) {
    NameSegments out;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            out << nameListSeparator();
        out << layout(names[i]);
    }
    return out;
}

}  // namespace

QString nameEntityTypeName(NameEntityType type) {
    switch (type) {
        case NameEntityType::track:
            return QStringLiteral("track");
        case NameEntityType::artist:
            return QStringLiteral("artist");
        case NameEntityType::album:
            break;
    }
    return QStringLiteral("album");
}

std::optional<NameEntityType> nameEntityTypeFromName(const QString& name) {
    // Compares against nameEntityTypeName, so both directions share one spelling; a new type must
    // also be added to this list to be found.
    for (auto type : {NameEntityType::track, NameEntityType::artist, NameEntityType::album})
        if (nameEntityTypeName(type) == name)
            return type;
    return std::nullopt;
}

// Hashes the same two fields that equality compares, so equal keys get equal hashes.
size_t qHash(const NameKey& key, size_t seed) noexcept {
    return qHashMulti(seed, key.entityKey, static_cast<int>(key.entityType));
}

NameSegment nameDotSeparator() {
    return {QStringLiteral(" \u00B7 "), NameTier::original};
}

NameSegment nameListSeparator() {
    return {QStringLiteral(", "), NameTier::original};
}

ResolvedName resolveName(const QString& original, const std::optional<NameOverride>& override,
                         const DisplayNameSettings& settings) {
    if (!override)
        return {original, std::nullopt, std::nullopt};
    // An alternative that repeats the original is dropped, or the name would appear twice: " Luna
    // " for "luna" is trimmed, matches without regard to case and is reset.
    std::optional<QString> alt = clean(override->altName);
    if (alt && sameText(*alt, original))
        alt.reset();
    std::optional<QString> hv = clean(override->hanViet);
    if (hv && sameText(*hv, original))
        hv.reset();

    ResolvedName resolved{original, std::nullopt, std::nullopt};
    // A reading the user has edited is kept whatever the setting says; an automatic one needs
    // showAutoHanViet.
    if (hv && (override->hanVietEdited || settings.showAutoHanViet)) {
        resolved.hanViet.emplace(
            NameSegment{*hv, override->hanVietEdited ? NameTier::user : NameTier::automatic});
    }
    // Without a user alternative the reading takes its place and keeps its own tier, so an
    // automatic reading in alt is still marked automatic. If the reading was held back above, alt
    // stays empty too.
    if (alt)
        resolved.alt.emplace(NameSegment{*alt, NameTier::user});
    else
        resolved.alt = resolved.hanViet;
    return resolved;
}

NameSegments layoutSingle(const ResolvedName& name, DisplayNameMode mode) {
    // altFirst and altOnly look the same here; they differ only in layoutTrackRow, which has a
    // second line to hold the original title.
    return mode == DisplayNameMode::originalFirst ? originalPlusAlt(name) : altOrOriginal(name);
}

NameSegments layoutNameList(const QList<ResolvedName>& names, DisplayNameMode mode) {
    return join(names, [mode](const ResolvedName& n) { return layoutSingle(n, mode); });
}

RowNameLayout layoutTrackRow(const ResolvedName& title, const QList<ResolvedName>& artists,
                             const DisplayNameSettings& settings) {
    switch (settings.mode) {
        case DisplayNameMode::originalFirst:
            return {originalPlusAlt(title), join(artists, originalPlusAlt)};
        case DisplayNameMode::altFirst: {
            NameSegments line2 = join(artists, altOrOriginal);
            // The original title moves to the second line so it is never lost.
            if (title.alt)
                line2 << nameDotSeparator() << orig(title);
            return {altOrOriginal(title), line2};
        }
        case DisplayNameMode::altOnly:
            break;
    }
    return {altOrOriginal(title), join(artists, altOrOriginal)};
}

DetailNameLayout layoutDetail(const ResolvedName& name) {
    std::optional<NameSegment> reading;
    // The reading is left out when alt already shows the same text, which is the case whenever
    // resolveName used it as the fallback for alt.
    if (name.hanViet && (!name.alt || !sameText(name.alt->text, name.hanViet->text)))
        reading = name.hanViet;
    return {orig(name), name.alt, reading};
}

}  // namespace lumora
