#pragma once

// What the lyrics options sheet shows and where its steps land, as plain functions of
// the values it reads, so that every text and bound is decided here and not in QML.

#include "domain/lyrics.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QString>

namespace lumora::lyrics {

// The user timing offset stays within ±10 s and moves in steps of 100 ms.
inline constexpr int kLyricsOffsetLimitMs = 10000;
inline constexpr int kLyricsOffsetStepMs = 100;
// The text size moves in tenths; the bounds leave room for a stored value a hair off.
inline constexpr double kLyricsTextScaleStep = 0.1;
inline constexpr double kLyricsTextScaleLowest = 0.801;
inline constexpr double kLyricsTextScaleHighest = 1.599;
// Rows narrower than this, or text scaled up beyond the factor, put their controls
// under the label.
inline constexpr double kLyricsOptionsStackWidth = 340;
inline constexpr double kLyricsOptionsStackTextScale = 1.15;

// The offset one step away from ms, kept within the limit.
int steppedLyricsOffset(int ms, int deltaMs) noexcept;

// |ms| in seconds with exactly one decimal in the locale's digits: 1200 → "1.2" ("1,2").
QString lyricsOffsetSeconds(const QLocale& locale, int ms);
// "+0.5 s", "−1.2 s" (minus sign U+2212), "0.0 s".
QString lyricsOffsetValueText(const QLocale& locale, int ms);
// The line under "Adjust timing": which way the lyrics move, for this track only.
QString lyricsOffsetDetail(const l10n::AppLocalizations& l10n, int ms);

// round(100 × scale) and "%": 1.2 → "120%".
QString lyricsTextScaleText(double scale);

// The source row's title and detail for lyrics.
QString lyricsSourceTitle(const l10n::AppLocalizations& l10n, const Lyrics& lyrics);
QString lyricsSourceDetail(const l10n::AppLocalizations& l10n, const Lyrics& lyrics);

bool lyricsOptionsStacked(double rowWidth, double listTextScaler) noexcept;

}  // namespace lumora::lyrics
