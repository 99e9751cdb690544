// The thumbnail cache on a temporary folder: names, sizes, buckets, the two-at-a-time
// gate, damaged and shared files, and the decode limits for untrusted pictures.
#include "core/platform/file_names.h"
#include "ui/artwork/artwork_images.h"
#include "ui/artwork/image_decode.h"
#include "ui/artwork/thumbnail_cache.h"
#include "ui/artwork/thumbnail_gate.h"
#include "ui/artwork/thumbnail_names.h"

#include "temp_dir.h"
#include "wait.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QQuickImageResponse>
#include <QThreadPool>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora::ui {
namespace {

using thumbnails::bucketFor;

// The side in physical pixels is rounded up to the next bucket, so the thumbnail has at least the
// pixels that are drawn: 48 at a scale of 1.5 is 72 and takes 128, while exactly 64 still takes
// 64.
TEST(ThumbnailNames, Buckets) {
    struct Case {
        double physical;
        // Empty when the side is above 384, the largest bucket; such a picture takes the direct
        // size tested further down.
        std::optional<int> bucket;
    };
    const Case cases[] = {
        {48 * 1.0, 64}, {48 * 1.25, 64},     {48 * 1.5, 128},      {1, 64},
        {64, 64},       {65, 128},           {200, 256},           {320, 320},
        {384, 384},     {385, std::nullopt}, {1000, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bucketFor(c.physical), c.bucket) << c.physical;
    // Larger pictures are decoded at the drawn side raised to a multiple of 64.
    EXPECT_EQ(thumbnails::directSideFor(385), 448);
    // 600 / 64 is about 9.4, so ten steps of 64 are taken.
    EXPECT_EQ(thumbnails::directSideFor(600), 640);
    EXPECT_EQ(thumbnails::directSideFor(640), 640);
    // A side of zero stays zero instead of being raised to one step of 64.
    EXPECT_EQ(thumbnails::directSideFor(0), 0);
}

TEST(ThumbnailNames, FileNameHashesUtf16Units) {
    EXPECT_EQ(thumbnails::pathHash(u"abc"), 0x671fa2190541574bULL);
    // The name is the hash of the path in hexadecimal, then the modification time, then the
    // bucket. A change in one of the three leads to another file, so an outdated thumbnail is not
    // found under the new name.
    EXPECT_EQ(thumbnails::fileName(u"abc", 1700000000123, 128),
              QStringLiteral("671fa2190541574b_1700000000123_128.png"));
    // Each UTF-16 unit whole, a surrogate pair as two units (value from an independent
    // implementation).
    EXPECT_EQ(thumbnails::fileName(QStringLiteral("/nhạc/𝄞.jpg"), 5, 64),
              QStringLiteral("237f51e3e62ad0ea_5_64.png"));
    // No leading zeros, top bit always clear.
    for (const QString& path : {QStringLiteral("a"), QStringLiteral("/x/y.png")}) {
        const QString name = thumbnails::fileName(path, 0, 64);
        EXPECT_NE(name.front(), u'0');
        // Shifting by 63 leaves the top bit alone, so zero here means that the hash also fits a
        // signed 64-bit number without turning negative.
        EXPECT_EQ(thumbnails::pathHash(path) >> 63, 0u);
    }
}

// The bucket bounds the shorter side and the longer one follows the proportions: 1200 x 800 at 256
// is scaled by 256 / 800 = 0.32 to 384 x 256. A square cut from the centre then still has the full
// 256 pixels. A picture whose shorter side is already below the bucket keeps its size, as 100 x
// 100 and 3 x 1000 do.
TEST(ThumbnailNames, ThumbnailSizes) {
    struct Case {
        QSize picture;
        int bucket;
        QSize thumbnail;
    };
    const Case cases[] = {
        {{1200, 800}, 256, {384, 256}}, {{800, 1200}, 256, {256, 384}},
        {{100, 100}, 256, {100, 100}},  {{1000, 1000}, 64, {64, 64}},
        {{3, 1000}, 64, {3, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnails::thumbnailSize(c.picture, c.bucket), c.thumbnail) << c.bucket;
}

TEST(ThumbnailNames, LocalPictures) {
    EXPECT_TRUE(thumbnails::isLocalPicture(u"/music/cover.jpg"));
    // An empty path is not local either, so one check covers both a missing cover and a network
    // address.
    EXPECT_FALSE(thumbnails::isLocalPicture(u""));
    EXPECT_FALSE(thumbnails::isLocalPicture(u"https://example.org/c.jpg"));
    EXPECT_FALSE(thumbnails::isLocalPicture(u"http://example.org/c.jpg"));
}

// The engine hands the id back from the URL in its "pretty" form; the path must come
// back exactly, whatever it holds.
TEST(ArtworkImageId, PathsSurviveTheAddress) {
    const ArtworkSources sources;
    // The paths hold what an address treats specially: spaces, a percent sign, ?, #, + and &,
    // letters outside ASCII, and text that already looks like an escape. %2F must not come back as
    // a slash, nor %41 as the letter A.
    const QString paths[] = {
        QStringLiteral("/music/a b/cover.jpg"),
        QStringLiteral("/music/50% off #1?/c+d&e=f.png"),
        QStringLiteral("/nhạc/Mùa thu/封面 %41.jpg"),
        QStringLiteral("/music/%2F/x.jpg"),
        platform::decodeFileName("/music/caf\xe9 %E9/cover.jpg"),  // a name that is not UTF-8
    };
    for (const QString& path : paths) {
        const QString url = sources.source(path, 48, 1.5, 4, false);
        ASSERT_TRUE(url.startsWith(QStringLiteral("image://artwork/t/128/"))) << url.toStdString();
        // Without its scheme and authority the address is a path with a leading slash; mid(1)
        // drops that slash and leaves the id as parse expects it.
        const QString id = QUrl(url).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
        const auto parsed = ArtworkImageId::parse(id);
        ASSERT_TRUE(parsed) << id.toStdString();
        EXPECT_EQ(parsed->request.path, path);
        EXPECT_EQ(parsed->request.size, 128);
        // The corner travels as a fraction of the drawn side, here 4 / 48 = 0.083, so it fits
        // whatever size is decoded. The tolerance allows for digits lost when the fraction is
        // written as text.
        EXPECT_NEAR(parsed->corner, 4.0 / 48.0, 1e-4);
    }
    // Drawn larger than the largest bucket: decoded at the drawn size; a circle.
    const auto big =
        ArtworkImageId::parse(QUrl(sources.source(QStringLiteral("/c.jpg"), 300, 2, 0, true))
                                  .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                                  .mid(1));
    ASSERT_TRUE(big);
    // 300 at a scale of 2 is 600 pixels, which no bucket covers, so the side is raised to the next
    // multiple of 64.
    EXPECT_EQ(big->request.kind, ThumbnailRequest::Kind::direct);
    EXPECT_EQ(big->request.size, 640);
    // A circle is a corner of half the side, whatever radius was passed; here the radius was 0.
    EXPECT_DOUBLE_EQ(big->corner, 0.5);
    // Nothing to load.
    EXPECT_EQ(sources.source(QStringLiteral("https://x/c.jpg"), 48, 1, 0, false), QString());
    EXPECT_EQ(sources.source(QString(), 48, 1, 0, false), QString());
    // A drawn side of zero gives no address, as an item has before it is laid out.
    EXPECT_EQ(sources.source(QStringLiteral("/c.jpg"), 0, 1, 0, false), QString());
    // Malformed ids.
    for (const char* bad : {"t/100/0/%2Fa", "x/64/0/%2Fa", "t/64/0.9/%2Fa", "t/64/0/", "t/64"})
        EXPECT_FALSE(ArtworkImageId::parse(QString::fromLatin1(bad))) << bad;
}

TEST(ShapeCover, CropsToTheCentreAndCutsCorners) {
    // Blue will fill just the middle third, so a crop taken from elsewhere would show red.
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            wide.setPixel(x, y, qRgb(0, 0, 255));
    // With a corner of 0 the result is the plain square: the shorter side, 100, cut from x = 100
    // to 199.
    const QImage square = shapeCover(wide, 0);
    EXPECT_EQ(square.size(), QSize(100, 100));
    EXPECT_EQ(square.pixel(0, 0), qRgb(0, 0, 255));
    // At 0.5 the radius is half the side, which makes a circle. The pixel at (1, 1) lies about 69
    // from the centre, beyond the radius of 50, and must be fully transparent.
    const QImage round = shapeCover(wide, 0.5);
    EXPECT_EQ(qAlpha(round.pixel(1, 1)), 0) << "outside the circle";
    EXPECT_EQ(round.pixel(50, 50), qRgb(0, 0, 255));
    // Made no larger than the drawn side; never enlarged.
    const QImage drawn = shapeCover(wide, 0.5, 40);
    EXPECT_EQ(drawn.size(), QSize(40, 40));
    EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0);
    EXPECT_EQ(drawn.pixel(20, 20), qRgb(0, 0, 255));
    // 160 is asked for, but the crop has just 100 pixels a side and keeps them.
    EXPECT_EQ(shapeCover(wide, 0, 160).size(), QSize(100, 100));
}

// A JPEG whose header declares width x height (the data are a small real picture).
QByteArray jpegClaiming(int width, int height) {
    // The pixel data stay 16 x 16 whatever the header will claim, so the tests can declare
    // billions of pixels with a small file.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    // The start-of-frame segment: FF C0, length, precision, height, width.
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    // Offset 5 skips two marker bytes, two of length and one of precision. JPEG stores both sides
    // with the high byte first, so 60000, which is 0xEA60, is written as EA and then 60.
    bytes[sof + 5] = char(height >> 8);
    bytes[sof + 6] = char(height & 0xFF);
    bytes[sof + 7] = char(width >> 8);
    bytes[sof + 8] = char(width & 0xFF);
    return bytes;
}

// Two limits work together: a narrow strip passes on area but fails on its side, and a picture
// whose sides are allowed can still fail on area. The 60000 square would take over 14 GB at four
// bytes a pixel, so the refusal has to come before memory is asked for.
TEST(DecodePicture, RefusesHugeHeadersBeforeDecoding) {
    test::TempDir dir;
    struct Case {
        int width, height;
        DecodeStatus status;
    };
    const Case cases[] = {
        {60000, 60000, DecodeStatus::refused},
        {1, 20000, DecodeStatus::refused},     // a side over 16,384
        {16384, 4000, DecodeStatus::refused},  // 65.5 megapixels
    };
    for (const Case& c : cases) {
        const QString path = dir.write(QStringLiteral("huge_%1x%2.jpg").arg(c.width).arg(c.height),
                                       jpegClaiming(c.width, c.height));
        const DecodedPicture decoded = decodePicture(path);
        EXPECT_EQ(decoded.status, c.status) << c.width << "x" << c.height;
        // The declared size is reported although no image follows, which shows that the header was
        // read and that its numbers led to the refusal.
        EXPECT_EQ(decoded.declared, QSize(c.width, c.height));
        EXPECT_TRUE(decoded.image.isNull());
    }
    // Text under a picture's name and a file that does not exist share one status. It is kept
    // apart from refused, which means that the header was understood but was over a limit.
    EXPECT_EQ(decodePicture(dir.write(QStringLiteral("junk.jpg"), "not a picture")).status,
              DecodeStatus::unreadable);
    EXPECT_EQ(decodePicture(dir.filePath(QStringLiteral("missing.jpg"))).status,
              DecodeStatus::unreadable);
}

TEST(DecodePicture, ClampsEveryTargetTo1024PerSide) {
    // The longer side comes down to 1024 and the other by the same factor: 48 x 1024 / 100000 is
    // 0.49, raised to 1 because a side of 0 would be no picture.
    EXPECT_EQ(clampDecodeTarget({48, 100000}), QSize(1, 1024));
    EXPECT_EQ(clampDecodeTarget({2048, 1024}), QSize(1024, 512));
    EXPECT_EQ(clampDecodeTarget({300, 200}), QSize(300, 200));
    // An empty size has no proportions to keep, so the answer is an invalid size and not one
    // raised to 1.
    EXPECT_FALSE(clampDecodeTarget({0, 10}).isValid());

    test::TempDir dir;
    QImage tall(40, 2000, QImage::Format_RGB32);
    tall.fill(Qt::yellow);
    const QString path = dir.filePath(QStringLiteral("tall.png"));
    ASSERT_TRUE(tall.save(path));
    // Sampling 48 wide would ask for 48 x 2400.
    const DecodedPicture decoded =
        decodePicture(path, [](QSize s) { return QSize(48, s.height() * 48 / s.width()); });
    ASSERT_TRUE(decoded.ok());
    // 48 x 2400 is scaled by 1024 / 2400, and 48 becomes 20.48, hence 20. The clamp works on what
    // the sizing function returns, so such a function cannot ask for more than the limit.
    EXPECT_EQ(decoded.image.size(), QSize(20, 1024));
}

// The extension in the name picks the file format, so a caller chooses JPEG or PNG by naming the
// file. One flat colour keeps a pixel comparable after scaling.
QString writeCover(const test::TempDir& dir, const QString& name, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

// Requests and waits for the delivery.
QImage load(ThumbnailCache& cache, const QString& path, int bucket) {
    // The callback refers to this local promise, so the function must not return before the
    // delivery.
    std::promise<QImage> delivered;
    // The ticket is held in scope until the wait is over, so the request keeps it for as long as
    // the delivery is awaited.
    auto ticket = cache.request({path, ThumbnailRequest::Kind::bucket, bucket},
                                [&delivered](QImage image) { delivered.set_value(image); });
    // A failed load delivers a null image instead of staying silent, so this wait ends in that
    // case too.
    QImage image = delivered.get_future().get();
    cache.waitForIdle();  // and the store that follows
    return image;
}

// The cache takes a function that names its directory, not the path itself. The lambda copies both
// values because it lives on in the cache after this call has returned. With shared set, the
// directory must also pass the check for privacy.
std::shared_ptr<ThumbnailCache> cacheIn(const QString& dir, bool shared = false) {
    return std::make_shared<ThumbnailCache>([dir, shared] {
        return ThumbnailDirectory{dir, shared};
    });
}

// Hidden and system entries are listed too, so a temporary file left under a dotted name would be
// counted. A directory that does not exist gives an empty list.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(ThumbnailCache, MakesStoresAndReadsThumbnails) {
    test::TempDir dir;
    // Neither level of this path exists yet, so the first store has to create both.
    const QString thumbs = dir.filePath(QStringLiteral("cache/thumbs"));
    auto cache = cacheIn(thumbs);
    const QString cover = writeCover(dir, QStringLiteral("cover.jpg"), {1200, 800}, Qt::darkRed);

    const QImage first = load(*cache, cover, 256);
    EXPECT_EQ(first.size(), QSize(384, 256));
    // thumbnailPath builds the same name that the store uses, so the test finds the file without
    // knowing the hash.
    const QString stored = cache->thumbnailPath(cover, 256);
    EXPECT_TRUE(stored.startsWith(thumbs));
    // Exactly one entry: the finished thumbnail, with no leftover from writing it.
    EXPECT_EQ(filesIn(thumbs), QStringList{QFileInfo(stored).fileName()});
    EXPECT_EQ(QImage(stored).size(), QSize(384, 256));

    // Read back without a creation.
    const int peak = cache->gate().peakRunning();
    EXPECT_EQ(load(*cache, cover, 256).size(), QSize(384, 256));
    EXPECT_EQ(cache->gate().peakRunning(), peak);

    // A new modification time makes a new file; the old one stays.
    QFile file(cover);
    // ReadWrite keeps the content, where WriteOnly would empty the file, and still gives the open
    // handle that setFileTime needs.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // A minute ahead differs from the first time even on a file system that keeps coarse
    // timestamps.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(load(*cache, cover, 256).isNull());
    EXPECT_EQ(filesIn(thumbs).size(), 2);

    // Missing pictures and network addresses give nothing.
    EXPECT_TRUE(load(*cache, dir.filePath(QStringLiteral("none.jpg")), 64).isNull());
    EXPECT_TRUE(load(*cache, QStringLiteral("https://example.org/c.jpg"), 64).isNull());
}

// The Image's sourceSize (its drawn size in device pixels) reaches the provider: the
// thumbnail of the bucket comes at that size, so it is drawn without resampling.
TEST(ArtworkImageProvider, DeliversCoversAtTheDrawnSize) {
    test::TempDir dir;
    const auto cache = cacheIn(dir.filePath(QStringLiteral("thumbs")));
    ArtworkImageProvider provider(cache);
    const QString cover = writeCover(dir, QStringLiteral("cover.jpg"), {900, 600}, Qt::darkRed);
    const ArtworkSources sources;
    const QString id = QUrl(sources.source(cover, 160, 1, 6, false))
                           .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)
                           .mid(1);
    // 160 at a scale of 1 needs the bucket 192, so the stored thumbnail is larger than what is
    // drawn.
    ASSERT_TRUE(id.startsWith(QStringLiteral("t/192/")));
    // The 900 x 600 cover becomes a 288 x 192 thumbnail, whose square crop is 192 a side. The
    // first case scales that down to the 160 asked for, the second gives no size and gets the
    // whole crop, and the third asks for more than there is and is not enlarged.
    const struct {
        QSize requested;
        QSize delivered;
    } cases[] = {{{160, 160}, {160, 160}}, {{}, {192, 192}}, {{300, 300}, {192, 192}}};
    for (const auto& c : cases) {
        // In an application the engine owns the response and the texture factory; here the test
        // takes its place and has to delete both.
        std::unique_ptr<QQuickImageResponse> response(
            provider.requestImageResponse(id, c.requested));
        cache->waitForIdle();  // delivered
        std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
        EXPECT_EQ(texture->textureSize(), c.delivered) << c.requested.width();
    }
}

TEST(ThumbnailCache, ReplacesAThumbnailThatDoesNotDecode) {
    test::TempDir dir;
    const QString thumbs = dir.mkdir(QStringLiteral("thumbs"));
    auto cache = cacheIn(thumbs);
    const QString cover = writeCover(dir, QStringLiteral("cover.png"), {500, 500}, Qt::darkGreen);
    // The name depends on the cover and the bucket, not on whether a thumbnail exists, so it can
    // be asked for before the first load.
    const QString stored = cache->thumbnailPath(cover, 128);
    // The file bears the right name but breaks off after the start of a PNG signature, so the
    // cache finds it and then cannot decode it.
    dir.write(QStringLiteral("thumbs/") + QFileInfo(stored).fileName(), "\x89PNG cut short");

    const QImage image = load(*cache, cover, 128);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(128, 128));
    // Green proves that the picture was made from the cover. PNG loses nothing, so the flat colour
    // can be compared exactly.
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::darkGreen).rgb());
    EXPECT_EQ(QImage(stored).size(), QSize(128, 128)) << "made anew and stored";
    // One creation went through the gate; reading a good thumbnail would have left the peak at 0.
    EXPECT_EQ(cache->gate().peakRunning(), 1);
}

TEST(ThumbnailCache, ConcurrentStoresLeaveOneValidPngAndNoTemporaryFile) {
    test::TempDir dir;
    const QString thumbs = dir.mkdir(QStringLiteral("thumbs"));
    auto cache = cacheIn(thumbs);
    QImage red(200, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The pattern encodes to other bytes than the flat red, so a file mixed from both stores would
    // match neither.
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            noise.setPixel(x, y, qRgb((x * 7) & 255, (y * 13) & 255, (x * y) & 255));
    const QByteArray a = encodeThumbnail(red);
    const QByteArray b = encodeThumbnail(noise);
    const QString target = dir.filePath(QStringLiteral("thumbs/1_2_64.png"));

    // Repeated because a race shows itself by chance. From the second round on the target already
    // exists, so replacing a file is covered as well.
    for (int round = 0; round < 20; ++round) {
        // The flag holds both threads back until both exist, so their stores overlap as far as
        // possible. Without it the first could be done before the second starts.
        std::atomic<bool> go{false};
        auto writer = [&](const QByteArray& bytes) {
            while (!go)
                std::this_thread::yield();
            // Both stores must report success: finding that the other thread has already put a
            // file in place is no error.
            EXPECT_TRUE(cache->storeEncoded(target, bytes));
        };
        std::thread first(writer, a);
        std::thread second(writer, b);
        go = true;
        first.join();
        second.join();
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        EXPECT_TRUE(stored == a || stored == b) << "round " << round;
        EXPECT_FALSE(QImage::fromData(stored).isNull());
        EXPECT_EQ(filesIn(thumbs), QStringList{QStringLiteral("1_2_64.png")});
    }
}

TEST(ThumbnailCache, TenCoversTwoAtATimeAndABadOneBlocksNone) {
    test::TempDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    auto cache = cacheIn(thumbs);
    QStringList covers;
    for (int i = 0; i < 10; ++i) {
        if (i == 3) {
            // The file begins like a JPEG but holds no picture. It keeps place 3 in the list,
            // which the final loop relies on.
            covers << dir.write(QStringLiteral("bad.jpg"), "\xFF\xD8\xFF\xE0 broken");
            continue;
        }
        covers << writeCover(dir, QStringLiteral("c%1.jpg").arg(i), {900, 900},
                             QColor::fromHsv(i * 30, 200, 200));
    }
    // Deliveries may come from several pool threads at once, so this mutex guards both images and
    // delivered.
    std::mutex mutex;
    std::condition_variable allIn;
    // Sized in advance, so a callback writes to its own place and the vector does not move while
    // deliveries arrive.
    std::vector<QImage> images(covers.size());
    int delivered = 0;
    std::vector<std::shared_ptr<ThumbnailTicket>> tickets;
    for (int i = 0; i < covers.size(); ++i) {
        // The index is copied because the loop may have moved on by the time the callback runs.
        tickets.push_back(
            cache->request({covers[i], ThumbnailRequest::Kind::bucket, 64}, [&, i](QImage image) {
                std::lock_guard lock(mutex);
                images[i] = image;
                ++delivered;
                allIn.notify_all();
            }));
    }
    {
        std::unique_lock lock(mutex);
        // The wait gives up the lock while it sleeps, so callbacks can record their results. The
        // broken cover counts too, since it delivers a null image; the time limit turns a lost
        // delivery into a failure instead of a hang.
        ASSERT_TRUE(allIn.wait_for(lock, std::chrono::seconds(30),
                                   [&] { return delivered == covers.size(); }));
    }
    // A picture is delivered before it is stored, so the files can be counted once the cache is
    // idle.
    cache->waitForIdle();
    for (int i = 0; i < covers.size(); ++i)
        EXPECT_EQ(images[i].isNull(), i == 3) << i;
    // An upper bound and not an equality, because on a pool with one thread, or with very quick
    // jobs, two creations may not overlap.
    EXPECT_LE(cache->gate().peakRunning(), ThumbnailGate::kSlots);
    EXPECT_GE(cache->gate().peakRunning(), 1);
    EXPECT_EQ(cache->gate().running(), 0);
    // Ten covers less the broken one, which leaves no file behind.
    EXPECT_EQ(filesIn(thumbs).size(), 9);
}

TEST(ThumbnailCache, ASharedDirectoryIsUsedOnlyWhileItIsPrivate) {
    test::TempDir dir;
    const QString cover = writeCover(dir, QStringLiteral("cover.jpg"), {400, 400}, Qt::blue);
    const QString shared = dir.filePath(QStringLiteral("lumora_thumbs"));

    // Absent: made private, then used.
    {
        auto cache = cacheIn(shared, true);
        // Building the cache has not touched the disk; the directory appears with the load that
        // follows.
        EXPECT_EQ(sharedDirectoryState(shared), DirectoryState::absent);
        EXPECT_FALSE(load(*cache, cover, 64).isNull());
        EXPECT_EQ(sharedDirectoryState(shared), DirectoryState::usable);
        struct stat st {};
        // lstat does not follow links, so the mode read here is that of the entry itself.
        ASSERT_EQ(::lstat(QFile::encodeName(shared).constData(), &st), 0);
        // The mask drops the file type and keeps the permission bits; 0700 gives access to the
        // owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(filesIn(shared).size(), 1);
    }
    // Open to others: nothing stored or read there, the picture still shown.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0755), 0);
    // 0755 lets others read but not write, and even that is enough for a refusal.
    EXPECT_EQ(sharedDirectoryState(shared), DirectoryState::refused);
    {
        auto cache = cacheIn(shared, true);
        const QString stored = cache->thumbnailPath(cover, 64);
        QFile::remove(stored);
        // The planted file takes the very name that the cache would look for at bucket 64.
        dir.write(QStringLiteral("lumora_thumbs/") + QFileInfo(stored).fileName(),
                  encodeThumbnail(QImage(QSize(64, 64), QImage::Format_RGB32)));
        // Bucket 128 has no file yet, so a store would raise the count from 1 to 2.
        const QImage image = load(*cache, cover, 128);
        EXPECT_FALSE(image.isNull());
        EXPECT_EQ(filesIn(shared).size(), 1) << "nothing stored";
        // Bucket 64 does have a file under the right name, so this covers reading. The cover is a
        // JPEG, which may shift colours slightly, hence a threshold instead of an exact value.
        EXPECT_GT(qBlue(load(*cache, cover, 64).pixel(5, 5)), 200)
            << "the planted (black) file is not read";
    }
    // A link in its place is refused.
    const QString link = dir.filePath(QStringLiteral("linked"));
    ASSERT_EQ(::symlink(QFile::encodeName(dir.mkdir(QStringLiteral("elsewhere"))).constData(),
                        QFile::encodeName(link).constData()),
              0);
    // The check has to look at the entry itself, since following the link would judge the
    // directory behind it.
    EXPECT_EQ(sharedDirectoryState(link), DirectoryState::refused);
    // Owned by someone else (only root can arrange that).
    if (::geteuid() == 0) {
        const QString foreign = dir.mkdir(QStringLiteral("foreign"));
        // The mode is made private first, so that the owner is what remains to be refused.
        ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        EXPECT_EQ(sharedDirectoryState(foreign), DirectoryState::refused);
    }
}

// A job that waits until released.
struct Blocker {
    std::mutex mutex;
    std::condition_variable released;
    // Guarded by the mutex and not set back once true, so a wait that begins after the release
    // returns at once.
    bool open = false;
    void wait() {
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return open; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        // Two jobs can wait on one blocker, as they do in the closing and cancelling tests, so all
        // of them are woken.
        released.notify_all();
    }
};

// Jobs 0, 1 and 2 block, so the test decides when a slot falls free and can read exact counts in
// between. The queue holds 2, 3, 4, then 2, 4 after the withdrawal, and drains in that order.
TEST(ThumbnailGate, TwoAtATimeFirstInFirstOutAndWithdrawn) {
    QThreadPool pool;
    // Eight threads are more than the jobs need, so the limit of two has to come from the gate and
    // not from the pool.
    pool.setMaxThreadCount(8);
    ThumbnailGate gate(pool);
    Blocker blockers[3];
    std::mutex orderMutex;
    std::vector<int> order;
    auto started = [&] {
        std::lock_guard lock(orderMutex);
        return order.size();
    };
    auto waitForStarts = [&](std::size_t count) {
        // First waits for at least this many starts, then requires exactly this many, so that one
        // job too many fails the test as well.
        return test::waitUntil([&] { return started() >= count; }) && started() == count;
    };
    auto job = [&](int id) {
        return [&, id](bool admitted) {
            // True means that the job got a slot; false, shown at the end of this test, means that
            // the gate closed before its turn.
            EXPECT_TRUE(admitted);
            {
                // The start is recorded before the job blocks, and this lock ends with the inner
                // scope. A job that blocked while holding it would keep the others from recording
                // theirs.
                std::lock_guard lock(orderMutex);
                order.push_back(id);
            }
            if (id < 3)
                blockers[id].wait();
            // The exception must not escape from the pool's thread, and the slot must be freed all
            // the same.
            if (id == 0)
                throw std::runtime_error("bad picture");
        };
    };
    for (int id : {0, 1, 2})
        gate.enter(job(id));
    // The value returned by enter names the job for withdraw while the job is still in the queue.
    const auto withdrawn = gate.enter(job(3));
    gate.enter(job(4));
    ASSERT_TRUE(waitForStarts(2));
    EXPECT_EQ(gate.running(), 2);
    // Five jobs have entered: 0 and 1 run, while 2, 3 and 4 wait.
    EXPECT_EQ(gate.waiting(), 3);
    EXPECT_TRUE(gate.withdraw(withdrawn));
    // The job is no longer in the queue, so a repeated withdrawal reports false and changes
    // nothing.
    EXPECT_FALSE(gate.withdraw(withdrawn));
    EXPECT_EQ(gate.waiting(), 2);

    // A failing creation hands its slot to the first in the queue.
    blockers[0].release();
    ASSERT_TRUE(waitForStarts(3));
    // Read without the mutex: the jobs started so far have written their entries, and job 4 still
    // waits for a slot.
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ(gate.waiting(), 1);
    blockers[1].release();
    ASSERT_TRUE(waitForStarts(4));
    // Job 4 comes next although 3 entered before it, because 3 was withdrawn.
    EXPECT_EQ(order[3], 4);
    blockers[2].release();
    // Waiting for the pool also covers what the gate does after a job has returned, so the counts
    // below are final.
    pool.waitForDone();
    EXPECT_EQ(gate.running(), 0);
    EXPECT_EQ(gate.peakRunning(), 2);
    EXPECT_EQ(order.size(), 4u) << "the withdrawn job never ran";

    // Closing lets waiting jobs know they will not run.
    Blocker second;
    // These two hold both slots, so the third job has to queue and is there to be dropped.
    gate.enter([&](bool) { second.wait(); });
    gate.enter([&](bool) { second.wait(); });
    std::promise<bool> dropped;
    gate.enter([&](bool admitted) { dropped.set_value(admitted); });
    // Closing calls the waiting job with false, which fulfils the promise, and leaves the two
    // running jobs to finish.
    gate.close();
    EXPECT_FALSE(dropped.get_future().get());
    second.release();
    // The running jobs refer to the local blocker, so they must end before it is destroyed.
    pool.waitForDone();
}

TEST(ThumbnailCache, ACancelledWaitingCreationLeavesTheQueue) {
    test::TempDir dir;
    const QString thumbs = dir.filePath(QStringLiteral("thumbs"));
    // The request's read stops at the directory lookup until both slots are taken, so that
    // it finds them full on a pool of any size, a single thread included.
    std::promise<void> lookupReached;
    std::promise<void> lookupGoesOn;
    // A shared future can be copied into the lambda, where a plain one could only be moved.
    std::shared_future<void> goOn = lookupGoesOn.get_future().share();
    auto cache = std::make_shared<ThumbnailCache>([&lookupReached, goOn, thumbs] {
        // A promise can be set just once, so the test also relies on the cache asking for its
        // directory a single time.
        lookupReached.set_value();
        goOn.wait();
        return ThumbnailDirectory{thumbs, false};
    });
    const QString cover = writeCover(dir, QStringLiteral("c.jpg"), {300, 300}, Qt::gray);
    Blocker blocker;
    std::promise<QImage> delivered;
    // Everything held is let go on every way out, a failed assertion included, or the
    // pool's jobs would never end.
    struct ReleaseOnExit {
        std::promise<void>& lookup;
        // Tells the destructor whether the test has already set the promise; setting it again
        // would throw there and end the program.
        bool lookupReleased = false;
        Blocker& blocker;
        ThumbnailCache& cache;
        ~ReleaseOnExit() {
            if (!lookupReleased)
                lookup.set_value();
            blocker.release();
            // The jobs refer to the promises and the blocker above, so the cache must be idle
            // before those go. This guard is declared after them and is therefore destroyed first.
            cache.waitForIdle();
        }
    } release{lookupGoesOn, false, blocker, *cache};

    auto ticket = cache->request({cover, ThumbnailRequest::Kind::bucket, 64},
                                 [&](QImage image) { delivered.set_value(image); });
    // Reaching the lookup shows that the request is under way but has not yet asked for a slot.
    ASSERT_EQ(lookupReached.get_future().wait_for(std::chrono::seconds(10)),
              std::future_status::ready);
    // Both slots taken: admitted now, whether or not a thread is free to run them yet.
    cache->gate().enter([&](bool) { blocker.wait(); });
    cache->gate().enter([&](bool) { blocker.wait(); });
    EXPECT_EQ(cache->gate().running(), 2);
    // Set before the promise is, so that the guard leaves the promise alone if a later assertion
    // ends the test.
    release.lookupReleased = true;
    lookupGoesOn.set_value();
    // The creation joins the queue on another thread some time after the lookup returns, so the
    // test has to poll for it.
    ASSERT_TRUE(test::waitUntil([&] { return cache->gate().waiting() > 0; }));
    ASSERT_EQ(cache->gate().waiting(), 1);
    ticket->cancel();
    // Counted without a wait, because cancel takes the creation out of the queue before it
    // returns.
    EXPECT_EQ(cache->gate().waiting(), 0);
    // A cancelled request still delivers, with a null image, so its receiver is not left waiting.
    EXPECT_TRUE(delivered.get_future().get().isNull());
    blocker.release();
    cache->waitForIdle();
    // Checked once the cache is idle, when a creation that had run after all would have left its
    // file.
    EXPECT_TRUE(filesIn(thumbs).isEmpty());
}

}  // namespace
}  // namespace lumora::ui
