#pragma once

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace lumora::settings {
class LayoutPrefsController;
}

namespace lumora::ui {

// The library's view preferences for views (QML: the singleton `LayoutPrefs`): the
// library filter and sort by name ("all", "playlists", … / "recent", "added",
// "alphabetical"). Setters store without waiting; unknown names are ignored.
class LayoutPrefsView final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString libraryFilter READ libraryFilter NOTIFY libraryFilterChanged FINAL)
    Q_PROPERTY(QString librarySort READ librarySort NOTIFY librarySortChanged FINAL)
    // "list" or "grid".
    Q_PROPERTY(
        QString libraryViewMode READ libraryViewMode NOTIFY libraryViewModeChanged FINAL)

public:
    explicit LayoutPrefsView(settings::LayoutPrefsController& prefs, QObject* parent = nullptr);

    static LayoutPrefsView* create(QQmlEngine* engine, QJSEngine*);

    QString libraryFilter() const;
    QString librarySort() const;
    QString libraryViewMode() const;

    Q_INVOKABLE void setLibraryFilter(const QString& filter);
    Q_INVOKABLE void setLibrarySort(const QString& sort);
    Q_INVOKABLE void setLibraryViewMode(const QString& mode);
    // A filter chip's choice: selecting it sets its filter, deselecting it sets "all".
    Q_INVOKABLE void chooseLibraryFilter(const QString& filter, bool selected);

signals:
    void libraryFilterChanged();
    void librarySortChanged();
    void libraryViewModeChanged();

private:
    settings::LayoutPrefsController& prefs_;
    QString filter_;
    QString sort_;
    QString viewMode_;
};

}  // namespace lumora::ui
