/*
 * Generates a small music library on disk, has the application scan it, then adds likes, a
 * playlist, quality checks and a play history. The order matters: the files must exist before the
 * scan, and the later steps pick tracks by their position in the list of ids gathered while
 * writing. Likes, playlist tracks and checks are saved asynchronously and share one counter, which
 * must fall to zero before the library is returned. A failed file, scan, playlist creation or
 * history write returns an empty DemoLibrary instead.
 */
#include "demo_library.h"

#include "app_fixture.h"
#include "audio_fixture.h"
#include "wait.h"

#include "audio/analysis/analysis_providers.h"
#include "data/local/db/app_database.h"
#include "data/local/db/table_ops.h"
#include "data/local/db/tables.h"
#include "domain/identifiers.h"
#include "domain/repositories.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <optional>

namespace lumora::test {

namespace {

struct DemoTrack {
    const char* title;
    int seconds;
    const char* lyrics = nullptr;
};

// The folder name is plain ASCII while title and artist keep their own script. A year of 0 leaves
// the date tag out.
struct DemoAlbum {
    const char* folder;
    const char* title;
    const char* artist;
    int year;
    QColor from;  // cover gradient; invalid: no cover picture
    QColor to;
    std::vector<DemoTrack> tracks;
};

// Built once, on the first call. The order is relied on by buildDemoLibrary: the albums hold 4, 3,
// 3 and 2 tracks, so their ids start at positions 0, 4, 7 and 10. Adding or moving a track shifts
// the positions used there.
const std::vector<DemoAlbum>& demoAlbums() {
    static const std::vector<DemoAlbum> albums = {
        {"Mua thu pho cu", "Mùa thu phố cũ", "Nhóm Sông Hồng", 2019, QColor(0xC0, 0x5A, 0x2B),
         QColor(0x3A, 0x1C, 0x0F),
         // Each line with its translation at the same time.
         {{"Chiều trên phố cũ", 214,
           "[00:00.00]Chiều buông trên phố cũ\n[00:00.00]Evening falls on the old street\n"
           "[00:03.00]Lá vàng rơi khẽ bên thềm\n[00:03.00]Yellow leaves drift down the steps\n"
           "[00:06.00]Người về qua lối nhỏ\n[00:06.00]Someone walks home down the lane\n"
           "[00:09.00]Gió thu thổi nhẹ bên hiên\n[00:09.00]The autumn wind brushes the porch\n"
           "[00:12.00]Đèn khuya soi bóng mẹ\n[00:12.00]A late lamp lights mother's shadow\n"
           "[00:15.00]Tiếng rao vọng cuối đường\n[00:15.00]A vendor's call echoes down the road\n"
           "[00:18.00]Mùa thu qua rất vội\n[00:18.00]Autumn passes far too quickly\n"
           "[00:21.00]Để lại chút nắng vương\n[00:21.00]Leaving a little lingering sun\n"
           "[00:24.00]Hẹn nhau khi lá đỏ\n[00:24.00]We'll meet when the leaves turn red\n"
           "[00:27.00]Trên con phố năm nào\n[00:27.00]On the street of years gone by\n"},
          {"Mưa đầu mùa", 187},
          {"Đêm trăng sáng", 243},
          {"Gió mùa về", 201}}},
        {"Yue liang zhi ge", "月亮之歌", "林小雨", 2021, QColor(0x1B, 0x3B, 0x6F),
         QColor(0x0B, 0x10, 0x26),
         {{"月光", 198, "[00:00.00]月光照在窗前\n[00:05.00]思念飘向远方\n"},
          {"晨曦", 176},
          {"春风", 222}}},
        {"Northern Lights", "Northern Lights", "The Quiet Rooms", 2016, QColor(0x2E, 0x8B, 0x57),
         QColor(0x10, 0x2A, 0x22),
         {{"First Light", 231}, {"Harbour", 264}, {"Long Way Home", 305}}},
        {"Demos", "Bản nháp", "Various", 0, QColor(), QColor(),
         {{"Untitled (take 2)", 95}, {"Sketch in D", 132}}},
    };
    return albums;
}

// The fill covers the whole image, which starts with undefined pixels. Drawing text needs a
// running QGuiApplication.
bool writeCover(const QString& path, const DemoAlbum& album) {
    QImage image(600, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 600, 600);
    gradient.setColorAt(0, album.from);
    gradient.setColorAt(1, album.to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QColor(255, 255, 255, 200));
    QFont font;
    font.setPixelSize(54);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(40, 40, -40, -40), Qt::AlignLeft | Qt::AlignBottom |
                                                                  Qt::TextWordWrap,
                     QString::fromUtf8(album.title));
    // Finishes painting before the image is read for saving.
    painter.end();
    return image.save(path, "JPG", 85);
}

}  // namespace

DemoLibrary buildDemoLibrary(AppServices& app, const QString& musicDir, DemoLength length) {
    DemoLibrary demo;
    demo.musicDir = musicDir;
    for (const DemoAlbum& album : demoAlbums()) {
        const QDir folder(QDir(musicDir).filePath(QString::fromUtf8(album.folder)));
        QDir().mkpath(folder.path());
        if (album.from.isValid() && !writeCover(folder.filePath(QStringLiteral("cover.jpg")), album))
            return {};
        int number = 0;
        for (const DemoTrack& track : album.tracks) {
            ++number;
            // Two digits with a leading zero, such as "01.flac", so that names sort in track
            // order.
            const QString file = folder.filePath(QStringLiteral("%1.flac").arg(number, 2, 10, QLatin1Char('0')));
            AudioSpec spec;
            spec.container = AudioContainer::Flac;
            spec.signal = AudioSignal::Silence;  // compresses to almost nothing
            // Odd tracks are 16-bit at 44.1 kHz and even ones 24-bit at 96 kHz; the checks stored
            // further down repeat these formats.
            spec.sampleRate = number % 2 ? 44100 : 96000;
            spec.bitsPerSample = number % 2 ? 16 : 24;
            spec.seconds = length == DemoLength::Real ? track.seconds : 10;
            AudioTags tags;
            tags.title = QString::fromUtf8(track.title);
            tags.artist = QString::fromUtf8(album.artist);
            tags.album = QString::fromUtf8(album.title);
            tags.albumArtist = QString::fromUtf8(album.artist);
            tags.trackNumber = number;
            tags.year = album.year;
            if (!writeAudio(file, spec) || !writeTags(file, tags))
                return {};
            // The lyrics take the audio file's base name: "01.lrc" sits beside "01.flac".
            if (track.lyrics) {
                QFile lrc(QDir(folder).filePath(QStringLiteral("%1.lrc").arg(number, 2, 10, QLatin1Char('0'))));
                if (!lrc.open(QIODevice::WriteOnly))
                    return {};
                lrc.write(track.lyrics);
            }
            // The id comes from the path alone, so it is known before the scan has run.
            demo.trackIds << id_factory::trackId(file);
        }
    }
    if (!app.addFolder(musicDir))
        return {};

    ServiceContainer& services = app.services();
    QObject receiver;
    int pending = 0;
    // Takes any result type, so one callback serves the likes, the playlist and the checks. Each
    // request raises pending before it starts.
    auto done = [&pending](const auto&) { --pending; };
    // The opening tracks of the three albums that have covers.
    for (int i : {0, 4, 7}) {
        ++pending;
        services.get<ListeningRepository>().toggleLike(demo.trackIds[i], &receiver, done);
    }
    std::optional<Playlist> playlist;
    // A failure stores a default Playlist, not an empty optional, so the wait below ends at once
    // and the empty id tells the failure apart.
    services.get<PlaylistRepository>().createPlaylist(
        QStringLiteral("Buổi tối thư thả"), &receiver,
        [&](Result<Playlist> r) { playlist = r.ok() ? std::optional(*r) : Playlist{}; });
    if (!waitUntil([&] { return playlist.has_value() && pending == 0; }) || playlist->id.isEmpty())
        return {};
    demo.playlistId = playlist->id;
    // Adding tracks needs the id of the created playlist, so this starts only after the wait
    // above.
    ++pending;
    services.get<PlaylistRepository>().addTracksToPlaylist(
        demo.playlistId, {demo.trackIds[1], demo.trackIds[4], demo.trackIds[7], demo.trackIds[8]},
        &receiver, done);

    // A stored check of each verdict, as the quality page lists them.
    const int algoVersion =
        services.get<audio::LosslessAnalyzerEntry>().algoVersion().value_or(0);
    // Saves one made-up analysis for the track at that position. Rate and bits should match the
    // file written for it: position 3 is track 4 of the first album, hence 96000 and 24.
    const auto check = [&](int track, LosslessVerdict verdict, int rate, double cutoff,
                           int bits, int effectiveBits, int sourceRate) {
        LosslessAnalysis a;
        a.sampleRate = rate;
        a.channels = 2;
        a.bitsPerSample = bits;
        a.effectiveBits = effectiveBits;
        a.durationSeconds = 200;
        a.analysedSeconds = 200;
        a.cutoffHz = cutoff;
        a.steepnessDb = 48;
        a.verdict = verdict;
        a.confidence = LosslessConfidence::high;
        // Only the lossy verdict names a lossy source; an upsampled one is told by sourceRate
        // instead, 44100 for position 1.
        a.estimatedSource = verdict == LosslessVerdict::lossyUpconvert
                                ? LossySource::mp3_128OrLess
                                : LossySource::none;
        a.estimatedSourceRate = sourceRate;
        a.algoVersion = algoVersion;
        a.ltas = QList<double>(64, -60.0);
        ++pending;
        services.get<QualityCheckRepository>().save(demo.trackIds[track], a, &receiver, done);
    };
    check(0, LosslessVerdict::genuine, 44100, 21900, 16, 16, 0);
    check(1, LosslessVerdict::upsampledHires, 96000, 21800, 24, 24, 44100);
    check(2, LosslessVerdict::lossyUpconvert, 44100, 16000, 16, 16, 0);
    check(3, LosslessVerdict::paddedBits, 96000, 47000, 24, 16, 0);
    check(4, LosslessVerdict::inconclusive, 44100, 20000, 16, 16, 0);

    // Four weeks of listening, most of it in the evening.
    const QStringList ids = demo.trackIds;
    // Blocks until the rows are in, using fixed arithmetic rather than chance, so that only the
    // current time differs between runs.
    const auto written = services.get<AppDatabase>().runAndWait([ids](db::Connection& c) {
        const QDateTime now = QDateTime::currentDateTime();
        for (int day = 0; day < 28; ++day) {
            // The plays per day run 1, 3, 5, 2, 4 and repeat, which makes 84 over the 28 days.
            for (int k = 0; k < 1 + (day * 7) % 5; ++k) {
                // With 12 tracks, steps of 5 give a day's plays different tracks: day 0 would go
                // 0, 5, 10, 3, 8.
                const QString id = ids[(day * 3 + k * 5) % ids.size()];
                // Counts back 0, 5, 10, 3 or 8 hours from the present time of day, so no play lies
                // in the future.
                const QDateTime at = now.addDays(-day).addSecs(-3600 * ((k * 5) % 12));
                auto row = db::PlaysCompanion::insert(id, at.toMSecsSinceEpoch());
                // Between 30 and 180 seconds, in steps of 30.
                row.listenedMs = 30'000 + ((day + k) % 6) * 30'000;
                db::insertRow<db::PlaysTable>(c, row);
            }
        }
        // And a play every few days over the two years before, for the yearly charts.
        for (int day = 28; day < 730; day += 3) {
            // Going 3 days at a time, the index cycles through 4, 1, 10 and 7 only, so four tracks
            // share these 234 older plays. The listened time below cycles in step with it:
            // position 4 gets 60 s each time, position 1 gets 195 s.
            const QString id = ids[(day * 7) % ids.size()];
            auto row = db::PlaysCompanion::insert(id, now.addDays(-day).toMSecsSinceEpoch());
            row.listenedMs = 60'000 + (day % 4) * 45'000;
            db::insertRow<db::PlaysTable>(c, row);
        }
        return 0;
    });
    // The likes were awaited earlier; this waits for the playlist tracks and the five checks.
    if (!written.ok() || !waitUntil([&] { return pending == 0; }))
        return {};
    return demo;
}

}  // namespace lumora::test
