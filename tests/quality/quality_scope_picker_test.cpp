// The quality scope picker's state over a real library with a clock that moves only when
// told, and its choices' texts as tables in both languages.
#include "app_fixture.h"
#include "demo_library.h"
#include "manual_clock.h"
#include "model_tester.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/quality/quality_scope_options.h"
#include "features/quality/quality_scope_picker.h"
#include "l10n/app_localizations.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::quality {
namespace {

using namespace std::chrono_literals;
using player::test::ManualClock;
using test::qs;

// Empty components do not count, so leading, doubled and trailing slashes change nothing:
// "//srv//a/b" has the three parts srv, a and b. Of the five parts in "/home/an/Music/Jazz/Live"
// the last three stay. A path with fewer shows what it has, and "/" gives an empty text.
TEST(ScopePickerTexts, ShortPathKeepsTheLastThreeComponents) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/an/Music/Jazz/Live", "Music › Jazz › Live"},
        {"/home/an/Music/", "home › an › Music"},
        {"/Music", "Music"},
        {"//srv//a/b", "srv › a › b"},
        {"/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortScopePath(qs(c.path)), qs(c.shown)) << c.path;
}

// The first three numbers are songs, checked and suspicious. None checked says so, all checked
// gives one number, and a part gives both, as in 5 / 12. The suspicious part is left out at zero.
// English tells one song from several, while the Vietnamese word stays the same.
TEST(ScopePickerTexts, SubLineInBothLanguages) {
    const struct {
        QualityScopeStats stats;
        const char* english;
        const char* vietnamese;
    } cases[] = {
        {{1, 0, 0, {}, 0}, "1 song · not checked", "1 bài · chưa kiểm"},
        {{12, 12, 0, {}, 0}, "12 songs · checked 12", "12 bài · đã kiểm 12"},
        {{12, 5, 2, {}, 0},
         "12 songs · checked 5 / 12 · 2 suspicious",
         "12 bài · đã kiểm 5 / 12 · 2 nghi vấn"},
    };
    const l10n::AppLocalizations english(l10n::Language::english);
    const l10n::AppLocalizations vietnamese(l10n::Language::vietnamese);
    for (const auto& c : cases) {
        EXPECT_EQ(scopeStatsLine(c.stats, english), qs(c.english));
        EXPECT_EQ(scopeStatsLine(c.stats, vietnamese), qs(c.vietnamese));
    }
}

TEST(ScopePickerTexts, OnlyChoicesWithSongsToCheckAreOffered) {
    QList<Playlist> playlists;
    for (const char* name : {"Evening", "Only MP3", "Never counted"}) {
        Playlist playlist;
        // The ids become "Even", "Only" and "Neve", the first two of which are the keys of the
        // counts below.
        playlist.id = qs(name).left(4);
        playlist.name = qs(name);
        playlists.append(playlist);
    }
    const QList<ScopeOption> options = playlistScopeOptions(playlists);
    // Still loading: nothing.
    EXPECT_TRUE(offeredScopeOptions(options, std::nullopt).isEmpty());
    // "Neve" gets no entry at all, "Only" an entry with zero songs. Both are left out, so a
    // missing count is treated like a count of zero.
    ScopeStatsMap stats;
    stats.insert(PlaylistScope{qs("Even")}, QualityScopeStats{3, 1, 0, {}, 0});
    stats.insert(PlaylistScope{qs("Only")}, QualityScopeStats{0, 0, 0, {}, 0});
    const QList<ScopeOption> offered = offeredScopeOptions(options, stats);
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.front().title, qs("Evening"));
}

// A picker over the demo library (four albums of FLAC files in four folders, one
// playlist), answering into picked.
class ScopePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        demo = test::buildDemoLibrary(app, music.path());
        ASSERT_FALSE(demo.playlistId.isEmpty());
    }

    // The type of the current scope decides which kind the picker opens on. The picker runs on the
    // fixture's clock, so a typed search waits until a test advances it. A second call would
    // replace the picker and end the life of the reference returned before.
    QualityScopePicker& open(const QualityScope& current) {
        picker = std::make_unique<QualityScopePicker>(
            ScopePickerSources::of(app.services(), clock), current,
            [this](std::optional<QualityScope> scope) {
                ++answers;
                picked = std::move(scope);
            });
        test::attachModelTester(picker->options());
        return *picker;
    }

    // Waits for count rows of the picker's list.
    bool rows(qsizetype count) {
        // Waits for the exact number, because the list can still be filling when the picker opens.
        // It returns false if that number is not reached in time.
        return test::waitUntil([&] { return picker->shown().size() == count; });
    }

    QStringList titles() const {
        QStringList out;
        for (const ScopeOption& option : picker->shown())
            out << option.title;
        return out;
    }

    // The value a role of the row showing the scope, or an invalid one.
    QVariant roleOf(const QualityScope& scope, int role) const {
        // Finds the position in shown() and reads the model at the same row, which relies on both
        // having the same order. An invalid result reads as false or as an empty string, so a test
        // expecting a value also proves that the row is there.
        for (qsizetype i = 0; i < picker->shown().size(); ++i) {
            if (picker->shown().at(i).scope == scope)
                return picker->options()->index(static_cast<int>(i)).data(role);
        }
        return {};
    }

    // Takes the field's whole text, not the added character. The list changes only after the clock
    // has passed the search delay.
    void type(const QString& text) { picker->searchEdited(text); }

    // Album ids are not known in advance, so tests find a scope by its title. Without a match it
    // gives the library scope, on which std::get<AlbumScope> throws.
    QualityScope scopeTitled(const QString& title) const {
        for (const ScopeOption& option : picker->shown()) {
            if (option.title == title)
                return option.scope;
        }
        return LibraryScope{};
    }

    // The picker is declared after the services and the clock it is built from, so it is destroyed
    // before them.
    test::AppServices app;
    test::TempDir music;
    test::DemoLibrary demo;
    ManualClock clock;
    std::unique_ptr<QualityScopePicker> picker;
    int answers = 0;
    std::optional<QualityScope> picked;
};

// The library scope has no row of its own among the albums, so the picker opens on them with no
// row selected.
TEST_F(ScopePickerTest, FromTheLibraryScopeItListsAlbumsWithNoneSelected) {
    open(LibraryScope{});
    EXPECT_EQ(picker->kind(), qs("album"));
    EXPECT_EQ(picker->searchHint(), qs("Search albums…"));
    ASSERT_TRUE(rows(4));
    // In the albums' own order.
    QStringList albums;
    for (const Album& album : app.services().get<AlbumsEntry>().value())
        albums << album.title;
    EXPECT_EQ(titles(), albums);
    // The order is settled by the comparison above. The set fixes which titles they are, apart
    // from what the entry itself says.
    EXPECT_EQ(QSet<QString>(albums.cbegin(), albums.cend()),
              (QSet<QString>{qs("Mùa thu phố cũ"), qs("月亮之歌"), qs("Northern Lights"),
                             qs("Bản nháp")}));
    for (int row = 0; row < picker->options()->rowCount(); ++row) {
        const QModelIndex index = picker->options()->index(row);
        EXPECT_FALSE(index.data(ScopeOptionRows::SelectedRole).toBool());
        EXPECT_FALSE(index.data(ScopeOptionRows::FolderRole).toBool());
    }
    // All four songs are checked, so the line gives a single number and not "4 / 4".
    EXPECT_EQ(roleOf(scopeTitled(qs("Mùa thu phố cũ")), ScopeOptionRows::SubLineRole).toString(),
              qs("4 songs · checked 4 · 3 suspicious"));
    EXPECT_EQ(picker->emptyText(), QString());

    // A row picks its album once the view has closed.
    QSignalSpy closing(picker.get(), &ui::DialogModel::closeRequested);
    // A pick is kept and the view is asked to close. No view exists here, so the test calls
    // closed() itself, and the answer comes from that call.
    picker->pick(2);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(answers, 0);
    picker->closed();
    EXPECT_EQ(answers, 1);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, QualityScope(picker->shown().at(2).scope));
}

TEST_F(ScopePickerTest, FromAFolderScopeItListsFoldersWithThatRowChecked) {
    const QString folder = QDir(demo.musicDir).filePath(qs("Northern Lights"));
    open(FolderScope{folder});
    EXPECT_EQ(picker->kind(), qs("folder"));
    EXPECT_TRUE(picker->folders());
    // The library folder and its four subfolders.
    ASSERT_TRUE(rows(5));
    // The library folder by its path first, then its subfolders by lower-cased path.
    EXPECT_EQ(titles(), (QStringList{demo.musicDir, qs("Demos"), qs("Mua thu pho cu"),
                                     qs("Northern Lights"), qs("Yue liang zhi ge")}));
    EXPECT_TRUE(roleOf(FolderScope{folder}, ScopeOptionRows::SelectedRole).toBool());
    EXPECT_FALSE(roleOf(FolderScope{demo.musicDir}, ScopeOptionRows::SelectedRole).toBool());
    EXPECT_EQ(roleOf(FolderScope{folder}, ScopeOptionRows::PathTextRole).toString(),
              shortScopePath(folder));
    // Checked by its ending too, so that the result does not rest on shortScopePath alone.
    EXPECT_TRUE(roleOf(FolderScope{folder}, ScopeOptionRows::PathTextRole)
                    .toString()
                    .endsWith(qs(" › Northern Lights")));
    // The folders show at once; their counts come with the read of the checks.
    const auto subLine = [&] {
        return roleOf(FolderScope{demo.musicDir}, ScopeOptionRows::SubLineRole).toString();
    };
    // The library folder's count takes in its subfolders: the songs of the four albums make the
    // 12.
    EXPECT_TRUE(test::waitUntil(
        [&] { return subLine() == qs("12 songs · checked 5 / 12 · 3 suspicious"); }))
        << subLine().toStdString();

    // "All" picks the whole library.
    picker->pickAll();
    picker->closed();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, QualityScope(LibraryScope{}));
}

TEST_F(ScopePickerTest, AnAlternativeNameFindsTheAlbumAndAnAccentlessQueryNothing) {
    open(AlbumScope{});
    ASSERT_TRUE(rows(4));
    // Taken while the list is unfiltered. The scopes hold the album ids, which serve for saving
    // the names and for finding the rows again.
    const QualityScope autumn = scopeTitled(qs("Mùa thu phố cũ"));
    const QualityScope moon = scopeTitled(qs("月亮之歌"));
    int saved = 0;
    QObject receiver;
    auto& names = app.services().get<NameOverrideRepository>();
    names.saveAltName(NameEntityType::album, std::get<AlbumScope>(autumn).albumId,
                      qs("Old Town Autumn"), &receiver, [&](Result<void> r) { saved += r.ok(); });
    names.setHanViet(NameEntityType::album, std::get<AlbumScope>(moon).albumId,
                     qs("Nguyệt Lượng Chi Ca"), &receiver,
                     [&](Result<void> r) { saved += r.ok(); });
    // The picker stays open while the names are saved, so this also shows that it takes up new
    // names by itself. They appear beside the title, which the check below finds unchanged.
    ASSERT_TRUE(test::waitUntil([&] {
        return roleOf(autumn, ScopeOptionRows::SecondaryRole).toString() ==
                   qs(" · Old Town Autumn") &&
               roleOf(moon, ScopeOptionRows::SecondaryRole).toString() ==
                   qs(" · Nguyệt Lượng Chi Ca");
    }));
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(roleOf(autumn, ScopeOptionRows::TitleRole).toString(), qs("Mùa thu phố cũ"));

    // A query loses its outer spaces and is compared without regard to case, with the title as
    // well as with the second name. Accents count: "MÙA THU" finds the album, "mua thu" does not.
    const struct {
        const char* typed;
        const char* found;  // a title, or none
    } cases[] = {
        {"  OLD town ", "Mùa thu phố cũ"},  // the alternative name, in any case
        {"MÙA THU", "Mùa thu phố cũ"},      // the stored title
        {"lượng CHI", "月亮之歌"},          // the shown Han-Viet reading
        {"mua thu", nullptr},               // accents are not folded
        {"luong chi", nullptr},
    };
    // Each round replaces the previous query, so the cases do not build on one another. The empty
    // text appears only where nothing is left.
    for (const auto& c : cases) {
        type(qs(c.typed));
        clock.advance(QualityScopePicker::kSearchDelay);
        EXPECT_EQ(titles(), c.found ? QStringList{qs(c.found)} : QStringList()) << c.typed;
        EXPECT_EQ(picker->emptyText(), c.found ? QString() : qs("Nothing matches.")) << c.typed;
    }
    // An empty query also goes through the delay, and then brings all four albums back.
    type(QString());
    clock.advance(QualityScopePicker::kSearchDelay);
    EXPECT_EQ(picker->shown().size(), 4);
}

TEST_F(ScopePickerTest, QuickTypingFiltersOnce250msAfterTheLastKey) {
    open(LibraryScope{});
    ASSERT_TRUE(rows(4));
    QSignalSpy lists(picker.get(), &QualityScopePicker::listChanged);
    // The keys come at 0, 100 and 200 ms, and the loop ends at 300. Another 149 ms makes 449, one
    // short of 250 after the last key. A delay counted from the first key would have filtered at
    // 250.
    for (const char* typed : {"n", "no", "nor"}) {
        type(qs(typed));
        clock.advance(100ms);
    }
    clock.advance(149ms);  // 249 ms after the last key
    EXPECT_EQ(picker->filterCount(), 0);
    EXPECT_EQ(picker->shown().size(), 4);
    clock.advance(1ms);
    // One run and one change signal for three keys: the texts "n" and "no" were never searched
    // for.
    EXPECT_EQ(picker->filterCount(), 1);
    EXPECT_EQ(lists.count(), 1);
    EXPECT_EQ(titles(), QStringList{qs("Northern Lights")});
    EXPECT_EQ(picker->query(), qs("nor"));
}

// A search typed for one kind must not filter the next. The switch stops the waiting search and
// signals the view to empty its field.
TEST_F(ScopePickerTest, AKindSwitchDropsThePendingSearch) {
    open(LibraryScope{});
    ASSERT_TRUE(rows(4));
    QSignalSpy cleared(picker.get(), &QualityScopePicker::clearSearch);
    type(qs("nor"));
    ASSERT_TRUE(picker->searchPending());
    picker->setKind(qs("folder"));
    EXPECT_FALSE(picker->searchPending());
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(picker->kind(), qs("folder"));
    EXPECT_EQ(picker->searchHint(), qs("Search folders…"));
    // Far beyond the search delay, so a timer still running would have filtered by now.
    clock.advance(1s);
    EXPECT_EQ(picker->filterCount(), 0);
    EXPECT_EQ(picker->query(), QString());
    ASSERT_TRUE(rows(5));

    // The current kind changes nothing; the playlists list the demo's one, not an empty
    // one.
    picker->setKind(qs("folder"));
    // Choosing the kind already shown sends no second signal, so it would not wipe a text being
    // typed.
    EXPECT_EQ(cleared.count(), 1);
    bool created = false;
    app.services().get<PlaylistRepository>().createPlaylist(
        qs("Nothing yet"), picker.get(), [&](Result<Playlist> r) { created = r.ok(); });
    // Waits until the entry holds both playlists. Otherwise the single row below could just mean
    // that the new one had not arrived yet.
    ASSERT_TRUE(test::waitUntil([&] {
        return created && app.services().get<PlaylistsEntry>().value().size() == 2;
    }));
    picker->setKind(qs("playlist"));
    ASSERT_TRUE(rows(1));
    EXPECT_EQ(titles(), QStringList{qs("Buổi tối thư thả")});
    EXPECT_EQ(roleOf(PlaylistScope{demo.playlistId}, ScopeOptionRows::SubLineRole).toString(),
              qs("4 songs · checked 2 / 4 · 1 suspicious"));
}

// Without songs to check each kind says so, by its own text.
TEST(ScopePickerEmpty, AnEmptyLibraryGivesTheKindsEmptyText) {
    test::AppServices app;
    ManualClock clock;
    // The callback may be empty because this test neither picks nor closes.
    QualityScopePicker picker(ScopePickerSources::of(app.services(), clock), LibraryScope{}, {});
    const struct {
        const char* kind;
        const char* text;
    } cases[] = {
        {"album", "No albums have songs to check."},
        {"folder", "No folders have songs to check."},
        {"playlist", "No playlists have songs to check."},
    };
    // The picker already opens on the albums, so the first round switches nothing and tests the
    // text of a newly opened picker.
    for (const auto& c : cases) {
        // Loading or loaded, the text is the same.
        picker.setKind(qs(c.kind));
        EXPECT_EQ(picker.shown().size(), 0) << c.kind;
        EXPECT_EQ(picker.emptyText(), qs(c.text)) << c.kind;
    }
}

TEST_F(ScopePickerTest, ClosingWithoutAPickAnswersNoneAndALateTimerChangesNothing) {
    open(AlbumScope{});
    ASSERT_TRUE(rows(4));
    // No album matches this text, so a filter run after closing would empty the list. The four
    // rows at the end show that none took place.
    type(qs("zzz"));
    picker->closed();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(picked.has_value());
    clock.advance(1s);
    EXPECT_EQ(picker->filterCount(), 0);
    EXPECT_EQ(picker->shown().size(), 4);
}

}  // namespace
}  // namespace lumora::quality
