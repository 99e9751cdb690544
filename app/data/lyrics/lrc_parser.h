#pragma once

#include "domain/lyrics.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>

namespace lumora {

// Decoded lyrics text to lyrics: synchronised lines when the text carries LRC time
// stamps, otherwise plain lines without times. Never fails.
Lyrics parseLyrics(QStringView text, LyricsSource source, const QString& path);

// One line read as LRC.
struct LrcLine {
    QList<std::chrono::milliseconds> stamps;  // distinct, in order of appearance
    QString text;                             // without tags or word times
    std::optional<int> offsetMs;              // from an offset tag on this line
    QList<LyricWord> words;                   // word times found in the text

    friend bool operator==(const LrcLine&, const LrcLine&) = default;
};

// Nothing when the line does not start with a tag this parser knows (not an LRC line).
std::optional<LrcLine> parseLrcLine(QStringView line);

}  // namespace lumora
