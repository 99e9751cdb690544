#pragma once

// What QML sees of the shell, declared for the Lumora module: the singletons AppRouter,
// NavigationHistory and TypedNavigation (the container's entries), the value type
// pageRoute and the glass host's view model. Compiled into app.so, whose type
// registration includes it by its bare name: Qt 6.4's qt_generate_foreign_qml_types
// drops C++ namespaces, so these declarations are not generated from lumora_shell.

#include "shell/app_router.h"
#include "shell/app_shell_model.h"
#include "shell/key_filter.h"
#include "shell/glass_host_model.h"
#include "shell/history_buttons.h"
#include "shell/navigation_history.h"
#include "shell/page_route.h"
#include "shell/shell_singletons.h"
#include "shell/shell_styles.h"
#include "shell/top_bar_scope.h"
#include "shell/top_search_model.h"
#include "shell/typed_navigation.h"
#include "shell/wide_shell_model.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace lumora::shell {

struct PageRouteForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::PageRoute)
    QML_VALUE_TYPE(pageRoute)
};

struct AppRouterForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::AppRouter)
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON

public:
    static AppRouter* create(QQmlEngine* engine, QJSEngine*) { return appRouterSingleton(engine); }
};

struct NavigationHistoryForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::NavigationHistory)
    QML_NAMED_ELEMENT(NavigationHistory)
    QML_SINGLETON

public:
    static NavigationHistory* create(QQmlEngine* engine, QJSEngine*) {
        return navigationHistorySingleton(engine);
    }
};

struct TypedNavigationForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::TypedNavigation)
    QML_NAMED_ELEMENT(TypedNavigation)
    QML_SINGLETON

public:
    static TypedNavigation* create(QQmlEngine* engine, QJSEngine*) {
        return typedNavigationSingleton(engine);
    }
};

// The shell's frame: its layout models, the keys, the search field, the top bar's
// scope and the frame's text styles.

struct AppShellModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::AppShellModel)
    QML_NAMED_ELEMENT(AppShellModel)
};

struct NavTargetsModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::NavTargetsModel)
    QML_NAMED_ELEMENT(NavTargetsModel)
};

struct WideShellModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::WideShellModel)
    QML_NAMED_ELEMENT(WideShellModel)
};

struct ShellKeysForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::ShellKeys)
    QML_NAMED_ELEMENT(ShellKeys)
};

struct TopSearchModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::TopSearchModel)
    QML_NAMED_ELEMENT(TopSearchModel)
};

struct HistoryButtonsForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::HistoryButtons)
    QML_NAMED_ELEMENT(HistoryButtons)
};

struct TopBarScopeForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::TopBarScope)
    QML_NAMED_ELEMENT(TopBarScope)
    QML_ATTACHED(lumora::shell::TopBarScopeAttached)
};

struct ShellStylesForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::ShellStyles)
    QML_NAMED_ELEMENT(ShellStyles)
    QML_SINGLETON
};

struct GlassHostModelForeign {
    Q_GADGET
    QML_FOREIGN(lumora::shell::GlassHostModel)
    QML_NAMED_ELEMENT(GlassHostModel)
};

}  // namespace lumora::shell
