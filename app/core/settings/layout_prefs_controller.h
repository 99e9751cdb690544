#pragma once

#include "core/result.h"
#include "core/settings/palette_table.h"
#include "core/settings/preference_store.h"
#include "core/settings/setting_rows.h"
#include "core/settings/value_types.h"
#include "core/value_holder.h"

#include <QObject>

namespace lumora::settings {

class SettingNotifier;

// LayoutPrefs as its nine stored settings hold them; missing or invalid values give
// the defaults and widths come back within range.
LayoutPrefs readLayoutPrefs(const PreferenceStore& store) noexcept;

// Holds the window layout and library view state for the whole application. Every
// setter publishes the new value first, so views follow at once, then stores the one
// field it changed. A write the store refuses is returned as an error and the held
// value goes back to what the store has.
class LayoutPrefsController final {
public:
    explicit LayoutPrefsController(PreferenceStore& store);

    const LayoutPrefs& value() const noexcept { return prefs_.value(); }
    ValueHolder<LayoutPrefs>& holder() noexcept { return prefs_; }

    // NaN keeps the current width; other widths are brought within range.
    Result<void> setSidebarWidth(double width);
    Result<void> setRightPanelWidth(double width);
    Result<void> setSidebarCollapsed(bool collapsed);
    Result<void> setRightPanelOpen(bool open);
    Result<void> setRightPanelMode(RightPanelMode mode);
    Result<void> setLibraryViewMode(LibraryViewMode mode);
    Result<void> setLibrarySort(LibrarySort sort);
    Result<void> setLibraryFilter(LibraryFilter filter);
    Result<void> setListeningMode(bool on);

private:
    Result<void> apply(LayoutPrefs next, SettingRow row, const SettingValue& stored);

    PreferenceStore& store_;
    ValueHolder<LayoutPrefs> prefs_;
};

// The brand palette in use: the one the palette setting names, or the default one.
class SelectedPalette final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id NOTIFY changed)

public:
    explicit SelectedPalette(SettingNotifier& paletteSetting, QObject* parent = nullptr);

    const PaletteInfo& value() const noexcept { return *palette_; }
    QString id() const { return QString::fromLatin1(palette_->id); }

signals:
    void changed();

private:
    void update();

    SettingNotifier& setting_;
    const PaletteInfo* palette_;
};

}  // namespace lumora::settings
