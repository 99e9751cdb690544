// `make shots`: pictures of every page (and, as views arrive, of their overlays and
// sheets) over a generated demo library, at two window sizes, in both themes and both
// languages, for reviewing the look.
//
//   lumora_shots <output folder> [--one]
//
// --one takes a single combination over short demo tracks (the test build runs it).

#include "app_fixture.h"
#include "demo_library.h"
#include "shot_list.h"

#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "qml_harness.h"
#include "shell/app_router.h"
#include "ui/context/app_context.h"
#include "ui/sheets/screen_host.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/theme.h"
#include "wait.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using namespace lumora;

struct Combination {
    QSize size;
    const char* theme;     // the stored theme mode
    const char* language;  // the stored language
};

QString folderName(const Combination& c) {
    return QStringLiteral("%1x%2-%3-%4")
        .arg(c.size.width())
        .arg(c.size.height())
        .arg(QLatin1String(c.theme), QLatin1String(c.language));
}

void set(settings::SettingsState& state, settings::SettingRow row, const char* value) {
    (void)state.notifier(row).set(settings::SettingValue(QString::fromLatin1(value)));
}

// Whether every pop-up shown in window (sheets, menus, dialogs) has come fully in.
bool popupsOpen(QQuickWindow& window) {
    for (QObject* object : window.findChildren<QObject*>()) {
        if (object->inherits("QQuickPopup") && object->property("visible").toBool() &&
            !object->property("opened").toBool())
            return false;
    }
    return true;
}

// Waits until the shot has come to rest (the theme's colours at their end, no pop-up,
// screen or page on its way in, the pictures decoded, the window laid out), then draws.
// A shot that never rests is drawn as it stands after ten seconds.
QImage settledPicture(QQuickWindow& window, ServiceContainer& services) {
    test::waitUntil(
        [&] {
            const ui::ScreenEntry* top = services.get<ui::ScreenHost>().top();
            return !services.get<ui::Theme>().transitioning() && popupsOpen(window) &&
                   (!top || top->fullyOpen());
        },
        10000);
    test::QmlHarness::waitPagesStill(&window);
    test::QmlHarness::waitImagesLoaded(&window);
    return window.grabWindow();
}

int takeShots(test::AppServices& app, const test::DemoLibrary& demo, const Combination& c,
              const QString& out) {
    auto& state = app.services().get<settings::SettingsState>();
    set(state, settings::SettingRow::themeMode, c.theme);
    set(state, settings::SettingRow::locale, c.language);

    QQmlEngine engine;
    ui::AppContext::attach(engine, app.services());
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Lumora/Main.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
        std::fprintf(stderr, "lumora_shots: the root view did not load: %s\n",
                     qUtf8Printable(component.errorString()));
        return 1;
    }
    window->resize(c.size);
    window->show();

    const QDir folder(QDir(out).filePath(folderName(c)));
    QDir().mkpath(folder.path());
    int failures = 0;
    auto& router = app.services().get<shell::AppRouter>();
    for (const test::Shot& shot : test::shotList(demo)) {
        router.go(shot.location);
        if (shot.open)
            shot.open(root.get(), app.services());
        const QString file = folder.filePath(shot.name + QStringLiteral(".png"));
        if (!settledPicture(*window, app.services()).save(file)) {
            std::fprintf(stderr, "lumora_shots: could not write %s\n", qUtf8Printable(file));
            ++failures;
        }
        if (shot.close)
            shot.close(root.get(), app.services());
    }
    router.go(QStringLiteral("/"));
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Software drawing: the pictures are the same on every machine.
    qputenv("QT_QUICK_BACKEND", "software");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    const QStringList arguments = QGuiApplication::arguments().mid(1);
    const QStringList positional = arguments.filter(QRegularExpression(QStringLiteral("^[^-]")));
    if (positional.size() != 1) {
        std::fprintf(stderr, "usage: lumora_shots <output folder> [--one]\n");
        return 2;
    }
    const bool one = arguments.contains(QStringLiteral("--one"));
    const QString out = QDir(positional.first()).absolutePath();

    ui::loadAppFonts();
    test::AppServices app;
    // The developer pages are part of the pictures.
    (void)app.prefs().writeBool(QStringLiteral("settings.developerMode"), true);
    QTemporaryDir music;
    const test::DemoLibrary demo = test::buildDemoLibrary(
        app, music.path(), one ? test::DemoLength::Short : test::DemoLength::Real);
    if (demo.trackIds.isEmpty()) {
        std::fprintf(stderr, "lumora_shots: the demo library could not be made\n");
        return 1;
    }

    std::vector<Combination> combinations;
    for (QSize size : {QSize(1280, 800), QSize(480, 900)}) {
        for (const char* theme : {"dark", "light"}) {
            for (const char* language : {"en", "vi"})
                combinations.push_back({size, theme, language});
        }
    }
    if (one)
        combinations = {{QSize(1280, 800), "dark", "vi"}};

    int failures = 0;
    for (const Combination& c : combinations)
        failures += takeShots(app, demo, c, out);
    std::printf("lumora_shots: %zu combinations written to %s\n", combinations.size(),
                qUtf8Printable(out));
    return failures == 0 ? 0 : 1;
}
