/*
 * Keeps the layout state in step with the preference store and tracks which brand palette is
 * chosen. The fields are read once at construction; after that each setter copies the held value,
 * changes one field and passes the copy to apply, which publishes it, writes that field's row and
 * rereads everything if the write fails. SelectedPalette follows its setting's notifier and turns
 * the stored identifier into a table entry.
 */
#include "core/settings/layout_prefs_controller.h"

#include "core/settings/setting_notifier.h"
#include "core/settings/setting_rows.h"

#include <cmath>

namespace lumora::settings {

namespace {

// A value that holds no string is looked up as an empty name, so both a wrong kind and an unknown
// name go through the same lookup and its fallback.
template <class E>
E enumValue(const SettingValue& v, E fallback) {
    return enumFromName<E>(asString(v).value_or(QString())).value_or(fallback);
}

double readDouble(SettingRow row, const PreferenceStore& store, double fallback) {
    return asDouble(setting(row).read(store)).value_or(fallback);
}

bool readBool(SettingRow row, const PreferenceStore& store, bool fallback) {
    return asBool(setting(row).read(store)).value_or(fallback);
}

}  // namespace

// Defaults come from a default-constructed LayoutPrefs, so changing an initializer there changes
// the fallback here. Being noexcept, it ends the program if anything it calls throws.
LayoutPrefs readLayoutPrefs(const PreferenceStore& store) noexcept {
    const LayoutPrefs d;
    LayoutPrefs p;
    p.sidebarWidth = readDouble(SettingRow::sidebarWidth, store, d.sidebarWidth);
    p.sidebarCollapsed = readBool(SettingRow::sidebarCollapsed, store, d.sidebarCollapsed);
    p.rightPanelOpen = readBool(SettingRow::rightPanelOpen, store, d.rightPanelOpen);
    p.rightPanelMode = enumValue(setting(SettingRow::rightPanelMode).read(store), d.rightPanelMode);
    p.rightPanelWidth = readDouble(SettingRow::rightPanelWidth, store, d.rightPanelWidth);
    p.libraryViewMode =
        enumValue(setting(SettingRow::libraryViewMode).read(store), d.libraryViewMode);
    p.librarySort = enumValue(setting(SettingRow::librarySort).read(store), d.librarySort);
    p.libraryFilter = enumValue(setting(SettingRow::libraryFilter).read(store), d.libraryFilter);
    p.listeningMode = readBool(SettingRow::listeningMode, store, d.listeningMode);
    return p;
}

LayoutPrefsController::LayoutPrefsController(PreferenceStore& store)
    : store_(store), prefs_(readLayoutPrefs(store)) {}

// The caller must pass as stored the same value it put into next for that row: next is what views
// see, stored is what reaches the store.
Result<void> LayoutPrefsController::apply(LayoutPrefs next, SettingRow row,
                                          const SettingValue& stored) {
    prefs_.set(std::move(next));
    Result<void> r = setting(row).write(store_, stored);
    // Rereads every field instead of undoing one, so the held value matches the store even where
    // they differed before this call.
    if (!r)
        prefs_.set(readLayoutPrefs(store_));
    return r;
}

Result<void> LayoutPrefsController::setSidebarWidth(double width) {
    const SettingDef& def = setting(SettingRow::sidebarWidth);
    // NaN is swapped for the current width before normalizing, since a normalizer may answer NaN
    // with the default and the sidebar would jump. The dereference relies on this row's normalize
    // giving back a number.
    const double w = *asDouble(def.normalize(std::isnan(width) ? value().sidebarWidth : width));
    LayoutPrefs next = value();
    next.sidebarWidth = w;
    return apply(next, SettingRow::sidebarWidth, w);
}

Result<void> LayoutPrefsController::setRightPanelWidth(double width) {
    const SettingDef& def = setting(SettingRow::rightPanelWidth);
    const double w = *asDouble(def.normalize(std::isnan(width) ? value().rightPanelWidth : width));
    LayoutPrefs next = value();
    next.rightPanelWidth = w;
    return apply(next, SettingRow::rightPanelWidth, w);
}

Result<void> LayoutPrefsController::setSidebarCollapsed(bool collapsed) {
    LayoutPrefs next = value();
    next.sidebarCollapsed = collapsed;
    return apply(next, SettingRow::sidebarCollapsed, collapsed);
}

Result<void> LayoutPrefsController::setRightPanelOpen(bool open) {
    LayoutPrefs next = value();
    next.rightPanelOpen = open;
    return apply(next, SettingRow::rightPanelOpen, open);
}

Result<void> LayoutPrefsController::setRightPanelMode(RightPanelMode mode) {
    LayoutPrefs next = value();
    next.rightPanelMode = mode;
    // Stored by name, which readLayoutPrefs turns back with enumFromName; renaming an enumerator's
    // stored name would orphan saved values.
    return apply(next, SettingRow::rightPanelMode, enumName(mode));
}

Result<void> LayoutPrefsController::setLibraryViewMode(LibraryViewMode mode) {
    LayoutPrefs next = value();
    next.libraryViewMode = mode;
    return apply(next, SettingRow::libraryViewMode, enumName(mode));
}

Result<void> LayoutPrefsController::setLibrarySort(LibrarySort sort) {
    LayoutPrefs next = value();
    next.librarySort = sort;
    return apply(next, SettingRow::librarySort, enumName(sort));
}

Result<void> LayoutPrefsController::setLibraryFilter(LibraryFilter filter) {
    LayoutPrefs next = value();
    next.libraryFilter = filter;
    return apply(next, SettingRow::libraryFilter, enumName(filter));
}

Result<void> LayoutPrefsController::setListeningMode(bool on) {
    LayoutPrefs next = value();
    next.listeningMode = on;
    return apply(next, SettingRow::listeningMode, on);
}

SelectedPalette::SelectedPalette(SettingNotifier& paletteSetting, QObject* parent)
    : QObject(parent), setting_(paletteSetting), palette_(nullptr) {
    // palette_ starts null, so the update call here must run before anyone uses value() or id(),
    // which dereference it.
    connect(&setting_, &SettingNotifier::valueChanged, this, &SelectedPalette::update);
    update();
}

void SelectedPalette::update() {
    const PaletteInfo* next = &paletteOrDefault(asString(setting_.value()).value_or(QString()));
    // Comparing addresses is enough because paletteOrDefault returns entries of one static table.
    // Going from an unknown identifier to "sea_chart" gives the same entry, so changed is not
    // emitted.
    if (next == palette_)
        return;
    palette_ = next;
    emit changed();
}

}  // namespace lumora::settings
