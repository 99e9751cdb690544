#include "ui/context/app_context.h"

#include "l10n/language_controller.h"

#include <QQmlEngine>

namespace lumora::ui {

namespace {
constexpr char kObjectName[] = "lumora-app-context";
}

AppContext::AppContext(ServiceContainer& container, QQmlEngine& engine)
    : QObject(&engine), services_(container) {
    setObjectName(QString::fromLatin1(kObjectName));
}

AppContext* AppContext::attach(QQmlEngine& engine, ServiceContainer& container) {
    delete of(&engine);
    auto* context = new AppContext(container, engine);
    // Texts bound through qsTrId() follow the interface language.
    if (container.isDeclared<l10n::LanguageController>())
        container.get<l10n::LanguageController>().retranslateOnChange(engine);
    // Covers load through the container's thumbnail cache, once per engine.
    if (container.isDeclared<EngineImageProviders>())
        container.get<EngineImageProviders>().install(engine);
    return context;
}

AppContext* AppContext::of(const QQmlEngine* engine) noexcept {
    if (!engine)
        return nullptr;
    return engine->findChild<AppContext*>(QString::fromLatin1(kObjectName),
                                          Qt::FindDirectChildrenOnly);
}

AppContext* AppContext::of(const QObject* object) noexcept {
    if (!object)
        return nullptr;
    if (auto* engine = qobject_cast<const QQmlEngine*>(object))
        return of(engine);
    return of(qmlEngine(object));
}

}  // namespace lumora::ui
