/*
 * Finds which lyric line belongs to a playback position by binary search, and renders lines and
 * words as text.
 */
#include "domain/lyrics.h"

namespace lumora {

int Lyrics::indexAt(std::chrono::microseconds position, int extraOffsetMs) const noexcept {
    if (!synced || lines.isEmpty())
        return -1;
    const qint64 target = std::chrono::duration_cast<std::chrono::milliseconds>(position).count() +
                          static_cast<qint64>(tagOffsetMs) + extraOffsetMs;
    qsizetype low = 0;
    qsizetype high = lines.size() - 1;
    qsizetype found = -1;
    // Finds the last line whose time is at or before target, so found stays -1 before the first
    // line. With times 1000, 2000, 2000 and target 2000, found goes from 1 to 2. The search relies
    // on lines being sorted, and a line without a time counts as 0 ms.
    while (low <= high) {
        const qsizetype middle = low + (high - low) / 2;
        const auto& time = lines[middle].time;
        const qint64 lineMs = time ? time->count() : 0;
        if (target < lineMs) {
            high = middle - 1;
        } else {
            found = middle;
            low = middle + 1;
        }
    }
    return static_cast<int>(found);
}

QString toString(const LyricLine& line) {
    QString out = QStringLiteral("LyricLine(") +
                  QString::number(line.time ? line.time->count() : 0) + QStringLiteral("ms, ") +
                  line.text;
    if (line.translation)
        out += QStringLiteral(" | ") + *line.translation;
    return out + QLatin1Char(')');
}

QString toString(const LyricWord& word) {
    return QStringLiteral("LyricWord(") + QString::number(word.time.count()) +
           QStringLiteral("ms, ") + word.text + QLatin1Char(')');
}

}  // namespace lumora
