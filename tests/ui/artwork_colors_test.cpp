// Placeholder colours of seeds, the dominant colour of pictures and the softened tint.
#include "ui/artwork/artwork_palette.h"
#include "ui/artwork/generated_artwork.h"

#include "temp_dir.h"
#include "wait.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

const QColor kPrimary(0x1E, 0xD7, 0x60);
const QColor kDarkGround(0x12, 0x12, 0x12);
const QColor kLightGround(0xFA, 0xFA, 0xFA);

::testing::AssertionResult near(const QColor& actual, QRgb expected, int tolerance = 1) {
    const QColor e = QColor::fromRgb(expected);
    const QColor a = actual.toRgb();
    if (std::abs(a.red() - e.red()) <= tolerance && std::abs(a.green() - e.green()) <= tolerance &&
        std::abs(a.blue() - e.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a.name().toStdString() << " is not near " << e.name().toStdString();
}

TEST(SeedHash, OneUnitAndLongerSeeds) {
    // (2166136261 xor 'a') x 16777619 mod 2^32
    EXPECT_EQ(seedHash(u"a"), 3826002220u);
    EXPECT_EQ(seedHash(u""), 2166136261u);
    EXPECT_NE(seedHash(u"al_1"), seedHash(u"al_2"));
}

struct SeedCase {
    const char* seed;
    QColor background;
    QRgb start, end, glyph, dominant;
    QPointF begin, end_;
};

// Expected values from an independent HSL conversion of the rule.
const SeedCase kSeeds[] = {
    {"al_demo", kDarkGround, 0xA82E7C, 0x551F1C, 0xE0ADCE, 0x872856, {1, 0}, {0, 1}},
    {"al_demo", kLightGround, 0xD977B6, 0xEBC4C1, 0x772D5C, 0xE096BA, {1, 0}, {0, 1}},
    {"unknown", kDarkGround, 0x72A82E, 0x1F6032, 0xCAE0AD, 0x518B30, {0, 0.5}, {1, 0.5}},
    {"unknown", kLightGround, 0xAED977, 0xCDEFD7, 0x56772D, 0xBAE29D, {0, 0.5}, {1, 0.5}},
};

TEST(GeneratedArtworkColors, FollowTheSeedAndTheTheme) {
    for (const SeedCase& c : kSeeds) {
        SCOPED_TRACE(std::string(c.seed) + " on " + c.background.name().toStdString());
        const auto colors =
            generatedArtworkColors(QString::fromLatin1(c.seed), kPrimary, c.background);
        EXPECT_TRUE(near(colors.startColor, c.start));
        EXPECT_TRUE(near(colors.endColor, c.end));
        EXPECT_TRUE(near(colors.glyphColor, c.glyph));
        EXPECT_NEAR(colors.glyphColor.alphaF(), 0.55, 0.01);
        EXPECT_TRUE(near(colors.dominant, c.dominant));
        EXPECT_EQ(colors.begin, c.begin);
        EXPECT_EQ(colors.end, c.end_);
        // The same seed always gives the same picture.
        EXPECT_EQ(colors,
                  generatedArtworkColors(QString::fromLatin1(c.seed), kPrimary, c.background));
    }
    // Light and dark themes differ; so do palettes.
    EXPECT_NE(generatedArtworkColors(u"x", kPrimary, kDarkGround).startColor,
              generatedArtworkColors(u"x", kPrimary, kLightGround).startColor);
    EXPECT_NE(generatedArtworkColors(u"x", kPrimary, kDarkGround).startColor,
              generatedArtworkColors(u"x", QColor(0xE9, 0x1E, 0x63), kDarkGround).startColor);
    // A grey primary has no hue: it counts as 0, never as -1.
    const auto grey = generatedArtworkColors(u"x", QColor(128, 128, 128), kDarkGround);
    EXPECT_TRUE(grey.startColor.isValid());
}

// A placeholder's picture has the item's device pixels, clear outside its rounded box,
// and is painted once for every item that shows the same seed at the same size and
// theme.
TEST(GeneratedArtworkPicture, PaintedOncePerSeedSizeAndTheme) {
    GeneratedArtworkKey key;
    key.seed = QStringLiteral("al_demo");
    key.size = QSizeF(48, 48);
    key.ratio = 2.0;
    key.radius = 6.0;
    key.primary = kPrimary.rgba();
    key.background = kDarkGround.rgba();
    const QImage picture = renderGeneratedArtwork(key);
    ASSERT_EQ(picture.size(), QSize(96, 96));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "outside the rounded corner";
    EXPECT_EQ(qAlpha(picture.pixel(95, 95)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(20, 48)), 255);
    // al_demo's gradient starts at the top right.
    const auto colors = generatedArtworkColors(u"al_demo", kPrimary, kDarkGround);
    EXPECT_TRUE(near(QColor::fromRgb(picture.pixel(92, 4)), colors.startColor.rgb(), 12));

    GeneratedArtworkCache cache;
    EXPECT_EQ(cache.picture(key).cacheKey(), cache.picture(key).cacheKey());
    EXPECT_EQ(cache.renders(), 1);
    key.seed = QStringLiteral("al_other");
    cache.picture(key);
    key.background = kLightGround.rgba();
    cache.picture(key);
    key.size = QSizeF(40, 40);
    cache.picture(key);
    EXPECT_EQ(cache.renders(), 4);
    key.size = QSizeF(0, 48);
    EXPECT_TRUE(renderGeneratedArtwork(key).isNull()) << "nothing to draw";
}

// The cache stamps the glyph from a shared picture; what it gives must look exactly like
// the placeholder painted in one go.
TEST(GeneratedArtworkPicture, TheCachedPictureIsThePaintedOne) {
    GeneratedArtworkCache cache;
    for (const char* seed : {"al_demo", "unknown", "tr_7"}) {
        for (const QColor& ground : {kDarkGround, kLightGround}) {
            for (const qreal ratio : {1.0, 1.5}) {
                GeneratedArtworkKey key;
                key.seed = QString::fromLatin1(seed);
                key.size = QSizeF(160, 160);
                key.ratio = ratio;
                key.radius = 6.0;
                key.primary = kPrimary.rgba();
                key.background = ground.rgba();
                const QImage painted = renderGeneratedArtwork(key);
                const QImage cached = cache.picture(key);
                ASSERT_EQ(cached.size(), painted.size());
                int worst = 0;
                for (int y = 0; y < painted.height(); ++y) {
                    for (int x = 0; x < painted.width(); ++x) {
                        const QRgb a = painted.pixel(x, y);
                        const QRgb b = cached.pixel(x, y);
                        worst = std::max(
                            {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                    }
                }
                EXPECT_LE(worst, 2) << seed << " at " << ratio;
            }
        }
    }
}

// Pixels as RGBA bytes: count pixels of colour c.
void addPixels(QByteArray& bytes, int count, QRgb c, int alpha = 255) {
    for (int i = 0; i < count; ++i) {
        bytes.append(char(qRed(c)));
        bytes.append(char(qGreen(c)));
        bytes.append(char(qBlue(c)));
        bytes.append(char(alpha));
    }
}

TEST(DominantColor, Cases) {
    QByteArray empty;
    EXPECT_FALSE(dominantColorOfRgba(empty));

    QByteArray halfTransparent;
    addPixels(halfTransparent, 100, 0xFF0000, 127);
    EXPECT_FALSE(dominantColorOfRgba(halfTransparent)) << "all pixels below alpha 128";

    // Near black with a small coloured patch: the patch wins (near black counts 0.3).
    QByteArray dark;
    addPixels(dark, 900, 0x0A0A0A);
    addPixels(dark, 100, 0xC82828);
    addPixels(dark, 3, 0xC82828, 40);  // transparent pixels do not count
    const auto patch = dominantColorOfRgba(dark);
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->rgb(), QColor(0xC8, 0x28, 0x28).rgb());
    EXPECT_EQ(patch->alpha(), 255);

    // Near white likewise; the mean of the bucket, rounded down.
    QByteArray light;
    addPixels(light, 900, 0xFCFCFC);
    addPixels(light, 40, 0x2040C0);
    addPixels(light, 40, 0x2143C3);
    const auto blue = dominantColorOfRgba(light);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->rgb(), QColor(0x20, 0x41, 0xC1).rgb());

    // A grey picture with nothing else still has a colour.
    QByteArray grey;
    addPixels(grey, 10, 0x808080);
    EXPECT_EQ(dominantColorOfRgba(grey)->rgb(), QColor(0x80, 0x80, 0x80).rgb());

    // Equal scores: the smaller bucket wins.
    QByteArray tie;
    addPixels(tie, 10, 0x00FF00);
    addPixels(tie, 10, 0xFF0000);
    EXPECT_EQ(dominantColorOfRgba(tie)->rgb(), QColor(0x00, 0xFF, 0x00).rgb());
}

TEST(SoftenForTheme, KeepsHueAndHoldsLightness) {
    const QColor darkRed = softenForTheme(QColor(40, 0, 0));
    EXPECT_NEAR(darkRed.lightnessF(), 0.25, 0.01);
    EXPECT_NEAR(darkRed.hslHueF(), 0.0, 0.01);
    EXPECT_NEAR(darkRed.hslSaturationF(), 1.0, 0.01);

    const QColor paleBlue = softenForTheme(QColor(220, 230, 255));
    EXPECT_NEAR(paleBlue.lightnessF(), 0.65, 0.01);
    EXPECT_NEAR(paleBlue.hslHueF(), QColor(220, 230, 255).hslHueF(), 0.01);

    const QColor mid = QColor::fromHslF(0.3f, 0.5f, 0.5f);
    EXPECT_TRUE(near(softenForTheme(mid), mid.rgb()));

    // A grey's hue is 0 (QColor would say -1).
    const QColor grey = softenForTheme(QColor(250, 250, 250));
    EXPECT_TRUE(grey.isValid());
    EXPECT_NEAR(grey.lightnessF(), 0.65, 0.01);
}

TEST(ArtworkPalette, SamplesLocalPicturesOnceAndNeverNetworkAddresses) {
    test::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/cover.png");
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(0x10, 0x10, 0x10));
    for (int y = 50; y < 150; ++y)
        for (int x = 100; x < 250; ++x)
            picture.setPixel(x, y, qRgb(0x30, 0x90, 0xE0));
    ASSERT_TRUE(picture.save(path));

    int samples = 0;
    ArtworkPalette palette([&samples](const QString& p) {
        ++samples;
        return sampleArtworkColor(p);
    });
    EXPECT_FALSE(palette.colorOf(path)) << "none while sampling";
    ASSERT_TRUE(test::waitUntil([&] { return palette.settled(path); }));
    const auto color = palette.colorOf(path);
    ASSERT_TRUE(color);
    EXPECT_TRUE(near(*color, 0x3090E0, 8));
    EXPECT_EQ(samples, 1);

    EXPECT_FALSE(palette.colorOf(QStringLiteral("https://example.org/a.jpg")));
    EXPECT_FALSE(palette.colorOf(QString()));
    EXPECT_EQ(samples, 1);

    // A missing file settles with no colour.
    const QString missing = dir.path() + QStringLiteral("/none.jpg");
    palette.colorOf(missing);
    ASSERT_TRUE(test::waitUntil([&] { return palette.settled(missing); }));
    EXPECT_FALSE(palette.colorOf(missing));
}

}  // namespace
}  // namespace lumora::ui
