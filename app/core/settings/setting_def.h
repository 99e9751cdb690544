#pragma once

#include "core/result.h"
#include "core/settings/setting_codec.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_texts.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::settings {

// The operating-system platform a row exists on. The desktop build runs as `windows`:
// rows written for the desktop show here, rows of the mobile build (`android`) never do.
enum class AppPlatform { android, windows };
inline constexpr AppPlatform kRunningPlatform = AppPlatform::windows;

enum class SettingsPageId {
    appearance,
    names,
    language,
    library,
    playback,
    audio,
    about,
    experimental
};

// "settings.audio".
QString pageIdText(SettingsPageId id);

enum class SettingKind { switchRow, chips, sheet, slider, custom };

// The block the settings screens draw for a custom row or as an option's picture.
// The screens map each value to their own view; `none` draws nothing.
enum class ViewBlock {
    none,
    emptyBox,
    paletteBlock,
    libraryFolders,
    libraryActions,
    libraryScanProgress,
    libraryLastScanned,
    windowsOutputCard,
    audioExclusiveRow,
    windowsVolumeInfoRow,
    windowsEqSoonRow,
    windowsDsdRow,
    audioNotes,
    usbExclusiveRow,
    usbDsdRow,
    eqEntryRow,
    replayGainEntryRow,
    aboutHeader,
    aboutLicensesRow,
    settingsNavRow,     // a navigation row opening SettingDef::location
    coverStylePreview,  // of the option's value
    nameModePreview,    // of the option's value and the current "han-viet" value
};

// The current value of any setting, by id.
using SettingReader = std::function<SettingValue(QStringView id)>;

using ValueLabel = QString (*)(const Localizer&, const SettingValue&);
using SummaryFn = std::optional<QString> (*)(const Localizer&, const SettingValue&);
using EnabledWhen = std::function<bool(const SettingReader&)>;

struct SettingOption {
    SettingValue value;
    ValueLabel label = nullptr;
    ViewBlock leading = ViewBlock::none;
    ViewBlock preview = ViewBlock::none;

    QString labelText(const Localizer& l10n) const {
        return label ? label(l10n, value) : QString();
    }
};

// One option per name, in order, each labelled by label(l10n, name).
std::vector<SettingOption> enumOptions(const QStringList& names, ValueLabel label,
                                       ViewBlock leading = ViewBlock::none,
                                       ViewBlock preview = ViewBlock::none);

struct SettingSlider {
    double min = 0.0;
    double max = 1.0;
    QString (*valueLabel)(const Localizer&, double) = nullptr;
};

// One declared setting: where its value is stored, its default, and how its row
// looks on the settings pages. Definitions are built once and never change.
struct SettingDef {
    QString id{};
    QString key{};  // empty: the row stores nothing
    SettingValue defaultValue{};
    std::shared_ptr<const SettingCodec> codec{};
    std::optional<SettingsPageId> page{};
    QString section{};
    int order = 0;
    SettingKind kind = SettingKind::custom;
    LocalizedText title{};
    LocalizedText subtitle{};
    std::vector<SettingOption> options{};
    std::optional<SettingSlider> slider{};
    ViewBlock builder = ViewBlock::none;
    QString location{};                    // route a navigation row opens
    std::vector<AppPlatform> platforms{};  // empty: every platform
    bool requiresScanner = false;
    bool developerOnly = false;
    EnabledWhen enabledWhen{};
    LocalizedText keywords{};
    SummaryFn summary = nullptr;
    bool searchable = false;
    QString anchor{};

    bool isStored() const noexcept { return !key.isEmpty() && codec != nullptr; }
    bool existsOn(AppPlatform platform) const noexcept;

    // The stored value or the default; never fails.
    SettingValue read(const PreferenceStore& store) const noexcept;
    // Stores normalize(value); a row without storage stores nothing and succeeds.
    Result<void> write(PreferenceStore& store, const SettingValue& value) const;
    SettingValue normalize(const SettingValue& value) const;

    QString rowKey() const { return QStringLiteral("setting-") + id; }
    QString valueEntryName() const { return QStringLiteral("setting(") + id + QLatin1Char(')'); }
    QString enabledEntryName() const {
        return QStringLiteral("settingEnabled(") + id + QLatin1Char(')');
    }
};

}  // namespace lumora::settings
