#pragma once

// The names of a track, an album or an artist as the views show them: resolved against
// the overrides and display settings, laid out, and drawn as styled text.

#include "domain/display_name.h"
#include "domain/records.h"
#include "domain/repositories.h"
#include "domain/track.h"
#include "ui/names/name_segments.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::ui {

// The override of (id, type), or none.
std::optional<NameOverride> findOverride(const NameOverrideMap& overrides, const QString& id,
                                         NameEntityType type);

// A track's title and artists resolved, and the two lines of a track row.
struct TrackNames {
    ResolvedName title;
    QList<ResolvedName> artists;
    RowNameLayout layout;
};
TrackNames trackNames(const Track& track, const QList<Artist>& artists,
                      const NameOverrideMap& overrides, const DisplayNameSettings& settings);

// Line 1: the title in the row's style, its stored name in primary when highlighted.
QString titleLineText(const AppColors& colors, const TrackNames& names, bool highlighted);
// Line 2: the artists (and, in altFirst mode, the stored title) as a subtitle.
QString artistsLineText(const AppColors& colors, const TrackNames& names);

// The names of a title one per line: the stored one, the alternative and the reading,
// leaving out empty texts and exact repeats.
QString nameTooltip(const ResolvedName& name);

// What a screen reader hears of a track row: the stored title, ", " and the stored names
// of its artists joined by ", " (the same in both languages).
QString trackAccessibleLabel(const Track& track, const QList<Artist>& artists);

// One name laid out as a single text (EntityNameText).
QString entityNameText(const AppColors& colors, const ResolvedName& name, DisplayNameMode mode,
                       const SpanOptions& options = {});
// Several artists joined by ", ", always as a subtitle (ArtistNamesText).
QString artistNamesText(const AppColors& colors, const QList<Artist>& artists,
                        const NameOverrideMap& overrides, const DisplayNameSettings& settings);

// The stacked names of a track's detail header (NameDetailBlock), each styled by its
// segment's tier; alt and reading are empty when the track has none. The block ignores
// the display mode.
struct DetailNameTexts {
    QString original;
    QString alt;
    QString reading;

    friend bool operator==(const DetailNameTexts&, const DetailNameTexts&) = default;
};
DetailNameTexts detailNameTexts(const AppColors& colors, const ResolvedName& name);

}  // namespace lumora::ui
