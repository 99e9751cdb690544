/*
 * Checks Theme as QML sees it. One test loads a Pane whose root properties are bound to theme
 * tokens, compares them with the C++ Theme, then changes the desktop values and two settings and
 * expects the same bindings to follow. The fixture fills a service container and attaches it to
 * the engine, through which Theme in QML reaches its services, so this has to be done before the
 * text is loaded. The last test leaves the container out and looks for the warning that says so.
 */
#include "core/service_container.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_services.h"
#include "lumora/desktop_settings.h"
#include "ui/context/app_context.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_services.h"

#include "qml_harness.h"

#include <QColor>
#include <QFont>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using settings::SettingRow;

// Declared first, so the container outlives the harness' engine that holds its Theme.
struct Services {
    ServiceContainer services;
};

class ThemeInQml : public Services, public test::QmlTest {
protected:
    // Preferences live in memory and the desktop portal is not followed, so the desktop values
    // come from the test's own set() calls and not from the machine it runs on. The fonts are
    // loaded here too, before a test body asks for a family by name.
    void SetUp() override {
        settings::declareSettingsServices(services);
        services.bind<settings::PreferenceStore>(std::make_unique<settings::MemoryPreferenceStore>(
            settings::settingsAllowList(settings::defaultSettingsRegistry())));
        ui::declareThemeServices(services, {.followPortal = false});
        ui::AppContext::attach(qml.engine(), services);
        ui::loadAppFonts();
    }

    ui::Theme& theme() { return services.get<ui::Theme>(); }
};

// Each token is bound to a property of the root, where C++ can read it back with property().
// Because these are bindings and not copies, the same root shows whether a later change of the
// theme reaches QML.
const QByteArray kTokens = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumora

Pane {
    id: root
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.textPrimary

    property color ground: Theme.background
    property color surfaceHighest: Theme.surfaceHighest
    property real transparency: Theme.transparency
    property bool dark: Theme.dark
    property string paletteId: Theme.paletteId
    property color materialAccent: Material.accent
    property color materialBackground: Material.background
    property font bodyFont: Theme.text.bodyMedium.font
    property color bodyColor: Theme.text.bodyMedium.color
    property real bodySize: Theme.text.bodyMedium.size
    property real listBodySize: Theme.listText.bodyMedium.size
    property real rowExtent: Theme.listRowExtent
    property real radius: Theme.radiusMedium
    property string family: Theme.fontFamily
    property bool wide: Theme.screenSizeFor(1024) === Theme.Desktop
    property bool narrow: Theme.screenSizeFor(599) === Theme.Mobile
    property int fade: Theme.crossFadeDuration
    property int quickFade: Theme.fadeDuration

    Text {
        objectName: "label"
        text: "Xin chào, Việt Nam"
        font: Theme.text.bodyMedium.font
        color: Theme.text.bodyMedium.color
        lineHeightMode: Text.FixedHeight
        lineHeight: Theme.text.bodyMedium.lineHeight
    }
    Text {
        objectName: "icon"
        font.family: Theme.iconFamily
        font.pixelSize: Theme.iconSize
        color: Theme.textSecondary
        text: "play_arrow"
    }
}
)";

TEST_F(ThemeInQml, ViewsReadTheTokensAndFollowTheirChanges) {
    QObject* root = qml.loadText(kTokens);
    ASSERT_NE(root, nullptr);
    const ui::AppColors& colors = theme().colors();
    EXPECT_EQ(root->property("ground").value<QColor>(), colors.background);
    EXPECT_EQ(root->property("surfaceHighest").value<QColor>(), colors.surfaceHighest);
    EXPECT_TRUE(root->property("dark").toBool());
    EXPECT_EQ(root->property("paletteId").toString(), QStringLiteral("sea_chart"));
    EXPECT_EQ(root->property("materialAccent").value<QColor>(), colors.primary);
    EXPECT_EQ(root->property("materialBackground").value<QColor>(), colors.background);
    // QFont holds its pixel size as an integer, so 14.5 arrives as 15 here, while the separate
    // size token below keeps the 14.5.
    EXPECT_EQ(root->property("bodyFont").value<QFont>().pixelSize(), 15);
    EXPECT_EQ(root->property("bodyFont").value<QFont>().family(), QStringLiteral("Be Vietnam Pro"));
    EXPECT_EQ(root->property("bodyColor").value<QColor>(), colors.textPrimary);
    EXPECT_DOUBLE_EQ(root->property("bodySize").toDouble(), 14.5);
    EXPECT_DOUBLE_EQ(root->property("rowExtent").toDouble(), 62.0);
    EXPECT_DOUBLE_EQ(root->property("radius").toDouble(), 8.0);
    EXPECT_EQ(root->property("family").toString(), QStringLiteral("Be Vietnam Pro"));
    // 1024 is the narrowest desktop width and 599 lies just under the tablet range, which starts
    // at 600.
    EXPECT_TRUE(root->property("wide").toBool());
    EXPECT_TRUE(root->property("narrow").toBool());
    EXPECT_EQ(root->property("fade").toInt(), 250);
    EXPECT_EQ(root->property("quickFade").toInt(), 200);
    auto* label = test::QmlHarness::find(root, QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("color").value<QColor>(), colors.textPrimary);
    // The icon's name is drawn as the one glyph of its ligature, a square of the icon size.
    auto* icon = test::QmlHarness::find(root, QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_DOUBLE_EQ(icon->property("contentWidth").toDouble(), 24.0);

    // Under reduced motion a change reaches the bindings at once.
    auto& desktop = services.get<DesktopSettings>();
    // The values are the colour scheme, whether animations run, and the text scale. This has to
    // come before the two settings: with animations on, the colours would stand still until a
    // frame came, and the checks below would read the old ones.
    desktop.set({ColorScheme::noPreference, false, 2.0});
    ASSERT_TRUE(services.get<settings::SettingsState>()
                    .notifier(SettingRow::themeMode)
                    .set(QStringLiteral("light"))
                    .ok());
    ASSERT_TRUE(
        services.get<settings::SettingsState>().notifier(SettingRow::bgTransparency).set(0.4).ok());
    const ui::AppColors& light = theme().colors();
    EXPECT_FALSE(root->property("dark").toBool());
    EXPECT_EQ(root->property("ground").value<QColor>(), light.background);
    // A transparency of 0.4 leaves the background an alpha of 1 - 0.4 = 0.6. The tolerance allows
    // for the rounding of a colour channel.
    EXPECT_NEAR(root->property("ground").value<QColor>().alphaF(), 0.6, 1e-3);
    EXPECT_DOUBLE_EQ(root->property("transparency").toDouble(), 0.4);
    EXPECT_EQ(root->property("materialBackground").value<QColor>(), light.background);
    EXPECT_EQ(label->property("color").value<QColor>(), light.textPrimary);
    // Plain text takes the whole scale, 14.5 * 2.0 = 29. List text and rows stop at 1.3, which
    // gives 14.5 * 1.3 = 18.85 and 62 * 1.3 = 80.6.
    EXPECT_DOUBLE_EQ(root->property("bodySize").toDouble(), 29.0);
    EXPECT_NEAR(root->property("listBodySize").toDouble(), 18.85, 1e-9);
    EXPECT_NEAR(root->property("rowExtent").toDouble(), 80.6, 1e-9);
    EXPECT_EQ(root->property("fade").toInt(), 0);
    EXPECT_EQ(root->property("quickFade").toInt(), 0);
}

// This harness has no container attached, so the binding to Theme.primary finds no theme. The load
// itself is not checked, only that the reason turns up among the engine's warnings.
TEST(ThemeWithoutServices, QmlIsToldWhyThereIsNoTheme) {
    test::QmlHarness qml;
    qml.loadText("import QtQuick\nimport Lumora\nItem { property color c: Theme.primary }\n");
    EXPECT_TRUE(qml.warnings().join('\n').contains(
        QStringLiteral("no service container is attached to this QML engine")))
        << qml.warnings().join('\n').toStdString();
}

}  // namespace
}  // namespace lumora
