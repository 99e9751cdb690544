#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <string_view>

namespace lumora::l10n {

// A whole number with its thousands grouped as the language writes them:
// "1,234,567" / "1.234.567"; a minus sign leads a negative number.
QString groupedNumber(long long n, Language language);

// A count text as AppLocalizations::count chooses it (English singular for exactly 1,
// plural otherwise; Vietnamese one form), with "%n" written as a grouped number:
// "1,234 tracks" / "1.234 bài". The id itself when no entry has it.
QString countText(const AppLocalizations& texts, std::string_view id, long long n);

}  // namespace lumora::l10n
