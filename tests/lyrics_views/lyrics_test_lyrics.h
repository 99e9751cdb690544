#pragma once

// Lyrics for the list's tests: synced lines every 5 seconds (the first at 0.2 s), some
// with translations, and an instrumental break.

#include "domain/lyrics.h"

#include <QString>

#include <chrono>

namespace lumora::lyrics::test {

// Line 0 at 0.2 s, line i at i × 5 s (5 s later from line 21 on); line 12 is at 1:00.
// Line 20 is empty, 10 s before the next (a break); every third line has a translation.
inline Lyrics timedLyrics(int count = 40, bool synced = true) {
    using std::chrono::milliseconds;
    Lyrics lyrics;
    lyrics.synced = synced;
    for (int i = 0; i < count; ++i) {
        LyricLine line;
        if (synced)
            line.time = milliseconds(i == 0 ? 200 : i * 5000);
        if (i > 20 && synced)
            line.time = milliseconds(i * 5000 + 5000);
        line.text = i == 20 ? QString() : QStringLiteral("Line number %1 of the song").arg(i);
        if (i % 3 == 0 && i != 20) {
            line.translation = QStringLiteral("Dòng số %1 của bài hát").arg(i);
            lyrics.hasTranslation = true;
        }
        lyrics.lines.append(line);
    }
    return lyrics;
}

}  // namespace lumora::lyrics::test
