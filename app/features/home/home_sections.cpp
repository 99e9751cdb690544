/*
 * Decides what the home page lists and which face it shows, as stateless functions over values
 * passed in. Section resolution filters and ranks the given sections, while the quick grid's list
 * is built by merging the recent entries of each kind and running them through the shared
 * deduplication. The face choice goes in two steps: the home body is picked or refused from the
 * track list's state, and onboarding then picks its own view from the same emptiness answer plus
 * what is known of the folders.
 */
#include "features/home/home_sections.h"

#include <algorithm>
#include <cmath>

namespace lumora::home {

QList<HomeSection> defaultHomeSections() {
    return {
        {QStringLiteral("quick"), HomeSectionLayout::quickGrid, QString(),
         HomeSectionSource::quick, 10},
        {QStringLiteral("recently-played"), HomeSectionLayout::roundShelf,
         QStringLiteral("home.section.recentlyPlayed"), HomeSectionSource::played, 20},
        {QStringLiteral("recently-added"), HomeSectionLayout::squareShelf,
         QStringLiteral("home.section.recentlyAdded"), HomeSectionSource::added, 30},
    };
}

QList<HomeSection> resolveHomeSections(const QList<HomeSection>& sections,
                                       std::optional<HomeFilter> /*filter*/,
                                       const HomeSectionPrefs& prefs) {
    // The sort moves these small keys rather than whole sections. Each points into the caller's
    // list, which must stay unchanged until the copies are made at the end.
    struct Ranked {
        qsizetype rank;
        int priority;
        qsizetype place;
        const HomeSection* section;
    };
    std::vector<Ranked> ranked;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const HomeSection& s = sections[i];
        if (prefs.hidden.contains(s.id))
            continue;
        // An id missing from the order list gets the list's size as its rank, one past the last
        // real index. With order [b, a], b ranks 0, a ranks 1 and an unlisted c ranks 2, so
        // unlisted sections tie with each other and fall through to priority.
        const qsizetype at = prefs.order.indexOf(s.id);
        ranked.push_back({at < 0 ? prefs.order.size() : at, s.priority, i, &s});
    }
    // std::sort is not stable, so the original place is the last key; without it, sections of
    // equal rank and priority could swap.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.rank, a.priority, a.place) < std::tie(b.rank, b.priority, b.place);
    });
    QList<HomeSection> out;
    out.reserve(static_cast<qsizetype>(ranked.size()));
    for (const Ranked& r : ranked)
        out.append(*r.section);
    return out;
}

QList<LibraryEntry> dedupeEntries(const QList<LibraryEntry>& entries) {
    QSet<QString> seen;
    QList<LibraryEntry> out;
    out.reserve(entries.size());
    for (const LibraryEntry& e : entries) {
        // Entries count as the same when their keys match, even if their other fields differ.
        const QString key = e.key();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.append(e);
    }
    return out;
}

QList<LibraryEntry> homeQuickEntries(std::optional<HomeFilter> filter, const RecentEntries& albums,
                                     const RecentEntries& playlists,
                                     const RecentEntries& artists) {
    auto both = [](const RecentEntries& r) { return r.played + r.added; };
    QList<LibraryEntry> list;
    if (filter) {
        switch (*filter) {
            case HomeFilter::playlists:
                list = both(playlists);
                break;
            case HomeFilter::albums:
                list = both(albums);
                break;
            case HomeFilter::artists:
                list = both(artists);
                break;
        }
    } else {
        constexpr qsizetype kMostTaken = 60;
        // Each kind is deduplicated before the merge, so an album both played and added does not
        // use up two of its kind's turns.
        const QList<LibraryEntry> lists[] = {dedupeEntries(both(albums)),
                                             dedupeEntries(both(playlists)),
                                             dedupeEntries(both(artists))};
        // Albums A1, A2, playlist P1 and artists R1, R2 give A1, P1, R1, A2, R2. The limit is
        // tested only between passes, so the last pass may go slightly over it.
        for (qsizetype pass = 0; list.size() < kMostTaken; ++pass) {
            bool appended = false;
            for (const QList<LibraryEntry>& kind : lists) {
                if (pass < kind.size()) {
                    list.append(kind[pass]);
                    appended = true;
                }
            }
            // Short lists may never reach the limit; a pass that adds nothing means all three are
            // used up and ends the loop.
            if (!appended)
                break;
        }
    }
    // The filtered lists arrive here with played and added entries still overlapping. Cutting must
    // come after this, or repeats would take up grid places.
    list = dedupeEntries(list);
    if (list.size() > kQuickEntries)
        list.resize(kQuickEntries);
    return list;
}

int quickGridColumns(bool mobile, double width) noexcept {
    if (mobile)
        return 2;
    // Adding one gap to the width lets every tile count as 250 + 8: a width of 508 gives 516 / 258
    // = 2 columns, 507 gives 1.
    const double columns = std::floor((width + 8.0) / 258.0);
    return columns >= 1.0 ? static_cast<int>(columns) : 1;
}

bool libraryEmpty(const HomeFaceInputs& in) noexcept {
    if (in.tracksHaveError)
        return true;
    return in.tracksHaveValue && in.tracksEmpty;
}

bool showsHomeBody(const HomeFaceInputs& in) noexcept {
    if (!in.hasScanner)
        return true;
    // A reload that still holds a non-empty value keeps the body on screen; only a first load
    // without a value leaves it.
    return !libraryEmpty(in) && (!in.tracksLoading || in.tracksHaveValue);
}

OnboardingView onboardingView(bool isLibraryEmpty, bool foldersKnown, int folderCount,
                              bool tracksFailed) noexcept {
    if (isLibraryEmpty && tracksFailed)
        return OnboardingView::libraryUnreadable;
    // A library not known to be empty is still loading when onboarding shows, and an unknown
    // folder count must not be read as zero.
    if (!isLibraryEmpty || !foldersKnown)
        return OnboardingView::spinner;
    return folderCount == 0 ? OnboardingView::addFolderCard : OnboardingView::libraryEmptyView;
}

}  // namespace lumora::home
