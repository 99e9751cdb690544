/*
 * Joins stored names, the user's overrides and the display settings into the texts that name views
 * show. Names are first resolved one by one, then laid out together, and the layout's segments are
 * finally drawn by segmentsSpan. The functions keep no state and work only from their arguments,
 * so the view models call them again after each change.
 */
#include "ui/names/track_names.h"

namespace lumora::ui {

std::optional<NameOverride> findOverride(const NameOverrideMap& overrides, const QString& id,
                                         NameEntityType type) {
    // The key pairs id and type, so a track and an album with the same id have separate overrides.
    // The result is a copy, which a caller may keep after the map changes.
    const auto it = overrides.constFind(NameKey{id, type});
    if (it == overrides.cend())
        return std::nullopt;
    return *it;
}

TrackNames trackNames(const Track& track, const QList<Artist>& artists,
                      const NameOverrideMap& overrides, const DisplayNameSettings& settings) {
    TrackNames names;
    names.title = resolveName(track.title, findOverride(overrides, track.id, NameEntityType::track),
                              settings);
    names.artists.reserve(artists.size());
    for (const Artist& artist : artists) {
        names.artists << resolveName(
            artist.name, findOverride(overrides, artist.id, NameEntityType::artist), settings);
    }
    // Comes last because the layout needs the resolved title and all the resolved artists to fill
    // both lines.
    names.layout = layoutTrackRow(names.title, names.artists, settings);
    return names;
}

QString titleLineText(const AppColors& colors, const TrackNames& names, bool highlighted) {
    SpanOptions options;
    // Left unset otherwise, so the stored title keeps its tier's colour.
    if (highlighted)
        options.originalColor = colors.primary;
    return segmentsSpan(colors, names.layout.line1, options);
}

QString artistsLineText(const AppColors& colors, const TrackNames& names) {
    return segmentsSpan(colors, names.layout.line2, SpanOptions::asSubtitle());
}

QString nameTooltip(const ResolvedName& name) {
    QStringList lines;
    const auto add = [&](const QString& text) {
        // Drops empty and repeated names: original "A", alternative "A" and reading "B" give two
        // lines, "A" and "B".
        if (!text.isEmpty() && !lines.contains(text))
            lines << text;
    };
    add(name.original);
    if (name.alt)
        add(name.alt->text);
    if (name.hanViet)
        add(name.hanViet->text);
    return lines.join(QLatin1Char('\n'));
}

QString trackAccessibleLabel(const Track& track, const QList<Artist>& artists) {
    QStringList names;
    for (const Artist& artist : artists)
        names << artist.name;
    // Returns early so that no ", " trails the title. The label uses stored names without
    // overrides: "Song" by "A" and "B" reads "Song, A, B".
    if (names.isEmpty())
        return track.title;
    return track.title + QStringLiteral(", ") + names.join(QStringLiteral(", "));
}

QString entityNameText(const AppColors& colors, const ResolvedName& name, DisplayNameMode mode,
                       const SpanOptions& options) {
    return segmentsSpan(colors, layoutSingle(name, mode), options);
}

QString artistNamesText(const AppColors& colors, const QList<Artist>& artists,
                        const NameOverrideMap& overrides, const DisplayNameSettings& settings) {
    QList<ResolvedName> names;
    names.reserve(artists.size());
    for (const Artist& artist : artists) {
        names << resolveName(artist.name,
                             findOverride(overrides, artist.id, NameEntityType::artist), settings);
    }
    return segmentsSpan(colors, layoutNameList(names, settings.mode), SpanOptions::asSubtitle());
}

DetailNameTexts detailNameTexts(const AppColors& colors, const ResolvedName& name) {
    const DetailNameLayout layout = layoutDetail(name);
    DetailNameTexts texts;
    // Each part is drawn as a list of one segment. A missing part leaves its text empty, and
    // NameDetailModel::spokenText skips it.
    texts.original = segmentsSpan(colors, {layout.original});
    if (layout.alt)
        texts.alt = segmentsSpan(colors, {*layout.alt});
    if (layout.hanViet)
        texts.reading = segmentsSpan(colors, {*layout.hanViet});
    return texts;
}

}  // namespace lumora::ui
