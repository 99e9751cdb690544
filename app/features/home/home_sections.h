#pragma once

// The home page's rules: which face it shows, which sections it lists and in what order,
// the quick grid's list and columns. Pure functions over values, so the page's entries
// and view model only feed them.

#include "ui/library/library_entries.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace lumora::home {

using ui::LibraryEntry;

enum class HomeFilter { playlists, albums, artists };

enum class HomeSectionLayout { quickGrid, roundShelf, squareShelf };

// Which list of the home entries a section shows.
enum class HomeSectionSource { quick, played, added };

struct HomeSection {
    QString id;
    HomeSectionLayout layout = HomeSectionLayout::quickGrid;
    QString titleId;  // the title's text id; empty: no title
    HomeSectionSource provider = HomeSectionSource::quick;
    int priority = 0;

    friend bool operator==(const HomeSection&, const HomeSection&) = default;
};

struct HomeSectionPrefs {
    QSet<QString> hidden;
    QStringList order;

    friend bool operator==(const HomeSectionPrefs&, const HomeSectionPrefs&) = default;
};

// "quick" (quick grid), "recently-played" (round shelf), "recently-added" (square
// shelf), by priority 10, 20, 30.
QList<HomeSection> defaultHomeSections();

// The visible sections: hidden ones dropped, the rest by their place in the order list
// (absent ones after every listed one), then priority, then their given place. The
// filter does not change which sections show.
QList<HomeSection> resolveHomeSections(const QList<HomeSection>& sections,
                                       std::optional<HomeFilter> filter,
                                       const HomeSectionPrefs& prefs);

// The entries without repeated entry keys, the first of each kept.
QList<LibraryEntry> dedupeEntries(const QList<LibraryEntry>& entries);

// Recently played and recently added entries of one kind.
struct RecentEntries {
    QList<LibraryEntry> played;
    QList<LibraryEntry> added;
};

inline constexpr int kQuickEntries = 8;

// The quick grid's list: with a filter, that kind's played then added entries; without,
// albums, playlists and artists (each played then added, deduplicated) taken one of each
// per pass while fewer than 60 are taken; then deduplicated and cut to 8.
QList<LibraryEntry> homeQuickEntries(std::optional<HomeFilter> filter, const RecentEntries& albums,
                                     const RecentEntries& playlists, const RecentEntries& artists);

// Columns of the quick grid for the width inside its insets: 2 in the mobile window
// class, else as many 250-pixel tiles with 8-pixel gaps as fit, at least 1.
int quickGridColumns(bool mobile, double width) noexcept;

// The inputs of the face choice: whether a scanner exists, and the track list's state.
struct HomeFaceInputs {
    bool hasScanner = true;
    bool tracksHaveError = false;
    bool tracksHaveValue = false;
    bool tracksEmpty = true;  // true while there is no value
    bool tracksLoading = false;
};

// Whether the track list says the library is empty: an error does; a value does when
// empty; no value yet does not.
bool libraryEmpty(const HomeFaceInputs& in) noexcept;

// The normal face (home body) rather than onboarding.
bool showsHomeBody(const HomeFaceInputs& in) noexcept;

// What the onboarding face shows below its header. A track list that could not be read
// says so (libraryUnreadable) rather than passing for an empty library.
enum class OnboardingView { spinner, addFolderCard, libraryEmptyView, libraryUnreadable };

OnboardingView onboardingView(bool libraryEmpty, bool foldersKnown, int folderCount,
                              bool tracksFailed = false) noexcept;

}  // namespace lumora::home
