// Every location of the program opens its page in the root view, with no QML warning.

#include "app_qml_test.h"

#include "core/settings/preference_store.h"
#include "shell/app_router.h"

#include <QQuickItem>
#include <QTest>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

// One row: the location to open, the id that follows "page-" in the page's objectName, and whether
// the app shell is visible around it.
struct PageCase {
    const char* location;
    const char* pageId;
    bool inShell = true;
    // A stand-in page names its location; a built page shows its content instead.
    bool showsLocation = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the location of a failing row
// instead of the struct's raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.location;
}

// A page opened beneath a tab, such as /search/album/al_1, has the same id as its top-level form,
// and a query leaves the id unchanged. Unknown locations land on notFound, outside the shell;
// /settings/eq is one, since the equaliser is at /settings/audio/eq.
const PageCase kPages[] = {
    {"/", "home", true, false},
    {"/search", "search", true, false},
    {"/search?q=m%C6%B0a", "search", true, false},
    {"/library", "library", true, false},
    {"/lum", "lum", true, false},
    {"/settings", "settings", true, false},
    {"/album/al_1", "album", true, false},
    {"/search/album/al_1", "album", true, false},
    {"/library/artist/ar_1", "artist", true, false},
    {"/lum/playlist/pl_1", "playlist", true, false},
    {"/liked", "liked", true, false},
    {"/library/folder?path=%2Fmusic%2Fjazz", "folder", true, false},
    {"/lum/stats", "stats", true, false},
    {"/lum/stats/tracks", "stats.tracks", true, false},
    {"/lum/stats/artists", "stats.artists", true, false},
    {"/lum/stats/albums", "stats.albums", true, false},
    {"/spectrum/tr_1", "spectrum", true, false},
    {"/lum/quality?scope=album&ref=al_1", "quality", true, false},
    {"/settings/appearance", "settings.appearance", true, false},
    {"/settings/names", "settings.names", true, false},
    {"/settings/language", "settings.language", true, false},
    {"/settings/library", "settings.library", true, false},
    {"/settings/playback", "settings.playback", true, false},
    {"/settings/audio", "settings.audio", true, false},
    {"/settings/audio/eq", "settings.audio.eq", true, false},
    {"/settings/audio/replaygain", "settings.audio.replaygain", true, false},
    {"/settings/about", "settings.about", true, false},
    {"/settings/experimental", "settings.experimental", true, false},
    {"/dev/tokens", "dev.tokens", false, false},
    {"/dev/components", "dev.components", false, false},
    {"/dev/usb", "dev.usb", false, false},
    {"/dev/aaudio", "dev.aaudio", false, false},
    {"/dev/playback-log", "dev.playback-log", false, false},
    {"/nowhere", "notFound", false, false},
    {"/settings/eq", "notFound", false, false},
};

// The parameter interface is mixed into the app fixture so that table rows and the plain TEST_F
// below can share it; GetParam is valid only in the TEST_P.
class Pages : public test::AppQmlTest, public ::testing::WithParamInterface<PageCase> {};

// The page named by id that can be seen: the top of the current branch, or the page
// outside the shell.
QQuickItem* shownPage(QObject* root, const QString& id) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    // Walks childItems breadth-first from the content item, so the shallowest visible match wins.
    QList<QQuickItem*> pending{window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        // The name alone is not enough, as pages of other tabs may still be in the tree. isVisible
        // is also false when an ancestor is hidden, which rules those out.
        if (item->objectName() == QStringLiteral("page-") + id && item->isVisible())
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

TEST_P(Pages, OpenInTheRootView) {
    const PageCase& c = GetParam();
    // Written before Main.qml loads, so the developer setting is already on when the view and the
    // router are used.
    ASSERT_TRUE(app.prefs().writeBool(QStringLiteral("settings.developerMode"), true).ok());
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
    ASSERT_NE(root, nullptr);
    auto* window = qobject_cast<QQuickWindow*>(root);
    window->resize(1280, 800);

    services().get<shell::AppRouter>().go(QString::fromUtf8(c.location));
    // Lets work queued by the navigation run before the tree is searched. The window need not be
    // shown, since an item's isVisible does not depend on it.
    QCoreApplication::processEvents();
    QQuickItem* page = shownPage(root, QString::fromUtf8(c.pageId));
    ASSERT_NE(page, nullptr) << "no visible page-" << c.pageId;
    // The shell is looked up for pages outside it too: it is expected to stay in the tree with its
    // visible property false.
    EXPECT_EQ(QmlHarness::find(root, QStringLiteral("app-shell"))->property("visible").toBool(),
              c.inShell);
    if (!c.showsLocation)
        return;
    // The page shows where it is.
    auto* location = QmlHarness::find(page, QStringLiteral("page-location"));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->property("text").toString(),
              services().get<shell::AppRouter>().location());
}

INSTANTIATE_TEST_SUITE_P(Every, Pages, ::testing::ValuesIn(kPages), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.location))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    // Test names may hold only letters, digits and underscores and must be unique, so the index is
    // appended: /lum/stats/tracks becomes _lum_stats_tracks_13.
    return name + "_" + std::to_string(info.index);
});

// Moving between tabs keeps each tab's pages; going back to a tab shows its top page.
TEST_F(Pages, TabsKeepTheirStacks) {
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
    ASSERT_NE(root, nullptr);
    auto& router = services().get<shell::AppRouter>();
    router.go(QStringLiteral("/library/album/al_1"));
    router.go(QStringLiteral("/search?q=a"));
    QCoreApplication::processEvents();
    EXPECT_NE(shownPage(root, QStringLiteral("search")), nullptr);
    // Branch 2 is the one holding the album opened first; its page must show again and the search
    // page must stop being visible.
    router.switchBranch(2);
    QCoreApplication::processEvents();
    EXPECT_NE(shownPage(root, QStringLiteral("album")), nullptr);
    EXPECT_EQ(shownPage(root, QStringLiteral("search")), nullptr);
    // The album was reached by its location alone, yet popping it must uncover the library page,
    // so that page has to lie beneath it in the stack.
    router.pop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownPage(root, QStringLiteral("library")); }));
}

}  // namespace
}  // namespace lumora
