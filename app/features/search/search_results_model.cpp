/*
 * Shows the matches of one query in tabs: songs in a track list; albums, artists or playlists in
 * an entries list. setQuery and bind both lead to watch, which reads the query's member from the
 * family. Each revision of that member leads to take, which points matches_ at the answer and has
 * rebuildTab fill the lists. matches_ owns nothing: it points into the answer member_ holds, or at
 * a static empty one after a failure, and is null while no answer has come.
 */
#include "features/search/search_results_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/search/search_results_entry.h"
#include "ui/context/app_context.h"
#include "ui/library/library_entries_model.h"

#include <exception>

namespace lumora::search {

using ui::LibraryEntry;
using ui::LibraryEntryKind;

namespace {

// Makes entries for one tab at a time; playlists carry their track count, the other kinds 0.
QList<LibraryEntry> entriesOf(const SearchMatches& m, SearchResultsModel::Tab tab) {
    QList<LibraryEntry> entries;
    switch (tab) {
        case SearchResultsModel::Albums:
            entries.reserve(m.albums.size());
            for (const Album& a : m.albums)
                entries.append({LibraryEntryKind::album, a.id, a.title, a.artwork,
                                a.albumArtistIds, 0, std::nullopt, false});
            break;
        case SearchResultsModel::Artists:
            entries.reserve(m.artists.size());
            for (const Artist& a : m.artists)
                entries.append(
                    {LibraryEntryKind::artist, a.id, a.name, a.artwork, {}, 0, std::nullopt, false});
            break;
        case SearchResultsModel::Playlists:
            entries.reserve(m.playlists.size());
            for (const Playlist& p : m.playlists)
                entries.append({LibraryEntryKind::playlist, p.id, p.name, p.artwork, {},
                                static_cast<int>(p.trackIds.size()), std::nullopt, false});
            break;
        // Songs go to the track list as a selection of ids, so there are no entries to make.
        case SearchResultsModel::Songs:
            break;
    }
    return entries;
}

}  // namespace

SearchResultsModel::SearchResultsModel(QObject* parent)
    : QObject(parent),
      songs_(new ui::TrackListModel(this)),
      entries_(new ui::LibraryEntriesModel(this)) {
    songs_->setPlayContext(QStringLiteral("search"), QString());
}

SearchResultsModel::~SearchResultsModel() = default;

void SearchResultsModel::bind(SearchResultsFamily& family, const ui::TrackViewSources& tracks) {
    family_ = &family;
    songs_->bind(tracks);
    // A query set before bind had no family to read from, so it is read now.
    watch();
}

void SearchResultsModel::componentComplete() {
    if (family_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    try {
        bind(context->services().get<SearchResultsFamily>(),
             ui::TrackViewSources::from(context->services()));
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Search results unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void SearchResultsModel::setQuery(const QString& query) {
    if (query == query_)
        return;
    query_ = query;
    // A tab chosen for the old query does not carry over: the new one opens on its first tab with
    // matches.
    chosen_.reset();
    songs_->setPlayContext(QStringLiteral("search"), QString(), query_);
    emit queryChanged();
    watch();
}

int SearchResultsModel::songCount() const noexcept {
    return matches_ ? static_cast<int>(matches_->trackIds.size()) : 0;
}
int SearchResultsModel::albumCount() const noexcept {
    return matches_ ? static_cast<int>(matches_->albums.size()) : 0;
}
int SearchResultsModel::artistCount() const noexcept {
    return matches_ ? static_cast<int>(matches_->artists.size()) : 0;
}
int SearchResultsModel::playlistCount() const noexcept {
    return matches_ ? static_cast<int>(matches_->playlists.size()) : 0;
}

SearchResultsModel::Tab SearchResultsModel::shownTab(const SearchMatches& m,
                                                     std::optional<Tab> chosen) noexcept {
    // A chosen tab wins even when it has no matches. Otherwise the first kind with matches is
    // shown: 0 songs, 3 albums and 5 artists give Albums.
    if (chosen)
        return *chosen;
    if (!m.trackIds.isEmpty())
        return Songs;
    if (!m.albums.isEmpty())
        return Albums;
    if (!m.artists.isEmpty())
        return Artists;
    if (!m.playlists.isEmpty())
        return Playlists;
    return Songs;
}

SearchResultsModel::Tab SearchResultsModel::tab() const noexcept {
    return matches_ ? shownTab(*matches_, chosen_) : Songs;
}

SharedSelection<QString> SearchResultsModel::trackIds() const {
    return matches_ && tab() == Songs ? matches_->trackIds : SharedSelection<QString>();
}

void SearchResultsModel::chooseTab(Tab tab) {
    if (chosen_ == tab)
        return;
    // Kept even before an answer has come: tab() stays Songs until then, and take() brings up the
    // choice.
    chosen_ = tab;
    rebuildTab();
}

// Reads the query's member; the last one is let go, so an answer for an earlier query
// that comes late is dropped with it.
void SearchResultsModel::watch() {
    QObject::disconnect(memberConnection_);
    const bool had = matches_ != nullptr;
    // Cleared before member_ is let go, since it may point into that member's answer.
    matches_ = nullptr;
    member_.reset();
    if (family_ && !query_.trimmed().isEmpty()) {
        member_ = family_->read(query_);
        memberConnection_ = member_->revision().listen(this, [this](int) { take(); });
    }
    // The member is shared with other readers and may hold its answer already, so this does not
    // wait for a revision.
    if (member_ && member_->state()) {
        take();
    } else if (had) {
        rebuildTab();
        emit resultsChanged();
    }
}

void SearchResultsModel::take() {
    if (!member_ || !member_->state())
        return;
    // A reference into the member, which this model keeps while it shows the query.
    const Result<SearchMatches>& state = *member_->state();
    if (!state.ok()) {
        appLogger().warning(QStringLiteral("Search failed"), state.error().message);
        // Static, because matches_ keeps pointing at it after this call. A failure thus counts as
        // an answer without matches, not as a pending one.
        static const SearchMatches none;
        matches_ = &none;
    } else {
        matches_ = &state.value();
    }
    emit resultsChanged();
    // The tab may be the same as before while its matches are new; without the reset rebuildTab
    // would skip them.
    built_.reset();
    rebuildTab();
}

void SearchResultsModel::rebuildTab() {
    const std::optional<Tab> now = matches_ ? std::optional<Tab>(tab()) : std::nullopt;
    // A missing answer never counts as built, so both lists are emptied whenever matches_ is null.
    if (now == built_ && now)
        return;
    built_ = now;
    // An empty optional equals no tab, so matches_ is not read here while it is null.
    songs_->setTrackSelection(now == Songs ? matches_->trackIds : SharedSelection<QString>());
    entries_->setEntries(now && *now != Songs ? entriesOf(*matches_, *now) : QList<LibraryEntry>());
    emit tabChanged();
}

}  // namespace lumora::search
