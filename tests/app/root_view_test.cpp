/*
 * Checks that Main.qml loads as a hidden window already holding the shell, the home page and the
 * overlay, and that the C entry point returns 1 for a host context it cannot use.
 */
#include "app_qml_test.h"

#include "lumora/host_api.h"
#include "lumora/method_channel.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

// C linkage leaves parameter types out of the symbol, so a signature that differs from the
// definition would still link; keep the two in step.
extern "C" int lumora_app_main(const LumoraHostContext* context);

namespace lumora {
namespace {

using test::QmlHarness;

class RootView : public test::AppQmlTest {};

TEST_F(RootView, LoadsAsAHiddenWindowWithTheShellOnTheHomePage) {
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
    ASSERT_NE(root, nullptr);
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(root->objectName(), QStringLiteral("app-root"));
    EXPECT_EQ(window->title(), QStringLiteral("Lumora"));
    EXPECT_FALSE(window->isVisible());  // the host shows it once sized
    EXPECT_NE(QmlHarness::find(root, QStringLiteral("app-shell")), nullptr);
    EXPECT_NE(QmlHarness::find(root, QStringLiteral("page-home")), nullptr);
    EXPECT_NE(QmlHarness::find(root, QStringLiteral("root-overlay")), nullptr);
}

TEST(EntryPoint, RefusesAMissingOrForeignContext) {
    EXPECT_EQ(lumora_app_main(nullptr), 1);
    QQmlApplicationEngine engine;
    MethodChannelRegistry channels;
    // Engine and channels are valid here, so only the version can cause the refusal; the next
    // context has the right version and lacks just the engine.
    const LumoraHostContext wrongVersion{LUMORA_HOST_API_VERSION + 1, &engine, &channels, {}};
    EXPECT_EQ(lumora_app_main(&wrongVersion), 1);
    const LumoraHostContext noEngine{LUMORA_HOST_API_VERSION, nullptr, &channels, {}};
    EXPECT_EQ(lumora_app_main(&noEngine), 1);
}

}  // namespace
}  // namespace lumora
