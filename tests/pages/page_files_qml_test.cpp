// The pages over files as users have them, in the application's window over the real
// container: tracks of ten hours and more, a file coded anew while its artist's page is
// open, a cover that is not a picture. Any QML warning fails.

#include "app_qml_test.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include "data/local/scan/library_scanner.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "shell/app_router.h"
#include "shell/typed_navigation.h"
#include "ui/formats/audio_badges.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;

// Gives each test its own music folder, with helpers to write files into it, scan it again and
// open the main window. The tests write their files first and add the folder afterwards, so that
// the first scan finds them all.
class PageFiles : public test::AppQmlTest {
protected:
    // Writes a short FLAC file and then its tags, in that order because the tags go into the file
    // the first call made; a failure of either gives false. Album and track number are the same
    // for every file, so files of one artist share an album. Calling it again with the same name
    // is how a test codes a file anew.
    bool writeTrack(const QString& name, int rate, int bits, const QString& title,
                    const QString& artist = QStringLiteral("Ann")) {
        test::AudioSpec audio;
        audio.container = test::AudioContainer::Flac;
        audio.sampleRate = rate;
        audio.bitsPerSample = bits;
        audio.seconds = 0.2;
        test::AudioTags tags;
        tags.title = title;
        tags.artist = artist;
        tags.album = QStringLiteral("Long Player");
        tags.trackNumber = 1;
        const QString path = music_.filePath(name);
        return test::writeAudio(path, audio) && test::writeTags(path, tags);
    }

    // A FLAC file whose header says it lasts duration (its frames hold a fifth of a
    // second): what the tag reader measures.
    bool writeLongTrack(const QString& name, std::chrono::milliseconds duration,
                        const QString& title) {
        // The file is written at this rate and the sample count below is worked out from it. The
        // two must agree, as the length a reader derives is the count divided by the rate.
        constexpr int kRate = 44100;
        if (!writeTrack(name, kRate, 16, title))
            return false;
        QFile file(music_.filePath(name));
        if (!file.open(QIODevice::ReadWrite))
            return false;
        // Byte 25 is the last one of the sample count: 4 bytes of marker, 4 of block header, then
        // the first 18 of STREAMINFO. Nothing behind it has to change.
        QByteArray head = file.read(26);
        if (!head.startsWith("fLaC"))
            return false;
        // STREAMINFO's 36-bit count of samples: the low half of byte 21, then 22 to 25.
        const std::uint64_t samples = static_cast<std::uint64_t>(duration.count()) * kRate / 1000;
        // The upper half of byte 21 belongs to the bits per sample and is kept. The lower half
        // matters for long files: a hundred hours at 44100 Hz are 15,876,000,000 samples, more
        // than 32 bits hold, and put 3 here. Ten hours are 1,587,600,000 samples and put 0.
        head[21] = static_cast<char>((static_cast<std::uint8_t>(head[21]) & 0xf0) |
                                     ((samples >> 32) & 0x0f));
        // The low 32 bits go in with the highest byte first, as FLAC stores them: the shifts are
        // 24, 16, 8 and 0.
        for (int i = 0; i < 4; ++i)
            head[22 + i] = static_cast<char>((samples >> (24 - 8 * i)) & 0xff);
        // Reading left the position at byte 26, so it has to go back before writing. ReadWrite
        // does not truncate, and the frames behind the header stay as they are.
        return file.seek(0) && file.write(head) == head.size();
    }

    // Starts a scan and waits up to 30 seconds for its answer. The optional tells "no answer yet"
    // from "failed": on a timeout it is still empty, and the && keeps it from being read.
    bool rescan() {
        QObject receiver;
        std::optional<bool> done;
        services().get<LibraryScanner>().rescanAll(
            &receiver, [&](Result<ScanSummary> r) { done = r.ok(); });
        return test::waitUntil([&] { return done.has_value(); }, 30000) && *done;
    }

    // Returns null, with a failure already recorded, when the main QML file gives no window, so
    // callers assert on the result before they use it. The width is the test's choice; the height
    // is 800 throughout.
    QQuickWindow* openWindow(int width) {
        auto* window = qobject_cast<QQuickWindow*>(qml.load(QStringLiteral("qrc:/Lumora/Main.qml")));
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->resize(width, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    shell::TypedNavigation& navigation() { return services().get<shell::TypedNavigation>(); }

    // The items below root named name that are shown.
    static QList<QQuickItem*> shownNamed(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> out;
        // Goes depth first, so matches come in the order of the item tree, a parent before its
        // children. A hidden child ends the search on its branch, and root itself is not tested.
        for (QQuickItem* child : root->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName() == name)
                out << child;
            out << shownNamed(child, name);
        }
        return out;
    }

    test::TempDir music_;
};

// Times of ten and a hundred hours show whole in the time column of the songs' rows, the
// folder page's and the album table's, as wide as the rows' other times.
TEST_F(PageFiles, TimesOfTenHoursAndMoreShowWholeInTheirColumn) {
    using namespace std::chrono;
    ASSERT_TRUE(writeLongTrack(QStringLiteral("01.flac"), hours(10), QStringLiteral("Ten")));
    ASSERT_TRUE(writeLongTrack(QStringLiteral("02.flac"), hours(100), QStringLiteral("Hundred")));
    ASSERT_TRUE(writeTrack(QStringLiteral("03.flac"), 44100, 16, QStringLiteral("Short")));
    ASSERT_TRUE(app.addFolder(music_.path()));
    const auto& tracks = services().get<TracksEntry>();
    // The scan runs on after addFolder returns, so the test waits until all three tracks have
    // arrived.
    ASSERT_TRUE(test::waitUntil([&] { return tracks.value().size() == 3; }));
    QList<qint64> durations;
    for (const Track& track : tracks.value())
        durations << duration_cast<milliseconds>(track.duration).count();
    std::sort(durations.begin(), durations.end());
    // Proves that the written headers were believed: a fifth of a second, ten hours and a hundred
    // hours in milliseconds. Without this the width checks could pass on short times.
    ASSERT_EQ(durations, (QList<qint64>{200, 36'000'000, 360'000'000}));

    const QString albumId = id_factory::albumId(QStringLiteral("Ann"), QStringLiteral("Long Player"));
    // Declared ahead of the cases because their functions capture it by reference and so see the
    // window opened in the current pass.
    QQuickWindow* window = nullptr;
    // The page's name also builds the object name looked for below: "library" becomes
    // "page-library".
    const struct {
        const char* page;
        const char* time;  // the time cell's name
        std::function<bool()> open;
    } cases[] = {
        {"library", "track-row-duration",
         [&] {
             services().get<shell::AppRouter>().go(QStringLiteral("/library"));
             QQuickItem* chip = nullptr;
             // The chip is looked for until it shows, and the pages have to be at rest before the
             // click, so that it does not aim at an item still sliding in.
             return test::waitUntil([&] {
                        chip = QmlHarness::findShown(window, QStringLiteral("library-chip-songs"));
                        return chip != nullptr;
                    }) &&
                    QmlHarness::waitPagesStill(window) && QmlHarness::click(chip);
         }},
        {"folder", "track-row-duration", [&] { navigation().goFolder(music_.path()); return true; }},
        {"album", "album-row-duration", [&] { navigation().openAlbum(albumId); return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        window = openWindow(1600);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(c.open());
        QQuickItem* page = nullptr;
        QList<QQuickItem*> cells;
        const auto texts = [&] {
            QStringList out;
            for (QQuickItem* cell : cells)
                out << cell->property("text").toString();
            // Sorted as plain strings, so the order in which a page lists its rows does not matter
            // here. "100:00:00" comes before "10:00:00" because at the third character '0' sorts
            // ahead of ':'.
            out.sort();
            return out;
        };
        ASSERT_TRUE(test::waitUntil([&] {
            page = QmlHarness::findShown(window, QStringLiteral("page-") + QLatin1String(c.page));
            if (!page)
                return false;
            // Looked up anew at each poll, since a page that is still filling may replace its
            // rows.
            cells = shownNamed(page, QString::fromLatin1(c.time));
            return texts() == QStringList{QStringLiteral("0:00"), QStringLiteral("100:00:00"),
                                          QStringLiteral("10:00:00")};
        })) << texts().join(u' ').toStdString();
        ASSERT_TRUE(QmlHarness::waitPagesStill(window));
        for (QQuickItem* cell : cells) {
            const QString text = cell->property("text").toString();
            // An empty or unmeasured text would pass the next check for nothing, so its natural
            // width has to be above zero first.
            EXPECT_GT(cell->implicitWidth(), 0) << text.toStdString();
            // The implicit width is the room the whole text asks for; within the cell's width
            // nothing has to be cut or elided.
            EXPECT_LE(cell->implicitWidth(), cell->width()) << text.toStdString();
            EXPECT_EQ(cell->width(), cells.first()->width()) << text.toStdString();
        }
        // The window, page and cells of this pass are not used past this call; the next pass loads
        // the main QML file again.
        qml.release();
    }
}

// A file coded anew (16/44.1 to 24/96) and rescanned while its artist's page is open: the
// popular row's badge follows at once.
TEST_F(PageFiles, TheArtistPageShowsTheBadgeOfAFileCodedAnew) {
    ASSERT_TRUE(writeTrack(QStringLiteral("01.flac"), 44100, 16, QStringLiteral("One")));
    ASSERT_TRUE(app.addFolder(music_.path()));
    QQuickWindow* window = openWindow(1280);
    ASSERT_NE(window, nullptr);
    // Library › Artists › Ann, with the mouse.
    services().get<shell::AppRouter>().go(QStringLiteral("/library"));
    // Waits for the item, then for the pages to come to rest, then clicks. False from any of the
    // three fails the assertion at the call.
    const auto clickShown = [&](const QString& name) {
        QQuickItem* item = nullptr;
        return test::waitUntil([&] {
                   item = QmlHarness::findShownNamed(window, name);
                   return item != nullptr;
               }) &&
               QmlHarness::waitPagesStill(window) && QmlHarness::click(item);
    };
    ASSERT_TRUE(clickShown(QStringLiteral("library-chip-artists")));
    ASSERT_TRUE(clickShown(QStringLiteral("artist:") +
                           id_factory::artistId(QStringLiteral("Ann"))));
    QQuickItem* badge = nullptr;
    // Finds the badge anew at each call, so a row rebuilt by the rescan is no trouble. With no
    // badge shown it gives an empty string, and the waits go on.
    const auto label = [&] {
        badge = QmlHarness::findShown(window, QStringLiteral("track-row-quality"));
        return badge ? badge->property("format").value<ui::AudioFormatValue>().qualityLabel()
                     : QString();
    };
    // The old label has to be seen first; otherwise the new one below could be the first answer
    // instead of a change.
    ASSERT_TRUE(test::waitUntil([&] { return label() == QStringLiteral("16/44.1"); }))
        << label().toStdString();
    ASSERT_NE(QmlHarness::findShown(window, QStringLiteral("page-artist")), nullptr);

    // Same name, title, artist and album as before: only rate and sample size differ, so the badge
    // is what has to change.
    ASSERT_TRUE(writeTrack(QStringLiteral("01.flac"), 96000, 24, QStringLiteral("One")));
    ASSERT_TRUE(rescan());
    EXPECT_TRUE(test::waitUntil([&] { return label() == QStringLiteral("24/96"); }))
        << label().toStdString();
    // The artist's page is still the one shown, so the new label did not come from opening it
    // again.
    EXPECT_NE(QmlHarness::findShown(window, QStringLiteral("page-artist")), nullptr);
}

// A cover.jpg that is not a picture: every row of its songs shows the placeholder, also on
// a page opened after the first (whose covers come from the picture cache at once), and
// nothing is logged.
TEST_F(PageFiles, ACoverThatIsNoPictureShowsThePlaceholderQuietly) {
    for (int i = 1; i <= 3; ++i) {
        // The number is padded to two digits with zeros: 01.flac, 02.flac, 03.flac.
        ASSERT_TRUE(writeTrack(QStringLiteral("%1.flac").arg(i, 2, 10, QLatin1Char('0')), 44100,
                               16, QStringLiteral("Song %1").arg(i)));
    }
    QByteArray junk(4096, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator generator(74);
    for (char& byte : junk)
        byte = static_cast<char>(generator.bounded(256));
    music_.write(QStringLiteral("cover.jpg"), junk);
    ASSERT_TRUE(app.addFolder(music_.path()));
    // The album has to carry an artwork address: the scan took the file as a cover without minding
    // its contents, and the failure is left to the loading of the picture.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto& albums = services().get<AlbumsEntry>().value();
        return albums.size() == 1 && albums.first().artwork.uri.has_value();
    }));

    QQuickWindow* window = openWindow(1280);
    ASSERT_NE(window, nullptr);
    // The second pass opens the folder page again after the artist's page, once the cover has
    // already failed to load.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        navigation().goFolder(music_.path());
        QList<QQuickItem*> covers;
        ASSERT_TRUE(test::waitUntil([&] {
            QQuickItem* page = QmlHarness::findShown(window, QStringLiteral("page-folder"));
            if (!page)
                return false;
            covers = shownNamed(page, QStringLiteral("track-row-cover"));
            if (covers.size() != 3)
                return false;
            for (QQuickItem* cover : covers) {
                // The path is checked along with the placeholder because a row without any cover
                // would show the placeholder too; here the row must have been given this very
                // file.
                if (!cover->property("showsPlaceholder").toBool() ||
                    !cover->property("path").toString().endsWith(QStringLiteral("cover.jpg")))
                    return false;
            }
            return true;
        }));
        // The checks below say that no picture is shown, which means something only after loading
        // has ended.
        ASSERT_TRUE(QmlHarness::waitImagesLoaded(window));
        for (QQuickItem* cover : covers) {
            EXPECT_FALSE(cover->property("pictureShown").toBool());
            auto* placeholder =
                QmlHarness::find<QQuickItem>(cover, QStringLiteral("artwork-placeholder"));
            ASSERT_NE(placeholder, nullptr);
            EXPECT_TRUE(placeholder->isVisible());
        }
        // Leaves the folder page, so that the next pass has to open it anew.
        navigation().openArtist(id_factory::artistId(QStringLiteral("Ann")));
        ASSERT_TRUE(test::waitUntil(
            [&] { return QmlHarness::findShown(window, QStringLiteral("page-artist")); }));
    }
}

}  // namespace
}  // namespace lumora
