#include "shot_list.h"

#include "demo_library.h"
#include "wait.h"

#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "domain/identifiers.h"
#include "shell/routes.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>

namespace lumora::test {

namespace {

// The shared artwork controls side by side over the demo covers: thumbnails at three
// sizes and shapes, placeholders, the soft shadow, both disc faces, the stage and a
// blurred backdrop. It goes away with the next location.
const char kArtworkScene[] = R"(
import QtQuick
import Lumora

Rectangle {
    id: scene
    objectName: "artwork-scene"
    anchors.fill: parent
    color: Theme.background

    property var covers
    readonly property string missing: "/no/such/cover.jpg"

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    BlurredArtwork {
        objectName: "scene-backdrop"
        anchors.fill: parent
        seed: "al_scene"
        path: scene.covers[0]
        opacity: 0.35
    }

    Flow {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        Column {
            spacing: 16
            Row {
                spacing: 12
                Artwork { objectName: "scene-cover"; width: 48; height: 48; radius: 4; seed: "al_a"; path: scene.covers[0] }
                Artwork { objectName: "scene-cover"; width: 48; height: 48; radius: 4; seed: "al_b"; path: scene.covers[1] }
                Artwork { objectName: "scene-cover"; width: 48; height: 48; radius: 4; seed: "al_c"; path: scene.covers[2] }
                Artwork { width: 48; height: 48; radius: 4; seed: "al_d" }
                Artwork { width: 48; height: 48; radius: 4; seed: "al_e"; path: scene.missing }
            }
            Row {
                spacing: 12
                Artwork { objectName: "scene-cover"; width: 96; height: 96; radius: 8; seed: "al_a"; path: scene.covers[0] }
                Artwork { objectName: "scene-cover"; width: 96; height: 96; radius: 8; seed: "al_b"; path: scene.covers[1] }
                GeneratedArtwork { width: 96; height: 96; radius: 8; seed: "unknown" }
                GeneratedArtwork { width: 96; height: 96; radius: 8; seed: "pl_1" }
            }
            Row {
                spacing: 12
                Artwork { objectName: "scene-cover"; width: 120; height: 120; circle: true; seed: "ar_a"; path: scene.covers[1] }
                Artwork { objectName: "scene-cover"; width: 120; height: 120; circle: true; seed: "ar_b"; path: scene.covers[2] }
                Artwork { width: 120; height: 120; circle: true; seed: "ar_c" }
            }
            Row {
                spacing: 12
                Repeater {
                    model: ["tr_1", "tr_2", "tr_3", "tr_4", "tr_5", "tr_6", "tr_7"]
                    delegate: GeneratedArtwork {
                        required property string modelData
                        width: 40
                        height: 40
                        radius: 4
                        seed: modelData
                    }
                }
            }
        }

        Item {
            width: 200
            height: 220
            SoftShadow { anchors.fill: card; radius: 8; blurRadius: 40; offsetY: 16; strength: 0.4 }
            Artwork { id: card; objectName: "scene-cover"; width: 200; height: 200; radius: 8; seed: "al_a"; path: scene.covers[2] }
        }

        Item {
            width: 200
            height: 220
            SoftShadow {
                anchors.centerIn: vinyl
                anchors.verticalCenterOffset: 10
                width: 192; height: 192; circle: true; sigma: 18; strength: 128 / 255
            }
            DiscFace { id: vinyl; objectName: "scene-disc"; width: 200; height: 200; seed: "al_a"; path: scene.covers[0] }
        }

        Item {
            width: 200
            height: 220
            SoftShadow {
                anchors.centerIn: cd
                anchors.verticalCenterOffset: 10
                width: 192; height: 192; circle: true; sigma: 18; strength: 115 / 255
            }
            DiscFace { id: cd; objectName: "scene-disc"; width: 200; height: 200; cd: true; seed: "al_b"; path: scene.covers[1] }
        }

        ArtworkStage {
            width: 200
            seed: "al_c"
            path: scene.covers[2]
        }
    }
}
)";

// Puts the artwork scene over the window and waits until its pictures are in.
void openArtworkScene(QObject* root, const QStringList& covers) {
    auto* overlay = root->findChild<QQuickItem*>(QStringLiteral("root-overlay"));
    QQmlEngine* engine = qmlEngine(root);
    if (!overlay || !engine)
        return;
    QQmlComponent component(engine);
    // Beside the module's own views, so that it finds them by name.
    component.setData(kArtworkScene, QUrl(QStringLiteral("qrc:/Lumora/ArtworkScene.qml")));
    if (component.isError()) {  // creating from a broken component crashes Qt 6.4
        std::fprintf(stderr, "lumora_shots: the artwork scene did not load: %s\n",
                     qUtf8Printable(component.errorString()));
        return;
    }
    QObject* object = component.createWithInitialProperties({{QStringLiteral("covers"), covers}});
    auto* scene = qobject_cast<QQuickItem*>(object);
    if (!scene) {
        std::fprintf(stderr, "lumora_shots: the artwork scene did not load: %s\n",
                     qUtf8Printable(component.errorString()));
        delete object;
        return;
    }
    scene->setParent(overlay);
    scene->setParentItem(overlay);
    waitUntil(
        [scene] {
            const auto covers = scene->findChildren<QQuickItem*>(QStringLiteral("scene-cover"));
            const auto discs = scene->findChildren<QQuickItem*>(QStringLiteral("scene-disc"));
            auto* backdrop = scene->findChild<QQuickItem*>(QStringLiteral("scene-backdrop"));
            return std::all_of(
                       covers.begin(), covers.end(),
                       [](QQuickItem* c) { return c->property("pictureShown").toBool(); }) &&
                   std::all_of(discs.begin(), discs.end(),
                               [](QQuickItem* d) { return d->property("coverReady").toBool(); }) &&
                   backdrop && backdrop->property("hasImage").toBool();
        },
        5000);
}

// Shows the library page's body for a filter and view mode.
void libraryView(ServiceContainer& services, settings::LibraryFilter filter,
                 settings::LibraryViewMode mode) {
    auto& prefs = services.get<settings::LayoutPrefsController>();
    (void)prefs.setLibraryFilter(filter);
    (void)prefs.setLibraryViewMode(mode);
    waitUntil([] { return false; }, 300);
}

}  // namespace

std::vector<Shot> shotList(const DemoLibrary& demo) {
    const QString firstTrack = demo.trackIds.value(0);
    const QString album = id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"),
                                              QStringLiteral("Mùa thu phố cũ"));
    const QString artist = id_factory::artistId(QStringLiteral("林小雨"));
    const QString folder = shell::encodeComponent(demo.musicDir);
    QStringList covers;
    for (const char* album : {"Mua thu pho cu", "Yue liang zhi ge", "Northern Lights"})
        covers << QDir(demo.musicDir)
                      .filePath(QString::fromLatin1(album) + QStringLiteral("/cover.jpg"));
    auto shot = [](const char* name, QString location) {
        return Shot{QString::fromLatin1(name), std::move(location)};
    };
    return {
        shot("home", QStringLiteral("/")),
        shot("search", QStringLiteral("/search")),
        shot("search-query", QStringLiteral("/search?q=m%C6%B0a")),
        // The library's bodies; the last one leaves the defaults for the shots after it.
        Shot{QStringLiteral("library-albums-grid"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& services) {
                 libraryView(services, settings::LibraryFilter::albums,
                             settings::LibraryViewMode::grid);
             }},
        Shot{QStringLiteral("library-songs"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& services) {
                 libraryView(services, settings::LibraryFilter::songs,
                             settings::LibraryViewMode::list);
             }},
        Shot{QStringLiteral("library-folders"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& services) {
                 libraryView(services, settings::LibraryFilter::folders,
                             settings::LibraryViewMode::list);
             }},
        Shot{QStringLiteral("library"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& services) {
                 libraryView(services, settings::LibraryFilter::all,
                             settings::LibraryViewMode::list);
             }},
        shot("lum", QStringLiteral("/lum")),
        shot("settings", QStringLiteral("/settings")),
        shot("album", QStringLiteral("/album/") + album),
        shot("artist", QStringLiteral("/library/artist/") + artist),
        shot("playlist", QStringLiteral("/playlist/") + demo.playlistId),
        shot("liked", QStringLiteral("/liked")),
        shot("folder", QStringLiteral("/library/folder?path=") + folder),
        shot("folder-tracks", QStringLiteral("/library/folder?path=") +
                                  shell::encodeComponent(QDir(demo.musicDir).filePath(
                                      QStringLiteral("Mua thu pho cu")))),
        shot("stats", QStringLiteral("/lum/stats")),
        shot("stats-tracks", QStringLiteral("/lum/stats/tracks")),
        shot("stats-artists", QStringLiteral("/lum/stats/artists")),
        shot("stats-albums", QStringLiteral("/lum/stats/albums")),
        shot("spectrum", QStringLiteral("/spectrum/") + firstTrack),
        shot("quality", QStringLiteral("/lum/quality")),
        shot("quality-album", QStringLiteral("/lum/quality?scope=album&ref=") + album),
        shot("settings-appearance", QStringLiteral("/settings/appearance")),
        shot("settings-names", QStringLiteral("/settings/names")),
        shot("settings-language", QStringLiteral("/settings/language")),
        shot("settings-library", QStringLiteral("/settings/library")),
        shot("settings-playback", QStringLiteral("/settings/playback")),
        shot("settings-audio", QStringLiteral("/settings/audio")),
        shot("settings-eq", QStringLiteral("/settings/audio/eq")),
        shot("settings-replaygain", QStringLiteral("/settings/audio/replaygain")),
        shot("settings-about", QStringLiteral("/settings/about")),
        shot("settings-experimental", QStringLiteral("/settings/experimental")),
        shot("dev-tokens", QStringLiteral("/dev/tokens")),
        shot("dev-components", QStringLiteral("/dev/components")),
        shot("dev-usb", QStringLiteral("/dev/usb")),
        shot("dev-aaudio", QStringLiteral("/dev/aaudio")),
        shot("dev-playback-log", QStringLiteral("/dev/playback-log")),
        shot("not-found", QStringLiteral("/no/such/page")),
        Shot{QStringLiteral("artwork-controls"), QStringLiteral("/"),
             [covers](QObject* root, ServiceContainer&) { openArtworkScene(root, covers); }},
    };
}

}  // namespace lumora::test
