#include "application.h"

namespace lumora {

Application::Application(MethodMessenger* messenger, QObject* parent)
    : QObject(parent), messenger_(messenger) {}

Application::~Application() {
    services_.releaseAll();
}

}  // namespace lumora
