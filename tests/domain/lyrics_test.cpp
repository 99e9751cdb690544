/*
 * Checks which lyrics line is highlighted at a playing position and how lines and words are
 * printed. Both offsets, the one from the lyrics' tag and the one passed in, are added to the
 * position before the line is looked up.
 */
#include "domain/lyrics.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using namespace std::chrono_literals;

Lyrics synced(std::initializer_list<std::chrono::milliseconds> times, int tagOffsetMs = 0) {
    Lyrics l;
    for (auto t : times)
        l.lines.append(LyricLine{t, QStringLiteral("line"), std::nullopt});
    l.synced = true;
    l.source = LyricsSource::sidecarLrc;
    l.tagOffsetMs = tagOffsetMs;
    return l;
}

TEST(LyricsIndexAt, FindsTheLastLineAtOrBeforeTheTarget) {
    const Lyrics l = synced({0ms, 5000ms, 5000ms, 9000ms});
    const struct {
        std::chrono::microseconds position;
        int index;
    } cases[] = {{0us, 0}, {4'999'999us, 0}, {5'000'000us, 2}, {8'999'999us, 2}, {100s, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(l.indexAt(c.position, 0), c.index) << c.position.count();
}

TEST(LyricsIndexAt, BeforeTheFirstLineAndUnsyncedGiveMinusOne) {
    const Lyrics l = synced({12s, 20s});
    EXPECT_EQ(l.indexAt(11'999ms, 0), -1);
    EXPECT_EQ(l.indexAt(12s, 0), 0);

    // A line without a time can never be reached, however late the position.
    Lyrics plain;
    plain.lines.append(LyricLine{std::nullopt, QStringLiteral("text"), std::nullopt});
    EXPECT_EQ(plain.indexAt(1h, 0), -1);
    EXPECT_EQ(Lyrics{}.indexAt(0us, 0), -1);
    EXPECT_TRUE(Lyrics{}.isEmpty());
}

TEST(LyricsIndexAt, OffsetsMoveTheHighlight) {
    // 11.5 s + 500 ms reaches the line at 12 s, so a positive offset highlights earlier; with -1
    // ms, 12 s falls just short.
    EXPECT_EQ(synced({12s}, 500).indexAt(11'500ms, 0), 0);  // earlier
    EXPECT_EQ(synced({12s}).indexAt(11'500ms, 500), 0);
    EXPECT_EQ(synced({12s}).indexAt(12s, -1), -1);  // later
}

TEST(LyricsText, ShowsTimeTextAndTranslation) {
    EXPECT_EQ(toString(LyricLine{1200ms, QStringLiteral("Hi"), QStringLiteral("Chào")}),
              QStringLiteral("LyricLine(1200ms, Hi | Chào)"));
    // "%2" within the text must survive, which it would not if a later QString::arg call took it
    // for a place marker.
    EXPECT_EQ(toString(LyricLine{1200ms, QStringLiteral("Hi %2"), std::nullopt}),
              QStringLiteral("LyricLine(1200ms, Hi %2)"));
    EXPECT_EQ(toString(LyricWord{250ms, QStringLiteral("la")}),
              QStringLiteral("LyricWord(250ms, la)"));
}

}  // namespace
}  // namespace lumora
