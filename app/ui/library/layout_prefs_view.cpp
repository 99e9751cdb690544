/*
 * Passes the library's layout choices between the preferences controller, which holds them as
 * enums, and QML, which sees names. The getters read the controller's current value; the setters
 * parse a name and pass the enum on, emitting nothing themselves. Change signals come from the
 * controller's holder alone.
 */
#include "ui/library/layout_prefs_view.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "ui/context/app_context.h"

#include <QQmlEngine>

namespace lumora::ui {

namespace {

// The setters return nothing, so a failed store shows up only in this log.
void logFailure(const Result<void>& result) {
    if (!result)
        appLogger().warning(QStringLiteral("Could not store the library view"),
                            result.error().message);
}

}  // namespace

// The getters called here read `prefs_`, so it must stay declared before the three names.
LayoutPrefsView::LayoutPrefsView(settings::LayoutPrefsController& prefs, QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      filter_(libraryFilter()),
      sort_(librarySort()),
      viewMode_(libraryViewMode()) {
    // One signal covers all the preferences: going from "list" to "grid" must not announce the
    // filter or sort too, hence the comparison with the names last announced.
    connect(&prefs.holder(), &ValueHolderBase::changed, this, [this] {
        if (const QString f = libraryFilter(); f != filter_) {
            // Updated before the signal, so a slot that changes the filter again is compared with
            // the new name.
            filter_ = f;
            emit libraryFilterChanged();
        }
        if (const QString s = librarySort(); s != sort_) {
            sort_ = s;
            emit librarySortChanged();
        }
        if (const QString m = libraryViewMode(); m != viewMode_) {
            viewMode_ = m;
            emit libraryViewModeChanged();
        }
    });
}

LayoutPrefsView* LayoutPrefsView::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<LayoutPrefsView>(engine, "LayoutPrefs");
}

QString LayoutPrefsView::libraryFilter() const {
    return settings::enumName(prefs_.value().libraryFilter);
}

QString LayoutPrefsView::librarySort() const {
    return settings::enumName(prefs_.value().librarySort);
}

QString LayoutPrefsView::libraryViewMode() const {
    return settings::enumName(prefs_.value().libraryViewMode);
}

void LayoutPrefsView::setLibraryViewMode(const QString& mode) {
    if (const auto m = settings::enumFromName<settings::LibraryViewMode>(mode))
        logFailure(prefs_.setLibraryViewMode(*m));
}

void LayoutPrefsView::setLibraryFilter(const QString& filter) {
    if (const auto f = settings::enumFromName<settings::LibraryFilter>(filter))
        logFailure(prefs_.setLibraryFilter(*f));
}

void LayoutPrefsView::setLibrarySort(const QString& sort) {
    if (const auto s = settings::enumFromName<settings::LibrarySort>(sort))
        logFailure(prefs_.setLibrarySort(*s));
}

void LayoutPrefsView::chooseLibraryFilter(const QString& filter, bool selected) {
    // "all" is parsed like any other name, so it must remain one of LibraryFilter's or deselecting
    // does nothing.
    setLibraryFilter(selected ? filter : QStringLiteral("all"));
}

}  // namespace lumora::ui
