// The entry point the host calls after loading app.so.

#include "application.h"
#include "core/app_logger.h"

#include "lumora/host_api.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

#include <exception>
#include <type_traits>

namespace {

constexpr char kRootView[] = "qrc:/Lumora/Main.qml";

int start(const LumoraHostContext& context) {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Parented to the engine: services outlive every view and go down with the engine.
    new lumora::Application(context.messenger, context.engine);
    context.engine->load(QUrl(QString::fromLatin1(kRootView)));
    if (context.engine->rootObjects().isEmpty()) {
        lumora::appLogger().error(QStringLiteral("Could not create the root view"));
        return 1;
    }
    return 0;
}

}  // namespace

extern "C" Q_DECL_EXPORT int lumora_app_main(const LumoraHostContext* context);
static_assert(std::is_same_v<decltype(&lumora_app_main), LumoraAppEntry>,
              "the entry point must match what the host resolves");

extern "C" Q_DECL_EXPORT int lumora_app_main(const LumoraHostContext* context) {
    if (!context || context->apiVersion != LUMORA_HOST_API_VERSION || !context->engine)
        return 1;
    try {
        return start(*context);
    } catch (const std::exception& e) {
        lumora::appLogger().error(QStringLiteral("Application start failed"),
                                  QString::fromUtf8(e.what()));
    } catch (...) {
        lumora::appLogger().error(QStringLiteral("Application start failed"));
    }
    return 1;
}
