/*
 * Turns offsets, scales and lyrics sources into the sheet's texts and bounds, with no state of its
 * own. The offset texts share lyricsOffsetSeconds(), which drops the sign, so each caller
 * expresses the direction itself: by a sign in the value, by the choice of sentence in the detail.
 */
#include "features/lyrics/lyrics_options_rules.h"

#include "ui/formats/replay_gain_format.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumora::lyrics {

// Adds in long long so the sum cannot overflow an int before it is clamped: 9950 + 100 gives
// 10050, which becomes 10000.
int steppedLyricsOffset(int ms, int deltaMs) noexcept {
    const long long next = static_cast<long long>(ms) + deltaMs;
    return static_cast<int>(std::clamp<long long>(next, -kLyricsOffsetLimitMs, kLyricsOffsetLimitMs));
}

// Converts to double before taking the absolute value, since the lowest int has no positive
// counterpart.
QString lyricsOffsetSeconds(const QLocale& locale, int ms) {
    return locale.toString(std::abs(static_cast<double>(ms)) / 1000.0, 'f', 1);
}

QString lyricsOffsetValueText(const QLocale& locale, int ms) {
    QString sign;
    if (ms > 0)
        sign = QStringLiteral("+");
    else if (ms < 0)
        sign = QString(QChar(0x2212));
    return sign + lyricsOffsetSeconds(locale, ms) + QStringLiteral(" s");
}

QString lyricsOffsetDetail(const l10n::AppLocalizations& l10n, int ms) {
    if (ms == 0)
        return l10n.text("player.lyricsOptions.thisTrackOnly");
    const QString seconds = lyricsOffsetSeconds(ui::numberLocale(l10n.language()), ms);
    return l10n.text(ms < 0 ? "player.lyricsOptions.late" : "player.lyricsOptions.early")
        .arg(seconds);
}

QString lyricsTextScaleText(double scale) {
    return QString::number(std::lround(100.0 * scale)) + QLatin1Char('%');
}

QString lyricsSourceTitle(const l10n::AppLocalizations& l10n, const Lyrics& lyrics) {
    switch (lyrics.source) {
    case LyricsSource::picked: return l10n.text("player.lyricsOptions.sourcePicked");
    case LyricsSource::embedded: break;
    case LyricsSource::sidecarLrc:
    case LyricsSource::sidecarTxt:
        // A side file without a path has no name to show and shares the final return with embedded
        // lyrics.
        if (!lyrics.path.isEmpty()) {
            return l10n.text("player.lyricsOptions.sourceFile")
                .arg(QFileInfo(lyrics.path).fileName());
        }
        break;
    }
    return l10n.text("player.lyricsOptions.sourceEmbedded");
}

QString lyricsSourceDetail(const l10n::AppLocalizations& l10n, const Lyrics& lyrics) {
    const char* kind = "player.lyricsOptions.detailSideFile";
    if (lyrics.source == LyricsSource::picked)
        kind = "player.lyricsOptions.detailPicked";
    else if (lyrics.source == LyricsSource::embedded)
        kind = "player.lyricsOptions.detailEmbedded";
    return l10n.text(kind) + l10n.text(lyrics.synced ? "player.lyricsOptions.synced"
                                                      : "player.lyricsOptions.notSynced");
}

// Both comparisons are strict: a row exactly 340 wide at a scale of exactly 1.15 stays side by
// side.
bool lyricsOptionsStacked(double rowWidth, double listTextScaler) noexcept {
    return rowWidth < kLyricsOptionsStackWidth || listTextScaler > kLyricsOptionsStackTextScale;
}

}  // namespace lumora::lyrics
