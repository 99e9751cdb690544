/*
 * Turns a text into the string to show: an empty one stays empty, a literal one is decoded as
 * UTF-8 without a lookup, and others go through the catalogue.
 */
#include "core/settings/settings_texts.h"

namespace lumora::settings {

QString Localizer::text(std::string_view id) const {
    QString t = catalog_->lookup(id, language_);
    if (t.isEmpty() && language_ != QLatin1String("en"))
        t = catalog_->lookup(id, u"en");
    if (t.isEmpty())
        t = QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
    return t;
}

QString Localizer::text(LocalizedText t) const {
    if (t.isEmpty())
        return {};
    if (t.literal)
        return QString::fromUtf8(t.id);
    return text(std::string_view(t.id));
}

}  // namespace lumora::settings
