/*
 * Offers the frame's text styles to QML as read-only properties computed from a theme that the
 * object refers to but does not own. All properties share one change signal, so a theme change
 * makes QML bindings read them again.
 */
#pragma once

#include "ui/theme/text_styles.h"

#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace lumora::ui {
class Theme;
}

namespace lumora::shell {

// The text styles of the shell's frame (QML: the singleton `ShellStyles`), following
// every change of the theme. Texts inside rows and panel tabs follow the list text
// scale (at most 1.3).
class ShellStyles final : public QObject {
    Q_OBJECT
    Q_PROPERTY(lumora::ui::TextStyle sidebarLabel READ sidebarLabel NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle productName READ productName NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle libraryTitle READ libraryTitle NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle panelTab READ panelTab NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle shortcutHint READ shortcutHint NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle searchText READ searchText NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle navigationLabel READ navigationLabel NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle noticeText READ noticeText NOTIFY changed FINAL)
    Q_PROPERTY(lumora::ui::TextStyle noticeAction READ noticeAction NOTIFY changed FINAL)

public:
    // The theme is kept by reference and must outlive this object.
    explicit ShellStyles(ui::Theme& theme, QObject* parent = nullptr);

    // The factory that the QML engine calls for a singleton; it hands out the AppContext's object
    // instead of constructing one here.
    static ShellStyles* create(QQmlEngine* engine, QJSEngine*);

    ui::TextStyle sidebarLabel() const;
    ui::TextStyle productName() const;
    ui::TextStyle libraryTitle() const;
    ui::TextStyle panelTab() const;
    ui::TextStyle shortcutHint() const;
    ui::TextStyle searchText() const;
    ui::TextStyle navigationLabel() const;
    ui::TextStyle noticeText() const;
    ui::TextStyle noticeAction() const;

signals:
    // Notifies for all properties at once; a new property that depends on the theme can use it
    // too.
    void changed();

private:
    // Base style from the theme's general text styles with another size and weight, at their
    // scale; fromListText does the same with the list text styles.
    ui::TextStyle fromText(ui::TextStyleId base, double size, int weight) const;
    ui::TextStyle fromListText(ui::TextStyleId base, double size, int weight) const;

    ui::Theme& theme_;
};

}  // namespace lumora::shell
