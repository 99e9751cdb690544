#pragma once

#include "data/providers/data_entries.h"
#include "data/local/catalog_search_index.h"
#include "ui/library/library_entries_model.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/track_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>

#include <memory>
#include <optional>

namespace lumora::search {

class SearchResultsFamily;

// The results view of one query (QML: SearchResultsModel): it reads the query's member
// of searchResultsProvider while it shows that query, and builds only the tab shown:
// the song rows (a selection of the catalogue's ids, each row's looked up as the view
// reads it), or the album, artist or playlist entries. The chosen tab is forgotten with
// each new query.
class SearchResultsModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // The search of a non-blank query has answered.
    Q_PROPERTY(bool loaded READ loaded NOTIFY resultsChanged FINAL)
    // Answered with nothing in any category.
    Q_PROPERTY(bool empty READ empty NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int songCount READ songCount NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int albumCount READ albumCount NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int artistCount READ artistCount NOTIFY resultsChanged FINAL)
    Q_PROPERTY(int playlistCount READ playlistCount NOTIFY resultsChanged FINAL)
    // The playlists chip shows only when a playlist matches.
    Q_PROPERTY(bool showsPlaylists READ showsPlaylists NOTIFY resultsChanged FINAL)
    // Tab: songs, albums, artists, playlists.
    Q_PROPERTY(Tab tab READ tab NOTIFY tabChanged FINAL)
    // The song rows while the songs tab shows, else none; playing one plays every
    // matching track with the query as the label.
    Q_PROPERTY(lumora::ui::TrackListModel* songs READ songs CONSTANT FINAL)
    // The entry rows while another tab shows.
    Q_PROPERTY(lumora::ui::LibraryEntriesModel* entries READ entries CONSTANT FINAL)

public:
    enum Tab { Songs, Albums, Artists, Playlists };
    Q_ENUM(Tab)

    explicit SearchResultsModel(QObject* parent = nullptr);
    ~SearchResultsModel() override;

    // tracks: what the song rows show (none: rows without their tracks).
    void bind(SearchResultsFamily& family, const ui::TrackViewSources& tracks = {});

    QString query() const { return query_; }
    void setQuery(const QString& query);

    bool loaded() const noexcept { return matches_ != nullptr; }
    bool empty() const noexcept { return matches_ && matches_->isEmpty(); }
    int songCount() const noexcept;
    int albumCount() const noexcept;
    int artistCount() const noexcept;
    int playlistCount() const noexcept;
    bool showsPlaylists() const noexcept { return playlistCount() > 0; }
    Tab tab() const noexcept;
    // The ids of the song rows.
    SharedSelection<QString> trackIds() const;
    ui::TrackListModel* songs() const noexcept { return songs_; }
    ui::LibraryEntriesModel* entries() const noexcept { return entries_; }
    const SearchMatches* matches() const noexcept { return matches_; }

    // The user picked a tab.
    Q_INVOKABLE void chooseTab(lumora::search::SearchResultsModel::Tab tab);

    // The tab shown for results: the chosen one, else the first with results.
    static Tab shownTab(const SearchMatches& matches, std::optional<Tab> chosen) noexcept;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void queryChanged();
    void resultsChanged();
    void tabChanged();

private:
    void watch();
    void take();
    void rebuildTab();

    SearchResultsFamily* family_ = nullptr;
    QString query_;
    std::shared_ptr<AsyncEntry<SearchMatches>> member_;
    QMetaObject::Connection memberConnection_;
    const SearchMatches* matches_ = nullptr;
    std::optional<Tab> chosen_;
    std::optional<Tab> built_;
    ui::TrackListModel* songs_ = nullptr;
    ui::LibraryEntriesModel* entries_ = nullptr;
};

}  // namespace lumora::search
