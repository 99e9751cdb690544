// Any bytes of a lyrics file decode to text and parse without fault, and the parser's
// promises hold: synced lines are in time order, plain lines carry no times.
#include "data/lyrics/lrc_parser.h"
#include "data/lyrics/lyrics_decode.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto strict = decodeLyricsStrict(bytes);
    const QString text = decodeLyricsBytes(bytes);
    if (strict && *strict != text)
        std::abort();
    const Lyrics lyrics = parseLyrics(text, LyricsSource::sidecarLrc, QString());
    bool translated = false;
    for (qsizetype i = 0; i < lyrics.lines.size(); ++i) {
        const LyricLine& line = lyrics.lines[i];
        if (line.time.has_value() != lyrics.synced)
            std::abort();
        if (lyrics.synced && i > 0 && !(*lyrics.lines[i - 1].time < *line.time))
            std::abort();
        translated = translated || line.translation.has_value();
    }
    if (translated != lyrics.hasTranslation)
        std::abort();
    return 0;
}
