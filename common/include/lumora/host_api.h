#pragma once

// The contract between the host program and the application library it loads.

#include <QStringList>

class QQmlApplicationEngine;

namespace lumora {
class MethodMessenger;
}

// Bumped whenever the layout of LumoraHostContext, or the virtual calls of the messenger
// it carries, change (2: MethodMessenger::callMethod).
#define LUMORA_HOST_API_VERSION 2

struct LumoraHostContext {
    int apiVersion;
    QQmlApplicationEngine* engine;
    lumora::MethodMessenger* messenger;
    QStringList arguments;  // the command-line arguments after the program name
};

// The application library's one entry point. It loads the root view into the engine
// and returns 0, or returns non-zero when it cannot start.
extern "C" {
using LumoraAppEntry = int (*)(const LumoraHostContext* context);
}

#define LUMORA_APP_ENTRY_NAME "lumora_app_main"
