#pragma once

#include "core/settings/setting_def.h"

#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace lumora::settings {

enum class SettingsPageGroup { personalization, music, other };

// What a page's own summary reads from neighbouring services.
struct OutputDevice {
    QString id;
    QString description;
};

struct AudioOutputChoice {
    std::optional<QString> deviceId;
    bool exclusive = false;
};

// The neighbouring services the settings list reads for its page summaries. Each
// has a harmless default until the service that owns it is wired in.
struct SettingsNeighbours {
    std::function<int()> libraryFolderCount = [] { return 0; };
    std::function<AudioOutputChoice()> audioOutput = [] { return AudioOutputChoice{}; };
    std::function<std::vector<OutputDevice>()> outputDevices = [] {
        return std::vector<OutputDevice>{};
    };
    std::function<std::optional<QString>()> appVersion = [] { return std::optional<QString>{}; };
};

enum class PageSummary { fromRows, folderCount, outputDevice, productAndVersion };

struct SettingsPageDef {
    SettingsPageId id{};
    const char* icon = "";
    LocalizedText title{};
    SettingsPageGroup group{};
    int order = 0;
    const char* anchor = "";
    PageSummary summary = PageSummary::fromRows;
    LocalizedText emptyText{};
    bool requiresScanner = false;
    bool developerOnly = false;
};

struct SettingsSectionDef {
    const char* id = "";
    SettingsPageId page{};
    int order = 0;
    LocalizedText title{};  // empty: no heading
};

// Which rows may show: whether a library scanner exists, the platform, and whether
// developer tools are on.
struct SettingsEnv {
    bool hasScanner = false;
    AppPlatform platform = kRunningPlatform;
    bool developerTools = false;
};

SettingsEnv settingsEnvOf(bool hasScanner, bool developerTools = false);

std::span<const SettingsPageDef> settingsPages() noexcept;
std::span<const SettingsSectionDef> settingsSections() noexcept;
LocalizedText groupTitle(SettingsPageGroup group) noexcept;

// Joins definitions with pages and sections, orders them, and answers which rows a
// page shows, which rows search covers, and which keys are stored.
class SettingsRegistry {
public:
    SettingsRegistry(std::span<const SettingDef> defs, std::span<const SettingsPageDef> pages,
                     std::span<const SettingsSectionDef> sections);

    const std::vector<const SettingsPageDef*>& pages() const noexcept { return pages_; }
    const QStringList& keys() const noexcept { return keys_; }
    const std::vector<const SettingDef*>& searchable() const noexcept { return searchable_; }
    std::span<const SettingDef> definitions() const noexcept { return defs_; }

    const SettingsPageDef& pageOf(SettingsPageId id) const;
    std::vector<const SettingsSectionDef*> sectionsOf(SettingsPageId id) const;
    std::vector<const SettingDef*> defsOfSection(QStringView sectionId) const;
    std::vector<const SettingDef*> defsOfPage(SettingsPageId id, const SettingsEnv& env) const;

    static bool isVisible(const SettingDef& def, const SettingsEnv& env) noexcept;
    static bool isListed(const SettingsPageDef& page, const SettingsEnv& env) noexcept;

    // The one-line summary under a page's entry in the settings list.
    QString summaryOf(SettingsPageId id, const Localizer& l10n, const SettingReader& values,
                      const SettingsNeighbours& neighbours) const;

    // Every stored key and the kind of value it holds, in registration order.
    std::vector<AllowedKey> storedKeys() const;

private:
    std::span<const SettingDef> defs_;
    std::vector<const SettingsPageDef*> pages_;
    QStringList keys_;
    std::vector<const SettingDef*> searchable_;
    std::map<SettingsPageId, std::vector<const SettingsSectionDef*>> sectionsOfPage_;
    std::map<QString, std::vector<const SettingDef*>> defsOfSection_;
};

// The registry of every declared setting, built on first use.
const SettingsRegistry& defaultSettingsRegistry();

// The keys the preference store accepts: the registry's keys, then the output
// device and exclusive-mode keys of the audio engine (47 in all).
std::vector<AllowedKey> settingsAllowList(const SettingsRegistry& registry);

}  // namespace lumora::settings
