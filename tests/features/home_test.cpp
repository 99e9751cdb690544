// The home page's rules: the face, the sections, the recent lists by filter, the quick
// grid's interleave and columns, and the chips.
#include "app_fixture.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/player/playback_session.h"
#include "audio_fixture.h"
#include "data/providers/data_entries.h"
#include "features/home/home_entries.h"
#include "features/home/home_page_model.h"
#include "features/home/home_sections.h"
#include "model_tester.h"
#include "temp_dir.h"
#include "ui/library/library_entries.h"
#include "ui/library/library_entries_model.h"
#include "wait.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace lumora::home {
namespace {

using ui::LibraryEntryKind;

LibraryEntry entry(LibraryEntryKind kind, const QString& id) {
    return {kind, id, id, {}, {}, 0, std::nullopt, false};
}

// "album:a1 playlist:p1 …"
QString keys(const QList<LibraryEntry>& entries) {
    QStringList out;
    for (const LibraryEntry& e : entries)
        out << e.key();
    return out.join(QLatin1Char(' '));
}

RecentEntries recents(LibraryEntryKind kind, const QStringList& played, const QStringList& added) {
    RecentEntries r;
    for (const QString& id : played)
        r.played << entry(kind, id);
    for (const QString& id : added)
        r.added << entry(kind, id);
    return r;
}

TEST(HomeQuickTest, InterleavesKindsAndCutsToEight) {
    const RecentEntries albums = recents(LibraryEntryKind::album, {"a1", "a2"}, {"a3", "a1", "a4"});
    const RecentEntries playlists = recents(LibraryEntryKind::playlist, {"p1"}, {"p2", "p3"});
    const RecentEntries artists = recents(LibraryEntryKind::artist, {"r1", "r2"}, {"r1"});
    const RecentEntries none;
    const struct {
        std::optional<HomeFilter> filter;
        const RecentEntries& playlists;
        QString quick;
    } cases[] = {
        // An album, a playlist, an artist … ; a1 played and added shows once, where played.
        {std::nullopt, playlists,
         "album:a1 playlist:p1 artist:r1 album:a2 playlist:p2 artist:r2 album:a3 playlist:p3"},
        // No playlists: albums and artists alternate.
        {std::nullopt, none, "album:a1 artist:r1 album:a2 artist:r2 album:a3 album:a4"},
        {HomeFilter::albums, playlists, "album:a1 album:a2 album:a3 album:a4"},
        {HomeFilter::artists, playlists, "artist:r1 artist:r2"},
        {HomeFilter::playlists, playlists, "playlist:p1 playlist:p2 playlist:p3"},
        {HomeFilter::playlists, none, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys(homeQuickEntries(c.filter, albums, c.playlists, artists)), c.quick)
            << c.quick.toStdString();
    }
}

TEST(HomeQuickTest, ColumnsByWindowClassAndWidth) {
    const struct {
        bool mobile;
        double width;
        int columns;
    } cases[] = {
        {true, 300, 2}, {true, 1200, 2}, {false, 100, 1}, {false, 249, 1}, {false, 250, 1},
        {false, 507, 1}, {false, 508, 2}, {false, 765, 2}, {false, 766, 3}, {false, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quickGridColumns(c.mobile, c.width), c.columns) << c.width;
}

TEST(HomeFaceTest, FaceByScannerAndTrackList) {
    // hasScanner, error, value, empty, loading → body; library-empty
    const struct {
        HomeFaceInputs in;
        bool body;
        bool empty;
    } cases[] = {
        {{true, false, false, true, true}, false, false},   // first load: onboarding spinner
        {{true, false, true, true, false}, false, true},    // loaded, no songs
        {{true, false, true, false, false}, true, false},   // loaded with songs
        {{true, false, true, false, true}, true, false},    // reloading with songs
        {{true, true, false, true, false}, false, true},    // failed to load
        {{true, true, true, false, false}, false, true},    // failed after a value
        {{false, false, false, true, true}, true, false},   // no scanner: always the body
        {{false, false, true, true, false}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showsHomeBody(c.in), c.body);
        EXPECT_EQ(libraryEmpty(c.in), c.empty);
    }
    EXPECT_EQ(onboardingView(false, true, 0), OnboardingView::spinner);
    EXPECT_EQ(onboardingView(true, false, 0), OnboardingView::spinner);
    EXPECT_EQ(onboardingView(true, true, 0), OnboardingView::addFolderCard);
    EXPECT_EQ(onboardingView(true, true, 2), OnboardingView::libraryEmptyView);
    // A track list that could not be read is no empty library, whatever the folders say.
    EXPECT_EQ(onboardingView(true, true, 2, true), OnboardingView::libraryUnreadable);
    EXPECT_EQ(onboardingView(true, true, 0, true), OnboardingView::libraryUnreadable);
    EXPECT_EQ(onboardingView(true, false, 0, true), OnboardingView::libraryUnreadable);
}

TEST(HomeSectionsTest, ResolvesByRankPriorityAndPlace) {
    const QList<HomeSection> defaults = defaultHomeSections();
    auto ids = [](const QList<HomeSection>& sections) {
        QStringList out;
        for (const HomeSection& s : sections)
            out << s.id;
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(ids(resolveHomeSections(defaults, HomeFilter::artists, {})),
              "quick recently-played recently-added");
    EXPECT_EQ(ids(resolveHomeSections(defaults, std::nullopt, {{"quick"}, {}})),
              "recently-played recently-added");
    EXPECT_EQ(ids(resolveHomeSections(defaults, std::nullopt, {{}, {"recently-added"}})),
              "recently-added quick recently-played");
}

Track played(const QString& id, const QString& album, const QStringList& artists) {
    Track t;
    t.id = id;
    t.albumId = album;
    t.artistIds = artists;
    return t;
}

TEST(HomeRecentsTest, RecentListsByFilter) {
    HomeInputs in;
    in.albumsById.insert("al1", Album{"al1", "One", {"ar1"}, {}, 1, {}});
    in.albumsById.insert("al2", Album{"al2", "Two", {"ar2"}, {}, 1, {}});
    in.artistsById.insert("ar1", Artist{"ar1", "Ann", {}});
    in.artistsById.insert("ar2", Artist{"ar2", "Bo", {}});
    // Newest play first; "gone" has no album in the library.
    in.recentTracks = {played("t1", "al1", {"ar1"}), played("t2", "gone", {"ar1"}),
                       played("t3", "al2", {}), played("t4", "al1", {"ar1"})};
    in.addedAlbums = {in.albumsById["al2"], in.albumsById["al1"]};
    Playlist older{"p1", "Old", {}, {"t4"}, Instant::fromUtcMsecs(1), {}, {}, {}, true};
    Playlist newer{"p2", "New", {}, {"t9"}, Instant::fromUtcMsecs(2), {}, {}, {}, true};
    Playlist heard{"p3", "Heard", {}, {"t3", "t1"}, Instant::fromUtcMsecs(0), {}, {}, {}, true};
    in.playlists = {older, newer, heard};
    const HomeRecents r = homeRecents(in);

    const struct {
        std::optional<HomeFilter> filter;
        QString played;
        QString added;
    } cases[] = {
        {std::nullopt, "album:al1 album:al2", "album:al2 album:al1"},
        {HomeFilter::albums, "album:al1 album:al2", "album:al2 album:al1"},
        // The artist heard on several tracks shows once.
        {HomeFilter::artists, "artist:ar1", "artist:ar2 artist:ar1"},
        // Ranked by the first appearance of any of their tracks; never heard: left out.
        {HomeFilter::playlists, "playlist:p3 playlist:p1", "playlist:p2 playlist:p1 playlist:p3"},
    };
    for (const auto& c : cases) {
        const HomeLists lists = homeLists(r, c.filter);
        EXPECT_EQ(keys(lists.played), c.played);
        EXPECT_EQ(keys(lists.added), c.added);
    }
    const HomeLists all = homeLists(r, std::nullopt);
    EXPECT_FALSE(homeIsEmpty(resolveHomeSections(defaultHomeSections(), {}, {}), all));
    EXPECT_EQ(all.played.first()->count, 0);
    EXPECT_EQ(homeLists(r, HomeFilter::playlists).added.first()->count, 1);
    EXPECT_TRUE(homeIsEmpty(resolveHomeSections(defaultHomeSections(), {}, {}), HomeLists{}));
}

// The list is the answer of the last load, kept through a load that fails, and a failed
// load ends like any other: the reload asked for meanwhile follows it. (How reloads merge
// is MergedReruns' own test.)
TEST(HomeReloadTest, TheListIsTheLastAnswerAndAFailedLoadKeepsIt) {
    std::vector<Reply<QList<Album>>> pending;
    ReloadedList<Album> list([&](QObject*, Reply<QList<Album>> done) {
        pending.push_back(std::move(done));
    });
    ASSERT_EQ(pending.size(), 1u);
    list.reload();
    Album first;
    first.id = QStringLiteral("al_first");
    pending.back()(QList<Album>{first});
    EXPECT_EQ(list.value().value(0).id, first.id);
    ASSERT_EQ(pending.size(), 2u);

    list.reload();
    pending.back()(Error{QStringLiteral("no file")});
    EXPECT_EQ(list.value().value(0).id, first.id);
    ASSERT_EQ(pending.size(), 3u) << "the failed load ended, and the reload followed";
    Album last;
    last.id = QStringLiteral("al_last");
    pending.back()(QList<Album>{last});
    EXPECT_EQ(list.value().value(0).id, last.id);
}

// The chips over the application's filter controller.
TEST(HomePageModelTest, ChipsSelectAKindAndTapAgainReturnsToAll) {
    test::AppServices app;
    HomePageModel model;
    for (QAbstractItemModel* list : {model.quick(), model.played(), model.added()})
        test::attachModelTester(list);
    model.bind(app.services());
    const struct {
        int tap;
        int selected;
    } steps[] = {{2, 2}, {2, 0}, {0, 0}, {3, 3}, {1, 1}, {0, 0}};
    for (const auto& s : steps) {
        model.tapChip(s.tap);
        EXPECT_EQ(model.selectedChip(), s.selected) << s.tap;
    }
    // An empty library: the onboarding face, then the add-folder card once folders load.
    EXPECT_FALSE(model.showsBody());
    EXPECT_EQ(model.sections().size(), 3);
}

// A first scan of tagged files, nothing played yet: the page leaves the empty state and
// shows the new albums at once, without waiting for a play to recompute the lists.
TEST(HomePageModelTest, AFirstScanShowsTheAddedAlbumsBeforeAnyPlay) {
    test::TempDir music;
    for (int album = 1; album <= 3; ++album) {
        for (int track = 1; track <= 2; ++track) {
            const QString path =
                music.filePath(QStringLiteral("a%1/t%2.wav").arg(album).arg(track));
            QDir().mkpath(QFileInfo(path).absolutePath());
            test::AudioSpec spec;
            spec.seconds = 0.2;
            ASSERT_TRUE(test::writeAudio(path, spec));
            test::AudioTags tags;
            tags.title = QStringLiteral("Song %1").arg(track);
            tags.artist = tags.albumArtist = QStringLiteral("Artist %1").arg(album);
            tags.album = QStringLiteral("Album %1").arg(album);
            tags.trackNumber = track;
            ASSERT_TRUE(test::writeTags(path, tags));
        }
    }
    test::AppServices app;
    HomePageModel model;
    for (QAbstractItemModel* list : {model.quick(), model.played(), model.added()})
        test::attachModelTester(list);
    model.bind(app.services());
    EXPECT_TRUE(model.homeEmpty());
    ASSERT_TRUE(app.addFolder(music.path()));
    EXPECT_TRUE(test::waitUntil([&] { return model.added()->rowCount() == 3; }))
        << model.added()->rowCount();
    EXPECT_FALSE(model.homeEmpty());
    EXPECT_TRUE(model.showsBody());
}

// Each track that starts playing heads the recently played lists (the home page's and the
// library's) as soon as its play is recorded, not one track later.
TEST(HomePageModelTest, ATrackThatStartsPlayingHeadsTheRecentlyPlayedList) {
    test::TempDir music;
    QStringList paths;
    for (int album = 1; album <= 2; ++album) {
        const QString path = music.filePath(QStringLiteral("a%1/t.wav").arg(album));
        QDir().mkpath(QFileInfo(path).absolutePath());
        test::AudioSpec spec;
        spec.seconds = 2;
        ASSERT_TRUE(test::writeAudio(path, spec));
        test::AudioTags tags;
        tags.title = QStringLiteral("Song");
        tags.artist = QStringLiteral("Artist %1").arg(album);
        tags.album = QStringLiteral("Album %1").arg(album);
        ASSERT_TRUE(test::writeTags(path, tags));
        paths << path;
    }
    test::AppServices app;
    ASSERT_TRUE(app.addFolder(music.path()));
    auto& tracks = app.services().get<TracksEntry>();
    ASSERT_TRUE(test::waitUntil([&] { return tracks.value().size() == 2; }));
    auto& recent = app.services().get<RecentTracksEntry>();
    auto& libraryRecent = app.services().get<ui::LibraryRecentTracksEntry>();
    auto& player = app.services().get<engine::EnginePlayerController>();
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        QString id;
        for (const Track& t : tracks.value())
            if (t.location() == path)
                id = t.id;
        ASSERT_FALSE(id.isEmpty());
        player.playTracks({id}, std::nullopt, 0);
        EXPECT_TRUE(test::waitUntil(
            [&] { return !recent.value().isEmpty() && recent.value().first().id == id; }));
        EXPECT_TRUE(test::waitUntil([&] {
            return !libraryRecent.value().isEmpty() && libraryRecent.value().first().id == id;
        }));
    }
    EXPECT_EQ(recent.value().size(), 2);
    EXPECT_EQ(libraryRecent.value().size(), 2);
}

// The first play after a restored session records a play of the track that was already
// current: no other track becomes current, and still both lists show it once it is written.
TEST(HomePageModelTest, APlayRecordedWithoutATrackChangeHeadsTheRecentlyPlayedList) {
    test::TempDir music;
    const QString path = music.filePath(QStringLiteral("a/t.wav"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    test::AudioSpec spec;
    spec.seconds = 2;
    ASSERT_TRUE(test::writeAudio(path, spec));
    test::AppServices app;
    ASSERT_TRUE(app.addFolder(music.path()));
    auto& tracks = app.services().get<TracksEntry>();
    ASSERT_TRUE(test::waitUntil([&] { return tracks.value().size() == 1; }));
    const QString id = tracks.value().first().id;
    auto& recent = app.services().get<RecentTracksEntry>();
    auto& libraryRecent = app.services().get<ui::LibraryRecentTracksEntry>();
    auto& player = app.services().get<engine::EnginePlayerController>();

    player::PlaybackSession session;
    session.queue = {{QStringLiteral("q1"), id}};
    session.index = 0;
    player.restoreSession(session);
    ASSERT_EQ(player.state().currentTrackId(), id);

    player.play();
    EXPECT_TRUE(test::waitUntil([&] { return !recent.value().isEmpty(); }));
    EXPECT_TRUE(test::waitUntil([&] { return !libraryRecent.value().isEmpty(); }));
    ASSERT_EQ(recent.value().size(), 1);
    EXPECT_EQ(recent.value().first().id, id);
    ASSERT_EQ(libraryRecent.value().size(), 1);
    EXPECT_EQ(libraryRecent.value().first().id, id);
}

}  // namespace
}  // namespace lumora::home
