// The library flows' views in the application's root view, over the demo library: each
// page, dialog and sheet loads, shows and closes with no QML warning.

#include "app_qml_test.h"
#include "audio_fixture.h"
#include "demo_library.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/platform/file_names.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_file_access.h"
#include "data/providers/data_entries.h"
#include "features/folder_flows/folder_flows.h"
#include "features/folder_flows/folder_playlist_form.h"
#include "features/playlist/folder_link_banner_model.h"
#include "features/playlist/playlist_flows.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/player/player_commands.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/track_actions.h"
#include "ui/theme/theme.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace lumora {
namespace {

using test::QmlHarness;
using test::waitUntil;

class LibraryFlowViews : public test::AppQmlTest {
protected:
    void SetUp() override {
        demo = test::buildDemoLibrary(app, music.path());
        ASSERT_FALSE(demo.playlistId.isEmpty());
        root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        ASSERT_NE(root, nullptr);
        auto* window = qobject_cast<QQuickWindow*>(root);
        window->resize(1280, 800);
        window->show();
    }

    // Waits for the view named name, then closes it the way a dismissal does.
    void showsAndCloses(const QString& name) {
        QPointer<QObject> view;
        ASSERT_TRUE(waitUntil([&] { return (view = QmlHarness::find(root, name)) != nullptr; }))
            << name.toStdString();
        // Closed once it has come fully in, as a user can.
        ASSERT_TRUE(waitUntil([&] { return !view || view->property("opened").toBool(); }))
            << name.toStdString();
        QMetaObject::invokeMethod(view, "close");
        EXPECT_TRUE(waitUntil([&] { return view.isNull(); })) << name.toStdString();
    }

    // The folder-playlist form as the user sees it: its opening done, its counts shown.
    bool formSettled() {
        QObject* sheet = QmlHarness::find(root, QStringLiteral("folder-playlist-sheet"));
        QObject* summary = QmlHarness::find(root, QStringLiteral("folder-playlist-summary"));
        return sheet && sheet->property("opened").toBool() && summary &&
               !summary->property("text").toString().isEmpty();
    }

    // Waits for the window's next frame, so that layouts have placed their items.
    void frame() {
        auto* window = qobject_cast<QQuickWindow*>(root);
        bool swapped = false;
        const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, root,
                                                 [&swapped] { swapped = true; });
        window->update();
        EXPECT_TRUE(waitUntil([&] { return swapped; })) << "no frame";
        QObject::disconnect(connection);
    }

    // What the add-folder flow did: whether it ended, and the folder it went on with (the
    // one its folder-playlist form is about).
    struct AddFolderProgress {
        bool ended = false;
        QString formFolder;
    };
    using AddFolderFlow = std::shared_ptr<AddFolderProgress>;
    AddFolderFlow followAddFolder() {
        auto flow = std::make_shared<AddFolderProgress>();
        QObject::connect(&services().get<features::FolderFlows>(),
                         &features::FolderFlows::flowEnded, root, [flow] { flow->ended = true; });
        QObject::connect(&services().get<ui::LibraryDialogs>(), &ui::LibraryDialogs::requested,
                         root, [flow](const QString& kind, ui::DialogModel* model) {
                             if (kind == QStringLiteral("folderPlaylist"))
                                 flow->formFolder = model->property("folderName").toString();
                         });
        return flow;
    }

    test::TempDir music;
    test::DemoLibrary demo;
    QObject* root = nullptr;
};

TEST_F(LibraryFlowViews, ThePlaylistPageAndItsDialogs) {
    auto& router = services().get<shell::AppRouter>();
    router.go(QStringLiteral("/library/playlist/") + demo.playlistId);
    QObject* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = QmlHarness::find(root, QStringLiteral("page-playlist"));
        return page && page->property("visible").toBool();
    }));
    QObject* name = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        name = QmlHarness::find(root, QStringLiteral("playlist-name"));
        return name && !name->property("text").toString().isEmpty();
    }));

    // The songs are the collection's rows, keyed for moving, under its play buttons.
    EXPECT_TRUE(waitUntil([&] {
        return QmlHarness::find(page, demo.trackIds.at(1) + QStringLiteral("~0")) != nullptr;
    }));
    QObject* play = QmlHarness::find(page, QStringLiteral("playback-actions-play"));
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->property("enabled").toBool());

    auto* pageModel = page->property("playlist").value<QObject*>();
    ASSERT_NE(pageModel, nullptr);
    QMetaObject::invokeMethod(pageModel, "showMenu", Q_ARG(QObject*, page));
    showsAndCloses(QStringLiteral("action-menu"));
    QMetaObject::invokeMethod(pageModel, "rename");
    // The field is labelled above it, also while it holds the current name.
    QQuickItem* label = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        label = QmlHarness::find<QQuickItem>(root, QStringLiteral("playlist-name-label"));
        return label && label->isVisible() && label->height() > 0;
    }));
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Playlist name"));
    EXPECT_FALSE(QmlHarness::find(root, QStringLiteral("playlist-name-field"))
                     ->property("text")
                     .toString()
                     .isEmpty());
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_TRUE(
        waitUntil([&] { return label->property("text").toString() == test::qs("Tên playlist"); }));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
    showsAndCloses(QStringLiteral("playlist-name-dialog"));
    QMetaObject::invokeMethod(pageModel, "remove");
    showsAndCloses(QStringLiteral("confirm-dialog"));

    services().get<features::PlaylistFlows>().addToPlaylist({demo.trackIds.front()}, page);
    showsAndCloses(QStringLiteral("playlist-picker"));
    services().get<features::FolderFlows>().createFolderPlaylists(page, demo.musicDir);
    showsAndCloses(QStringLiteral("folder-playlist-sheet"));
    services().get<features::FolderFlows>().showFolderMenu(page, demo.musicDir, {}, QPointF(200, 200));
    showsAndCloses(QStringLiteral("action-menu"));
    services().get<ui::NameEditOpener>().open(
        ui::NameEditRequest{demo.trackIds.front(), QStringLiteral("Song"), NameEntityType::track,
                            {}},
        page);
    showsAndCloses(QStringLiteral("name-edit-sheet"));
}

// The folder page's "More actions", and a right click or a long press on a subfolder row,
// open the folder's menu; a long press does not open the subfolder as well, a click does.
TEST_F(LibraryFlowViews, TheFolderMenuOpensFromThePageAndItsRows) {
    auto& router = services().get<shell::AppRouter>();
    services().get<shell::TypedNavigation>().goFolder(demo.musicDir);
    const QString page = router.location();
    // The folder a location's page shows.
    auto folderAt = [](const QString& location) {
        return QUrlQuery(QUrl(location).query())
            .queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
    };
    ASSERT_EQ(folderAt(page), demo.musicDir);
    QObject* button = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        button = QmlHarness::find(root, QStringLiteral("folder-menu"));
        return button && button->property("visible").toBool();
    }));
    QMetaObject::invokeMethod(button, "clicked");
    showsAndCloses(QStringLiteral("action-menu"));

    const QString subfolder = QDir(demo.musicDir).filePath(QStringLiteral("Demos"));
    QObject* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (row = QmlHarness::find(root, QStringLiteral("folder-") + subfolder)) != nullptr;
    }));
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* item = qobject_cast<QQuickItem*>(row);
    ASSERT_TRUE(waitUntil([&] { return item->isVisible() && item->height() > 0; }));
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();

    QTest::mouseClick(window, Qt::RightButton, {}, at);
    showsAndCloses(QStringLiteral("action-menu"));

    // Held until the menu shows, then let go.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QPointer<QObject> menu;
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = QmlHarness::find(root, QStringLiteral("action-menu"))) != nullptr; }));
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    // A click would have moved the router as the release came, or queued the move.
    ASSERT_TRUE(test::waitForPostedEvents());
    EXPECT_EQ(router.location(), page);
    QMetaObject::invokeMethod(menu, "close");
    ASSERT_TRUE(waitUntil([&] { return menu.isNull(); }));

    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    EXPECT_TRUE(waitUntil([&] { return folderAt(router.location()) == subfolder; }))
        << router.location().toStdString();
}

// A library whose names Linux allows and Windows would not: a folder with a backslash in its
// name, and a file whose name is not UTF-8 (a Latin-1 byte).
class OddNameViews : public test::AppQmlTest {
protected:
    void SetUp() override {
        const QString folder = music.filePath(oddName());
        QDir().mkpath(folder);
        test::AudioSpec spec;
        spec.seconds = 2;
        ASSERT_TRUE(test::writeAudio(folder + QStringLiteral("/b.wav"), spec));
        const QString written = music.filePath(QStringLiteral("a.wav"));
        ASSERT_TRUE(test::writeAudio(written, spec));
        latin1 = QFile::encodeName(music.path()) + "/caf\xe9 latin1.wav";
        ASSERT_EQ(::rename(QFile::encodeName(written).constData(), latin1.constData()), 0);
        ASSERT_TRUE(app.addFolder(music.path()));
        root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
        ASSERT_NE(root, nullptr);
        window = qobject_cast<QQuickWindow*>(root);
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    static QString oddName() {
        return QString::fromUtf8("Odd & = ? # % \xf0\x9f\x92\xbf \\ Th\xc6\xb0 m\xe1\xbb\xa5\x63");
    }

    // The centre of a shown item, in the window.
    static QPoint centreOf(QQuickItem* item) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // The first shown item below from with property name equal to value.
    static QQuickItem* shownWith(QQuickItem* from, const char* name, const QVariant& value) {
        QList<QQuickItem*> pending{from};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->property(name) == value)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // The folder a location's page shows.
    static QString folderAt(const QString& location) {
        return QUrlQuery(QUrl(location).query())
            .queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded);
    }

    test::TempDir music;
    QByteArray latin1;
    QObject* root = nullptr;
    QQuickWindow* window = nullptr;
};

// The library's folder page lists the backslash folder once, by its real name, and opens it
// at a click; its page is titled and crumbed by that name. The file whose name is not
// UTF-8 is listed beside it and plays at a double click.
TEST_F(OddNameViews, TheFolderPageShowsABackslashFolderByItsRealNameAndPlaysTheLatin1File) {
    auto& router = services().get<shell::AppRouter>();
    services().get<shell::TypedNavigation>().goFolder(music.path());
    const QString oddPath = music.path() + QLatin1Char('/') + oddName();
    QQuickItem* tile = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        tile = QmlHarness::find<QQuickItem>(root, QStringLiteral("folder-") + oddPath);
        return tile && tile->isVisible() && tile->height() > 0;
    }));
    EXPECT_EQ(tile->property("name").toString(), oddName());
    auto* content = QmlHarness::find<QQuickItem>(root, QStringLiteral("folder-content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->property("count").toInt(), 2);  // the folder and the Latin-1 file
    // Nothing passes for a folder "Odd & = ? # % 💿 " holding " Thư mục".
    EXPECT_EQ(QmlHarness::find(root, QStringLiteral("folder-") + music.path() +
                                         QString::fromUtf8("/Odd & = ? # % \xf0\x9f\x92\xbf ")),
              nullptr);

    // The file whose name is not UTF-8 plays.
    QString latin1Id;
    for (const Track& t : services().get<TracksEntry>().value())
        if (platform::encodeFileName(t.location()) == latin1)
            latin1Id = t.id;
    ASSERT_FALSE(latin1Id.isEmpty());
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = shownWith(window->contentItem(), "trackId", latin1Id);
        return row && row->height() > 0;
    }));
    QTest::mouseDClick(window, Qt::LeftButton, {}, centreOf(row));
    auto& player = services().get<engine::EnginePlayerController>();
    EXPECT_TRUE(waitUntil([&] {
        return player.state().currentTrackId() == latin1Id &&
               player.state().position > player::Micros(0);
    }));
    EXPECT_EQ(player.state().errorTrackId, std::nullopt);
    player.pause();

    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile));
    EXPECT_TRUE(waitUntil([&] { return folderAt(router.location()) == oddPath; }))
        << router.location().toStdString();
    QObject* title = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        title = QmlHarness::findShown(window, QStringLiteral("folder-title"));
        return title && title->property("text").toString() == oddName();
    })) << (title ? title->property("text").toString().toStdString() : std::string());
    QObject* crumb = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        crumb = QmlHarness::findShown(window, QStringLiteral("folder-crumb-") + oddPath);
        return crumb != nullptr;
    }));
    EXPECT_EQ(crumb->property("label").toString(), oddName());
}

// Where the desktop has no folder dialog of its own (as here), "Add music folder" shows
// the program's chooser: in the music folder, with no row picked, in the language shown,
// opaque whatever the window's transparency. Its accept button adds the folder it shows;
// a subfolder only once the user picks its row. A double click opens a folder, the up
// button leaves it, and Cancel ends the flow with nothing added.
TEST_F(LibraryFlowViews, TheFolderChooserAddsTheFolderItShows) {
    test::TempDir home;
    const QString music = QDir(home.path()).filePath(QStringLiteral("Music"));
    for (const char* album : {"Album A", "Album B"})
        ASSERT_TRUE(QDir().mkpath(QDir(music).filePath(QLatin1String(album))));
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::MusicLocation), music);
    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::bgTransparency)
                    .set(0.6)
                    .ok());

    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto& folders = services().get<features::FolderFlows>();
    const AddFolderFlow flow = followAddFolder();
    bool& ended = flow->ended;
    QString& added = flow->formFolder;
    auto item = [&](const QString& name) { return QmlHarness::find<QQuickItem>(root, name); };
    auto text = [&](const char* name) {
        QQuickItem* found = item(QString::fromLatin1(name));
        return found ? found->property("text").toString() : QString();
    };
    auto openChooser = [&]() -> QObject* {
        ended = false;
        folders.addMusicFolder(root);
        QObject* chooser = nullptr;
        waitUntil([&] {
            chooser = QmlHarness::find(root, QStringLiteral("file-chooser"));
            return chooser && chooser->property("opened").toBool();
        });
        return chooser;
    };
    auto press = [&](const QString& name, int clicks = 1) {
        EXPECT_TRUE(QmlHarness::click(item(name), Qt::LeftButton, clicks)) << name.toStdString();
    };
    // The form that follows a pick, closed; the flow then ends.
    auto closeForm = [&] {
        showsAndCloses(QStringLiteral("folder-playlist-sheet"));
        EXPECT_TRUE(waitUntil([&] { return ended; }));
    };

    auto& language = services().get<l10n::LanguageController>();
    language.setLanguage(l10n::Language::vietnamese);
    QPointer<QObject> chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(text("file-chooser-accept"), QStringLiteral("Thêm thư mục"));
    EXPECT_EQ(text("file-chooser-cancel"), QStringLiteral("Huỷ"));
    // Written as the texts stand, not in the capitals the Material style gives buttons.
    for (const char* name : {"file-chooser-accept", "file-chooser-cancel"}) {
        EXPECT_EQ(item(QString::fromLatin1(name))->property("font").value<QFont>().capitalization(),
                  QFont::MixedCase)
            << name;
    }
    EXPECT_EQ(text("file-chooser-folder"), music);
    for (const char* album : {"Album A", "Album B"}) {
        QQuickItem* row = item(QStringLiteral("file-chooser-row-") + QLatin1String(album));
        ASSERT_NE(row, nullptr) << album;
        EXPECT_FALSE(row->property("picked").toBool()) << album;
    }
    auto* frame = chooser->property("background").value<QQuickItem*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(
        waitUntil([&] { return qFuzzyCompare(services().get<ui::Theme>().transparency(), 0.6); }));
    EXPECT_EQ(frame->property("color").value<QColor>().alpha(), 255);
    press(QStringLiteral("file-chooser-accept"));
    EXPECT_TRUE(waitUntil([&] { return added == QStringLiteral("Music"); })) << added.toStdString();
    closeForm();
    EXPECT_TRUE(waitUntil([&] { return chooser.isNull(); }));
    language.setLanguage(l10n::Language::english);

    chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(text("file-chooser-accept"), QStringLiteral("Add folder"));
    press(QStringLiteral("file-chooser-row-Album B"));
    EXPECT_TRUE(waitUntil([&] {
        return item(QStringLiteral("file-chooser-row-Album B"))->property("picked").toBool();
    }));
    added.clear();
    press(QStringLiteral("file-chooser-accept"));
    EXPECT_TRUE(waitUntil([&] { return added == QStringLiteral("Album B"); }))
        << added.toStdString();
    closeForm();

    chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    press(QStringLiteral("file-chooser-row-Album A"), 2);
    EXPECT_TRUE(waitUntil([&] {
        return text("file-chooser-folder") == QDir(music).filePath(QStringLiteral("Album A"));
    })) << text("file-chooser-folder").toStdString();
    EXPECT_TRUE(waitUntil([&] { return item(QStringLiteral("file-chooser-empty"))->isVisible(); }));
    press(QStringLiteral("file-chooser-up"));
    EXPECT_TRUE(waitUntil([&] { return text("file-chooser-folder") == music; }))
        << text("file-chooser-folder").toStdString();
    added.clear();
    press(QStringLiteral("file-chooser-cancel"));
    EXPECT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_TRUE(waitUntil([&] { return chooser.isNull(); }));
    EXPECT_TRUE(added.isEmpty());
}

// A folder whose name is not UTF-8 (a Latin-1 byte): the program's chooser lists it with
// U+FFFD where the byte is, and adding it adds that very folder, by its bytes: the scan
// stores its song there, and the song plays.
TEST_F(LibraryFlowViews, TheFolderChooserAddsAFolderWhoseNameIsNotUtf8) {
    test::TempDir home;
    const QString music = QDir(home.path()).filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music));
    const QByteArray folder = QFile::encodeName(music) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QString written = QDir(music).filePath(QStringLiteral("song.wav"));
    test::AudioSpec spec;
    spec.seconds = 2;
    ASSERT_TRUE(test::writeAudio(written, spec));
    const QByteArray song = folder + "/song.wav";
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), song.constData()), 0);
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });

    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto& folders = services().get<features::FolderFlows>();
    const AddFolderFlow flow = followAddFolder();
    auto item = [&](const QString& name) { return QmlHarness::find<QQuickItem>(root, name); };
    folders.addMusicFolder(root);
    ASSERT_TRUE(waitUntil([&] {
        QObject* chooser = QmlHarness::find(root, QStringLiteral("file-chooser"));
        return chooser && chooser->property("opened").toBool();
    }));
    const QString shown = QString::fromUtf8("caf\xef\xbf\xbd");
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        row = item(QStringLiteral("file-chooser-row-") + shown);
        return row && row->height() > 0;
    }));
    EXPECT_EQ(row->property("name").toString(), shown);
    ASSERT_TRUE(QmlHarness::click(row));
    EXPECT_TRUE(waitUntil([&] { return row->property("picked").toBool(); }));
    ASSERT_TRUE(QmlHarness::click(item(QStringLiteral("file-chooser-accept"))));
    // Pressed as the user sees the form: opened, with the folder's counts.
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        confirm = item(QStringLiteral("folder-playlist-confirm"));
        return formSettled() && confirm && confirm->isEnabled();
    }));
    EXPECT_EQ(flow->formFolder, shown);
    ASSERT_TRUE(QmlHarness::click(confirm));
    ASSERT_TRUE(waitUntil([&] { return flow->ended; }, 30000));

    QString id;
    ASSERT_TRUE(waitUntil([&] {
        for (const Track& t : services().get<TracksEntry>().value()) {
            if (platform::encodeFileName(t.location()) == song)
                id = t.id;
        }
        return !id.isEmpty();
    }));
    services().get<ui::PlayerCommands>().playTracks({id}, {}, {}, {}, 0);
    auto& player = services().get<engine::EnginePlayerController>();
    EXPECT_TRUE(waitUntil([&] {
        return player.state().currentTrackId() == id && player.state().position > player::Micros(0);
    }));
    EXPECT_EQ(player.state().errorTrackId, std::nullopt);
    player.pause();
}

// The folder's counts are read while its form is open, and arrive when they are ready: the
// line they fill is there from the start, so their arrival moves nothing, least of all the
// button the user may be about to press.
TEST_F(LibraryFlowViews, TheFolderFormsButtonStaysPutWhenTheCountsArrive) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    std::optional<std::optional<features::FolderPlaylistChoice>> answer;
    QPointer<features::FolderPlaylistForm> form = new features::FolderPlaylistForm(
        music.path(), true, true, l10n::AppLocalizations(),
        [&](std::optional<features::FolderPlaylistChoice> choice) { answer = std::move(choice); });
    ASSERT_TRUE(
        services().get<ui::LibraryDialogs>().present(QStringLiteral("folderPlaylist"), form));
    auto item = [&](const char* name) {
        return QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
    };
    QQuickItem* confirm = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QObject* sheet = QmlHarness::find(root, QStringLiteral("folder-playlist-sheet"));
        confirm = item("folder-playlist-confirm");
        return sheet && sheet->property("opened").toBool() && confirm && confirm->height() > 0;
    }));
    frame();
    auto place = [&] {
        return confirm->mapRectToScene(QRectF(0, 0, confirm->width(), confirm->height()));
    };
    const QRectF before = place();
    QQuickItem* summary = item("folder-playlist-summary");
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summary->property("text").toString().isEmpty());

    FolderQuickCount counts;
    counts.files = 12;
    counts.loose = 12;
    ASSERT_NE(form, nullptr);
    form->setCounts(counts);
    frame();
    EXPECT_TRUE(formSettled());
    EXPECT_EQ(summary->property("text").toString(), form->summary());
    EXPECT_TRUE(summary->isVisible());
    const QRectF after = place();
    EXPECT_EQ(after, before) << "moved from y " << before.y() << " to y " << after.y();

    ASSERT_TRUE(QmlHarness::click(confirm));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->has_value());
}

// The lyrics file picker in a narrow window, where the desktop has no dialog of its own:
// the program's chooser lists the folders and the lyrics files (not the rest), each
// file's size and date on a line of their own under its name; Open is off until a file is
// picked, its buttons speak the language shown, and Open answers the picked file.
TEST_F(LibraryFlowViews, TheLyricsFileChooserListsLyricsFilesAndOpensThePickedOne) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    window->resize(480, 900);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    test::TempDir home;
    const QString music = QDir(home.path()).filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(QDir(music).filePath(QStringLiteral("Older"))));
    for (const char* name : {"Một bài rất dài có tên dài hơn cả khung.lrc", "b.txt", "c.mp3"}) {
        QFile file(QDir(music).filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[00:01.00]Một\n");
    }
    const QString lyricsName = QStringLiteral("Một bài rất dài có tên dài hơn cả khung.lrc");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);

    std::optional<std::optional<PickedLyricsFile>> answer;
    services().get<LyricsFilePicker>().pick(
        root, [&](std::optional<PickedLyricsFile> file) { answer = std::move(file); });
    QObject* chooser = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        chooser = QmlHarness::find(root, QStringLiteral("file-chooser"));
        return chooser && chooser->property("opened").toBool();
    }));
    auto item = [&](const QString& name) { return QmlHarness::find<QQuickItem>(root, name); };
    QQuickItem* open = item(QStringLiteral("file-chooser-accept"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->property("text").toString(), QStringLiteral("Mở"));
    EXPECT_EQ(item(QStringLiteral("file-chooser-cancel"))->property("text").toString(),
              QStringLiteral("Huỷ"));
    EXPECT_FALSE(open->isEnabled());
    EXPECT_NE(item(QStringLiteral("file-chooser-row-Older")), nullptr);
    EXPECT_NE(item(QStringLiteral("file-chooser-row-b.txt")), nullptr);
    EXPECT_EQ(item(QStringLiteral("file-chooser-row-c.mp3")), nullptr);

    // Inside the window, the size and date under the name, neither one over the other.
    QQuickItem* row = item(QStringLiteral("file-chooser-row-") + lyricsName);
    ASSERT_NE(row, nullptr);
    const QRectF rowArea = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    EXPECT_GE(rowArea.left(), 0);
    EXPECT_LE(rowArea.right(), window->width());
    QQuickItem* detail = QmlHarness::find<QQuickItem>(row, QStringLiteral("file-chooser-detail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_TRUE(detail->property("text").toString().contains(QStringLiteral(" · ")));
    const QRectF detailArea =
        detail->mapRectToScene(QRectF(0, 0, detail->width(), detail->height()));
    EXPECT_GT(detailArea.top(), rowArea.top() + 1);
    EXPECT_LE(detailArea.right(), rowArea.right());
    EXPECT_LE(detail->property("contentWidth").toReal(), detail->width());

    ASSERT_TRUE(QmlHarness::click(row));
    EXPECT_TRUE(waitUntil([&] { return open->isEnabled(); }));
    ASSERT_TRUE(QmlHarness::click(open));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->name, lyricsName);
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::english);
}

// A lyrics file whose name is not UTF-8 (a Latin-1 byte): the chooser lists it with U+FFFD
// where the byte is, and the file picked is read by its name's own bytes.
TEST_F(LibraryFlowViews, TheLyricsFileChooserOpensAFileWhoseNameIsNotUtf8) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    test::TempDir home;
    const QString music = QDir(home.path()).filePath(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music));
    const QByteArray lyrics = "[00:01.00]Một\n[00:02.00]Hai\n";
    const QString written = home.write(QStringLiteral("written.lrc"), lyrics);
    const QByteArray name = "caf\xe9.lrc";
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(),
                       (QFile::encodeName(music) + '/' + name).constData()),
              0);
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });

    std::optional<std::optional<PickedLyricsFile>> answer;
    services().get<LyricsFilePicker>().pick(
        root, [&](std::optional<PickedLyricsFile> file) { answer = std::move(file); });
    auto item = [&](const QString& name) { return QmlHarness::find<QQuickItem>(root, name); };
    QQuickItem* row = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QObject* chooser = QmlHarness::find(root, QStringLiteral("file-chooser"));
        row = item(QString::fromUtf8("file-chooser-row-caf\xef\xbf\xbd.lrc"));
        return chooser && chooser->property("opened").toBool() && row && row->height() > 0;
    }));
    ASSERT_TRUE(QmlHarness::click(row));
    QQuickItem* open = item(QStringLiteral("file-chooser-accept"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(waitUntil([&] { return open->isEnabled(); }));
    ASSERT_TRUE(QmlHarness::click(open));
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value()) << "the picked file was not read";
    EXPECT_EQ((*answer)->bytes, lyrics);
    EXPECT_EQ(platform::encodeFileName((*answer)->name), name);
}

TEST_F(LibraryFlowViews, TheCardsAndAMissingPlaylist) {
    auto& router = services().get<shell::AppRouter>();
    router.go(QStringLiteral("/library/playlist/pl_missing"));
    QObject* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = QmlHarness::find(root, QStringLiteral("page-playlist"));
        return page && page->property("visible").toBool();
    }));
    auto* pageModel = page->property("playlist").value<QObject*>();
    ASSERT_TRUE(waitUntil([&] { return !pageModel->property("loading").toBool(); }));
    EXPECT_FALSE(pageModel->property("found").toBool());
    QObject* missing = QmlHarness::find(page, QStringLiteral("playlist-not-found"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->property("visible").toBool());
    QObject* cards = qml.loadText(R"(
        import QtQuick
        import Lumora
        Column {
            width: 480
            AddMusicFolderCard {}
            LibraryEmptyView { folders: ["/srv/Music"] }
        }
    )");
    ASSERT_NE(cards, nullptr);
    EXPECT_NE(QmlHarness::find(cards, QStringLiteral("add-music-folder")), nullptr);
}

// The banner of a folder-linked playlist says its sentence in the language shown, with
// the folder's name in the theme's primary text colour and shown as written.
TEST_F(LibraryFlowViews, TheFolderLinkBannerShowsTheNameAsWritten) {
    const QString name = QStringLiteral("<b>R&B</b> \"live\" & more");
    QObject* shown = qml.loadText(R"(
        import QtQuick
        import Lumora
        Item {
            property color primary: Theme.textPrimary
            width: 480
            FolderLinkBanner {
                width: 480
                path: "/srv/Music/R&B"
                folderName: "<b>R&B</b> \"live\" & more"
            }
        }
    )");
    ASSERT_NE(shown, nullptr);
    auto* text = QmlHarness::find(shown, QStringLiteral("playlist-folder-link-text"));
    ASSERT_NE(text, nullptr);
    const auto primary = shown->property("primary").value<QColor>();
    auto& language = services().get<l10n::LanguageController>();
    for (const auto lang : {l10n::Language::english, l10n::Language::vietnamese}) {
        language.setLanguage(lang);
        EXPECT_EQ(text->property("text").toString(),
                  features::folderLinkSentence(l10n::AppLocalizations(lang), name, primary));
    }
    EXPECT_TRUE(text->property("text").toString().contains(
        QStringLiteral("&lt;b&gt;R&amp;B&lt;/b&gt; &quot;live&quot; &amp; more")));
    language.setLanguage(l10n::Language::english);
}

}  // namespace
}  // namespace lumora
