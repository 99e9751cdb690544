#include "ui/layout_prefs_view.h"

#include "core/app_logger.h"
#include "core/settings/layout_prefs_controller.h"
#include "ui/app_context.h"

#include <QQmlEngine>

namespace lumora::ui {

namespace {

void logFailure(const Result<void>& result) {
    if (!result)
        appLogger().warning(QStringLiteral("Could not store the library view"),
                            result.error().message);
}

}  // namespace

LayoutPrefsView::LayoutPrefsView(settings::LayoutPrefsController& prefs, QObject* parent)
    : QObject(parent), prefs_(prefs), filter_(libraryFilter()), sort_(librarySort()) {
    connect(&prefs.holder(), &ValueHolderBase::changed, this, [this] {
        if (const QString f = libraryFilter(); f != filter_) {
            filter_ = f;
            emit libraryFilterChanged();
        }
        if (const QString s = librarySort(); s != sort_) {
            sort_ = s;
            emit librarySortChanged();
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

void LayoutPrefsView::setLibraryFilter(const QString& filter) {
    if (const auto f = settings::enumFromName<settings::LibraryFilter>(filter))
        logFailure(prefs_.setLibraryFilter(*f));
}

void LayoutPrefsView::setLibrarySort(const QString& sort) {
    if (const auto s = settings::enumFromName<settings::LibrarySort>(sort))
        logFailure(prefs_.setLibrarySort(*s));
}

void LayoutPrefsView::chooseLibraryFilter(const QString& filter, bool selected) {
    setLibraryFilter(selected ? filter : QStringLiteral("all"));
}

}  // namespace lumora::ui
