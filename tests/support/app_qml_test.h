#pragma once

#include "app_fixture.h"
#include "qml_harness.h"
#include "wait.h"

#include "ui/context/app_context.h"
#include "ui/sheets/screen_host.h"
#include "ui/theme/app_fonts.h"

namespace lumora::test {

struct AppServicesHolder {
    AppServices app;
};

// A view test over the application's real container: the harness's engine carries the
// services (temporary folders, null audio output), the fonts are loaded, and any QML
// warning or logged error fails the test. The container is a base made before the
// harness, so the views go before the services they show.
class AppQmlTest : protected AppServicesHolder, public QmlTest {
protected:
    AppQmlTest() {
        ui::loadAppFonts();
        ui::AppContext::attach(qml.engine(), app.services());
    }

    ServiceContainer& services() { return app.services(); }

    // Waits until the top screen has played its way in (true when none is open).
    bool waitScreenOpen(int timeoutMs = 5000) {
        return waitUntil(
            [&] {
                ui::ScreenEntry* top = services().get<ui::ScreenHost>().top();
                return !top || top->fullyOpen();
            },
            timeoutMs);
    }
};

}  // namespace lumora::test
