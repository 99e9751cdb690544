// The player state as views see it: one notification per field, only for what changed.
#include "ui/player/player_state_bridge.h"
#include "ui/player/like_model.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lumora::ui {
namespace {

using namespace std::chrono_literals;
using player::PlayerState;

// Names of the object's own signals that fired since the spies were made.
class SignalRecorder {
public:
    explicit SignalRecorder(QObject& object) {
        const QMetaObject* meta = object.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.push_back(
                    {method.name().toStdString(), std::make_unique<QSignalSpy>(&object, method)});
        }
    }

    std::set<std::string> fired() const {
        std::set<std::string> names;
        for (const auto& [name, spy] : spies_) {
            if (spy->count() > 0)
                names.insert(name);
        }
        return names;
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

PlayerState startState() {
    PlayerState s;
    s.queue = {{"q1", "tr_a"}, {"q2", "tr_b"}, {"q3", "tr_a"}};
    s.currentIndex = 0;
    s.isPlaying = true;
    s.position = 61'000'000us;
    s.duration = 240'000'000us;
    s.volume = 0.5;
    s.playContext = player::PlayContext{player::PlayContextType::Album, QStringLiteral("al_1"),
                                        QStringLiteral("Album one")};
    return s;
}

TEST(PlayerStateBridge, EachFieldAnnouncesOnlyItsOwnChange) {
    using Names = std::set<std::string>;
    const struct {
        const char* what;
        std::function<void(PlayerState&)> change;
        Names fired;
    } cases[] = {
        {"position", [](PlayerState& s) { s.position = 61'250'000us; }, {"positionChanged"}},
        {"position below a millisecond", [](PlayerState& s) { s.position = 61'000'400us; }, {}},
        {"duration", [](PlayerState& s) { s.duration = 1s; }, {"durationChanged"}},
        {"playing", [](PlayerState& s) { s.isPlaying = false; }, {"isPlayingChanged"}},
        {"volume", [](PlayerState& s) { s.volume = 0.25; }, {"volumeChanged"}},
        {"muted", [](PlayerState& s) { s.muted = true; }, {"mutedChanged"}},
        {"shuffle", [](PlayerState& s) { s.shuffle = true; }, {"shuffleChanged"}},
        {"repeat", [](PlayerState& s) { s.repeat = player::RepeatMode::One; }, {"repeatChanged"}},
        {"context label",
         [](PlayerState& s) { s.playContext->label = QStringLiteral("Renamed"); },
         {"playContextChanged"}},
        {"no context", [](PlayerState& s) { s.playContext.reset(); }, {"playContextChanged"}},
        {"error",
         [](PlayerState& s) { s.errorTrackId = QStringLiteral("tr_b"); },
         {"errorTrackIdChanged"}},
        {"next track",
         [](PlayerState& s) { s.currentIndex = 1; },
         {"currentTrackIdChanged", "currentUidChanged", "currentIndexChanged"}},
        {"same track again further on",
         [](PlayerState& s) { s.currentIndex = 2; },
         {"currentUidChanged", "currentIndexChanged"}},
        {"appended",
         [](PlayerState& s) {
             s.queue.append(player::QueueItem{"q4", "tr_c"});
         },
         {"queueLengthChanged", "queueChanged"}},
        {"reordered behind the current",
         [](PlayerState& s) { s.queue.swapItemsAt(1, 2); },
         {"queueChanged"}},
        {"nothing current",
         [](PlayerState& s) { s.currentIndex = -1; },
         {"currentTrackIdChanged", "currentUidChanged", "hasCurrentChanged",
          "currentIndexChanged"}},
        {"index past the queue counts as none",
         [](PlayerState& s) { s.currentIndex = 7; },
         {"currentTrackIdChanged", "currentUidChanged", "hasCurrentChanged",
          "currentIndexChanged"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ValueHolder<PlayerState> holder(startState());
        PlayerStateBridge bridge(holder);
        SignalRecorder recorder(bridge);
        PlayerState next = holder.value();
        c.change(next);
        holder.set(next);
        EXPECT_EQ(recorder.fired(), c.fired);
    }
}

TEST(PlayerStateBridge, ReadsTheFieldsAsViewsShowThem) {
    ValueHolder<PlayerState> holder(startState());
    PlayerStateBridge bridge(holder);
    EXPECT_EQ(bridge.currentTrackId(), QStringLiteral("tr_a"));
    EXPECT_EQ(bridge.currentUid(), QStringLiteral("q1"));
    EXPECT_TRUE(bridge.hasCurrent());
    EXPECT_EQ(bridge.queueLength(), 3);
    EXPECT_EQ(bridge.position(), 61'000);
    EXPECT_EQ(bridge.duration(), 240'000);
    EXPECT_EQ(bridge.playContextType(), QStringLiteral("album"));
    EXPECT_EQ(bridge.playContextId(), QStringLiteral("al_1"));
    EXPECT_EQ(bridge.playContextLabel(), QStringLiteral("Album one"));
    EXPECT_EQ(bridge.repeat(), PlayerStateBridge::RepeatOff);

    // A listener of one field reads every other one already new.
    QString seenTrack;
    QObject::connect(&bridge, &PlayerStateBridge::isPlayingChanged,
                     [&] { seenTrack = bridge.currentTrackId(); });
    PlayerState next = holder.value();
    next.isPlaying = false;
    next.currentIndex = 1;
    holder.set(next);
    EXPECT_EQ(seenTrack, QStringLiteral("tr_b"));

    holder.set(PlayerState{});
    EXPECT_TRUE(bridge.currentTrackId().isEmpty());
    EXPECT_EQ(bridge.currentIndex(), -1);
    EXPECT_FALSE(bridge.hasPlayContext());
    EXPECT_TRUE(bridge.playContextType().isEmpty());
}

TEST(LikeModel, AnnouncesOnlyChangesOfItsOwnTrack) {
    ValueHolder<QSet<QString>> liked;
    QStringList toggled;
    LikeModel a, b;
    a.setTrackId(QStringLiteral("tr_a"));
    b.setTrackId(QStringLiteral("tr_b"));
    for (LikeModel* model : {&a, &b})
        model->bind(liked, [&](const QString& id) { toggled << id; });
    QSignalSpy aChanged(&a, &LikeModel::likedChanged);
    QSignalSpy bChanged(&b, &LikeModel::likedChanged);
    EXPECT_FALSE(a.liked());  // nothing loaded yet: not liked
    EXPECT_EQ(a.iconName(), QStringLiteral("favorite_border"));
    EXPECT_EQ(a.tooltipId(), QStringLiteral("controls.like"));

    liked.set({QStringLiteral("tr_a")});
    EXPECT_TRUE(a.liked());
    EXPECT_EQ(a.iconName(), QStringLiteral("favorite"));
    EXPECT_EQ(a.tooltipId(), QStringLiteral("controls.like.remove"));
    EXPECT_EQ(aChanged.count(), 1);
    EXPECT_EQ(bChanged.count(), 0);

    // Other tracks come and go; a's state stays, so a stays asleep.
    liked.set({QStringLiteral("tr_a"), QStringLiteral("tr_c")});
    liked.set({QStringLiteral("tr_a"), QStringLiteral("tr_b")});
    EXPECT_EQ(aChanged.count(), 1);
    EXPECT_EQ(bChanged.count(), 1);
    EXPECT_TRUE(b.liked());

    liked.set({});
    EXPECT_EQ(aChanged.count(), 2);
    EXPECT_EQ(bChanged.count(), 2);

    a.toggle();
    EXPECT_EQ(toggled, QStringList{QStringLiteral("tr_a")});

    // Another track id takes that track's state.
    liked.set({QStringLiteral("tr_c")});
    a.setTrackId(QStringLiteral("tr_c"));
    EXPECT_TRUE(a.liked());
    EXPECT_EQ(aChanged.count(), 3);

    LikeModel none;
    none.bind(liked, [&](const QString& id) { toggled << id; });
    none.toggle();  // no track: nothing to like
    EXPECT_EQ(toggled.size(), 1);
}

}  // namespace
}  // namespace lumora::ui
