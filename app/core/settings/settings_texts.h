#pragma once

#include <QString>

#include <string_view>

namespace lumora::settings {

// A text that depends on the interface language, named by its id in a catalogue.
// A literal text is the same in every language (names, developer labels).
struct LocalizedText {
    const char* id = nullptr;
    bool literal = false;

    static constexpr LocalizedText verbatim(const char* text) noexcept { return {text, true}; }

    bool isEmpty() const noexcept { return id == nullptr; }
    friend bool operator==(const LocalizedText& a, const LocalizedText& b) noexcept {
        return a.literal == b.literal &&
               std::string_view(a.id ? a.id : "") == std::string_view(b.id ? b.id : "");
    }
};

// Where texts come from: given an id and a language code, the text in that language,
// or an empty string when the catalogue has none. The application's localisation
// provides the catalogue; the settings core only names ids.
class TextCatalog {
public:
    virtual ~TextCatalog() = default;
    virtual QString lookup(std::string_view id, QStringView languageCode) const = 0;
};

// The active language: resolves texts, falling back to English, then to the id.
// The catalogue must outlive the localizer.
class Localizer {
public:
    Localizer(QString languageCode, const TextCatalog& catalog)
        : language_(std::move(languageCode)), catalog_(&catalog) {}

    const QString& languageCode() const noexcept { return language_; }
    bool isVietnamese() const noexcept { return language_ == QLatin1String("vi"); }

    QString text(std::string_view id) const;
    QString text(LocalizedText t) const;

private:
    QString language_;
    const TextCatalog* catalog_;
};

}  // namespace lumora::settings
