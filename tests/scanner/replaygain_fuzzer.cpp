// Feeds arbitrary texts to the ReplayGain field parsers: lines are "key=value" pairs.
#include "data/local/scan/replay_gain_tags.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// One input drives both arguments of the parser: the field map and the list of loose gain texts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QMap<QString, QString> fields;
    lumora::scan::ReplayGainLists lists;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            // A line without '=' counts as a loose track gain text.
            lists.trackGain.append(line);
            continue;
        }
        // Splits at the first '=', so "a=b=c" gives "a" and "b=c"; a repeated key keeps its last
        // value.
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    const auto info = lumora::scan::replayGainFromFields(fields, lists);
    if (info) {
        for (const auto& gain : {info->trackGain, info->albumGain}) {
            // Negated so that NaN, which fails every comparison, aborts too.
            if (gain && !(std::abs(*gain) <= 30.0))
                std::abort();
        }
        for (const auto& peak : {info->trackPeak, info->albumPeak}) {
            if (peak && !(*peak > 0.0 && *peak <= 10.0))
                std::abort();
        }
    }
    return 0;
}
