/*
 * Writes whole numbers with thousands separators and puts them into count texts, choosing the form
 * from the tables itself so that "%n" receives the grouped number instead of plain digits.
 */
#include "l10n/number_format.h"

#include "l10n/text_tables.h"

namespace lumora::l10n {

QString groupedNumber(long long n, Language language) {
    const QChar separator = language == Language::vietnamese ? QChar(u'.') : QChar(u',');
    // Digits of the magnitude as unsigned, so the lowest long long keeps its sign.
    const unsigned long long magnitude =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    const QString digits = QString::number(magnitude);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (n < 0)
        out.append(u'-');
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before the 2 (six left) and one before the 5 (three left). The check on i keeps 123456
        // from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(separator);
        out.append(digits[i]);
    }
    return out;
}

QString countText(const AppLocalizations& texts, std::string_view id, long long n) {
    const bool vietnamese = texts.isVietnamese();
    const char* form = nullptr;
    // Count entries are tried first; a plain entry serves only ids without one.
    if (const CountEntry* e = findCount(id)) {
        const char* english = n == 1 ? e->enOne : e->enOther;
        form = vietnamese && filled(e->vi) ? e->vi : english;
    } else if (const TextEntry* t = findText(id)) {
        form = vietnamese && filled(t->vi) ? t->vi : t->en;
    }
    if (form == nullptr)
        return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    QString out = QString::fromUtf8(form);
    out.replace(QLatin1String("%n"), groupedNumber(n, texts.language()));
    return out;
}

}  // namespace lumora::l10n
