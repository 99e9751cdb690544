/*
 * Checks how the shell's services work together once declared in a container, with no QML
 * involved. Navigation goes in through the router or TypedNavigation, and the outcome is read from
 * the router's location and the history. The same developer route is tried without settings, with
 * developer mode off, and with it on.
 */
#include "shell/shell_services.h"

#include "core/service_container.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "core/settings/settings_state.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"

#include "print_qt.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

TEST(ShellServices, TheRouterRecordsIntoTheContainersHistory) {
    ServiceContainer container;
    declareShellServices(container);
    AppRouter& router = container.get<AppRouter>();
    NavigationHistory& history = container.get<NavigationHistory>();
    container.get<TypedNavigation>().openLiked();
    QCoreApplication::processEvents();
    // The starting "/" has no entry, because the first move came before any events were processed.
    EXPECT_EQ(history.entries(), (QStringList{"/liked"}));
    history.record(QStringLiteral("/library"));
    history.back();  // through the router's navigator
    EXPECT_EQ(router.location(), QStringLiteral("/liked"));
    router.go(QStringLiteral("/dev/usb"));  // no settings: no developer tools
    EXPECT_EQ(router.location(), QStringLiteral("/"));
    container.releaseAll();
}

TEST(ShellServices, DeveloperToolsComeFromTheSettingsState) {
    ServiceContainer container;
    settings::declareSettingsServices(container, {settings::qtTimerFactory(), false});
    container.bind<settings::PreferenceStore>(std::make_unique<settings::MemoryPreferenceStore>(
        settings::defaultSettingsRegistry().storedKeys()));
    declareShellServices(container);
    AppRouter& router = container.get<AppRouter>();
    // The baseline: with settings present but developer mode not yet set, the route still ends at
    // "/".
    router.go(QStringLiteral("/dev/usb"));
    EXPECT_EQ(router.location(), QStringLiteral("/"));

    settings::SettingsState& state = container.get<settings::SettingsState>();
    // Switched on after the router was built and had refused once, so the router must follow the
    // current setting rather than one read at construction.
    ASSERT_TRUE(state.notifier(settings::SettingRow::developerMode).set(true).ok());
    router.go(QStringLiteral("/dev/usb"));
    EXPECT_EQ(router.location(), QStringLiteral("/dev/usb"));
    container.releaseAll();
}

}  // namespace
}  // namespace lumora::shell
