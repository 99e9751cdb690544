/*
 * Answers Qt's id lookups from the text tables.
 */
#include "l10n/app_translator.h"

namespace lumora::l10n {

AppTranslator::AppTranslator(Language language, QObject* parent)
    : QTranslator(parent), language_(language) {}

QString AppTranslator::translate(const char* context, const char* sourceText,
                                 const char* /*disambiguation*/, int n) const {
    if ((context != nullptr && *context != '\0') || sourceText == nullptr)
        return {};
    // The language is read once per lookup, so a concurrent setLanguage() cannot mix two languages
    // within one answer.
    return AppLocalizations(currentLanguage()).find(sourceText, n);
}

}  // namespace lumora::l10n
