/*
 * Derives the text styles of the shell's frame from the theme at each read, so no style is stored
 * here that could go stale. A style starts from the general or the list text styles, and either
 * set's change is passed on as the one signal changed.
 */
#include "shell/shell_styles.h"

#include "ui/context/app_context.h"
#include "ui/controls/control_styles.h"
#include "ui/theme/theme.h"

#include <QQmlEngine>

namespace lumora::shell {

using ui::TextStyle;
using ui::TextStyleId;

// Both sets are watched because the getters draw on both; with one missing, its texts would keep
// their old look in QML.
ShellStyles::ShellStyles(ui::Theme& theme, QObject* parent) : QObject(parent), theme_(theme) {
    connect(theme.text(), &ui::TextStyles::changed, this, &ShellStyles::changed);
    connect(theme.listText(), &ui::TextStyles::changed, this, &ShellStyles::changed);
}

ShellStyles* ShellStyles::create(QQmlEngine* engine, QJSEngine*) {
    return ui::AppContext::singleton<ShellStyles>(engine, "ShellStyles");
}

TextStyle ShellStyles::fromText(TextStyleId base, double size, int weight) const {
    const ui::TextStyles& styles = *theme_.text();
    return ui::deriveTextStyle(styles.style(base), styles.scale(), size, weight);
}

// As fromText, but base style and scale come from the list text styles, so both follow the list's
// scale.
TextStyle ShellStyles::fromListText(TextStyleId base, double size, int weight) const {
    const ui::TextStyles& styles = *theme_.listText();
    return ui::deriveTextStyle(styles.style(base), styles.scale(), size, weight);
}

TextStyle ShellStyles::sidebarLabel() const {
    return fromListText(TextStyleId::titleSmall, 14, 600);
}

TextStyle ShellStyles::productName() const {
    return theme_.text()->titleLarge();
}

TextStyle ShellStyles::libraryTitle() const {
    return fromText(TextStyleId::titleSmall, 14, 800);
}

TextStyle ShellStyles::panelTab() const {
    return fromListText(TextStyleId::titleSmall, 13, 600);
}

// Only the size is set here; the weight stays the theme's own.
TextStyle ShellStyles::shortcutHint() const {
    return fromText(TextStyleId::labelSmall, 11, theme_.text()->labelSmall().weight);
}

// The weight is read from the general text styles, while base and scale are the list's.
TextStyle ShellStyles::searchText() const {
    return fromListText(TextStyleId::bodyMedium, 13.5, theme_.text()->bodyMedium().weight);
}

TextStyle ShellStyles::navigationLabel() const {
    return fromText(TextStyleId::labelMedium, theme_.navigationLabelSize(), 600);
}

TextStyle ShellStyles::noticeText() const {
    return theme_.text()->bodyMedium();
}

TextStyle ShellStyles::noticeAction() const {
    return theme_.text()->labelLarge();
}

}  // namespace lumora::shell
