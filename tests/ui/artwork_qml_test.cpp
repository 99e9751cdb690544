// The artwork views in QML over the application's container: covers from the thumbnail
// cache, the blurred backdrop and the player's artwork stage, loaded headless; any QML
// warning fails a test.
#include "app_qml_test.h"
#include "audio_fixture.h"
#include "manual_clock.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/app_lifecycle.h"
#include "core/platform/file_names.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "ui/artwork/artwork_stage_model.h"
#include "ui/artwork/disc_face.h"
#include "ui/artwork/generated_artwork.h"
#include "ui/context/frame_clock.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

namespace lumora {
namespace {

using namespace std::chrono_literals;
using test::QmlHarness;

// Fixture for views drawn in a real window: it adds a clock that tests move by hand, a folder for
// test pictures and the window that holds the view under test. The QML loader and the application
// come from the base class.
class ArtworkViews : public test::AppQmlTest {
protected:
    // Qt takes the graphics API only before the first QQuickWindow exists, so it is set for the
    // suite and not inside a test. The static local runs its lambda once per process, even though
    // googletest calls this function again for the fixture derived from this one.
    static void SetUpTestSuite() {
        // Pictures are checked pixel by pixel, drawn the same on every machine.
        static const bool software = [] {
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            return true;
        }();
        (void)software;
    }

    ArtworkViews() {
        // The factory is declared before the clock is asked for below, so that the request yields
        // a ManualClock.
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        // The cast holds only because the factory above makes a ManualClock. The container owns
        // the clock; clock_ just borrows it.
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
    }

    // Writes a picture of one colour and returns its path. QImage picks the format from the name's
    // ending: a .jpg is lossy and may shift the colour a little, so the tests compare covers by
    // thresholds. Using a name again overwrites the earlier file.
    QString cover(const QString& name, QColor color, QSize size = {600, 600}) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString path = pictures_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QString thumbsDir() const { return app.options().cacheDir + QStringLiteral("/thumbs"); }

    // A view of the module in a window of 200 x 200 (the view is the window's child).
    QQuickItem* inWindow(const char* view, const QVariantMap& properties) {
        auto* item = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view)), properties));
        EXPECT_NE(item, nullptr) << view;
        if (!item)
            return nullptr;
        // A second call replaces the window and destroys the earlier one, so window() refers to
        // the view loaded last.
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(200, 200);
        // This sets the visual parent, which is what puts the item into the window's scene; it
        // does not change who owns the object.
        item->setParentItem(window_->contentItem());
        window_->show();
        return item;
    }

    QQuickWindow* window() const { return window_.get(); }

    // grabWindow renders the scene at the moment of the call, so the pixel shows the view's
    // current state. The point counts pixels of the grabbed picture, which match item units at
    // ratio 1.
    static QRgb pixelAt(QQuickWindow* w, QPoint p) { return w->grabWindow().pixel(p); }

    player::test::ManualClock* clock_ = nullptr;
    test::TempDir pictures_;
    // Declared last, so it is destroyed first: the window goes before the picture folder and
    // before everything the base class holds.
    std::unique_ptr<QQuickWindow> window_;
};

TEST_F(ArtworkViews, EveryViewLoadsWithoutWarnings) {
    const QString path = cover(QStringLiteral("c.jpg"), Qt::darkBlue);
    QHash<QString, QObject*> views;
    for (const char* view : {"Artwork", "BlurredArtwork", "ArtworkStage"}) {
        // All three views get the same seed, path and size, so each has a picture to load as well
        // as a seed for its placeholder.
        QObject* object = qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view)),
                                   {{QStringLiteral("seed"), QStringLiteral("al_1")},
                                    {QStringLiteral("path"), path},
                                    {QStringLiteral("width"), 120},
                                    {QStringLiteral("height"), 120}});
        ASSERT_NE(object, nullptr) << view;
        views.insert(QString::fromLatin1(view), object);
    }
    // These types are loaded from text inside one Item. The last line reads the ArtworkColor's
    // result through its id, which QML looks up before the property of the same name, so the
    // colour is evaluated as well as created.
    EXPECT_NE(qml.loadText("import QtQuick\nimport Lumora\nItem {\n"
                           "GeneratedArtwork { seed: 'ar_1'; width: 48; height: 48; radius: 4 }\n"
                           "SoftShadow { width: 48; height: 48; blurRadius: 14; offsetY: 6 }\n"
                           "ArtworkColor { id: tint; seed: 'al_1'; path: '" +
                           path.toUtf8() +
                           "' }\n"
                           "property color tint: tint.color\n}\n"),
              nullptr);
    // The pictures, decoded off the UI thread, are in: what they had to say is said.
    EXPECT_TRUE(test::waitUntil([&] {
        return views.value(QStringLiteral("Artwork"))->property("pictureShown").toBool() &&
               views.value(QStringLiteral("BlurredArtwork"))->property("hasImage").toBool();
    }));
}

TEST_F(ArtworkViews, ACoverComesFromItsThumbnailAndKeepsShowingWhileTheNextLoads) {
    const QString red = cover(QStringLiteral("red.jpg"), QColor(220, 30, 30));
    const QString blue = cover(QStringLiteral("blue.png"), QColor(30, 30, 220), {900, 600});
    QQuickItem* artwork = inWindow("Artwork", {{QStringLiteral("width"), 48},
                                               {QStringLiteral("height"), 48},
                                               {QStringLiteral("seed"), QStringLiteral("al_1")}});
    ASSERT_NE(artwork, nullptr);
    QQuickWindow* w = window();
    auto* placeholder =
        QmlHarness::find<QQuickItem>(artwork, QStringLiteral("artwork-placeholder"));
    EXPECT_TRUE(placeholder->isVisible()) << "no picture: the placeholder";

    artwork->setProperty("path", red);
    // Pictures arrive from another thread, so the test polls the property instead of reading it
    // right after setting the path.
    ASSERT_TRUE(test::waitUntil([&] { return artwork->property("pictureShown").toBool(); }));
    EXPECT_FALSE(placeholder->isVisible());
    // The red cover has 220 here and the blue one 30, so 180 tells them apart with room for JPEG
    // loss.
    EXPECT_TRUE(qRed(pixelAt(w, {24, 24})) > 180);
    // Stored in the 64 bucket (48 pixels at ratio 1), after the view has it.
    EXPECT_TRUE(test::waitUntil(
        [&] { return QDir(thumbsDir()).entryList({QStringLiteral("*_64.png")}).size() == 1; }));

    // The next picture loads behind the one shown.
    artwork->setProperty("path", blue);
    // Read straight after the path changed, with no wait between: the red picture must still be up
    // while the blue one loads.
    EXPECT_TRUE(artwork->property("pictureShown").toBool());
    EXPECT_TRUE(qRed(pixelAt(w, {24, 24})) > 180);
    // pictureShown is already true from the red cover and cannot tell when the blue one arrives,
    // so the wait looks at the pixel itself.
    ASSERT_TRUE(test::waitUntil([&] { return qBlue(pixelAt(w, {24, 24})) > 180; }));
    EXPECT_TRUE(test::waitUntil(
        [&] { return QDir(thumbsDir()).entryList({QStringLiteral("*_64.png")}).size() == 2; }));

    // A picture that cannot be read, or a network address: the placeholder.
    artwork->setProperty("path", pictures_.write(QStringLiteral("bad.jpg"), "junk"));
    // A broken file is found out only when decoding fails, hence the wait. The network address
    // below gets none: the placeholder is already up and has to stay.
    ASSERT_TRUE(test::waitUntil([&] { return placeholder->isVisible(); }));
    artwork->setProperty("path", QStringLiteral("https://example.org/c.jpg"));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(artwork->property("pictureShown").toBool());

    // Drawn larger than 384 pixels: decoded directly, not stored.
    artwork->setProperty("path", red);
    artwork->setProperty("width", 400);
    artwork->setProperty("height", 400);
    ASSERT_TRUE(test::waitUntil([&] { return artwork->property("pictureShown").toBool(); }));
    EXPECT_TRUE(QDir(thumbsDir()).entryList({QStringLiteral("*_384.png")}).isEmpty());
}

// A cover.jpg beside the songs becomes their album's cover whatever bytes its folder's name
// holds: the scan finds it (and stores its path byte for byte), and the view shows it, from
// the thumbnail cache when small and decoded whole when large.
TEST_F(ArtworkViews, ACoverBesideTheSongsIsTheAlbumsCoverWhateverItsFolderIsCalled) {
    struct Case {
        QByteArray folder;
        QColor color;
    };
    const Case cases[] = {
        {"Plain", QColor(220, 30, 30)},
        {"Caf\xc3\xa9", QColor(30, 170, 30)},          // UTF-8
        {"caf\xe9", QColor(30, 30, 220)},              // Latin-1, not UTF-8
        {"\xff\xfe \xe9t\xe9", QColor(200, 200, 40)},  // nothing of it UTF-8
    };
    // The songs get a folder of their own, apart from pictures_, and this folder is the one handed
    // to the library.
    test::TempDir music;
    QStringList covers;
    for (const Case& c : cases) {
        // The path is put together as bytes, because a QString cannot be relied on to carry a name
        // that is not valid UTF-8. For the same reason mkdir and rename are called directly, with
        // bytes.
        const QByteArray folder = QFile::encodeName(music.path()) + '/' + c.folder;
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
        // Written under plain names, then moved into the folder by its bytes.
        const QString song = music.filePath(QStringLiteral("song.flac"));
        test::AudioSpec spec;
        spec.container = test::AudioContainer::Flac;
        spec.seconds = 0.1;
        ASSERT_TRUE(test::writeAudio(song, spec));
        ASSERT_EQ(::rename(QFile::encodeName(song).constData(), folder + "/a.flac"), 0);
        const QString picture = cover(QStringLiteral("cover.jpg"), c.color);
        // The picture moves from one temporary folder to another. rename works only within one
        // file system, so both have to lie on the same one.
        ASSERT_EQ(::rename(QFile::encodeName(picture).constData(), folder + "/cover.jpg"), 0);
        // Kept in the order of cases, so that covers[i] is the path expected for cases[i].
        covers << platform::decodeFileName(folder + "/cover.jpg");
    }
    // Added once every folder has both its song and its cover, so the scan does not meet a folder
    // half filled.
    ASSERT_TRUE(app.addFolder(music.path()));

    auto& tracks = services().get<TracksEntry>();
    auto& albums = services().get<AlbumsEntry>();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const QByteArray song = QFile::encodeName(music.path()) + '/' + c.folder + "/a.flac";
        std::optional<QString> stored;
        // The scan's results arrive over time. Each poll looks for the track by its location and
        // then for the album with that track's albumId; the wait ends when both are listed and the
        // cover is known.
        ASSERT_TRUE(test::waitUntil([&] {
            for (const Track& t : tracks.value()) {
                // Compared as bytes: the location must encode back to exactly the name on disk,
                // also where that name is not UTF-8.
                if (platform::encodeFileName(t.location()) != song)
                    continue;
                for (const Album& album : albums.value()) {
                    if (album.id == t.albumId)
                        stored = album.artwork.uri;
                }
            }
            return stored.has_value();
        })) << c.folder.toStdString();
        EXPECT_EQ(*stored, covers[static_cast<qsizetype>(i)]) << c.folder.toStdString();

        // 48 pixels fall into the 64 thumbnail bucket, while 400 is above the 384 limit and takes
        // the direct way.
        for (int side : {48, 400}) {
            QQuickItem* artwork =
                inWindow("Artwork", {{QStringLiteral("width"), side},
                                     {QStringLiteral("height"), side},
                                     {QStringLiteral("seed"), QStringLiteral("al")},
                                     {QStringLiteral("path"), *stored}});
            ASSERT_NE(artwork, nullptr);
            ASSERT_TRUE(test::waitUntil([&] { return artwork->property("pictureShown").toBool(); }))
                << c.folder.toStdString() << " at " << side;
            const QColor shown(pixelAt(window(), {24, 24}));
            // The three channel differences are summed. The two closest colours among the cases,
            // red (220, 30, 30) and yellow (200, 200, 40), differ by 20 + 170 + 10 = 200, so a
            // limit of 60 allows for JPEG loss but not for another folder's cover.
            EXPECT_LT(std::abs(shown.red() - c.color.red()) +
                          std::abs(shown.green() - c.color.green()) +
                          std::abs(shown.blue() - c.color.blue()),
                      60)
                << c.folder.toStdString() << " at " << side;
        }
    }
}

// A cover that loads or shows keeps its placeholder hidden and never paints it; the
// placeholder is painted once it has to show.
TEST_F(ArtworkViews, AHiddenPlaceholderIsNotPainted) {
    const QString red = cover(QStringLiteral("red.jpg"), QColor(220, 30, 30));
    QQuickItem* artwork = inWindow("Artwork", {{QStringLiteral("width"), 48},
                                               {QStringLiteral("height"), 48},
                                               {QStringLiteral("seed"), QStringLiteral("al_1")},
                                               {QStringLiteral("path"), red}});
    ASSERT_NE(artwork, nullptr);
    // Held by reference, so renders() below gives the count at the time of each check.
    const auto& placeholders = services().get<ui::GeneratedArtworkCache>();
    ASSERT_TRUE(test::waitUntil([&] { return artwork->property("pictureShown").toBool(); }));
    // Items are painted when a frame is rendered. Without this grab a count of 0 would say
    // nothing.
    window()->grabWindow();
    EXPECT_EQ(placeholders.renders(), 0);

    artwork->setProperty("path", pictures_.write(QStringLiteral("bad.jpg"), "junk"));
    ASSERT_TRUE(test::waitUntil([&] { return artwork->property("showsPlaceholder").toBool(); }));
    window()->grabWindow();
    EXPECT_EQ(placeholders.renders(), 1);
}

TEST_F(ArtworkViews, TheBlurredBackdropFadesInItsPicture) {
    const QString first = cover(QStringLiteral("a.jpg"), QColor(200, 40, 40));
    const QString second = cover(QStringLiteral("b.jpg"), QColor(40, 40, 200));
    QQuickItem* backdrop =
        inWindow("BlurredArtwork", {{QStringLiteral("width"), 200},
                                    {QStringLiteral("height"), 200},
                                    {QStringLiteral("seed"), QStringLiteral("al_1")},
                                    {QStringLiteral("sigma"), 4}});
    ASSERT_NE(backdrop, nullptr);
    QQuickWindow* w = window();
    auto* image = QmlHarness::find<QQuickItem>(backdrop, QStringLiteral("blurred-artwork-image"));
    auto* placeholder =
        QmlHarness::find<QQuickItem>(backdrop, QStringLiteral("blurred-artwork-placeholder"));
    EXPECT_TRUE(placeholder->isVisible()) << "no picture: the placeholder";

    backdrop->setProperty("path", first);
    // Checked without waiting: the placeholder has to go as soon as the path is set, before the
    // picture is decoded.
    EXPECT_FALSE(placeholder->isVisible()) << "a local picture loading: nothing";
    ASSERT_TRUE(test::waitUntil([&] { return backdrop->property("hasImage").toBool(); }));
    EXPECT_TRUE(qRed(pixelAt(w, {100, 100})) > 150);

    backdrop->setProperty("path", second);
    // The fade may still stand at 1.0 from the first picture, so a wait for 1.0 alone could end
    // before the second one begins. Seeing it below 1.0 first proves that a new fade has started.
    ASSERT_TRUE(test::waitUntil([&] { return image->property("fade").toDouble() < 1.0; }));
    // The fade ends and lets the old picture go.
    ASSERT_TRUE(test::waitUntil([&] { return image->property("fade").toDouble() == 1.0; }));
    EXPECT_TRUE(qBlue(pixelAt(w, {100, 100})) > 150);
}

// Adds what the stage depends on: the style setting, a playing track and frames stepped by hand.
class ArtworkStageView : public ArtworkViews {
protected:
    // The tests read the view right after this call without waiting, so the change has to reach it
    // before set returns.
    void setStyle(const char* style) {
        (void)services()
            .get<settings::SettingsState>()
            .notifier(settings::SettingRow::artworkStyle)
            .set(settings::SettingValue(QString::fromLatin1(style)));
    }

    // Plays a long silent track of the library through the real player.
    void play() {
        test::AudioSpec spec;
        spec.sampleRate = 8000;
        spec.channels = 1;
        // 60 seconds is far more than the tests step through (200 frames of 16 ms are 3.2 s), so
        // the track does not end while the disc is watched.
        spec.seconds = 60;
        spec.signal = test::AudioSignal::Silence;
        const QString music = pictures_.mkdir(QStringLiteral("music"));
        const QString file = music + QStringLiteral("/long.wav");
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // check of spinning() then stops the test.
        ASSERT_TRUE(test::writeAudio(file, spec));
        ASSERT_TRUE(app.addFolder(music));
        // The id is computed from the file's path, so the track can be named without looking it up
        // in the library.
        services().get<engine::EnginePlayerController>().playTracks({id_factory::trackId(file)},
                                                                    std::nullopt, 0);
    }

    // One frame of the stage, as its frame animation makes it, with the picture drawn.
    void frame(QQuickWindow* w, ui::ArtworkStageModel* model, std::chrono::milliseconds step) {
        // The order matters: the clock moves first so that the frame has time to account for, and
        // the grab comes last so that it draws the angle just reached.
        clock_->advance(step);
        model->frame();
        w->grabWindow();
    }
};

TEST_F(ArtworkStageView, TheStyleFollowsTheSettings) {
    // Only the width is given; the stage has to work out its height from it.
    QQuickItem* stage = inWindow(
        "ArtworkStage",
        {{QStringLiteral("width"), 200}, {QStringLiteral("seed"), QStringLiteral("al_1")}});
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->height(), 200) << "a square";
    auto* square = QmlHarness::find<QQuickItem>(stage, QStringLiteral("artwork-stage-square"));
    auto* disc = QmlHarness::find<QQuickItem>(stage, QStringLiteral("artwork-stage-disc"));
    auto* rotor = QmlHarness::find<ui::DiscFace>(stage, QStringLiteral("artwork-stage-rotor"));
    ASSERT_NE(rotor, nullptr);
    EXPECT_TRUE(disc->isVisible()) << "vinyl by default";
    EXPECT_FALSE(rotor->cd());
    setStyle("cd");
    EXPECT_TRUE(rotor->cd());
    setStyle("square");
    EXPECT_TRUE(square->isVisible());
    EXPECT_FALSE(disc->isVisible());
}

TEST_F(ArtworkStageView, TheDiscTurnsWhilePlayingWithoutPaintingItsFaceAgain) {
    const QString path = cover(QStringLiteral("c.jpg"), QColor(20, 160, 90));
    QQuickItem* stage = inWindow("ArtworkStage", {{QStringLiteral("width"), 200},
                                                  {QStringLiteral("seed"), QStringLiteral("al_1")},
                                                  {QStringLiteral("path"), path}});
    ASSERT_NE(stage, nullptr);
    QQuickWindow* w = window();
    auto* rotor = QmlHarness::find<ui::DiscFace>(stage, QStringLiteral("artwork-stage-rotor"));
    ui::ArtworkStageModel* model = stage->findChild<ui::ArtworkStageModel*>();
    ASSERT_NE(model, nullptr);
    // A cover that arrived later would make the rotor paint its face again and spoil the count
    // taken below. The grab after this wait gets the first painting done as well.
    ASSERT_TRUE(test::waitUntil([&] { return rotor->coverReady(); }));
    w->grabWindow();
    EXPECT_FALSE(model->ticking()) << "nothing plays";

    play();
    ASSERT_TRUE(model->spinning());
    ASSERT_TRUE(model->ticking());
    // The baseline for the rest of the test: turning, hiding, resuming and coasting must all leave
    // this number unchanged.
    const int paints = rotor->paintCount();
    // 200 frames of 16 ms are 3.2 s. At one turn in 14 s that is at most 3.2 / 14, about 0.23 of a
    // turn, so the angle cannot have wrapped round to 0 when it is checked.
    for (int i = 0; i < 200; ++i)
        frame(w, model, 16ms);
    EXPECT_GT(model->angle(), 0.0);
    EXPECT_DOUBLE_EQ(rotor->rotation(), model->angle());
    EXPECT_EQ(rotor->paintCount(), paints) << "turning only rotates the painted face";

    // Hidden: stops at once where it stands.
    auto& lifecycle = services().get<AppLifecycle>();
    lifecycle.set(AppLifecycleState::Hidden);
    EXPECT_FALSE(model->ticking());
    EXPECT_EQ(model->disc().speed(), 0.0);
    const double angle = model->angle();
    // A frame is forced although the model no longer asks for any; half a second passes and the
    // angle must not move.
    frame(w, model, 500ms);
    EXPECT_EQ(model->angle(), angle);
    // The track was never paused, so coming back is enough to make the disc tick again.
    lifecycle.set(AppLifecycleState::Resumed);
    EXPECT_TRUE(model->ticking());

    // "settings.spinArtwork" off: it coasts to rest and stays still.
    (void)services()
        .get<settings::SettingsState>()
        .notifier(settings::SettingRow::spinArtwork)
        .set(settings::SettingValue(false));
    EXPECT_FALSE(model->spinning());
    // Coasting from full speed takes about 1.6 s, or 100 frames. The limit of 200 leaves room and
    // ends the loop if the disc never stops, which the check after it then reports.
    for (int i = 0; i < 200 && model->ticking(); ++i)
        frame(w, model, 16ms);
    EXPECT_FALSE(model->ticking());
    EXPECT_EQ(rotor->paintCount(), paints);
}

}  // namespace
}  // namespace lumora
