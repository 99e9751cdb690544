#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace lumora {

enum class LyricsSource { picked, sidecarLrc, sidecarTxt, embedded };

struct LyricLine {
    std::optional<std::chrono::milliseconds> time;  // absent in unsynced lyrics
    QString text;
    std::optional<QString> translation;

    friend bool operator==(const LyricLine&, const LyricLine&) = default;
};

// One timed word of a line; the parser reads these, lines do not keep them.
struct LyricWord {
    std::chrono::milliseconds time{0};
    QString text;

    friend bool operator==(const LyricWord&, const LyricWord&) = default;
};

struct Lyrics {
    QList<LyricLine> lines;  // synced lyrics are sorted by time
    bool synced = false;
    LyricsSource source = LyricsSource::embedded;
    QString path;
    int tagOffsetMs = 0;
    bool hasTranslation = false;

    bool isEmpty() const noexcept { return lines.isEmpty(); }
    // The line to highlight at position, or -1. Of lines sharing a time the last wins.
    int indexAt(std::chrono::microseconds position, int extraOffsetMs) const noexcept;

    friend bool operator==(const Lyrics&, const Lyrics&) = default;
};

QString toString(const LyricLine& line);  // "LyricLine(1200ms, text | translation)"
QString toString(const LyricWord& word);  // "LyricWord(1200ms, text)"

}  // namespace lumora
