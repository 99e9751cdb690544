#include "shell/shell_singletons.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "shell/app_router.h"
#include "shell/navigation_history.h"
#include "shell/typed_navigation.h"
#include "ui/app_context.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <exception>

namespace lumora::shell {

namespace {

template <class T>
T* containerSingleton(QQmlEngine* engine, const char* name) {
    ui::AppContext* context = ui::AppContext::of(engine);
    if (!context) {
        appLogger().error(QStringLiteral("No app context for a QML singleton"),
                          QString::fromLatin1(name));
        return nullptr;
    }
    try {
        T* object = &context->services().get<T>();
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    } catch (const std::exception& e) {
        appLogger().error(
            QStringLiteral("QML singleton unavailable"),
            QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        return nullptr;
    }
}

}  // namespace

AppRouter* appRouterSingleton(QQmlEngine* engine) {
    return containerSingleton<AppRouter>(engine, "AppRouter");
}

NavigationHistory* navigationHistorySingleton(QQmlEngine* engine) {
    return containerSingleton<NavigationHistory>(engine, "NavigationHistory");
}

TypedNavigation* typedNavigationSingleton(QQmlEngine* engine) {
    return containerSingleton<TypedNavigation>(engine, "TypedNavigation");
}

}  // namespace lumora::shell
