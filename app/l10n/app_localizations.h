#pragma once

#include "core/result.h"
#include "core/settings/settings_texts.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace lumora::l10n {

enum class Language { english, vietnamese };

// The supported language of a locale name by its language code alone ("vi", "vi-VN",
// "vi_VN.UTF-8" → Vietnamese; country, script and encoding are ignored), or none.
std::optional<Language> supportedLanguageOf(QStringView localeName);

// The texts of one language. A lookup falls back from the language to English and
// then to the id itself, so a missing text shows up as its id rather than as nothing.
class AppLocalizations {
public:
    constexpr explicit AppLocalizations(Language language = Language::english) noexcept
        : language_(language) {}

    // The supported locale names, in order of preference: "en", "vi".
    static const QStringList& supportedLocales();
    static bool isSupported(QStringView localeName) {
        return supportedLanguageOf(localeName).has_value();
    }

    constexpr Language language() const noexcept { return language_; }
    constexpr bool isVietnamese() const noexcept { return language_ == Language::vietnamese; }
    QString localeName() const;

    QString text(std::string_view id) const;
    // A count text: English singular for exactly 1, plural otherwise; "%n" becomes the
    // count as plain decimal digits.
    QString count(std::string_view id, long long n) const;

    // As the translator is asked: the text of an id with "%n" replaced by n when n >= 0
    // (no count: a count entry takes its plural form); a null string when no entry has
    // the id, so that the caller's own fallback applies.
    QString find(std::string_view id, int n = -1) const;

    // "2 subfolders · 1 music file" / "2 thư mục con · 1 file nhạc".
    QString folderPlaylistSummary(long long folders, long long files) const;
    // The confirmation before the stored quality results of a scope are deleted.
    QString qualityClearBody(long long count, const QString& scope) const;

    // The settings core's resolver in this language, over the same tables.
    settings::Localizer settingsLocalizer() const;

    friend constexpr bool operator==(AppLocalizations, AppLocalizations) noexcept = default;

private:
    Language language_;
};

// The texts of a locale by its language code; an error for an unsupported language.
Result<AppLocalizations> lookupAppLocalizations(QStringView localeName);

// The language of the interface: the language setting when it names a supported
// language, else the first of the system's preferred languages that is supported,
// else English.
Language chooseLanguage(const std::optional<QString>& setting, const QStringList& systemLanguages);

}  // namespace lumora::l10n
