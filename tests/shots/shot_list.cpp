#include "shot_list.h"

#include "demo_library.h"
#include "qml_harness.h"
#include "wait.h"

#include "audio/analysis/quality_check_queue.h"
#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_player_controller.h"
#include "audio/engine/engine_providers.h"
#include "audio/engine/eq_settings.h"
#include "audio/loudness/loudness_queue.h"
#include "audio/meters/meter_timeline.h"
#include "audio/sleep/sleep_timer_controller.h"
#include "core/service_container.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "core/settings/value_types.h"
#include "data/lyrics/lyrics_providers.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "domain/repositories.h"
#include "features/eq/eq_sheets.h"
#include "features/folder_flows/folder_flows.h"
#include "features/full_player/full_player_opener.h"
#include "features/lyrics/lyrics_openers.h"
#include "features/meters/meter_driver.h"
#include "features/meters/player_stage_model.h"
#include "features/playlist/playlist_flows.h"
#include "features/quality/quality_page_model.h"
#include "features/quality/quality_scope_picker.h"
#include "features/quality/spectrum_page_model.h"
#include "features/queue/queue_sheet.h"
#include "features/stats/stats_bars.h"
#include "features/stats/stats_entries.h"
#include "shell/app_router.h"
#include "shell/routes.h"
#include "ui/formats/audio_badges.h"
#include "ui/player/player_commands.h"
#include "ui/player/listening_mode.h"
#include "ui/player/player_state_bridge.h"
#include "ui/player/right_panel.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/screen_host.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/track_actions.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

namespace lumora::test {

namespace {

// How long the lyrics list is given to glide to the sung line.
constexpr std::chrono::milliseconds kLyricsGlide{400};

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
    // The scene takes itself away when the location changes, which QML may only do to an
    // object it owns.
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::JavaScriptOwnership);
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

// The signal path card alone over the page, for a fixed report, shared or exclusive. It
// goes away after its shot, or with the next location.
const char kSignalPathScene[] = R"(
import QtQuick
import Lumora

Rectangle {
    id: scene
    objectName: "signal-path-scene"
    anchors.fill: parent
    color: Theme.background

    property alias format: card.format

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    SignalPathCard {
        id: card
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 24
        width: Math.min(380, parent.width - 32)
    }
}
)";

// A FLAC file at 44.1 kHz as the engine reports it: through the system mixer at 48 kHz,
// or held exclusively on a hardware device at its own rate.
engine::SignalInfo fixedSignalReport(bool exclusive) {
    engine::SignalInfo s;
    s.codec = QStringLiteral("flac");
    s.sampleRate = 44100;
    s.bitDepth = 16;
    s.channels = 2;
    s.bitrateKbps = 1023.6;
    s.outputChannels = 2;
    s.replayGainDb = -6.5;
    s.replayGainVia = engine::ReplayGainVia::samples;
    s.replayGainKind = engine::ReplayGainKind::album;
    if (exclusive) {
        s.exclusive = true;
        s.bitPerfect = false;
        s.outputSampleRate = 44100;
        s.outputFormat = QStringLiteral("s16");
        s.hardwareVolume = true;
        s.outputDeviceName = QStringLiteral("Topping E30 (hw:1,0)");
    } else {
        s.outputSampleRate = 48000;
        s.outputFormat = QStringLiteral("floatp");
        s.mixerSampleRate = 48000;
        s.outputDeviceName = QStringLiteral("Built-in Audio Analog Stereo");
    }
    return s;
}

Shot signalPathShot(const char* name, bool exclusive) {
    return Shot{
        QString::fromLatin1(name), QStringLiteral("/library"),
        [exclusive](QObject* root, ServiceContainer& services) {
            auto* overlay = root->findChild<QQuickItem*>(QStringLiteral("root-overlay"));
            QQmlEngine* engine = qmlEngine(root);
            if (!overlay || !engine)
                return;
            services.get<engine::SignalInfoSource>().holder().set(fixedSignalReport(exclusive));
            AudioFormat format;
            format.codec = AudioCodec::flac;
            format.sampleRate = 44100;
            format.bitDepth = 16;
            format.bitrateKbps = 1024;
            format.channels = 2;
            QQmlComponent component(engine);
            component.setData(kSignalPathScene,
                              QUrl(QStringLiteral("qrc:/Lumora/SignalPathScene.qml")));
            if (component.isError()) {  // creating from a broken component crashes Qt 6.4
                std::fprintf(stderr, "lumora_shots: the signal path scene did not load: %s\n",
                             qUtf8Printable(component.errorString()));
                return;
            }
            QObject* object = component.createWithInitialProperties(
                {{QStringLiteral("format"), QVariant::fromValue(ui::AudioFormatValue(format))}});
            auto* scene = qobject_cast<QQuickItem*>(object);
            if (!scene) {
                delete object;
                return;
            }
            scene->setParent(overlay);
            scene->setParentItem(overlay);
            QQmlEngine::setObjectOwnership(scene, QQmlEngine::JavaScriptOwnership);
        },
        [](QObject* root, ServiceContainer& services) {
            // The next shot may keep the location, so the scene goes here.
            for (QQuickItem* scene :
                 root->findChildren<QQuickItem*>(QStringLiteral("signal-path-scene"))) {
                scene->setVisible(false);
                scene->setParentItem(nullptr);
                scene->deleteLater();
            }
            // Back to what the engine reports.
            engine::AudioEngine& audio = services.get<engine::AudioEngineEntry>().engine();
            services.get<engine::SignalInfoSource>().holder().set(audio.currentSignalInfo());
        }};
}

// Shows the library page's body for a filter and view mode.
void libraryView(ServiceContainer& services, settings::LibraryFilter filter,
                 settings::LibraryViewMode mode) {
    auto& prefs = services.get<settings::LayoutPrefsController>();
    (void)prefs.setLibraryFilter(filter);
    (void)prefs.setLibraryViewMode(mode);
}

settings::LayoutPrefsController& layout(ServiceContainer& services) {
    return services.get<settings::LayoutPrefsController>();
}

// The frame with the right panel in mode, put back to what plays afterwards.
Shot panelShot(const char* name, settings::RightPanelMode mode) {
    return Shot{QString::fromLatin1(name), QStringLiteral("/library"),
                [mode](QObject*, ServiceContainer& s) { (void)layout(s).setRightPanelMode(mode); },
                [](QObject*, ServiceContainer& s) {
                    (void)layout(s).setRightPanelMode(settings::RightPanelMode::nowPlaying);
                }};
}

// A tablet-wide window with the floating panel open over the page.
Shot tabletOverlayShot() {
    auto window = [](QObject* root) { return qobject_cast<QQuickWindow*>(root); };
    auto previous = std::make_shared<QSize>();
    return Shot{QStringLiteral("frame-tablet-overlay"), QStringLiteral("/library"),
                [window, previous](QObject* root, ServiceContainer& s) {
                    if (QQuickWindow* w = window(root)) {
                        *previous = w->size();
                        w->resize(800, w->height());
                    }
                    s.get<ui::TabletPanelOpen>().set(true);
                },
                [window, previous](QObject* root, ServiceContainer& s) {
                    s.get<ui::TabletPanelOpen>().set(false);
                    if (QQuickWindow* w = window(root); w && previous->isValid())
                        w->resize(*previous);
                }};
}

// A track list over the demo tracks (position numbers and, where wide enough, the album
// and duration columns) filling the window. It goes away with the next location.
const char kTrackListScene[] = R"(
import QtQuick
import Lumora

Rectangle {
    id: scene
    objectName: "track-list-scene"
    anchors.fill: parent
    color: Theme.background

    property list<string> ids

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    TrackListSliver {
        objectName: "scene-list"
        anchors.fill: parent
        anchors.topMargin: 16
        showPositionNumbers: true
        showColumns: true
        tracks: TrackListModel { trackIds: scene.ids }
    }
}
)";

// Puts a scene made from qml over the window (in the root overlay), beside the module's
// own views so that it finds them by name; nullptr when it does not load.
QQuickItem* openSceneIn(QQuickItem* overlay, const char* qml, const QString& name,
                        const QVariantMap& properties) {
    QQmlEngine* engine = overlay ? qmlEngine(overlay) : nullptr;
    if (!overlay || !engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/Lumora/") + name + QStringLiteral(".qml")));
    if (component.isError()) {  // creating from a broken component crashes Qt 6.4
        std::fprintf(stderr, "lumora_shots: %s did not load: %s\n", qUtf8Printable(name),
                     qUtf8Printable(component.errorString()));
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(properties);
    auto* scene = qobject_cast<QQuickItem*>(object);
    if (!scene) {
        std::fprintf(stderr, "lumora_shots: %s did not load: %s\n", qUtf8Printable(name),
                     qUtf8Printable(component.errorString()));
        delete object;
        return nullptr;
    }
    scene->setParent(overlay);
    scene->setParentItem(overlay);
    // The scene takes itself away when the location changes, which QML may only do to an
    // object it owns.
    QQmlEngine::setObjectOwnership(scene, QQmlEngine::JavaScriptOwnership);
    return scene;
}

QQuickItem* openScene(QObject* root, const char* qml, const QString& name,
                      const QVariantMap& properties) {
    return openSceneIn(root->findChild<QQuickItem*>(QStringLiteral("root-overlay")), qml, name,
                       properties);
}

void openTrackListScene(QObject* root, const QStringList& ids) {
    QQuickItem* scene = openScene(root, kTrackListScene, QStringLiteral("TrackListScene"),
                                  {{QStringLiteral("ids"), ids}});
    if (!scene)
        return;
    waitUntil(
        [scene] {
            auto* list = scene->findChild<QQuickItem*>(QStringLiteral("scene-list"));
            return list && list->property("count").toInt() > 0;
        },
        2000);
}

// Waits until every sheet, menu and dialog shown has finished rising.
void settleSheet() {
    waitUntil(
        [] {
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                for (QObject* object : window->findChildren<QObject*>()) {
                    if (object->inherits("QQuickPopup") && object->property("visible").toBool() &&
                        !object->property("opened").toBool())
                        return false;
                }
            }
            return true;
        },
        10000);
}

// Takes the scenes placed over the window away at once: their own leaving on a change of
// location is a deferred deletion, which the waits between pictures do not run.
void clearScenes(QObject* root) {
    for (const char* name :
         {"artwork-scene", "track-list-scene", "onboarding-scene", "meter-stage-scene",
          "sleep-chip-scene"}) {
        for (QQuickItem* scene : root->findChildren<QQuickItem*>(QString::fromLatin1(name))) {
            scene->setVisible(false);
            scene->setParentItem(nullptr);
            scene->deleteLater();
        }
    }
}

// The items named name in the window's item tree, which also holds what Loaders and
// views made.
QList<QQuickItem*> itemsNamed(QObject* root, const QString& name) {
    QList<QQuickItem*> found;
    auto* window = qobject_cast<QQuickWindow*>(root);
    QList<QQuickItem*> pending{window ? window->contentItem() : nullptr};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (!item)
            continue;
        if (item->objectName() == name)
            found << item;
        pending << item->childItems();
    }
    return found;
}

// Waits until the visible item named name is shown, then lets the covers decode.
void waitForShown(QObject* root, const QString& name, int timeoutMs = 5000) {
    waitUntil(
        [root, name] {
            const auto items = itemsNamed(root, name);
            return std::any_of(items.begin(), items.end(),
                               [](QQuickItem* item) { return item->isVisible(); });
        },
        timeoutMs);
    // No control under a pointer left over from an earlier picture shows its tooltip.
    if (auto* window = qobject_cast<QQuickWindow*>(root)) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(window, &leave);
    }
}

// Waits for the spectrum page's fresh analysis to end and its picture to be drawn; with
// readout, then taps the picture so that its read-out shows.
void settleSpectrum(QObject* root, bool readout) {
    // The page's model is its own child; the page lies in the window's item tree, not
    // below the root object.
    waitUntil(
        [root] {
            bool shown = false;
            for (QQuickItem* page : itemsNamed(root, QStringLiteral("page-spectrum"))) {
                if (!page->isVisible())
                    continue;
                shown = true;
                for (auto* model : page->findChildren<quality::SpectrumPageModel*>(
                         Qt::FindDirectChildrenOnly)) {
                    if (model->loading())
                        return false;
                }
            }
            return shown;
        },
        30000);
    waitForShown(root, QStringLiteral("spectrum-area"));
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!readout || !window)
        return;
    for (QQuickItem* area : itemsNamed(root, QStringLiteral("spectrum-area"))) {
        if (!area->isVisible())
            continue;
        const QPointF at = area->mapToScene(QPointF(area->width() * 0.35, area->height() * 0.3));
        // A tap: its touch-down places the read-out, and its release leaves it there.
        QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
        QCoreApplication::processEvents();
        break;
    }
}

// The home page's onboarding face, which a library with songs never shows: the header
// without chips above the add-music card (view 1) or the view for folders without
// playable songs (view 2), in place of the home body. It goes away with the next location.
const char kOnboardingScene[] = R"(
import QtQuick
import Lumora

Item {
    id: scene
    objectName: "onboarding-scene"
    anchors.fill: parent

    property int view
    property string folder

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    HomePageModel {
        id: model
    }

    Column {
        width: scene.width

        HomeHeader {
            width: parent.width
            home: model
            showFilters: false
        }
        HomeOnboarding {
            width: parent.width
            height: Math.max(implicitHeight, scene.height - y)
            view: scene.view
            libraryEmptyView: Component {
                LibraryEmptyView { folders: [scene.folder] }
            }
        }
    }
}
)";

// Puts the onboarding face over the home page, its body hidden until close.
Shot onboardingShot(const char* name, int view, const QString& folder) {
    // The shown one: each shell layout has a home page of its own.
    auto body = [](QObject* root) -> QQuickItem* {
        for (QQuickItem* item : itemsNamed(root, QStringLiteral("home-body"))) {
            if (item->isVisible() || item->property("shotHidden").toBool())
                return item;
        }
        return nullptr;
    };
    return Shot{QString::fromLatin1(name), QStringLiteral("/"),
                [body, view, folder](QObject* root, ServiceContainer&) {
                    waitForShown(root, QStringLiteral("home-body"));
                    QQuickItem* home = body(root);
                    if (!home)
                        return;
                    home->setVisible(false);
                    home->setProperty("shotHidden", true);
                    openSceneIn(
                        home->parentItem(), kOnboardingScene, QStringLiteral("OnboardingScene"),
                        {{QStringLiteral("view"), view}, {QStringLiteral("folder"), folder}});
                },
                [body](QObject* root, ServiceContainer&) {
                    clearScenes(root);
                    if (QQuickItem* home = body(root)) {
                        home->setVisible(true);
                        home->setProperty("shotHidden", QVariant());
                    }
                }};
}

// A playlist linked to the demo's music folder (its four albums make the 2 x 2 cover),
// made for the picture and deleted after it.
Shot linkedPlaylistShot(const QString& musicDir) {
    auto made = std::make_shared<QString>();
    return Shot{QStringLiteral("playlist-linked"), QStringLiteral("/library"),
                [made, musicDir](QObject* root, ServiceContainer& services) {
                    services.get<PlaylistRepository>().createFolderPlaylists(
                        musicDir, FolderPlaylistMode::single, QStringLiteral("Music"), root,
                        [made](Result<QList<Playlist>> r) {
                            if (r.ok() && !r.value().isEmpty())
                                *made = r.value().front().id;
                        });
                    if (!waitUntil([made] { return !made->isEmpty(); }, 5000))
                        return;
                    services.get<shell::AppRouter>().go(QStringLiteral("/library/playlist/") +
                                                        *made);
                    waitForShown(root, QStringLiteral("playlist-folder-link"));
                },
                [made](QObject* root, ServiceContainer& services) {
                    if (made->isEmpty())
                        return;
                    bool deleted = false;
                    services.get<PlaylistRepository>().deletePlaylist(
                        *made, root, [&deleted](Result<void>) { deleted = true; });
                    waitUntil([&deleted] { return deleted; }, 5000);
                    made->clear();
                }};
}

// Closes the dialog or sheet named name the way a dismissal does.
void closeView(QObject* root, const char* name) {
    if (auto* view = root->findChild<QObject*>(QString::fromLatin1(name)))
        QMetaObject::invokeMethod(view, "close");
    waitUntil([root, name] { return !root->findChild<QObject*>(QString::fromLatin1(name)); },
              2000);
}

// A library flow's dialog or sheet, opened over the library page by open.
Shot dialogShot(const char* name, const char* view,
                std::function<void(QObject* root, ServiceContainer& services)> open) {
    return Shot{QString::fromLatin1(name), QStringLiteral("/library"),
                [view, open = std::move(open)](QObject* root, ServiceContainer& services) {
                    open(root, services);
                    waitUntil([root, view] {
                        return root->findChild<QObject*>(QString::fromLatin1(view)) != nullptr;
                    });
                    settleSheet();
                },
                [view](QObject* root, ServiceContainer&) { closeView(root, view); }};
}

// Pauses the current track at target ms, once the engine and the player's state agree.
void holdAt(ServiceContainer& services, double target) {
    auto& state = services.get<ui::PlayerStateBridge>();
    auto& player = services.get<ui::PlayerCommands>();
    engine::AudioEngine& audio = services.get<engine::AudioEngineEntry>().engine();
    player.pause();
    player.seek(target);
    const auto arrived = [&] {
        const double at = static_cast<double>(audio.currentSnapshot().position.count()) / 1000.0;
        return !state.isPlaying() && std::abs(at - target) < 250 &&
               std::abs(state.position() - target) < 250;
    };
    if (!waitUntil(arrived, 5000))
        std::fprintf(stderr, "lumora_shots: the player did not hold at %.0f ms\n", target);
}

// Plays the demo's first album and holds it paused a third of the way into its first
// track, so that every picture of the player shows the same moment. The seek waits for
// libmpv to have opened the file and to report its length, and the picture for libmpv
// to report the new position, so the bar shows where the engine really is.
void holdPlaying(ServiceContainer& services, const QStringList& trackIds) {
    auto& state = services.get<ui::PlayerStateBridge>();
    auto& player = services.get<ui::PlayerCommands>();
    auto& controller = services.get<engine::EnginePlayerController>();
    engine::AudioEngine& audio = services.get<engine::AudioEngineEntry>().engine();
    if (state.currentTrackId() != trackIds.value(0))
        // From the demo's first album, by its title, so views that name the context do.
        player.playTracks(trackIds.mid(0, 4), QStringLiteral("album"), QString(),
                          QStringLiteral("Mùa thu phố cũ"), 0);
    const auto opened = [&] {
        const engine::EngineSnapshot s = audio.currentSnapshot();
        return controller.isLoaded() && !s.buffering && s.duration > engine::Micros(0);
    };
    if (!waitUntil(opened, 10000))
        std::fprintf(stderr, "lumora_shots: the first track did not open\n");
    holdAt(services, std::floor(state.duration() / 3000.0) * 1000);
}

// The full player at 480 x 900 over the held track, as the mini player opens it: its first
// screen, or scrolled down by scrollBy.
// With a meter mode, the stage shows that meter instead of the cover.
Shot fullPlayerShot(const char* name, const QStringList& trackIds, double scrollBy,
                    settings::PlayerMeterMode meter = settings::PlayerMeterMode::off) {
    auto previous = std::make_shared<QSize>();
    const auto showMeter = [](ServiceContainer& services, settings::PlayerMeterMode mode) {
        (void)services.get<settings::SettingsState>()
            .notifier(settings::SettingRow::playerMeter)
            .set(settings::SettingValue(settings::enumName(mode)));
    };
    return Shot{
        QString::fromLatin1(name), QStringLiteral("/library"),
        [trackIds, scrollBy, previous, meter, showMeter](QObject* root,
                                                         ServiceContainer& services) {
            showMeter(services, meter);
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                *previous = window->size();
                window->resize(480, 900);
            }
            holdPlaying(services, trackIds);
            auto& screens = services.get<ui::ScreenHost>();
            full_player::showFullPlayer(screens);
            waitUntil([&] { return screens.top() && screens.top()->fullyOpen(); });
            if (auto* scroller = root->findChild<QQuickItem*>(QStringLiteral("full-player-scroller"));
                scroller && scrollBy > 0)
                scroller->setProperty("contentY", scrollBy);
            settleSheet();
        },
        [previous, showMeter](QObject* root, ServiceContainer& services) {
            showMeter(services, settings::PlayerMeterMode::off);
            auto& screens = services.get<ui::ScreenHost>();
            screens.closeTop();
            waitUntil([&] { return screens.depth() == 0; });
            auto* window = qobject_cast<QQuickWindow*>(root);
            if (window && previous->isValid())
                window->resize(*previous);
        }};
}

// Shows the notice of a track that failed and was skipped, as the player reports one.
void showSkipNotice(ServiceContainer& services, const QString& trackId) {
    auto& holder = services.get<engine::EnginePlayerController>().stateHolder();
    player::PlayerState next = holder.value();
    next.errorTrackId.reset();
    holder.set(next);
    next.errorTrackId = trackId;
    holder.set(next);
}

// Narrows a wide window to 1000 px and opens the player bar's volume pop-up.
void openVolumePopup(QObject* root) {
    auto* window = qobject_cast<QQuickWindow*>(root);
    if (!window || window->width() < 600)
        return;
    window->resize(1000, window->height());
    QmlHarness::waitForLayout(window);
    auto* button = root->findChild<QQuickItem*>(QStringLiteral("player-bar-volume-popup"));
    if (button && button->isVisible())
        QMetaObject::invokeMethod(button, "clicked");
}

// The player's stage on its own in the middle of the window, over the playing track's
// cover. It goes away with the next location.
const char kMeterStageScene[] = R"(
import QtQuick
import Lumora

Rectangle {
    id: scene
    objectName: "meter-stage-scene"
    anchors.fill: parent
    color: Theme.background

    property string seed
    property string path

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    PlayerStage {
        objectName: "scene-stage"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -12
        width: Math.min(scene.width - 48, scene.height - 96, 480)
        seed: scene.seed
        path: scene.path
    }
}
)";

const char kSleepChipScene[] = R"(
import QtQuick
import Lumora

Rectangle {
    id: scene
    objectName: "sleep-chip-scene"
    anchors.fill: parent
    color: Theme.background

    Connections {
        target: AppRouter
        function onLocationChanged() { scene.destroy() }
    }

    SleepTimerChip {
        anchors.centerIn: parent
    }
}
)";

// The sleep timer's sheet over the library page: the picker, or with minutes set the
// running view. The timer goes off again with the picture taken.
Shot sleepTimerShot(const char* name, std::optional<int> minutes) {
    return dialogShot(name, "sleep-timer-sheet",
                      [minutes](QObject* root, ServiceContainer& services) {
                          auto& timer = services.get<audio::SleepTimerController>();
                          if (minutes)
                              timer.start(*minutes);
                          else
                              timer.cancel();
                          services.get<ui::Notices>().dismiss();
                          services.get<ui::SleepTimerSheetOpener>().open(root);
                      });
}

void setMeterMode(ServiceContainer& services, settings::PlayerMeterMode mode) {
    (void)services.get<settings::SettingsState>()
        .notifier(settings::SettingRow::playerMeter)
        .set(settings::SettingValue(settings::enumName(mode)));
}

void setLyricsTranslation(ServiceContainer& services, bool shown) {
    (void)services.get<settings::SettingsState>()
        .notifier(settings::SettingRow::lyricsShowTranslation)
        .set(settings::SettingValue(shown));
}

// A second and a half of music-like meter frames, the same every time: a spectrum falling
// toward the highs that moves, and levels that drop in the last third, so that caps and
// hold markers stand above what falls. (The demo's tracks are silent.)
std::shared_ptr<const audio::MeterTimeline> pictureTimeline() {
    const auto level = [](double db) {
        return static_cast<char>(static_cast<unsigned char>(std::lround((db + 90) * 2)));
    };
    audio::MeterTimeline t;
    t.framesPerSecond = 30;
    t.bandCount = 48;
    t.frameCount = 45;
    for (int j = 0; j < t.frameCount; ++j) {
        const double drop = j >= 30 ? -9 : 0;
        for (int k = 0; k < t.bandCount; ++k) {
            const double shape = -10 - 0.7 * k + 7 * std::sin(0.45 * j + 0.6 * k);
            t.bandLevels.append(level(shape + drop));
        }
        const double swing = 2 * std::sin(0.7 * j);
        t.frameRecords.append(level(-6 + swing + drop));
        t.frameRecords.append(level(-8 - swing + drop));
        t.frameRecords.append(level(-15 + swing / 2 + drop));
        t.frameRecords.append(level(-17 - swing / 2 + drop));
        t.frameRecords.append('\0');
        t.frameRecords.append('\0');
    }
    return std::make_shared<const audio::MeterTimeline>(std::move(t));
}

// The stage in a meter mode over the held track: once the track's timeline is in, the
// meters are stepped at 60 frames a second through the picture's frames; the player
// stays paused, so nothing moves them afterwards. The dots show as after a tap.
Shot meterStageShot(const char* name, settings::PlayerMeterMode mode, const QStringList& ids,
                    const QString& seed, const QString& cover) {
    return Shot{
        QString::fromLatin1(name), QStringLiteral("/library"),
        [=](QObject* root, ServiceContainer& services) {
            clearScenes(root);
            holdPlaying(services, ids);
            setMeterMode(services, mode);
            QQuickItem* scene = openScene(root, kMeterStageScene, QStringLiteral("MeterStageScene"),
                                          {{QStringLiteral("seed"), seed},
                                           {QStringLiteral("path"), cover}});
            auto* stage = scene ? scene->findChild<meters::PlayerStageModel*>() : nullptr;
            if (!stage)
                return;
            if (mode == settings::PlayerMeterMode::off)
                return;
            meters::MeterDriverModel* driver = nullptr;
            const bool ready = waitUntil(
                [&] {
                    driver = scene->findChild<meters::MeterDriverModel*>();
                    return driver && driver->timeline() && !driver->shouldRun();
                },
                20000);
            if (!ready) {
                std::fprintf(stderr, "lumora_shots: the meter timeline did not arrive\n");
                return;
            }
            const auto timeline = pictureTimeline();
            const std::chrono::microseconds step(16'667);
            for (int i = 0; i < 90; ++i)
                driver->animator()->advance(timeline, i * step, step, true);
            // Another meter and back: two changes, so the dots show from now.
            setMeterMode(services, mode == settings::PlayerMeterMode::peak
                                       ? settings::PlayerMeterMode::vu
                                       : settings::PlayerMeterMode::peak);
            setMeterMode(services, mode);
        },
        [](QObject* root, ServiceContainer& services) {
            clearScenes(root);
            setMeterMode(services, settings::PlayerMeterMode::off);
        }};
}

// Listening mode over the held track in a window width wide (800 high): the docked
// panel on tab (0 queue, 1 signal path, 2 devices), or in narrower windows the floating
// panel opened. The mode and the window's size go back afterwards.
// With a meter mode, the stage shows that meter instead of the cover.
Shot listeningShot(const char* name, const QStringList& ids, int width, int tab,
                   settings::PlayerMeterMode meter = settings::PlayerMeterMode::off) {
    auto previous = std::make_shared<QSize>();
    return Shot{
        QString::fromLatin1(name), QStringLiteral("/library"),
        [=](QObject* root, ServiceContainer& services) {
            clearScenes(root);
            setMeterMode(services, meter);
            holdPlaying(services, ids);
            services.get<ui::Notices>().dismiss();
            if (auto* window = qobject_cast<QQuickWindow*>(root)) {
                *previous = window->size();
                window->resize(width, 800);
            }
            services.get<ui::ListeningModeControl>().set(true);
            waitForShown(root, QStringLiteral("listening-stage"));
            for (QQuickItem* stage : itemsNamed(root, QStringLiteral("listening-stage")))
                stage->setProperty("overlayOpen", true);
            for (QQuickItem* panel : itemsNamed(root, QStringLiteral("listening-panel-docked")))
                panel->setProperty("tab", tab);
            // The panel's slide has ended.
            waitUntil([root] {
                for (QQuickItem* overlay : itemsNamed(root, QStringLiteral("listening-overlay"))) {
                    if (overlay->isVisible() && overlay->property("openness").toDouble() != 1.0)
                        return false;
                }
                return true;
            });
        },
        [previous](QObject* root, ServiceContainer& services) {
            setMeterMode(services, settings::PlayerMeterMode::off);
            services.get<ui::ListeningModeControl>().set(false);
            if (auto* window = qobject_cast<QQuickWindow*>(root); window && previous->isValid())
                window->resize(*previous);
        }};
}

// The visible item named name, or nullptr.
QQuickItem* shownNamed(QObject* root, const QString& name) {
    for (QQuickItem* item : itemsNamed(root, name))
        if (item->isVisible())
            return item;
    return nullptr;
}

// Presses the shown button of that name as a click does; false when none shows.
bool pressShown(QObject* root, const char* name) {
    QQuickItem* button = shownNamed(root, QString::fromLatin1(name));
    return button && QMetaObject::invokeMethod(button, "clicked");
}

// Closes every open full-window screen, the top one first.
void closeScreens(ServiceContainer& services) {
    auto& screens = services.get<ui::ScreenHost>();
    while (screens.closeTop()) {
    }
    waitUntil([&] { return screens.depth() == 0; });
}

// Opens the full player of a narrow window and waits until it stands fully open.
void openFullPlayer(ServiceContainer& services) {
    auto& screens = services.get<ui::ScreenHost>();
    full_player::showFullPlayer(screens);
    waitUntil([&] { return screens.top() && screens.top()->fullyOpen(); });
}

// The lyrics screen as its button opens it over the held track a few lines in, its
// translations shown: the player bar's button in a wide window, the full player's in a
// narrow one.
Shot lyricsButtonShot(const QStringList& ids) {
    return Shot{
        QStringLiteral("lyrics-from-button"), QStringLiteral("/library"),
        [ids](QObject* root, ServiceContainer& services) {
            clearScenes(root);
            holdPlaying(services, ids);
            holdAt(services, 7500);
            setLyricsTranslation(services, true);
            services.get<ui::Notices>().dismiss();
            waitUntil([&] { return !services.get<CurrentLyrics>().loading(); });
            if (!pressShown(root, "player-bar-lyrics")) {
                openFullPlayer(services);
                pressShown(root, "lyrics-button");
            }
            auto& screens = services.get<ui::ScreenHost>();
            const bool open = waitUntil([&] {
                const ui::ScreenEntry* top = screens.top();
                return top && top->component() == QLatin1String("LyricsScreen") &&
                       top->fullyOpen() && shownNamed(root, QStringLiteral("lyrics-list-slot"));
            });
            if (!open)
                std::fprintf(stderr, "lumora_shots: the lyrics button opened no lyrics\n");
            // The list glides to the sung line and follows it while the track plays.
            letTimePass(kLyricsGlide);
        },
        [](QObject*, ServiceContainer& services) {
            setLyricsTranslation(services, false);
            closeScreens(services);
        }};
}

// A running sleep timer's chip where the window shows it: in the player bar and under the
// now-playing panel's title row in a wide window, in the full player in a narrow one.
Shot sleepChipShot(const QStringList& ids) {
    return Shot{
        QStringLiteral("sleep-timer-chip-player"), QStringLiteral("/library"),
        [ids](QObject* root, ServiceContainer& services) {
            clearScenes(root);
            holdPlaying(services, ids);
            services.get<audio::SleepTimerController>().start(45);
            services.get<ui::Notices>().dismiss();
            if (!shownNamed(root, QStringLiteral("player-bar")))
                openFullPlayer(services);
            waitUntil([root] {
                return shownNamed(root, QStringLiteral("sleep-timer-chip-label")) != nullptr;
            });
        },
        [](QObject*, ServiceContainer& services) {
            services.get<audio::SleepTimerController>().cancel();
            closeScreens(services);
        }};
}

// What typing into the settings search does: the text changes, then textEdited.
void typeSettingsSearch(QObject* root, const QString& text) {
    if (QQuickItem* field = shownNamed(root, QStringLiteral("settings-search-field"))) {
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
    }
}

// Scrolls the nearest list holding item so that item shows near its top.
void scrollIntoView(QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        const double y = item->mapToItem(up->property("contentItem").value<QQuickItem*>(),
                                         QPointF(0, 0)).y();
        const double last = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
        up->setProperty("contentY", std::clamp(y - 120, 0.0, last));
        return;
    }
}

// The settings search with text typed (English text, or vietnamese when the language
// is Vietnamese): the list's search opens from its button first, and closes again
// afterwards.
Shot settingsSearchShot(const char* name, const char* english, const char* vietnamese) {
    return Shot{QString::fromLatin1(name), QStringLiteral("/settings"),
                [english, vietnamese](QObject* root, ServiceContainer& services) {
                    const bool vi = settings::asString(services.get<settings::SettingsState>()
                                                           .notifier(settings::SettingRow::locale)
                                                           .value()) == QStringLiteral("vi");
                    const char* text = vi ? vietnamese : english;
                    waitForShown(root, QStringLiteral("settings-audio"));
                    if (QQuickItem* button = shownNamed(root, QStringLiteral("settings-search-button")))
                        QMetaObject::invokeMethod(button, "clicked");
                    waitForShown(root, QStringLiteral("settings-search-field"));
                    typeSettingsSearch(root, QString::fromUtf8(text));
                    settleSheet();
                },
                [](QObject* root, ServiceContainer&) {
                    typeSettingsSearch(root, QString());
                    if (QQuickItem* button = shownNamed(root, QStringLiteral("settings-search-button")))
                        QMetaObject::invokeMethod(button, "clicked");
                    QCoreApplication::processEvents();
                }};
}

// A settings row's choice sheet, opened by a tap on the row named row.
Shot settingsSheetShot(const char* name, const char* location, const char* row) {
    return Shot{QString::fromLatin1(name), QString::fromLatin1(location),
                [row](QObject* root, ServiceContainer&) {
                    waitForShown(root, QString::fromLatin1(row));
                    if (QQuickItem* item = shownNamed(root, QString::fromLatin1(row)))
                        QMetaObject::invokeMethod(item, "tapped");
                    waitUntil([root] { return root->findChild<QObject*>(QStringLiteral("choice-sheet")); });
                    settleSheet();
                },
                [](QObject* root, ServiceContainer&) { closeView(root, "choice-sheet"); }};
}

// The ReplayGain page scrolled to its library section: idle, or a loudness run paused as
// its first track is stored, so that nothing is measured while the picture is taken. The
// queue is let go after it; the next one starts idle, one track further on.
Shot replayGainShot(const char* name, bool measuring) {
    auto showLibrary = [](QObject* root) {
        waitForShown(root, QStringLiteral("replay-gain-measure-hint"));
        // Again once the page has settled: its body may still grow after the first pass.
        for (int pass = 0; pass < 2; ++pass) {
            for (QQuickItem* body : itemsNamed(root, QStringLiteral("settings-body"))) {
                if (body->isVisible())
                    body->setProperty(
                        "contentY",
                        std::max(0.0, body->property("contentHeight").toDouble() - body->height()));
            }
            if (auto* window = qobject_cast<QQuickWindow*>(root))
                QmlHarness::waitForLayout(window);
        }
    };
    if (!measuring)
        return Shot{QString::fromLatin1(name), QStringLiteral("/settings/audio/replaygain"),
                    [showLibrary](QObject* root, ServiceContainer&) { showLibrary(root); }};
    return Shot{
        QString::fromLatin1(name), QStringLiteral("/settings/audio/replaygain"),
        [showLibrary](QObject* root, ServiceContainer& services) {
            waitForShown(root, QStringLiteral("replay-gain-measure-start"));
            auto& queue = services.get<audio::LoudnessQueue>();
            QObject context;
            queue.stateHolder().listen(&context, [&queue](const audio::LoudnessQueueState& s) {
                if (s.status == audio::LoudnessQueueStatus::running &&
                    s.done + s.failed + s.unsupported > 0)
                    queue.pause();
            });
            queue.start();
            const bool paused = waitUntil(
                [&queue] {
                    return queue.state().status == audio::LoudnessQueueStatus::paused ||
                           queue.state().unavailable;
                },
                60000);
            if (!paused || queue.state().unavailable)
                std::fprintf(stderr, "lumora_shots: the loudness run did not pause\n");
            showLibrary(root);
        },
        [](QObject*, ServiceContainer& services) { services.release<audio::LoudnessQueue>(); }};
}

// The home page scrolled to its end: in the wide layout its quick tiles pass under the top
// bar, which stays whole above them. Back at the top afterwards.
Shot scrolledHomeShot() {
    auto setScroll = [](QObject* root, bool end) {
        for (QQuickItem* body : itemsNamed(root, QStringLiteral("home-body"))) {
            if (!body->isVisible())
                continue;
            const double last =
                std::max(0.0, body->property("contentHeight").toDouble() - body->height());
            body->setProperty("contentY", end ? last : 0.0);
        }
    };
    return Shot{QStringLiteral("home-scrolled"), QStringLiteral("/"),
                [setScroll](QObject* root, ServiceContainer&) {
                    waitForShown(root, QStringLiteral("home-section-recently-added"));
                    setScroll(root, true);
                },
                [setScroll](QObject* root, ServiceContainer&) { setScroll(root, false); }};
}

}  // namespace

std::vector<Shot> shotList(const DemoLibrary& demo) {
    const QString firstTrack = demo.trackIds.value(0);
    const QString album =
        id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"), QStringLiteral("Mùa thu phố cũ"));
    const QString artist = id_factory::artistId(QStringLiteral("林小雨"));
    const QString quietAlbum =
        id_factory::albumId(QStringLiteral("The Quiet Rooms"), QStringLiteral("Northern Lights"));
    const QString folder = shell::encodeComponent(demo.musicDir);
    // The window width a picture that narrows the window puts back.
    auto width = std::make_shared<int>(0);
    QStringList covers;
    for (const char* album : {"Mua thu pho cu", "Yue liang zhi ge", "Northern Lights"})
        covers << QDir(demo.musicDir)
                      .filePath(QString::fromLatin1(album) + QStringLiteral("/cover.jpg"));
    auto shot = [](const char* name, QString location) {
        return Shot{QString::fromLatin1(name), std::move(location)};
    };
    return {
        Shot{QStringLiteral("home"), QStringLiteral("/"),
             [](QObject* root, ServiceContainer&) {
                 waitForShown(root, QStringLiteral("home-section-quick"));
             }},
        scrolledHomeShot(),
        onboardingShot("home-onboarding", 1, demo.musicDir),
        onboardingShot("home-onboarding-no-songs", 2, demo.musicDir),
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
        settingsSearchShot("settings-search", "audio", "âm thanh"),
        settingsSearchShot("settings-search-empty", "no such setting", "không có cài đặt này"),
        replayGainShot("settings-replaygain", false),
        replayGainShot("settings-replaygain-measuring", true),
        shot("album", QStringLiteral("/album/") + album),
        shot("artist", QStringLiteral("/library/artist/") + artist),
        Shot{QStringLiteral("playlist"), QStringLiteral("/library/playlist/") + demo.playlistId,
             [](QObject* root, ServiceContainer&) {
                 waitForShown(root, QStringLiteral("playlist-name"));
             }},
        linkedPlaylistShot(demo.musicDir),
        dialogShot("playlist-name-dialog", "playlist-name-dialog",
                   [](QObject* root, ServiceContainer& services) {
                       services.get<features::PlaylistFlows>().createPlaylist(root);
                   }),
        dialogShot("playlist-picker", "playlist-picker",
                   [first = firstTrack](QObject* root, ServiceContainer& services) {
                       services.get<features::PlaylistFlows>().addToPlaylist({first}, root);
                   }),
        dialogShot("folder-playlist-sheet", "folder-playlist-sheet",
                   [music = demo.musicDir](QObject* root, ServiceContainer& services) {
                       services.get<features::FolderFlows>().createFolderPlaylists(root, music);
                   }),
        dialogShot("folder-menu", "action-menu",
                   [music = demo.musicDir](QObject* root, ServiceContainer& services) {
                       services.get<features::FolderFlows>().showFolderMenu(root, music, {},
                                                                           std::nullopt);
                   }),
        // The quality scope picker from an album: a dialog on the wide window, a sheet on
        // the narrow one.
        Shot{QStringLiteral("quality-scope-picker"), QStringLiteral("/lum/quality"),
             [album](QObject* root, ServiceContainer& services) {
                 // The view follows the window's width once the resize has arrived.
                 waitUntil([root] {
                     auto* window = qobject_cast<QQuickWindow*>(root);
                     auto* layer = root->findChild<QQuickItem*>(QStringLiteral("library-dialog-layer"));
                     return window && layer && qRound(layer->width()) == window->width();
                 });
                 quality::showQualityScopePicker(services, AlbumScope{album}, {});
                 waitUntil([root] {
                     auto* list = root->findChild<QObject*>(QStringLiteral("quality-scope-list"));
                     return list && list->property("count").toInt() > 0;
                 });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) {
                 closeView(root, "quality-scope-dialog");
                 closeView(root, "quality-scope-sheet");
             }},
        // The album page under the sheet its "Edit names" opens.
        Shot{QStringLiteral("album-name-sheet"), QStringLiteral("/album/") + album,
             [album](QObject* root, ServiceContainer& services) {
                 waitForShown(root, QStringLiteral("album-header"));
                 const Album shown = services.get<AlbumsByIdEntry>().value().value(album);
                 ui::showAlbumNameEditor(services, shown, root);
                 waitUntil([root] {
                     return root->findChild<QObject*>(QStringLiteral("name-edit-sheet")) != nullptr;
                 });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) { closeView(root, "name-edit-sheet"); }},
        dialogShot("name-edit-sheet", "name-edit-sheet",
                   [first = firstTrack](QObject* root, ServiceContainer& services) {
                       const Track track = services.get<TracksByIdEntry>().value().value(first);
                       ui::showTrackNameEditor(services, track, root);
                   }),
        shot("liked", QStringLiteral("/liked")),
        shot("folder", QStringLiteral("/library/folder?path=") + folder),
        shot("folder-tracks", QStringLiteral("/library/folder?path=") +
                                  shell::encodeComponent(QDir(demo.musicDir).filePath(
                                      QStringLiteral("Mua thu pho cu")))),
        shot("stats", QStringLiteral("/lum/stats")),
        shot("stats-tracks", QStringLiteral("/lum/stats/tracks")),
        shot("stats-artists", QStringLiteral("/lum/stats/artists")),
        shot("stats-albums", QStringLiteral("/lum/stats/albums")),
        Shot{QStringLiteral("stats-all"), QStringLiteral("/lum/stats"),
             [](QObject* root, ServiceContainer& services) {
                 services.get<stats::StatsPeriodController>().selectKind(StatsRangeKind::all);
                 waitForShown(root, QStringLiteral("stats-timeline"));
             },
             [](QObject*, ServiceContainer& services) {
                 services.get<stats::StatsPeriodController>().selectKind(StatsRangeKind::week);
             }},
        // A week long before the first play.
        Shot{QStringLiteral("stats-empty"), QStringLiteral("/lum/stats"),
             [](QObject* root, ServiceContainer& services) {
                 auto& periods = services.get<stats::StatsPeriodController>();
                 for (int i = 0; i < 520; ++i)
                     periods.earlier();
                 waitForShown(root, QStringLiteral("stats-empty"));
             },
             [](QObject*, ServiceContainer& services) {
                 auto& periods = services.get<stats::StatsPeriodController>();
                 periods.selectKind(StatsRangeKind::month);
                 periods.selectKind(StatsRangeKind::week);
             }},
        // The tip of today's bar.
        Shot{QStringLiteral("stats-tip"), QStringLiteral("/lum/stats"),
             [](QObject* root, ServiceContainer&) {
                 waitForShown(root, QStringLiteral("stats-timeline"));
                 // Earlier statistics pages may still stand hidden below this one.
                 QQuickItem* chart = nullptr;
                 for (QQuickItem* each : itemsNamed(root, QStringLiteral("stats-timeline-chart")))
                     if (each->isVisible())
                         chart = each;
                 auto* bars = chart ? chart->findChild<stats::StatsBars*>() : nullptr;
                 // The week's seven bars, not the bars of the period shown before.
                 if (!bars || !waitUntil([bars] { return bars->values().size() == 7; }))
                     return;
                 if (auto* window = qobject_cast<QQuickWindow*>(root))
                     QmlHarness::waitForLayout(window);
                 bars->setSelected(std::max(0, bars->highlighted()));
                 QCoreApplication::processEvents();
             }},
        Shot{QStringLiteral("spectrum"), QStringLiteral("/spectrum/") + firstTrack,
             [](QObject* root, ServiceContainer&) { settleSpectrum(root, false); }},
        // The read-out over the picture, where the pointer stands.
        Shot{QStringLiteral("spectrum-readout"), QStringLiteral("/spectrum/") + firstTrack,
             [](QObject* root, ServiceContainer&) { settleSpectrum(root, true); }},
        shot("quality", QStringLiteral("/lum/quality")),
        shot("quality-album", QStringLiteral("/lum/quality?scope=album&ref=") + album),
        // The clear dialog over the album's page.
        Shot{QStringLiteral("quality-clear"), QStringLiteral("/lum/quality?scope=album&ref=") + album,
             [](QObject* root, ServiceContainer&) {
                 waitForShown(root, QStringLiteral("quality-card"));
                 // The page's model is a property of the shown page, not a child of the root.
                 QQuickItem* shown = shownNamed(root, QStringLiteral("page-quality"));
                 auto* page = shown ? qobject_cast<quality::QualityPageModel*>(
                                          shown->property("quality").value<QObject*>())
                                    : nullptr;
                 if (!page) {
                     std::fprintf(stderr, "lumora_shots: no quality page to clear\n");
                     return;
                 }
                 waitUntil([page] { return page->canClear(); });
                 page->clearChecked();
                 waitUntil([root] {
                     return root->findChild<QObject*>(QStringLiteral("quality-clear-dialog")) !=
                            nullptr;
                 });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) { closeView(root, "quality-clear-dialog"); }},
        // A check of an album without stored results, held paused after it began; it runs
        // to its end afterwards.
        Shot{QStringLiteral("quality-running"),
             QStringLiteral("/lum/quality?scope=album&ref=") + quietAlbum,
             [quietAlbum](QObject* root, ServiceContainer& services) {
                 auto& queue = services.get<audio::QualityCheckQueue>();
                 queue.start(AlbumScope{quietAlbum}, true);
                 // The run begins once its tracks are listed; a pause before that is lost.
                 waitUntil([&queue] {
                     return queue.state().status == audio::QualityQueueStatus::running;
                 });
                 queue.pause();
                 waitForShown(root, QStringLiteral("quality-pause"));
                 settleSheet();
             },
             [](QObject*, ServiceContainer& services) {
                 auto& queue = services.get<audio::QualityCheckQueue>();
                 queue.resume();
                 waitUntil([&queue] {
                     return queue.state().status == audio::QualityQueueStatus::idle;
                 }, 60000);
             }},
        shot("settings-appearance", QStringLiteral("/settings/appearance")),
        settingsSheetShot("settings-appearance-cover-sheet", "/settings/appearance", "cover-style-row"),
        settingsSheetShot("settings-names-mode-sheet", "/settings/names", "name-mode-row"),
        shot("settings-names", QStringLiteral("/settings/names")),
        shot("settings-language", QStringLiteral("/settings/language")),
        shot("settings-library", QStringLiteral("/settings/library")),
        shot("settings-playback", QStringLiteral("/settings/playback")),
        shot("settings-audio", QStringLiteral("/settings/audio")),
        // The line the page shows once the device refused exclusive output.
        Shot{QStringLiteral("settings-audio-refused"), QStringLiteral("/settings/audio"),
             [](QObject* root, ServiceContainer& s) {
                 s.get<engine::AudioOutputController>().exclusiveRefused();
                 waitForShown(root, QStringLiteral("audio-exclusive-refused"));
                 scrollIntoView(shownNamed(root, QStringLiteral("audio-exclusive-refused")));
                 settleSheet();
             },
             [](QObject*, ServiceContainer& s) {
                 s.get<engine::AudioOutputController>().setExclusive(false);
             }},
        shot("settings-eq", QStringLiteral("/settings/audio/eq")),
        // The equaliser boosted and on, then a preset kept while it is off.
        Shot{QStringLiteral("settings-eq-boosted"), QStringLiteral("/settings/audio/eq"),
             [](QObject*, ServiceContainer& s) {
                 auto& eq = s.get<engine::EqSettingsController>();
                 eq.setPreset(QStringLiteral("bass_boost"));
                 eq.setBand(6, 4.5);
                 eq.setEnabled(true);
             },
             [](QObject*, ServiceContainer& s) {
                 auto& eq = s.get<engine::EqSettingsController>();
                 eq.setPreset(QStringLiteral("flat"));
                 eq.setEnabled(false);
             }},
        // The preset sheet with three presets of the user's, the save sheet, and the save
        // sheet once all ten places are taken.
        Shot{QStringLiteral("settings-eq-preset-sheet"), QStringLiteral("/settings/audio/eq"),
             [](QObject* root, ServiceContainer& s) {
                 auto& eq = s.get<engine::EqSettingsController>();
                 for (const char* name : {"Late night", "Drive", "Podcast"})
                     (void)eq.saveAsUserPreset(QString::fromUtf8(name));
                 eq::showEqPresetSheet(s, root);
                 waitUntil([root] { return root->findChild<QObject*>(QStringLiteral("choice-sheet")); });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer& s) {
                 closeView(root, "choice-sheet");
                 auto& eq = s.get<engine::EqSettingsController>();
                 for (const engine::EqPreset& preset : eq.userPresets())
                     (void)eq.deleteUserPreset(preset.id);
             }},
        Shot{QStringLiteral("settings-eq-save-sheet"), QStringLiteral("/settings/audio/eq"),
             [](QObject* root, ServiceContainer& s) {
                 s.get<engine::EqSettingsController>().setPreset(QStringLiteral("rock"));
                 eq::showEqSaveSheet(s, root);
                 waitUntil([root] { return root->findChild<QObject*>(QStringLiteral("eq-save-sheet")); });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer& s) {
                 closeView(root, "eq-save-sheet");
                 s.get<engine::EqSettingsController>().setPreset(QStringLiteral("flat"));
             }},
        Shot{QStringLiteral("settings-eq-save-full"), QStringLiteral("/settings/audio/eq"),
             [](QObject* root, ServiceContainer& s) {
                 auto& eq = s.get<engine::EqSettingsController>();
                 for (int i = 1; i <= 10; ++i)
                     (void)eq.saveAsUserPreset(QStringLiteral("Preset %1").arg(i));
                 eq::showEqSaveSheet(s, root);
                 waitUntil([root] { return root->findChild<QObject*>(QStringLiteral("eq-save-sheet")); });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer& s) {
                 closeView(root, "eq-save-sheet");
                 auto& eq = s.get<engine::EqSettingsController>();
                 for (const engine::EqPreset& preset : eq.userPresets())
                     (void)eq.deleteUserPreset(preset.id);
                 eq.setPreset(QStringLiteral("flat"));
             }},
        Shot{QStringLiteral("settings-eq-disabled"), QStringLiteral("/settings/audio/eq"),
             [](QObject*, ServiceContainer& s) {
                 s.get<engine::EqSettingsController>().setPreset(QStringLiteral("rock"));
             },
             [](QObject*, ServiceContainer& s) {
                 s.get<engine::EqSettingsController>().setPreset(QStringLiteral("flat"));
             }},
        shot("settings-about", QStringLiteral("/settings/about")),
        shot("settings-experimental", QStringLiteral("/settings/experimental")),
        shot("dev-tokens", QStringLiteral("/dev/tokens")),
        shot("dev-components", QStringLiteral("/dev/components")),
        shot("dev-usb", QStringLiteral("/dev/usb")),
        // The USB page after "1 List", which nothing answers on the desktop.
        Shot{QStringLiteral("dev-usb-list"), QStringLiteral("/dev/usb"),
             [](QObject* root, ServiceContainer&) {
                 waitForShown(root, QStringLiteral("usb-list"));
                 for (QQuickItem* button : itemsNamed(root, QStringLiteral("usb-list")))
                     QMetaObject::invokeMethod(button, "clicked");
                 settleSheet();
             }},
        shot("dev-aaudio", QStringLiteral("/dev/aaudio")),
        shot("dev-playback-log", QStringLiteral("/dev/playback-log")),
        shot("not-found", QStringLiteral("/no/such/page")),
        // The frame: a collapsed sidebar, the panel's other modes, the tablet's floating
        // panel, and a notice with an action above the bars.
        Shot{QStringLiteral("frame-collapsed"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& s) { (void)layout(s).setSidebarCollapsed(true); },
             [](QObject*, ServiceContainer& s) { (void)layout(s).setSidebarCollapsed(false); }},
        panelShot("frame-panel-queue", settings::RightPanelMode::queue),
        panelShot("frame-panel-devices", settings::RightPanelMode::devices),
        signalPathShot("signal-path-shared", false),
        signalPathShot("signal-path-exclusive", true),
        tabletOverlayShot(),
        Shot{QStringLiteral("frame-notice"), QStringLiteral("/library"),
             [](QObject*, ServiceContainer& s) {
                 s.get<ui::Notices>().show(QStringLiteral("Removed from playlist"),
                                           QStringLiteral("Undo"), [] {});
             },
             [](QObject*, ServiceContainer& s) { s.get<ui::Notices>().dismiss(); }},
        Shot{QStringLiteral("artwork-controls"), QStringLiteral("/"),
             [covers](QObject* root, ServiceContainer&) { openArtworkScene(root, covers); }},
        Shot{QStringLiteral("track-list"), QStringLiteral("/"),
             [ids = demo.trackIds](QObject* root, ServiceContainer&) {
                 openTrackListScene(root, ids);
             }},
        // The popup at the list's third row on wide windows, the action sheet on narrow ones.
        Shot{QStringLiteral("track-menu"), QStringLiteral("/"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 openTrackListScene(root, ids);
                 auto* window = qobject_cast<QQuickWindow*>(root);
                 const QPointF at =
                     window ? QPointF(window->width() * 0.4, 16 + 62 * 2.5) : QPointF();
                 services.get<ui::SheetHost>().showTrackMenu(
                     root, ids.value(2),
                     qmlEngine(root)->toScriptValue(QVariantMap{{QStringLiteral("position"), at}}));
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) {
                 closeView(root, "track-menu-popup");
                 closeView(root, "action-sheet");
             }},
        Shot{QStringLiteral("track-info"), QStringLiteral("/"),
             [firstTrack](QObject* root, ServiceContainer& services) {
                 services.get<ui::SheetHost>().showTrackInfoSheet(root, firstTrack);
                 settleSheet();
                 waitForShown(root, QStringLiteral("lossless-check-section"));
             },
             // Else it stays under the next picture's sheet, as the menu and sheet around it.
             [](QObject* root, ServiceContainer&) { closeView(root, "track-info-sheet"); }},
        Shot{QStringLiteral("choice-sheet"), QStringLiteral("/"),
             [](QObject* root, ServiceContainer& services) {
                 const auto text = [](const char* s) { return QString::fromUtf8(s); };
                 QList<ui::ChoiceOption> options{
                     {text("title"), text("Title"), {}, text("Sort by"), {}, {}},
                     {text("artist"), text("Artist"), {}, {}, {}, {}},
                     {text("album"), text("Album"), text("(by year)"), {}, {}, {}},
                     {text("added"),
                      text("Date added"),
                      {},
                      text("Recent"),
                      text("newest first"),
                      {}},
                     {text("played"), text("Last played"), {}, {}, {}, {}},
                 };
                 services.get<ui::SheetHost>().showChoiceSheet(text("Sort tracks"), options,
                                                               QVariant(text("artist")), root,
                                                               [](std::optional<QVariant>) {});
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) { closeView(root, "choice-sheet"); }},
        sleepTimerShot("sleep-timer-picker", std::nullopt),
        sleepTimerShot("sleep-timer-running", 45),
        // The chip of a running timer, alone (the full player places it).
        Shot{QStringLiteral("sleep-timer-chip"), QStringLiteral("/library"),
             [](QObject* root, ServiceContainer& services) {
                 services.get<audio::SleepTimerController>().start(45);
                 services.get<ui::Notices>().dismiss();
                 openScene(root, kSleepChipScene, QStringLiteral("SleepChipScene"), {});
             },
             [](QObject* root, ServiceContainer& services) {
                 services.get<audio::SleepTimerController>().cancel();
                 clearScenes(root);
             }},
        // The player bar (wide) or the mini player (narrow) over a paused track; then the
        // notice of a skipped track; last, as it narrows the window, the volume pop-up. Away
        // from the home location, which the artwork scene above still covers.
        Shot{QStringLiteral("player-playing"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 clearScenes(root);
                 holdPlaying(services, ids);
             }},
        // The right panel's now-playing view over the held track, then listening mode.
        panelShot("frame-panel-now-playing", settings::RightPanelMode::nowPlaying),
        // Where the lyrics and the sleep timer show in the window.
        lyricsButtonShot(demo.trackIds),
        sleepChipShot(demo.trackIds),
        listeningShot("listening-queue", demo.trackIds, 1280, 0),
        listeningShot("listening-signal", demo.trackIds, 1280, 1),
        listeningShot("listening-devices", demo.trackIds, 1280, 2),
        listeningShot("listening-overlay", demo.trackIds, 1000, 0),
        listeningShot("listening-meters", demo.trackIds, 1280, 0,
                      settings::PlayerMeterMode::spectrum),
        // The lyrics options over the held track, whose lyrics lie beside it.
        Shot{QStringLiteral("lyrics-options-sheet"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 holdPlaying(services, ids);
                 auto& lyrics = services.get<CurrentLyrics>();
                 if (!waitUntil([&lyrics] { return !lyrics.loading() && lyrics.lyrics(); }))
                     std::fprintf(stderr, "lumora_shots: the held track's lyrics did not load\n");
                 services.get<ui::LyricsOptionsSheetOpener>().open(root);
                 waitUntil([root] {
                     return root->findChild<QObject*>(QStringLiteral("lyrics-options-sheet")) !=
                            nullptr;
                 });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) { closeView(root, "lyrics-options-sheet"); }},
        // The lyrics screen over the held track, its translations shown, a few lines in.
        Shot{QStringLiteral("lyrics-synced"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 clearScenes(root);
                 holdPlaying(services, ids);
                 holdAt(services, 7500);
                 setLyricsTranslation(services, true);
                 waitUntil([&] { return !services.get<CurrentLyrics>().loading(); });
                 auto& screens = services.get<ui::ScreenHost>();
                 lyrics::showLyricsScreen(screens);
                 waitUntil([&] {
                     auto* list = root->findChild<QQuickItem*>(QStringLiteral("lyrics-list-slot"));
                     return screens.top() && screens.top()->fullyOpen() && list &&
                            list->isVisible();
                 });
                 // The list scrolls to the sung line and follows it while the track plays:
                 // its glide has no end to wait for, so it is given its time.
                 letTimePass(kLyricsGlide);
             },
             [](QObject*, ServiceContainer& services) {
                 setLyricsTranslation(services, false);
                 auto& screens = services.get<ui::ScreenHost>();
                 screens.closeTop();
                 waitUntil([&] { return screens.depth() == 0; });
             }},
        // The lyrics screen over a track without lyrics (the album's second), which tells
        // where lyrics come from.
        Shot{QStringLiteral("lyrics-none"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 clearScenes(root);
                 holdPlaying(services, ids.mid(1));
                 waitUntil([&] { return !services.get<CurrentLyrics>().loading(); });
                 auto& screens = services.get<ui::ScreenHost>();
                 lyrics::showLyricsScreen(screens);
                 waitUntil([&] {
                     auto* none = root->findChild<QQuickItem*>(QStringLiteral("lyrics-none"));
                     return screens.top() && screens.top()->fullyOpen() && none &&
                            none->isVisible();
                 });
             },
             [](QObject*, ServiceContainer& services) {
                 auto& screens = services.get<ui::ScreenHost>();
                 screens.closeTop();
                 waitUntil([&] { return screens.depth() == 0; });
             }},
        // The full player of the narrow window, its first screen and scrolled.
        fullPlayerShot("full-player", demo.trackIds, 0),
        fullPlayerShot("full-player-scrolled", demo.trackIds, 240),
        fullPlayerShot("full-player-meters", demo.trackIds, 0, settings::PlayerMeterMode::peak),
        // The queue over the held track: the right panel's tab, then the sheet.
        Shot{QStringLiteral("queue-panel"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject*, ServiceContainer& services) {
                 holdPlaying(services, ids);
                 (void)layout(services).setRightPanelMode(settings::RightPanelMode::queue);
                 settleSheet();
             },
             [](QObject*, ServiceContainer& services) {
                 (void)layout(services).setRightPanelMode(settings::RightPanelMode::nowPlaying);
             }},
        Shot{QStringLiteral("queue-sheet"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 holdPlaying(services, ids);
                 services.get<queue::QueueSheetOpener>().show();
                 waitUntil([root] {
                     return root->findChild<QObject*>(QStringLiteral("queue-sheet")) != nullptr;
                 });
                 settleSheet();
             },
             [](QObject* root, ServiceContainer&) { closeView(root, "queue-sheet"); }},
        // The player's stage with the cover and with each meter, over the held track.
        meterStageShot("player-stage-artwork", settings::PlayerMeterMode::off, demo.trackIds,
                       album, covers.value(0)),
        meterStageShot("player-stage-spectrum", settings::PlayerMeterMode::spectrum,
                       demo.trackIds, album, covers.value(0)),
        meterStageShot("player-stage-vu", settings::PlayerMeterMode::vu, demo.trackIds, album,
                       covers.value(0)),
        meterStageShot("player-stage-peak", settings::PlayerMeterMode::peak, demo.trackIds, album,
                       covers.value(0)),
        // A see-through window over the playing track: its blurred artwork shows through.
        Shot{QStringLiteral("glass-playing"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject* root, ServiceContainer& services) {
                 holdPlaying(services, ids);
                 (void)services.get<settings::SettingsState>()
                     .notifier(settings::SettingRow::bgTransparency)
                     .set(settings::SettingValue(0.4));
                 const bool shown = waitUntil([root] {
                     auto* blurred =
                         root->findChild<QQuickItem*>(QStringLiteral("glass-backdrop-blurred"));
                     return blurred && blurred->isVisible() &&
                            blurred->property("hasImage").toBool();
                 });
                 if (!shown)
                     std::fprintf(stderr, "lumora_shots: the blurred backdrop did not show\n");
             },
             [](QObject*, ServiceContainer& services) {
                 (void)services.get<settings::SettingsState>()
                     .notifier(settings::SettingRow::bgTransparency)
                     .set(settings::SettingValue(0.0));
             }},
        Shot{QStringLiteral("player-skip-notice"), QStringLiteral("/library"),
             [ids = demo.trackIds](QObject*, ServiceContainer& services) {
                 holdPlaying(services, ids);
                 showSkipNotice(services, ids.value(1));
             }},
        Shot{QStringLiteral("player-volume-popup"), QStringLiteral("/library"),
             [ids = demo.trackIds, width](QObject* root, ServiceContainer& services) {
                 if (auto* window = qobject_cast<QQuickWindow*>(root))
                     *width = window->width();
                 holdPlaying(services, ids);
                 services.get<ui::Notices>().dismiss();
                 openVolumePopup(root);
             },
             // Later pictures get the window as it was.
             [width](QObject* root, ServiceContainer&) {
                 auto* window = qobject_cast<QQuickWindow*>(root);
                 if (window && *width > 0 && window->width() != *width)
                     window->resize(*width, window->height());
             }},
    };
}

}  // namespace lumora::test
