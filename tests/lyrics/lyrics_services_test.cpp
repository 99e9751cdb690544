/*
 * Checks the layer between the player and the lyrics repository: the current lyrics with
 * preloading of the next track, picking a file, the per-track offset, the text scale and the
 * container entries. The fake player's changed signal drives the current lyrics and offset, which
 * look up the track and load asynchronously. LyricsActions and CurrentLyrics are given the same
 * LyricsRevision, so a successful pick that raises it makes the shown lyrics reload. Tests wait on
 * the event loop between a change and its result.
 */
#include "data/lyrics/lyrics_providers.h"

#include "fakes.h"
#include "temp_dir.h"
#include "wait.h"

#include "core/service_container.h"
#include "core/settings/one_shot_timer.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_def.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/settings_registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace lumora {
namespace {

using test::TempDir;

struct SnapCase {
    double in;
    double out;
};

class TextScaleSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(TextScaleSnap, GoesToTheNearestTenthInRange) {
    // Compared with a tolerance because tenths such as 1.3 have no exact binary form.
    EXPECT_NEAR(snapLyricsTextScale(GetParam().in), GetParam().out, 1e-9);
}

// Values are rounded to a tenth and held between 0.8 and 1.6: 1.26 gives 1.3, 1.04 gives 1.0 and
// 2.0 gives 1.6. The infinities end at the limits, while NaN has no nearest tenth and gives 1.0.
INSTANTIATE_TEST_SUITE_P(Values, TextScaleSnap,
                         ::testing::Values(SnapCase{0.5, 0.8}, SnapCase{1.26, 1.3},
                                           SnapCase{2.0, 1.6}, SnapCase{1.0, 1.0},
                                           SnapCase{1.04, 1.0}, SnapCase{1.16, 1.2},
                                           SnapCase{-INFINITY, 0.8}, SnapCase{INFINITY, 1.6},
                                           SnapCase{NAN, 1.0}));

struct NextCase {
    const char* name;
    QStringList queue;
    int index;
    LyricsRepeat repeat;
    std::optional<QString> next;
};

class NextTrack : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextTrack, FollowsTheQueueAndRepeat) {
    const NextCase& c = GetParam();
    EXPECT_EQ(nextTrackId(c.queue, c.index, c.repeat), c.next);
}

// An index outside the queue gives no track, even with repeat all. Repeat one stays on "a", and at
// the last item repeat all wraps round to "a" where repeat off ends.
INSTANTIATE_TEST_SUITE_P(
    Queue, NextTrack,
    ::testing::Values(NextCase{"none_current", {"a", "b"}, -1, LyricsRepeat::all, std::nullopt},
                      NextCase{"index_past_end", {"a"}, 3, LyricsRepeat::off, std::nullopt},
                      NextCase{"next_item", {"a", "b"}, 0, LyricsRepeat::off, "b"},
                      NextCase{"repeat_one", {"a", "b"}, 0, LyricsRepeat::one, "a"},
                      NextCase{"end_off", {"a", "b"}, 1, LyricsRepeat::off, std::nullopt},
                      NextCase{"end_wraps", {"a", "b"}, 1, LyricsRepeat::all, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

class LyricsServicesTest : public ::testing::Test {
protected:
    LyricsServicesTest() {
        files_ = std::make_shared<test::CountingFileAccess>();
        LyricsRepository::Parts parts;
        parts.pickedCopiesDir = dir_.filePath("support/lyrics");
        parts.prefs = &prefs_;
        parts.files = files_;
        parts.embedded = std::make_shared<test::NoEmbeddedLyrics>();
        parts.picker = &picker_;
        repository_ = std::make_unique<LyricsRepository>(std::move(parts));
        for (const char* id : {"a", "b", "c"}) {
            Track track;
            track.id = id;
            track.setLocation(dir_.write(QStringLiteral("m/%1.flac").arg(id), "x"));
            // The lyrics of a track are its own id, so the shown text tells which track was
            // loaded.
            dir_.write(QStringLiteral("m/%1.lrc").arg(id), QByteArray("[00:01]") + id);
            tracks_.insert(id, track);
        }
    }

    // Stands in for the track lookup. The returned function uses this fixture through its captured
    // pointer, so it must not outlive it. The track is fetched when asked, but the answer comes on
    // a later turn of the event loop.
    TrackLookup lookup() {
        return [this](const QString& id, QObject* receiver, Reply<std::optional<Track>> done) {
            ++lookups_;
            const auto track =
                tracks_.contains(id) ? std::optional(tracks_.value(id)) : std::nullopt;
            test::later(receiver, [this, done, track] {
                done(track);
                // Counted after done has returned, so a test that waits for this number knows the
                // receiver has already handled the answer.
                ++lookupsAnswered_;
            });
        };
    }

    static QString text(const CurrentLyrics& current) {
        // A dash is not a track id, so having no lyrics cannot be mistaken for one of the tracks.
        return current.lyrics() ? current.lyrics()->lines.front().text : QStringLiteral("-");
    }

    TempDir dir_;
    test::FakeLyricsPrefs prefs_;
    test::FakePicker picker_;
    test::FakeNowPlaying player_;
    LyricsRevision revision_;
    std::shared_ptr<test::CountingFileAccess> files_;
    std::unique_ptr<LyricsRepository> repository_;
    QHash<QString, Track> tracks_;
    int lookups_ = 0;
    int lookupsAnswered_ = 0;
};

TEST_F(LyricsServicesTest, SwitchingTracksReloadsAndPreloadsTheNext) {
    player_.set({"a", "b", "c"}, 0);
    CurrentLyrics current(*repository_, revision_, player_, lookup());
    // The constructor itself starts the load for the track that is already playing, without
    // waiting for a changed signal.
    EXPECT_TRUE(current.loading());
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    EXPECT_EQ(text(current), QStringLiteral("a"));
    ASSERT_TRUE(test::waitUntil([&] { return repository_->cachedTrackIds().contains("b"); }));

    // Reset after b is in the cache; otherwise the read made by its preload would be counted
    // below.
    files_->reads = 0;
    player_.set({"a", "b", "c"}, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    EXPECT_EQ(text(current), QStringLiteral("b"));
    ASSERT_TRUE(test::waitUntil([&] { return repository_->cachedTrackIds().contains("c"); }));
    EXPECT_EQ(files_->reads, 1) << "b came from the cache, c was read once";
}

TEST_F(LyricsServicesTest, RepeatOneServesTheCurrentTrackFromTheCache) {
    player_.set({"a", "b"}, 0, LyricsRepeat::one);
    CurrentLyrics current(*repository_, revision_, player_, lookup());
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    // The next track, a again, has been looked up and handed to the cache.
    ASSERT_TRUE(test::waitUntil([&] { return lookupsAnswered_ == 2; }));
    EXPECT_EQ(repository_->cachedTrackIds(), QStringList{"a"});
    // The preload of the same track was served by the cache, so the preferences were not asked a
    // second time.
    EXPECT_EQ(prefs_.gets, 1);
}

TEST_F(LyricsServicesTest, MissingTrackOrNoTrackGivesNothing) {
    player_.set({"gone"}, 0);
    CurrentLyrics current(*repository_, revision_, player_, lookup());
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    EXPECT_FALSE(current.lyrics());

    player_.set({}, -1);
    // No wait here: without a current track the state is cleared while changed() is being emitted.
    EXPECT_FALSE(current.loading());
    EXPECT_FALSE(current.trackId());
    EXPECT_FALSE(current.lyrics());
}

TEST_F(LyricsServicesTest, StaleAnswersOfAnEarlierTrackAreDropped) {
    player_.set({"a", "b"}, 0);
    CurrentLyrics current(*repository_, revision_, player_, lookup());
    player_.set({"a", "b"}, 1);  // before a's lyrics arrive
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    // a's answer came too.
    ASSERT_TRUE(test::waitUntil([&] { return lookupsAnswered_ == 2; }));
    // Checked after both lookups were answered. Any earlier, this could pass while a's answer was
    // still on its way to overwrite b.
    EXPECT_EQ(text(current), QStringLiteral("b"));
}

TEST_F(LyricsServicesTest, PickingAFileShowsTheNewLyricsAtOnce) {
    player_.set({"a"}, 0);
    CurrentLyrics current(*repository_, revision_, player_, lookup());
    LyricsActions actions(*repository_, revision_);
    ASSERT_TRUE(test::waitUntil([&] { return !current.loading(); }));
    ASSERT_EQ(text(current), QStringLiteral("a"));

    picker_.next = PickedLyricsFile{"[00:01]picked words", "mine.lrc"};
    QObject receiver;
    std::optional<Result<bool>> picked;
    actions.pickFile(tracks_["a"], &receiver, [&](Result<bool> r) { picked = r; });
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    ASSERT_TRUE(picked->ok() && **picked);
    EXPECT_EQ(revision_.value(), 1);
    // Waits for the text because the reload set off by the revision answers later. The player did
    // not change, so nothing but the revision can have caused it.
    ASSERT_TRUE(test::waitUntil([&] { return text(current) == QStringLiteral("picked words"); }));
}

TEST_F(LyricsServicesTest, PickAnswersAfterTheActionsAreGone) {
    picker_.next = PickedLyricsFile{"[00:01]x", "x.lrc"};
    QObject receiver;
    std::optional<Result<bool>> picked;
    {
        LyricsActions actions(*repository_, revision_);
        // The picker's answer is still queued when the block ends and actions is destroyed. The
        // completion must therefore work with the repository and the revision, which live in the
        // fixture, and still raise the revision.
        actions.pickFile(tracks_["a"], &receiver, [&](Result<bool> r) { picked = r; });
    }
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    EXPECT_TRUE(**picked);
    EXPECT_EQ(revision_.value(), 1);
}

TEST_F(LyricsServicesTest, CancelledPickDoesNotBumpTheRevision) {
    LyricsActions actions(*repository_, revision_);
    QObject receiver;
    std::optional<Result<bool>> picked;
    actions.pickFile(tracks_["a"], &receiver, [&](Result<bool> r) { picked = r; });
    ASSERT_TRUE(test::waitUntil([&] { return picked.has_value(); }));
    // picker_.next is empty by default, which the fake passes on as a cancelled pick.
    EXPECT_FALSE(**picked);
    EXPECT_EQ(revision_.value(), 0);
    // bump() answers with the value from before the raise, so 0 also confirms that nothing raised
    // it earlier.
    EXPECT_EQ(revision_.bump(), 0);
}

TEST_F(LyricsServicesTest, OffsetFollowsTheTrackAndIsStored) {
    prefs_.rows["b"].offsetMs = -300;
    player_.set({"a", "b"}, 0);
    CurrentLyricsOffset offset(prefs_, player_);
    ASSERT_TRUE(test::waitUntil([&] { return !offset.loading(); }));
    // Track a has no stored row, so the default offset applies.
    EXPECT_EQ(offset.value(), 0);

    player_.set({"a", "b"}, 1);
    ASSERT_TRUE(test::waitUntil([&] { return !offset.loading(); }));
    EXPECT_EQ(offset.value(), -300);

    QObject receiver;
    bool stored = false;
    offset.set(250, &receiver, [&](Result<void> r) { stored = r.ok(); });
    // The new value shows at once, before the store has answered.
    EXPECT_EQ(offset.value(), 250);
    ASSERT_TRUE(test::waitUntil([&] { return stored; }));
    EXPECT_EQ(prefs_.rows["b"].offsetMs, 250);
}

TEST_F(LyricsServicesTest, OffsetWithoutTrackStoresNothingAndFailedStoreKeepsTheValue) {
    CurrentLyricsOffset offset(prefs_, player_);
    QObject receiver;
    bool answered = false;
    offset.set(500, &receiver, [&](Result<void>) { answered = true; });
    // With no current track the callback runs inside set(), so there is nothing to wait for.
    EXPECT_TRUE(answered);
    EXPECT_EQ(offset.value(), 0);
    EXPECT_TRUE(prefs_.rows.isEmpty());

    player_.set({"a"}, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !offset.loading(); }));
    prefs_.failWrites = true;
    std::optional<Result<void>> result;
    offset.set(120, &receiver, [&](Result<void> r) { result = r; });
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok());
    // The failure is reported to the caller, but the value is not rolled back.
    EXPECT_EQ(offset.value(), 120);
}

TEST_F(LyricsServicesTest, TextScaleIsStoredAsAnExactTenth) {
    const settings::SettingsRegistry& registry = settings::defaultSettingsRegistry();
    settings::MemoryPreferenceStore store(registry.storedKeys());
    const settings::SettingDef* def = nullptr;
    // By reference, so that the pointer kept below refers to the registry's own entry and not to a
    // copy that ends with the loop step.
    for (const settings::SettingDef& d : registry.definitions())
        if (d.key == u"settings.lyrics.textScale")
            def = &d;
    ASSERT_NE(def, nullptr);
    settings::SettingNotifier notifier(*def, store, settings::qtTimerFactory());
    ASSERT_TRUE(setLyricsTextScale(notifier, 1.26).ok());
    // Compared exactly, unlike in the snap test: the stored number must be the same double as the
    // literal 1.3, with no rounding error in its last bit.
    EXPECT_EQ(settings::asDouble(notifier.value()), 1.3);
    ASSERT_TRUE(setLyricsTextScale(notifier, 9).ok());
    EXPECT_EQ(settings::asDouble(notifier.value()), 1.6);
    // Reads the store itself, to show that the limited value and not the 9 was written.
    EXPECT_EQ(store.readDouble("settings.lyrics.textScale").value(), 1.6);
}

TEST_F(LyricsServicesTest, ContainerEntriesComeFromTheDeclaredParts) {
    ServiceContainer container;
    container.declare<LyricsPrefsRepository>(
        [](ServiceContainer&) { return std::make_unique<test::FakeLyricsPrefs>(); });
    container.declare<NowPlaying>([](ServiceContainer&) {
        auto player = std::make_unique<test::FakeNowPlaying>();
        // The fields are set directly because nobody listens yet, so no signal is needed.
        player->queue = {"a"};
        player->index = 0;
        return player;
    });
    declareLyricsServices(container, dir_.filePath("support/lyrics"));
    EXPECT_EQ(container.get<LyricsRepository>().pickedCopiesDir(), dir_.filePath("support/lyrics"));
    // The id comes from the player declared above, which shows that the service was wired to it.
    EXPECT_EQ(container.get<CurrentLyricsOffset>().trackId(), QStringLiteral("a"));
    LyricsActions* actions = &container.get<LyricsActions>();
    // peek returns the same object as get, so the container keeps one instance and does not build
    // another.
    EXPECT_EQ(container.peek<LyricsActions>(), actions);
}

}  // namespace
}  // namespace lumora
