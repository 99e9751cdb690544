// The Gaussian blur, the blurred-artwork cache and the blurred backdrop's loads and swaps.
#include "ui/artwork/blurred_artwork_cache.h"
#include "ui/artwork/blurred_artwork_image.h"
#include "ui/artwork/gaussian_blur.h"
#include "ui/artwork/soft_shadow.h"

#include "temp_dir.h"
#include "wait.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <numeric>

namespace lumora::ui {
namespace {

// The kernel reaches ceil(3 * sigma) pixels to each side: 3.5 gives 11, so 23 weights. Weights
// that add up to 1 keep the picture's brightness, and sigma 0 is the single weight 1, which
// changes nothing.
TEST(GaussianBlur, KernelIsNormalisedAndSymmetric) {
    for (double sigma : {0.5, 1.0, 3.5, 4.0, 18.0}) {
        const std::vector<float> k = gaussianKernel(sigma);
        EXPECT_EQ(k.size(), std::size_t(2 * std::ceil(3 * sigma) + 1)) << sigma;
        EXPECT_NEAR(std::accumulate(k.begin(), k.end(), 0.0), 1.0, 1e-5);
        for (std::size_t i = 0; i < k.size() / 2; ++i)
            EXPECT_FLOAT_EQ(k[i], k[k.size() - 1 - i]);
    }
    EXPECT_EQ(gaussianKernel(0), std::vector<float>{1.0f});
}

TEST(GaussianBlur, MirroredEdges) {
    struct Case {
        int i, n, index;
    };
    // The border pixel is repeated, so the pattern has period 2n: for n = 5, -1 and 0 both give 0,
    // 5 gives 4 and 6 gives 3. Far indexes fold by whole periods first: -11 falls on 9, and 9
    // mirrors to 0.
    const Case cases[] = {{0, 5, 0}, {-1, 5, 0}, {-2, 5, 1},  {4, 5, 4}, {5, 5, 4},  {6, 5, 3},
                          {9, 5, 0}, {10, 5, 0}, {-11, 5, 0}, {3, 1, 0}, {-7, 2, 1}, {2, 2, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(mirroredIndex(c.i, c.n), c.index) << c.i << " of " << c.n;
}

TEST(GaussianBlur, KeepsFlatAreasAndSpreadsPoints) {
    // Mirrored edges: a flat picture stays flat up to its border (no dark rim).
    QImage flat(20, 12, QImage::Format_RGB32);
    flat.fill(qRgb(200, 100, 50));
    // A kernel for sigma 4 reaches 12 pixels, past a border from any point of this 20 by 12
    // picture, so even the middle depends on the mirroring.
    const QImage blurredFlat = gaussianBlur(flat, 4);
    for (const QPoint p : {QPoint(0, 0), QPoint(19, 11), QPoint(10, 6)})
        EXPECT_EQ(blurredFlat.pixel(p), qRgb(200, 100, 50));

    QImage point(31, 31, QImage::Format_ARGB32_Premultiplied);
    point.fill(Qt::transparent);
    point.setPixel(15, 15, qRgba(255, 255, 255, 255));
    const QImage spread = gaussianBlur(point, 2);
    EXPECT_LT(qAlpha(spread.pixel(15, 15)), 255);
    EXPECT_GT(qAlpha(spread.pixel(15, 15)), qAlpha(spread.pixel(17, 15)));
    // The same distance left and right, then down and across, must fade alike; a step of 1 is
    // allowed for rounding.
    EXPECT_NEAR(qAlpha(spread.pixel(13, 15)), qAlpha(spread.pixel(17, 15)), 1);
    EXPECT_NEAR(qAlpha(spread.pixel(15, 12)), qAlpha(spread.pixel(12, 15)), 1);
    // The corner is 15 pixels off on both axes and a kernel for sigma 2 reaches 6, so nothing
    // arrives there.
    EXPECT_EQ(qAlpha(spread.pixel(0, 0)), 0);
}

TEST(BlurredArtwork, SmallSizes) {
    // The longer side becomes 96 and the other keeps the proportion, 500 * 96 / 2000 = 24, but
    // does not drop below 1: 1 * 96 / 1000 would be 0.096. An empty size has no target.
    EXPECT_EQ(blurTargetSize({2000, 500}), QSize(96, 24));
    EXPECT_EQ(blurTargetSize({1, 1000}), QSize(1, 96));
    EXPECT_EQ(blurTargetSize({500, 500}), QSize(96, 96));
    EXPECT_EQ(blurTargetSize({1000, 1}), QSize(96, 1));
    EXPECT_FALSE(blurTargetSize({0, 10}).isValid());

    test::TempDir dir;
    QImage wide(2000, 500, QImage::Format_RGB32);
    wide.fill(Qt::darkMagenta);
    const QString path = dir.filePath(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(wide.save(path));
    const auto blurred = blurArtworkFile(path, 4);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->size(), QSize(96, 24));
    // No picture comes back for a file that does not decode or for a web address.
    EXPECT_FALSE(blurArtworkFile(dir.write(QStringLiteral("junk.png"), "junk"), 4));
    EXPECT_FALSE(blurArtworkFile(QStringLiteral("https://example.org/c.jpg"), 4));
}

// A producer whose results the test hands out, in any order.
struct ManualProducer {
    struct Call {
        QString path;
        double sigma;
        BlurredArtworkCache::Done done;
    };
    std::vector<Call> calls;

    // The returned function keeps a pointer to this object, so a test declares the producer before
    // the cache that holds it, and the producer outlives the cache.
    BlurredArtworkCache::Producer producer() {
        return [this](const QString& path, double sigma, BlurredArtworkCache::Done done) {
            calls.push_back({path, sigma, std::move(done)});
        };
    }
    // Answers request i, counted from 0 in the order the cache asked, with a plain picture whose
    // colour tells the results apart. at() throws when that request was not made.
    void resolve(std::size_t i, QColor color) {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(color);
        calls.at(i).done(image);
    }
};

TEST(BlurredArtworkCache, KeepsTheLastTwoAndHandsOutOwnHandles) {
    ManualProducer producer;
    BlurredArtworkCache cache(producer.producer());
    QObject receiver;
    std::vector<QImage> got;
    auto take = [&got](std::optional<QImage> image) { got.push_back(image.value_or(QImage())); };

    // Three requests for two places: /a.jpg is dropped before its result exists, while its caller
    // is still waiting.
    cache.obtain(QStringLiteral("/a.jpg"), 4, &receiver, take);
    cache.obtain(QStringLiteral("/b.jpg"), 4, &receiver, take);
    cache.obtain(QStringLiteral("/c.jpg"), 4, &receiver, take);
    EXPECT_EQ(producer.calls.size(), 3u);
    EXPECT_EQ(cache.keys(),
              (std::vector<QString>{QStringLiteral("/b.jpg|4"), QStringLiteral("/c.jpg|4")}));
    // An evicted entry's waiter still gets its result.
    producer.resolve(0, Qt::red);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].pixel(0, 0), QColor(Qt::red).rgb());

    // Asking for the first again makes it anew; a known one comes at once.
    cache.obtain(QStringLiteral("/a.jpg"), 4, &receiver, take);
    EXPECT_EQ(producer.calls.size(), 4u);
    // Call 2 is /c.jpg. Asking for /a.jpg again pushed out /b.jpg, so /c.jpg is still held: its
    // next request is answered from the cache, without a fifth call, and moves it to the back of
    // keys().
    producer.resolve(2, Qt::blue);
    got.clear();
    cache.obtain(QStringLiteral("/c.jpg"), 4, &receiver, take);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(producer.calls.size(), 4u);
    EXPECT_EQ(cache.keys().back(), QStringLiteral("/c.jpg|4"));

    // The caller's handle outlives the cache's.
    const QImage mine = got[0];
    cache.dispose();
    EXPECT_TRUE(cache.keys().empty());
    EXPECT_EQ(mine.pixel(0, 0), QColor(Qt::blue).rgb());

    // Another sigma is another entry; a gone receiver gets nothing.
    {
        // The receiver dies while its request, call 4, is still open.
        QObject gone;
        cache.obtain(QStringLiteral("/c.jpg"), 3.5, &gone, take);
    }
    got.clear();
    producer.resolve(4, Qt::green);
    EXPECT_TRUE(got.empty());
}

TEST(BlurredArtworkImage, TwoQuickSwitchesShowOnlyTheLast) {
    ManualProducer producer;
    BlurredArtworkCache cache(producer.producer());
    BlurredArtworkImage view;
    view.setCache(&cache);
    QSignalSpy fades(&view, &BlurredArtworkImage::fadeRequested);

    view.setPath(QStringLiteral("/a.jpg"));
    view.setPath(QStringLiteral("/b.jpg"));
    ASSERT_EQ(producer.calls.size(), 2u);
    producer.resolve(1, Qt::blue);
    producer.resolve(0, Qt::red);  // overtaken: dropped
    ASSERT_TRUE(view.hasImage());
    EXPECT_EQ(view.current().pixel(0, 0), QColor(Qt::blue).rgb());
    EXPECT_FALSE(view.hasPrevious());
    EXPECT_EQ(fades.count(), 0) << "the first picture shows at once";
    EXPECT_DOUBLE_EQ(view.fade(), 1.0);

    // The other order: the older result comes first and is dropped too.
    view.setPath(QStringLiteral("/c.jpg"));
    view.setPath(QStringLiteral("/d.jpg"));
    producer.resolve(2, Qt::yellow);
    EXPECT_EQ(view.current().pixel(0, 0), QColor(Qt::blue).rgb());
    producer.resolve(3, Qt::green);
    EXPECT_EQ(view.current().pixel(0, 0), QColor(Qt::green).rgb());
    // A second picture fades in over the first, which goes when the fade ends.
    EXPECT_EQ(fades.count(), 1);
    EXPECT_TRUE(view.hasPrevious());
    // Nothing animates the fade in this test: it stays at 0 until finishFade() ends it and drops
    // the older picture.
    EXPECT_DOUBLE_EQ(view.fade(), 0.0);
    view.finishFade();
    EXPECT_FALSE(view.hasPrevious());
    EXPECT_DOUBLE_EQ(view.fade(), 1.0);

    // No picture made: what is shown stays.
    view.setPath(QStringLiteral("/e.jpg"));
    producer.calls.at(4).done(std::nullopt);
    EXPECT_EQ(view.current().pixel(0, 0), QColor(Qt::green).rgb());

    // Reduced motion: replaced at once.
    view.setReducedMotion(true);
    view.setPath(QStringLiteral("/f.jpg"));
    producer.resolve(5, Qt::cyan);
    EXPECT_EQ(fades.count(), 1);
    EXPECT_FALSE(view.hasPrevious());

    // Not a local picture: nothing.
    view.setPath(QStringLiteral("https://example.org/c.jpg"));
    EXPECT_FALSE(view.hasImage());
    EXPECT_FALSE(view.localPicture());
    // Still the six calls for /a.jpg to /f.jpg: the web address did not reach the producer.
    EXPECT_EQ(producer.calls.size(), 6u);
}

TEST(SoftShadow, BlurRadiusAndCachedPictures) {
    // Both values fit 0.577 * radius + 0.5; radius 0 gives exactly 0, not 0.5.
    EXPECT_NEAR(sigmaForBlurRadius(40), 23.6, 0.1);
    EXPECT_NEAR(sigmaForBlurRadius(14), 8.58, 0.01);
    EXPECT_EQ(sigmaForBlurRadius(0), 0.0);

    ShadowShape shape{QSize(300, 300), 8.0, false, 23.6, 0.4};
    const ShadowImage shadow = renderSoftShadow(shape);
    // The margin is the blur's reach, 3 * 23.6 = 70.8 rounded up. At full size the picture would
    // be 300 + 2 * 71 = 442 wide.
    EXPECT_EQ(shadow.margin, 71);
    EXPECT_LT(shadow.image.width(), 60) << "made small";
    // Darkest in the middle, at the shape's strength; fading toward the edge.
    const QPoint middle(shadow.image.width() / 2, shadow.image.height() / 2);
    EXPECT_NEAR(qAlpha(shadow.image.pixel(middle)), 0.4 * 255, 3);
    EXPECT_EQ(qAlpha(shadow.image.pixel(0, 0)), 0);

    SoftShadowCache cache;
    cache.shadow(shape);
    cache.shadow(shape);
    shape.circle = true;
    cache.shadow(shape);
    // The second request finds the equal shape already rendered; the changed circle flag makes the
    // third a new one.
    EXPECT_EQ(cache.renders(), 2);
}

}  // namespace
}  // namespace lumora::ui
