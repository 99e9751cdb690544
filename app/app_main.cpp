// The entry point the host calls after loading app.so.

#include "bootstrap.h"
#include "core/app_logger.h"

#include "lumora/host_api.h"

#include <exception>
#include <type_traits>

namespace {

// The program's own options: "--audio-output=<driver>" picks libmpv's audio output
// ("null" plays silently, as tests do). Anything else is left to the host.
lumora::BootstrapOptions optionsFrom(const QStringList& arguments) {
    lumora::BootstrapOptions options;
    options.services.appVersion = QStringLiteral(LUMORA_VERSION_TEXT);
    const QString audioOutput = QStringLiteral("--audio-output=");
    for (const QString& argument : arguments) {
        if (argument.startsWith(audioOutput))
            options.services.audioOutput = argument.mid(audioOutput.size());
    }
    return options;
}

}  // namespace

extern "C" Q_DECL_EXPORT int lumora_app_main(const LumoraHostContext* context);
static_assert(std::is_same_v<decltype(&lumora_app_main), LumoraAppEntry>,
              "the entry point must match what the host resolves");

extern "C" Q_DECL_EXPORT int lumora_app_main(const LumoraHostContext* context) {
    if (!context || context->apiVersion != LUMORA_HOST_API_VERSION || !context->engine)
        return 1;
    try {
        return lumora::bootstrap(*context->engine, context->messenger,
                                 optionsFrom(context->arguments));
    } catch (const std::exception& e) {
        lumora::appLogger().error(QStringLiteral("Application start failed"),
                                  QString::fromUtf8(e.what()));
    } catch (...) {
        lumora::appLogger().error(QStringLiteral("Application start failed"));
    }
    return 1;
}
