#include "audio/engine/engine_player_controller.h"
#include "audio/meters/meter_providers.h"

#include "entries_fixture.h"

#include <QCoreApplication>

namespace lumora::test {
namespace {

using audio::CurrentMeterTimeline;
using audio::MeterTimelineCache;
using audio::MeterTimelineLoader;

class MeterEntriesTest : public AudioEntriesTest {
protected:
    MeterEntriesTest() {
        audio::declareMeterServices(container_, qEnvironmentVariable("LUMORA_DATA_DIR"));
    }

    // Three tracks of different lengths, so each timeline is recognisable by its
    // frame count (30 frames a second).
    void addThreeTracks() {
        for (int i = 1; i <= 3; ++i) {
            const QString id = QStringLiteral("tr_%1").arg(i);
            paths_ << audioFile(id, 1.0 + i);
            addTrackRow({id, paths_.last(), QStringLiteral("Song %1").arg(i)});
        }
    }

    engine::EnginePlayerController& player() {
        return container_.get<engine::EnginePlayerController>();
    }
    CurrentMeterTimeline& current() { return container_.get<CurrentMeterTimeline>(); }
    MeterTimelineCache& cache() { return container_.get<MeterTimelineCache>(); }

    int currentFrames() {
        const auto& value = current().value();
        return value.timeline ? value.timeline->frameCount : -1;
    }

    QStringList paths_;
};

TEST_F(MeterEntriesTest, EntriesResolveOnceAndShareTheirInstances) {
    EXPECT_EQ(&container_.get<MeterTimelineLoader>(), &container_.get<MeterTimelineLoader>());
    EXPECT_EQ(&cache(), &cache());
    EXPECT_EQ(&current(), &current());
    EXPECT_NE(
        dynamic_cast<audio::NativeMeterTimelineLoader*>(&container_.get<MeterTimelineLoader>()),
        nullptr);
}

TEST_F(MeterEntriesTest, NothingIsComputedWhileNoViewWatches) {
    addThreeTracks();
    player().playTracks({QStringLiteral("tr_1"), QStringLiteral("tr_2")}, std::nullopt);
    current();
    // The entry has heard of the current track, and of everything queued meanwhile.
    ASSERT_TRUE(
        waitUntil([&] { return player().state().currentTrackId() == QStringLiteral("tr_1"); }));
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_FALSE(current().isWatched());
    EXPECT_EQ(current().value(), audio::CurrentMeterTimelineValue{});
    EXPECT_EQ(cache().runningLoads(), 0);
    EXPECT_TRUE(cache().storedPaths().isEmpty());
}

TEST_F(MeterEntriesTest, FollowsTheCurrentTrackAndPreloadsTheNext) {
    addThreeTracks();
    player().playTracks({QStringLiteral("tr_1"), QStringLiteral("tr_2"), QStringLiteral("tr_3")},
                        std::nullopt);
    player().pause();

    auto watch = current().watch();
    EXPECT_TRUE(current().value().loading);
    ASSERT_TRUE(waitUntil([&] { return currentFrames() == 60; }, 20000));
    // The next file is asked for once the current one is in.
    ASSERT_TRUE(waitUntil([&] { return cache().preloadPath() == paths_[1]; }));
    ASSERT_TRUE(waitUntil([&] { return cache().storedPaths().contains(paths_[1]); }, 20000));

    // The preloaded file is ready at once; the preload moves on to the third.
    player().next();
    ASSERT_TRUE(waitUntil([&] { return currentFrames() == 90; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return cache().preloadPath() == paths_[2]; }));
    ASSERT_TRUE(waitUntil([&] { return cache().storedPaths().contains(paths_[2]); }, 20000));

    // The last item with repeat off: nothing plays next, the preload is cleared.
    player().next();
    ASSERT_TRUE(waitUntil([&] { return currentFrames() == 120; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !cache().preloadPath().has_value(); }));
    // Repeat one: the next file is the current one.
    player().cycleRepeat();
    player().cycleRepeat();
    ASSERT_EQ(player().state().repeat, player::RepeatMode::One);
    ASSERT_TRUE(waitUntil([&] { return cache().preloadPath() == paths_[2]; }));

    // Going back to the first file needs no new computation: it is still stored.
    EXPECT_EQ(cache().storedPaths().size(), 3);
    player().jumpTo(player().state().queue[0].uid);
    EXPECT_EQ(currentFrames(), -1);
    ASSERT_TRUE(waitUntil([&] { return currentFrames() == 60; }, 20000));
    EXPECT_EQ(cache().storedPaths().last(), paths_[0]);
    EXPECT_EQ(cache().runningLoads(), 0);
}

TEST_F(MeterEntriesTest, TheLastWatchReleasesTheLeaseAndDropsThePreloadOneTurnLater) {
    addThreeTracks();
    player().playTracks({QStringLiteral("tr_1"), QStringLiteral("tr_2")}, std::nullopt);
    player().pause();
    {
        auto first = current().watch();
        auto second = current().watch();
        ASSERT_TRUE(waitUntil([&] { return currentFrames() == 60; }, 20000));
        ASSERT_TRUE(waitUntil([&] { return cache().preloadPath() == paths_[1]; }));
        first.reset();
        EXPECT_TRUE(current().isWatched());
        EXPECT_EQ(currentFrames(), 60);
    }
    EXPECT_FALSE(current().isWatched());
    EXPECT_EQ(current().value(), audio::CurrentMeterTimelineValue{});
    EXPECT_EQ(cache().preloadPath(), paths_[1]);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cache().preloadPath().has_value());

    // A new watch right after the release keeps the preload.
    {
        auto watch = current().watch();
        ASSERT_TRUE(waitUntil([&] { return cache().preloadPath() == paths_[1]; }, 20000));
    }
    auto again = current().watch();
    // The release's clearing, queued for the next turn, has come.
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(cache().preloadPath(), paths_[1]);
    EXPECT_TRUE(waitUntil([&] { return currentFrames() == 60; })) << currentFrames();
}

TEST_F(MeterEntriesTest, NoTimelineForMissingTracksFilesOrDsd) {
    addTrackRow({QStringLiteral("tr_gone"), files_.filePath(QStringLiteral("gone.flac")),
                 QStringLiteral("Gone")});
    addTrackRow({QStringLiteral("tr_dsd"), files_.filePath(QStringLiteral("x.DSF")),
                 QStringLiteral("DSD")});
    addTrackRow({QStringLiteral("tr_web"), QStringLiteral("https://example.invalid/a.flac"),
                 QStringLiteral("Web")});
    std::vector<AppLogger::Entry> logged;
    appLogger().setSink([&](const AppLogger::Entry& e) { logged.push_back(e); });

    auto watch = current().watch();
    for (const char* id : {"tr_gone", "tr_dsd", "tr_web", "tr_unknown"}) {
        SCOPED_TRACE(id);
        player().playTracks({QString::fromLatin1(id)}, std::nullopt);
        player().pause();
        ASSERT_TRUE(waitUntil([&] { return !current().value().loading; }, 20000));
        EXPECT_EQ(current().value().timeline, nullptr);
    }
    appLogger().setSink({});
    // Only the missing file is a meter failure worth a warning.
    std::erase_if(logged, [](const AppLogger::Entry& e) {
        return !e.message.startsWith(QStringLiteral("Meter"));
    });
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].message, QStringLiteral("Meter timeline failed: "));
    EXPECT_TRUE(logged[0].error.startsWith(QStringLiteral("native status ")))
        << logged[0].error.toStdString();
}

TEST_F(MeterEntriesTest, ReleasingTheCacheEntryDisposesIt) {
    // The loader is the seam here: one that never answers keeps jobs waiting or running.
    struct Silent final : MeterTimelineLoader {
        QList<audio::CancelToken*> tokens;
        void load(const QString&, audio::CancelToken& token, QObject*, audio::MeterDone) override {
            tokens << &token;
        }
    };
    auto silent = std::make_unique<Silent>();
    Silent* loader = silent.get();
    container_.bind<MeterTimelineLoader>(std::move(silent));

    auto a = cache().acquire(QStringLiteral("/a.flac"));
    auto b = cache().acquire(QStringLiteral("/b.flac"));
    auto c = cache().acquire(QStringLiteral("/c.flac"));
    ASSERT_EQ(loader->tokens.size(), 2);
    container_.release<MeterTimelineCache>();
    EXPECT_TRUE(loader->tokens[0]->isCancelled());
    EXPECT_TRUE(loader->tokens[1]->isCancelled());
    ASSERT_TRUE(c.result()->isComplete());
    EXPECT_TRUE(std::holds_alternative<audio::MeterTimelineCancelled>(*c.result()->result()));
    // Leases outliving the cache release harmlessly; the next use makes a new cache.
    a.release();
    EXPECT_EQ(cache().runningLoads(), 0);
}

}  // namespace
}  // namespace lumora::test
