#pragma once

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringView>

namespace lumora::l10n {

// Dates as the interface writes them, through ICU in the local time zone (ICU reads TZ
// once, at its first use). `epochMs` is milliseconds since the Unix epoch.

// A CLDR pattern taken as written ("MMM d, y", "d/M", "MMMM"): the field order is fixed,
// the names come from the language.
QString formatDatePattern(qint64 epochMs, QStringView pattern, Language language);

// A CLDR skeleton ("yMMMd", "Hm", "Md"): the language picks the order and separators.
QString formatDateSkeleton(qint64 epochMs, QStringView skeleton, Language language);

}  // namespace lumora::l10n
