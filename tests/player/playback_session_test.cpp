/*
 * Pins down how a playback session is read from JSON, written back and reduced to the tracks that
 * still exist. A table of small files goes through read(), stating for each whether it is accepted
 * and which values result. A fully populated sample() then serves the writing tests and the
 * pruning table, where each case changes the current index and the set of existing tracks. The
 * expected results rest on the sample's exact values, so changing it means working through those
 * tests again.
 */
#include "audio/player/playback_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "print_qt.h"

#include <gtest/gtest.h>

namespace lumora::player {
namespace {

using std::chrono::milliseconds;

// Parses first and then hands the value to tryFromJson(). A syntax error is reported as a test
// failure, so a typing mistake in a table row cannot pass for a file refused by the rules. A
// document that is not an object goes in as an array, which lets the "top level array" row reach
// the reader.
std::optional<PlaybackSession> read(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.constData();
    return PlaybackSession::tryFromJson(doc.isObject() ? QJsonValue(doc.object())
                                                       : QJsonValue(doc.array()));
}

// A fragment without the outer braces, to be placed inside an object. Its two entries make 0 and 1
// the valid indexes.
const QByteArray queueAB =
    R"("queue":[{"uid":"q1","trackId":"tr_a"},{"uid":"q2","trackId":"tr_b"}])";

// Wraps the fragment in a version 1 object: "index":1 as rest gives
// {"version":1,"queue":[...],"index":1}. With an empty rest the comma is left out too, since a
// trailing comma would not parse.
QByteArray file(const QByteArray& rest) {
    return "{\"version\":1," + queueAB + (rest.isEmpty() ? QByteArray() : "," + rest) + "}";
}

struct ReadCase {
    const char* name;
    QByteArray json;
    bool accepted;
    // May be left out; an empty function tests as false and AppliesEachRule skips it. Rows that
    // expect a refusal have no session to check.
    std::function<void(const PlaybackSession&)> check = {};
};

// Adds nothing to the base class; it gives the suite its name and its parameter type.
class ReadingRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingRules, AppliesEachRule) {
    const ReadCase& c = GetParam();
    const auto session = read(c.json);
    // Stops the test when acceptance itself is wrong, before any values are looked at.
    ASSERT_EQ(session.has_value(), c.accepted) << c.json.constData();
    if (session && c.check)
        c.check(*session);
}

// Three kinds of outcome. A wrong version, queue or index refuses the file, as does a wrong type
// in volume, positionMs, original or a context id. Numbers out of range are pulled to the nearest
// limit, so volume 1.7 reads as 1 and position -5 as 0. An unknown repeat, a shuffle or muted that
// is not true, and a context that is no object or has an unknown type fall back to the default.
// Text with an unpaired surrogate refuses the file wherever these rows place it.
INSTANTIATE_TEST_SUITE_P(
    SessionFile, ReadingRules,
    ::testing::Values(
        ReadCase{.name = "minimal",
                 .json = file(R"("index":1)"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         // The last valid index of the two-entry queue; the row with index 2 is
                         // refused. The checks below give the defaults for fields the file leaves
                         // out.
                         EXPECT_EQ(s.index, 1);
                         EXPECT_EQ(s.position, Micros(0));
                         EXPECT_EQ(s.volume, 1.0);
                         EXPECT_EQ(s.repeat, RepeatMode::Off);
                         EXPECT_FALSE(s.shuffle);
                         EXPECT_FALSE(s.muted);
                         EXPECT_FALSE(s.context);
                         // "original" missing: the queue's own order.
                         EXPECT_EQ(s.original, (QStringList{"q1", "q2"}));
                     }},
        ReadCase{.name = "version 2",
                 .json = R"({"version":2,)" + queueAB + R"(,"index":0})",
                 .accepted = false},
        ReadCase{.name = "version text",
                 .json = R"({"version":"1",)" + queueAB + R"(,"index":0})",
                 .accepted = false},
        ReadCase{
            .name = "version missing", .json = "{" + queueAB + R"(,"index":0})", .accepted = false},
        ReadCase{
            .name = "duplicate uid",
            .json =
                R"({"version":1,"queue":[{"uid":"q1","trackId":"a"},{"uid":"q1","trackId":"b"}],"index":0})",
            .accepted = false},
        ReadCase{.name = "queue item not an object",
                 .json = R"({"version":1,"queue":["q1"],"index":0})",
                 .accepted = false},
        ReadCase{.name = "trackId not text",
                 .json = R"({"version":1,"queue":[{"uid":"q1","trackId":5}],"index":0})",
                 .accepted = false},
        ReadCase{.name = "queue not an array",
                 .json = R"({"version":1,"queue":{},"index":0})",
                 .accepted = false},
        ReadCase{.name = "empty queue",
                 .json = R"({"version":1,"queue":[],"index":0})",
                 .accepted = false},
        ReadCase{
            .name = "index equal to the length", .json = file(R"("index":2)"), .accepted = false},
        ReadCase{.name = "index negative", .json = file(R"("index":-1)"), .accepted = false},
        ReadCase{.name = "index 0.5", .json = file(R"("index":0.5)"), .accepted = false},
        ReadCase{.name = "index missing", .json = file(""), .accepted = false},
        ReadCase{.name = "volume 1.7",
                 .json = file(R"("index":0,"volume":1.7)"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_EQ(s.volume, 1.0); }},
        ReadCase{.name = "volume -3",
                 .json = file(R"("index":0,"volume":-3)"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_EQ(s.volume, 0.0); }},
        ReadCase{
            .name = "volume text", .json = file(R"("index":0,"volume":"loud")"), .accepted = false},
        ReadCase{.name = "positionMs 1.5",
                 .json = file(R"("index":0,"positionMs":1.5)"),
                 .accepted = false},
        ReadCase{.name = "positionMs text",
                 .json = file(R"("index":0,"positionMs":"40")"),
                 .accepted = false},
        ReadCase{
            .name = "positionMs 40000",
            .json = file(R"("index":0,"positionMs":40000)"),
            .accepted = true,
            .check = [](const PlaybackSession& s) { EXPECT_EQ(s.position, milliseconds(40000)); }},
        ReadCase{.name = "positionMs negative",
                 .json = file(R"("index":0,"positionMs":-5)"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_EQ(s.position, Micros(0)); }},
        ReadCase{.name = "positionMs huge",
                 .json = file(R"("index":0,"positionMs":1e30)"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         // 1e30 does not fit a 64-bit integer, so it has to be limited while still
                         // a floating-point number. The result is the cap, not a refusal, unlike
                         // the fractional 1.5 above.
                         EXPECT_EQ(s.position, milliseconds(PlaybackSession::maxPositionMs));
                     }},
        ReadCase{.name = "unknown repeat",
                 .json = file(R"("index":0,"repeat":"twice")"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_EQ(s.repeat, RepeatMode::Off); }},
        ReadCase{.name = "repeat one",
                 .json = file(R"("index":0,"repeat":"one")"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_EQ(s.repeat, RepeatMode::One); }},
        ReadCase{.name = "shuffle only when true",
                 .json = file(R"("index":0,"shuffle":1,"muted":"true")"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         // The number 1 and the text "true" are not the JSON value true, so both
                         // flags read as false and the file is still accepted.
                         EXPECT_FALSE(s.shuffle);
                         EXPECT_FALSE(s.muted);
                     }},
        ReadCase{.name = "original filtered and completed",
                 .json = file(R"("index":0,"original":["q9","q2",7,"q2"])"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         // Unknown and repeated uids dropped, the missing one appended.
                         EXPECT_EQ(s.original, (QStringList{"q2", "q1"}));
                     }},
        ReadCase{.name = "original not an array",
                 .json = file(R"("index":0,"original":"q1")"),
                 .accepted = false},
        ReadCase{.name = "context",
                 .json = file(R"("index":0,"context":{"type":"album","id":"al_1","label":"A"})"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         // Guards the dereference on the next line; a failed ASSERT leaves just
                         // this lambda.
                         ASSERT_TRUE(s.context);
                         EXPECT_EQ(*s.context, (PlayContext{PlayContextType::Album, "al_1", "A"}));
                     }},
        ReadCase{.name = "context with null id",
                 .json = file(R"("index":0,"context":{"type":"liked","id":null,"label":"Liked"})"),
                 .accepted = true,
                 .check =
                     [](const PlaybackSession& s) {
                         ASSERT_TRUE(s.context);
                         // A JSON null becomes an empty optional, whereas a number in the same
                         // place refuses the file.
                         EXPECT_FALSE(s.context->id);
                     }},
        ReadCase{.name = "context of unknown type",
                 .json = file(R"("index":0,"context":{"type":"radio"})"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_FALSE(s.context); }},
        ReadCase{.name = "context not an object",
                 .json = file(R"("index":0,"context":3)"),
                 .accepted = true,
                 .check = [](const PlaybackSession& s) { EXPECT_FALSE(s.context); }},
        ReadCase{.name = "context id a number",
                 .json = file(R"("index":0,"context":{"type":"album","id":4,"label":null})"),
                 .accepted = false},
        ReadCase{.name = "top level array", .json = "[1,2]", .accepted = false},
        // A lone surrogate cannot be written back as it was read.
        ReadCase{.name = "lone surrogate in a uid",
                 .json = R"({"version":1,"queue":[{"uid":"q\udddd","trackId":"tr_a"}],"index":0})",
                 .accepted = false},
        ReadCase{.name = "lone surrogate in a track id",
                 .json = R"({"version":1,"queue":[{"uid":"q","trackId":"tr_\udddd"}],"index":0})",
                 .accepted = false},
        ReadCase{.name = "lone surrogate in the original order",
                 .json = file(R"("index":0,"original":["q2","\ud83c"])"),
                 .accepted = false},
        ReadCase{
            .name = "lone surrogate in the context id",
            .json = file(R"("index":0,"context":{"type":"album","id":"al_\udc00","label":null})"),
            .accepted = false},
        ReadCase{.name = "swapped surrogates in the context label",
                 .json = file(
                     R"("index":0,"context":{"type":"album","id":null,"label":"\udfb5\ud83c"})"),
                 .accepted = false},
        ReadCase{
            .name = "surrogate pairs",
            .json =
                R"({"version":1,"queue":[{"uid":"q","trackId":"tr_\ud83c\udfb5"}],"index":0,)"
                R"("original":["q"],"context":{"type":"album","id":null,"label":"\ud83c\udfb5"}})",
            .accepted = true,
            .check =
                [](const PlaybackSession& s) {
                    const QString note = QString::fromUtf8("\xf0\x9f\x8e\xb5");
                    EXPECT_EQ(s.queue.at(0).trackId, "tr_" + note);
                    ASSERT_TRUE(s.context);
                    EXPECT_EQ(s.context->label, note);
                    // Writing and reading again must give an equal session, which is the property
                    // the refused surrogate rows could not keep.
                    EXPECT_EQ(read(s.toJson()), s);
                }}),
    [](const auto& info) {
        // Googletest takes just letters, digits and underscores in these names, so "volume 1.7"
        // becomes volume_1_7. Names must still differ after the replacement, or the suite will not
        // register.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The current item is q2 with tr_b, 40 seconds in. The original order differs from the queue's, so
// a mix-up of the two shows, and the flags, repeat and volume are away from their defaults, so a
// field lost in writing shows as well.
PlaybackSession sample() {
    PlaybackSession s;
    s.queue = {{"q1", "tr_a"}, {"q2", "tr_b"}, {"q3", "tr_c"}};
    s.original = {"q3", "q1", "q2"};
    s.index = 1;
    s.position = milliseconds(40000);
    s.shuffle = true;
    s.repeat = RepeatMode::All;
    s.volume = 0.6;
    s.muted = true;
    // The quotes inside the id have to be escaped on writing for the text to parse again.
    s.context = PlayContext{PlayContextType::Queue, "folder:/m/\"x\"", std::nullopt};
    return s;
}

TEST(PlaybackSession, WritesKeysInOrderAndReadsBack) {
    const PlaybackSession s = sample();
    const QByteArray json = s.toJson();
    // Compares raw text because an equality check after reading would not notice a changed key
    // order. The two pieces cover the start and the run from index to context; what lies between
    // them is covered by the round trip.
    EXPECT_TRUE(json.startsWith(R"({"version":1,"queue":[{"uid":"q1","trackId":"tr_a"},)"));
    EXPECT_TRUE(json.contains(
        R"("index":1,"positionMs":40000,"shuffle":true,"repeat":"all","volume":0.6,"muted":true,"context":{"type":"queue")"))
        << json.constData();
    EXPECT_EQ(read(json), s);
}

// 1,999 microseconds become 1 ms, where rounding would give 2. The comma in the expected text
// keeps 1999 or 1.999 from matching.
TEST(PlaybackSession, TruncatesThePositionToWholeMilliseconds) {
    PlaybackSession s = sample();
    s.position = Micros(1'999);
    EXPECT_TRUE(s.toJson().contains("\"positionMs\":1,"));
}

// Searches the whole text for the word, so no uid, track id or other string in the sample may
// contain it.
TEST(PlaybackSession, WritesNoContextWhenThereIsNone) {
    PlaybackSession s = sample();
    s.context.reset();
    EXPECT_FALSE(s.toJson().contains("context"));
}

struct PruneCase {
    const char* name;
    // Replaces the sample's index before pruning and counts in the full queue, while expectedIndex
    // counts in the pruned one.
    int index;
    QSet<QString> existing;
    QStringList queue;  // uids expected, empty = pruned to nothing
    int expectedIndex;
    // The sample's 40 seconds when the current item survives, zero when another item takes its
    // place.
    Micros position;
};

class Pruning : public ::testing::TestWithParam<PruneCase> {};

TEST_P(Pruning, KeepsTheRightItemCurrent) {
    const PruneCase& c = GetParam();
    PlaybackSession s = sample();
    s.index = c.index;
    const auto pruned = s.pruned(c.existing);
    // With no track left, pruned() must return no session at all, not one with an empty queue.
    if (c.queue.isEmpty()) {
        EXPECT_FALSE(pruned);
        return;
    }
    ASSERT_TRUE(pruned);
    QStringList uids;
    for (const auto& item : pruned->queue)
        uids << item.uid;
    EXPECT_EQ(uids, c.queue);
    EXPECT_EQ(pruned->index, c.expectedIndex);
    EXPECT_EQ(pruned->position, c.position);
    // The original order keeps only kept uids, in its own order.
    QStringList original;
    // The sample's order is q3, q1, q2, so when q1 and q3 survive the result is q3, q1, although
    // the queue has them the other way round.
    for (const QString& uid : sample().original)
        if (uids.contains(uid))
            original << uid;
    EXPECT_EQ(pruned->original, original);
    EXPECT_EQ(pruned->volume, 0.6);
}

// With q2 current and gone, q3 moves into index 1 and starts from zero. With q3 current and gone
// nothing follows it, so q2, now last at index 1, is taken. When q1 goes and q2 is current, the
// index drops from 1 to 0 but the item is the same, so its position stays.
INSTANTIATE_TEST_SUITE_P(
    SessionFile, Pruning,
    ::testing::Values(
        PruneCase{
            "all_kept", 1, {"tr_a", "tr_b", "tr_c"}, {"q1", "q2", "q3"}, 1, milliseconds(40000)},
        PruneCase{"current_gone_next_taken", 1, {"tr_a", "tr_c"}, {"q1", "q3"}, 1, Micros(0)},
        PruneCase{"last_current_gone_last_kept", 2, {"tr_a", "tr_b"}, {"q1", "q2"}, 1, Micros(0)},
        PruneCase{
            "other_gone_position_kept", 1, {"tr_b", "tr_c"}, {"q2", "q3"}, 0, milliseconds(40000)},
        PruneCase{"nothing_left", 0, {"tr_x"}, {}, 0, Micros(0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora::player
