/*
 * Arranges setting definitions into pages and sections, and answers what a page shows, how it is
 * summarised and which keys may be stored. The constructor does all the sorting and grouping once;
 * the lookups then read those indexes. Visibility is not part of the indexes: callers pass a
 * SettingsEnv, and rows are filtered against it at query time. Page summaries draw either on the
 * neighbours object or on the page's own rows.
 */
#include "core/settings/settings_registry.h"

#include "core/settings/setting_rows.h"

#include <algorithm>
#include <cassert>

namespace lumora::settings {

namespace {

using P = SettingsPageId;
using G = SettingsPageGroup;

// Pages are sorted by their order number, so a page's position in this table does not decide where
// it appears.
constexpr SettingsPageDef kPages[] = {
    {P::appearance,
     "palette_outlined",
     {"page.appearance"},
     G::personalization,
     10,
     "settings-appearance"},
    {P::names, "translate", {"page.names"}, G::personalization, 20, "settings-names"},
    {P::language, "language", {"page.language"}, G::personalization, 30, "settings-language"},
    {P::library,
     "folder_outlined",
     {"page.library"},
     G::music,
     40,
     "settings-library",
     PageSummary::folderCount,
     {"page.library.empty"},
     true,
     false},
    {P::playback, "play_circle_outlined", {"page.playback"}, G::music, 50, "settings-playback"},
    {P::audio,
     "equalizer",
     {"page.audio"},
     G::music,
     60,
     "settings-audio",
     PageSummary::outputDevice},
    {P::about,
     "info_outlined",
     {"page.about"},
     G::other,
     70,
     "settings-about",
     PageSummary::productAndVersion},
    {P::experimental,
     "science_outlined",
     {"page.experimental"},
     G::other,
     80,
     "settings-experimental",
     PageSummary::fromRows,
     {},
     false,
     true},
};

// The id is the link to the definitions, which name their section by this text. A definition
// naming an id absent from here is still grouped, but it reaches no page and no search list. Order
// numbers count within a page: audio_eq at 25 falls between audio_usb at 20 and audio_dsd at 30.
constexpr SettingsSectionDef kSections[] = {
    {"colors", P::appearance, 10, {"section.colors"}},
    {"player", P::appearance, 20, {"section.player"}},
    {"names", P::names, 10, {"page.names"}},
    {"language", P::language, 10, {"page.language"}},
    {"library", P::library, 10, {"page.library"}},
    {"playback", P::playback, 10, {"page.playback"}},
    {"audio_output", P::audio, 10, {"section.audio_output"}},
    {"audio_usb", P::audio, 20, {"section.audio_usb"}},
    {"audio_eq", P::audio, 25, {"section.audio_eq"}},
    {"audio_dsd", P::audio, 30, {"section.audio_dsd"}},
    {"audio_notes", P::audio, 40, {}},
    {"about_header", P::about, 10, {}},
    {"about_links", P::about, 20, {}},
    {"flags", P::experimental, 10, {}},
    {"dev_tools", P::experimental, 20, {"section.dev_tools"}},
};

// Ascending by key; equal keys keep their input order.
template <class T, class Key>
std::vector<T> sortedStable(std::vector<T> items, Key key) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& a, const T& b) { return key(a) < key(b); });
    return items;
}

const QString kJoin = QStringLiteral(" · ");

}  // namespace

// Callers decide only the two flags; the platform is always the running one.
SettingsEnv settingsEnvOf(bool hasScanner, bool developerTools) {
    return SettingsEnv{hasScanner, kRunningPlatform, developerTools};
}

std::span<const SettingsPageDef> settingsPages() noexcept {
    return kPages;
}

std::span<const SettingsSectionDef> settingsSections() noexcept {
    return kSections;
}

LocalizedText groupTitle(SettingsPageGroup group) noexcept {
    switch (group) {
        case G::personalization:
            return {"group.personalization"};
        case G::music:
            return {"group.music"};
        case G::other:
            return {"group.other"};
    }
    return {};
}

// The indexes keep pointers into the three spans rather than copies, so the arrays behind them
// must outlive the registry.
SettingsRegistry::SettingsRegistry(std::span<const SettingDef> defs,
                                   std::span<const SettingsPageDef> pages,
                                   std::span<const SettingsSectionDef> sections)
    : defs_(defs) {
    std::vector<const SettingsPageDef*> pagePtrs;
    for (const SettingsPageDef& p : pages)
        pagePtrs.push_back(&p);
    pages_ = sortedStable(std::move(pagePtrs), [](const auto* p) { return p->order; });

    for (const SettingDef& d : defs)
        if (!d.key.isEmpty())
            keys_ << d.key;

    std::vector<const SettingsSectionDef*> sectionPtrs;
    for (const SettingsSectionDef& s : sections)
        sectionPtrs.push_back(&s);
    // Sorting everything first and then dealing sections out to their pages leaves each page's
    // list already in order, since appending keeps the sequence.
    for (const auto* s :
         sortedStable(std::move(sectionPtrs), [](const auto* s) { return s->order; }))
        sectionsOfPage_[s->page].push_back(s);

    std::vector<const SettingDef*> defPtrs;
    for (const SettingDef& d : defs)
        defPtrs.push_back(&d);
    // A definition without a page is skipped here and so never shown or searched, yet it stays in
    // defs_ and can still contribute a stored key. The page only decides entry; where a row
    // appears follows from its section.
    for (const SettingDef* d :
         sortedStable(std::move(defPtrs), [](const auto* d) { return d->order; }))
        if (d->page)
            defsOfSection_[d->section].push_back(d);

    // This must run last, as it walks the page, section and definition indexes built above. The
    // result follows page, section and row order, and no visibility check is applied to it.
    for (const SettingsPageDef* page : pages_)
        for (const SettingsSectionDef* section : sectionsOf(page->id))
            for (const SettingDef* d : defsOfSection(QString::fromLatin1(section->id)))
                if (d->searchable)
                    searchable_.push_back(d);
}

// The id must belong to a page given to the constructor; the assert checks this only in builds
// that enable it.
const SettingsPageDef& SettingsRegistry::pageOf(SettingsPageId id) const {
    const auto it =
        std::find_if(pages_.begin(), pages_.end(), [id](const auto* p) { return p->id == id; });
    assert(it != pages_.end() && "every page id has a page");
    return **it;
}

// A page without sections gives an empty list, so callers can loop over the result without testing
// for it.
std::vector<const SettingsSectionDef*> SettingsRegistry::sectionsOf(SettingsPageId id) const {
    const auto it = sectionsOfPage_.find(id);
    return it == sectionsOfPage_.end() ? std::vector<const SettingsSectionDef*>{} : it->second;
}

std::vector<const SettingDef*> SettingsRegistry::defsOfSection(QStringView sectionId) const {
    const auto it = defsOfSection_.find(sectionId.toString());
    return it == defsOfSection_.end() ? std::vector<const SettingDef*>{} : it->second;
}

// Each requirement can only hide a row: a developer-only row that needs the scanner appears only
// when both flags are set and the platform matches.
bool SettingsRegistry::isVisible(const SettingDef& def, const SettingsEnv& env) noexcept {
    if (!def.existsOn(env.platform))
        return false;
    if (def.requiresScanner && !env.hasScanner)
        return false;
    if (def.developerOnly && !env.developerTools)
        return false;
    return true;
}

// Pages have no platform condition, unlike rows.
bool SettingsRegistry::isListed(const SettingsPageDef& page, const SettingsEnv& env) noexcept {
    if (page.requiresScanner && !env.hasScanner)
        return false;
    if (page.developerOnly && !env.developerTools)
        return false;
    return true;
}

// Rows come out by section order, then by their own order within the section. Whether the page
// itself is listed is not consulted.
std::vector<const SettingDef*> SettingsRegistry::defsOfPage(SettingsPageId id,
                                                            const SettingsEnv& env) const {
    std::vector<const SettingDef*> out;
    for (const SettingsSectionDef* section : sectionsOf(id))
        for (const SettingDef* d : defsOfSection(QString::fromLatin1(section->id)))
            if (isVisible(*d, env))
                out.push_back(d);
    return out;
}

// The first three kinds take their text from the neighbours and return inside the switch; only
// fromRows breaks out to the loop that collects row summaries.
QString SettingsRegistry::summaryOf(SettingsPageId id, const Localizer& l10n,
                                    const SettingReader& values,
                                    const SettingsNeighbours& neighbours) const {
    const SettingsPageDef& page = pageOf(id);
    switch (page.summary) {
        case PageSummary::folderCount: {
            // Negative counts are treated as zero. One folder has its own text except in
            // Vietnamese, which uses the number form as larger counts do. No space is added after
            // the number, so any gap must come from the localized text.
            const int n = std::max(0, neighbours.libraryFolderCount());
            if (n == 0)
                return l10n.text("summary.folders.none");
            if (n == 1 && !l10n.isVietnamese())
                return l10n.text("summary.folders.one");
            return QString::number(n) + l10n.text("summary.folders.many");
        }
        case PageSummary::outputDevice: {
            const AudioOutputChoice choice = neighbours.audioOutput();
            // The automatic label is the starting point and also the fallback: it stays when no
            // device is chosen, or when the chosen id is not among the current output devices.
            QString device = l10n.text("summary.output.auto");
            if (choice.deviceId) {
                for (const OutputDevice& d : neighbours.outputDevices())
                    if (d.id == *choice.deviceId) {
                        device = d.description;
                        break;
                    }
            }
            if (choice.exclusive)
                device += kJoin + l10n.text("summary.output.exclusive");
            return device;
        }
        case PageSummary::productAndVersion: {
            const QString product = QStringLiteral("Lumora");
            const std::optional<QString> version = neighbours.appVersion();
            if (!version)
                return product;
            return product + kJoin + l10n.text("summary.version") + *version;
        }
        case PageSummary::fromRows:
            break;
    }
    QStringList parts;
    // Both flags are passed as true so the summary does not change with the scanner or developer
    // tools; only the platform still filters rows.
    for (const SettingDef* d : defsOfPage(id, settingsEnvOf(true, true))) {
        if (!d->summary)
            continue;
        // Missing and empty summaries are dropped, so the join leaves no stray separators. With
        // nothing to report, the result is an empty string.
        const std::optional<QString> s = d->summary(l10n, values(d->id));
        if (s && !s->isEmpty())
            parts << *s;
    }
    return parts.join(kJoin);
}

// The codec is read only for definitions that report themselves as stored.
std::vector<AllowedKey> SettingsRegistry::storedKeys() const {
    std::vector<AllowedKey> out;
    for (const SettingDef& d : defs_)
        if (d.isStored())
            out.push_back({d.key, d.codec->storedType()});
    return out;
}

// Built on the first call and shared by later ones; the language makes that first initialization
// thread-safe. The tables passed in last for the whole run, as the registry's pointers require.
const SettingsRegistry& defaultSettingsRegistry() {
    static const SettingsRegistry registry(allSettings(), settingsPages(), settingsSections());
    return registry;
}

// The two audio keys have no definition, so storedKeys() cannot supply them. They are appended
// here with their types, or the list would lack them.
std::vector<AllowedKey> settingsAllowList(const SettingsRegistry& registry) {
    std::vector<AllowedKey> allowed = registry.storedKeys();
    allowed.push_back({QString::fromLatin1(kAudioDeviceIdKey), StoredType::String});
    allowed.push_back({QString::fromLatin1(kAudioExclusiveKey), StoredType::Bool});
    return allowed;
}

}  // namespace lumora::settings
