/*
 * Adapts the plain text table to the settings core's catalog interface, one language per lookup.
 */
#include "l10n/text_catalog.h"

#include "l10n/text_tables.h"

namespace lumora::l10n {

namespace {

class TableCatalog final : public settings::TextCatalog {
public:
    QString lookup(std::string_view id, QStringView languageCode) const override {
        const TextEntry* e = findText(id);
        if (e == nullptr)
            return {};
        // Codes must match exactly, so "EN" or "vi-VN" finds nothing. A missing Vietnamese text is
        // not replaced by English here.
        if (languageCode == u"en")
            return QString::fromUtf8(e->en);
        if (languageCode == u"vi")
            return QString::fromUtf8(e->vi);
        return {};
    }
};

}  // namespace

const settings::TextCatalog& textCatalog() noexcept {
    static const TableCatalog catalog;
    return catalog;
}

}  // namespace lumora::l10n
