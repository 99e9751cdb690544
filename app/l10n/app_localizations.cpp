/*
 * Resolves text ids to strings in one language and works out which language a locale name, the
 * setting or the system's list leads to. Lookups by text(), count() and find() go through
 * render(), which reports an unknown id with a null string. The first two then show the id, while
 * find() hands the null on to its caller. Locale names are narrowed to a language in
 * supportedLanguageOf(), which the choosing functions share.
 */
#include "l10n/app_localizations.h"

#include "l10n/text_catalog.h"
#include "l10n/text_tables.h"

namespace lumora::l10n {

namespace {

const char* pick(const char* preferred, const char* english) noexcept {
    return filled(preferred) ? preferred : english;
}

// Without n the "%n" stays in the text as written.
QString withCount(const char* text, std::optional<long long> n) {
    QString out = QString::fromUtf8(text);
    if (n)
        out.replace(QLatin1String("%n"), QString::number(*n));
    return out;
}

// The text of an id in a language, a count entry in the form for n (plural without one);
// null when no entry has the id.
QString render(Language language, std::string_view id, std::optional<long long> n) {
    const bool vietnamese = language == Language::vietnamese;
    // Plain entries come before count entries, so an id present in both kinds gives its plain text
    // here.
    if (const TextEntry* e = findText(id))
        return withCount(vietnamese ? pick(e->vi, e->en) : e->en, n);
    if (const CountEntry* e = findCount(id)) {
        // An empty n compares unequal to 1, so a lookup without a count takes the plural; 0 and
        // negative counts take it too.
        const char* english = n == 1 ? e->enOne : e->enOther;
        return withCount(vietnamese ? pick(e->vi, english) : english, n);
    }
    return {};
}

QString idText(std::string_view id) {
    return QString::fromUtf8(id.data(), static_cast<qsizetype>(id.size()));
}

}  // namespace

std::optional<Language> supportedLanguageOf(QStringView localeName) {
    qsizetype end = 0;
    // Only the leading letters count: "vi_VN" stops at the underscore and gives "vi", while "vie"
    // stays whole and matches nothing, as does an empty name.
    while (end < localeName.size() && localeName[end].isLetter())
        ++end;
    const QStringView code = localeName.first(end);
    if (code.compare(u"en", Qt::CaseInsensitive) == 0)
        return Language::english;
    if (code.compare(u"vi", Qt::CaseInsensitive) == 0)
        return Language::vietnamese;
    return std::nullopt;
}

const QStringList& AppLocalizations::supportedLocales() {
    static const QStringList locales{QStringLiteral("en"), QStringLiteral("vi")};
    return locales;
}

QString AppLocalizations::localeName() const {
    return isVietnamese() ? QStringLiteral("vi") : QStringLiteral("en");
}

QString AppLocalizations::find(std::string_view id, int n) const {
    // 0 is a real count here; only negative values mean that none was given.
    return render(language_, id, n >= 0 ? std::optional<long long>(n) : std::nullopt);
}

QString AppLocalizations::text(std::string_view id) const {
    QString t = render(language_, id, std::nullopt);
    return t.isNull() ? idText(id) : t;
}

QString AppLocalizations::count(std::string_view id, long long n) const {
    QString t = render(language_, id, n);
    return t.isNull() ? idText(id) : t;
}

QString AppLocalizations::folderPlaylistSummary(long long folders, long long files) const {
    // Multi-argument arg() fills both in one pass, whatever the counts' texts hold.
    return text("folder.playlistSummary")
        .arg(count("folder.playlistSummary.folders", folders),
             count("folder.playlistSummary.files", files));
}

QString AppLocalizations::qualityClearBody(long long n, const QString& scope) const {
    // The count goes in before the scope, so a scope containing "%n" is shown unchanged.
    return count("quality.clearBody", n).arg(scope);
}

settings::Localizer AppLocalizations::settingsLocalizer() const {
    return settings::Localizer(localeName(), textCatalog());
}

Result<AppLocalizations> lookupAppLocalizations(QStringView localeName) {
    if (const std::optional<Language> language = supportedLanguageOf(localeName))
        return AppLocalizations(*language);
    return Error{QStringLiteral("Unsupported locale \"%1\": only \"en\" and \"vi\" are supported")
                     .arg(localeName)};
}

Language chooseLanguage(const std::optional<QString>& setting, const QStringList& systemLanguages) {
    if (setting) {
        // An unsupported setting such as "fr" is treated like no setting and falls through to the
        // system's list.
        if (const std::optional<Language> chosen = supportedLanguageOf(*setting))
            return *chosen;
    }
    for (const QString& name : systemLanguages) {
        if (const std::optional<Language> system = supportedLanguageOf(name))
            return *system;
    }
    return Language::english;
}

}  // namespace lumora::l10n
