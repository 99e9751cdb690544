// The glass host over the application's real container, with the host's window effects
// replaced by a recorder whose answers the test hands out.
#include "app_qml_test.h"
#include "demo_library.h"
#include "temp_dir.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/settings_state.h"
#include "shell/glass_host_model.h"
#include "ui/player/current_track_info.h"
#include "ui/theme/theme.h"
#include "ui/window/window_effects.h"

#include "wait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace lumora::shell {
namespace {

using settings::SettingRow;

// Records what the glass host asks; glass answers wait until the test gives them.
class RecordingEffects final : public ui::WindowEffects {
public:
    struct Glass {
        GlassRequest request;
        Done done;
    };

    void setGlass(double transparency, bool blur, bool dark, Done done) override {
        glass.push_back({{blur, dark, transparency}, std::move(done)});
    }

    void setCaption(std::optional<QColor> background, std::optional<QColor> text,
                    Done done) override {
        captions.push_back({background, text});
        if (done)
            done(false);
    }

    void answer(std::size_t index, bool active) { glass.at(index).done(active); }

    std::vector<Glass> glass;
    std::vector<CaptionColours> captions;
};

class GlassHostFixture : public test::AppQmlTest {
protected:
    GlassHostFixture() {
        services().declare<ui::WindowEffects>([this](ServiceContainer&) {
            auto recorder = std::make_unique<RecordingEffects>();
            effects = recorder.get();
            return std::unique_ptr<ui::WindowEffects>(std::move(recorder));
        });
    }

    void set(SettingRow row, settings::SettingValue value) {
        ASSERT_TRUE(services().get<settings::SettingsState>().notifier(row).set(value).ok());
    }

    ui::Theme& theme() { return services().get<ui::Theme>(); }
    bool nativeGlass() { return services().get<ui::NativeGlassActive>().value(); }

    CaptionColours themeCaption() {
        const ui::AppColors& colors = theme().look().colors;
        return {colors.background, colors.textPrimary};
    }

    RecordingEffects* effects = nullptr;
};

using GlassHost = GlassHostFixture;

TEST_F(GlassHost, OpaqueWindowAsksOnceAndColoursTheCaption) {
    GlassHostModel model;
    model.bind(services());
    ASSERT_EQ(effects->glass.size(), 1u);
    EXPECT_EQ(effects->glass[0].request, (GlassRequest{true, theme().dark(), 0.0}));
    effects->answer(0, false);
    EXPECT_FALSE(nativeGlass());
    EXPECT_FALSE(model.backdropShown());

    // At transparency 0 the caption takes the opaque background and the text colour.
    ASSERT_EQ(effects->captions.size(), 1u);
    EXPECT_EQ(effects->captions[0], themeCaption());
    EXPECT_EQ(effects->captions[0].background->alpha(), 255);
    EXPECT_EQ(effects->captions[0].background, theme().look().colors.backgroundOpaque);
}

TEST_F(GlassHost, RebuildsWithUnchangedValuesSendNothing) {
    GlassHostModel model;
    model.bind(services());
    effects->answer(0, false);
    set(SettingRow::bgBlur, true);  // unchanged
    services().get<ui::NativeGlassActive>().set(false);
    // A new palette moves the colours over many frames; the caption is sent once, for
    // the palette moved to, and the glass request (same brightness) not at all.
    set(SettingRow::palette, QStringLiteral("cinnabar"));
    ASSERT_TRUE(test::waitUntil([&] { return !theme().transitioning(); }));
    EXPECT_EQ(effects->glass.size(), 1u);
    ASSERT_EQ(effects->captions.size(), 2u);
    EXPECT_EQ(effects->captions[1], themeCaption());
}

TEST_F(GlassHost, TransparencyWithoutHostGlassShowsTheBackdrop) {
    GlassHostModel model;
    model.bind(services());
    effects->answer(0, false);
    set(SettingRow::bgTransparency, 0.3);
    ASSERT_EQ(effects->glass.size(), 2u);
    EXPECT_EQ(effects->glass[1].request, (GlassRequest{true, theme().dark(), 0.3}));
    effects->answer(1, false);
    EXPECT_TRUE(model.backdropShown());
    EXPECT_TRUE(model.blur());
    // The caption follows the now see-through background (the host drops the alpha).
    EXPECT_EQ(effects->captions.back(), themeCaption());
    EXPECT_LT(effects->captions.back().background->alpha(), 255);

    set(SettingRow::bgBlur, false);  // a new request even at the same transparency
    ASSERT_EQ(effects->glass.size(), 3u);
    EXPECT_EQ(effects->glass[2].request, (GlassRequest{false, theme().dark(), 0.3}));
    EXPECT_TRUE(model.backdropShown());
    EXPECT_FALSE(model.blur());
}

TEST_F(GlassHost, HostGlassRemovesTheBackdropAndResetsTheCaption) {
    set(SettingRow::bgTransparency, 0.3);
    GlassHostModel model;
    model.bind(services());
    EXPECT_TRUE(model.backdropShown());  // until the host says otherwise
    effects->answer(0, true);
    EXPECT_TRUE(nativeGlass());
    EXPECT_FALSE(model.backdropShown());
    EXPECT_EQ(effects->captions.back(), CaptionColours{});
    // No new glass request: nothing it asks for changed.
    EXPECT_EQ(effects->glass.size(), 1u);

    // Back to opaque: asked again; the host's false brings the caption colours back.
    set(SettingRow::bgTransparency, 0.0);
    ASSERT_EQ(effects->glass.size(), 2u);
    effects->answer(1, false);
    EXPECT_FALSE(nativeGlass());
    EXPECT_FALSE(model.backdropShown());
    EXPECT_EQ(effects->captions.back(), themeCaption());
}

TEST_F(GlassHost, OnlyTheLatestRequestsAnswerCounts) {
    GlassHostModel model;
    model.bind(services());
    for (const double t : {0.1, 0.2, 0.3})
        set(SettingRow::bgTransparency, t);
    ASSERT_EQ(effects->glass.size(), 4u);
    effects->answer(1, true);  // superseded
    effects->answer(2, true);
    EXPECT_FALSE(nativeGlass());
    effects->answer(3, true);
    EXPECT_TRUE(nativeGlass());
    effects->answer(0, false);  // the first, arriving last
    EXPECT_TRUE(nativeGlass());

    // Back to a value asked before: a request of its own, whose answer alone counts.
    set(SettingRow::bgTransparency, 0.2);
    ASSERT_EQ(effects->glass.size(), 5u);
    effects->answer(2, false);
    EXPECT_TRUE(nativeGlass());
    effects->answer(4, false);
    EXPECT_FALSE(nativeGlass());
}

TEST_F(GlassHost, AnAnswerAfterTheHostIsGoneIsDropped) {
    set(SettingRow::bgTransparency, 0.3);
    auto model = std::make_unique<GlassHostModel>();
    model->bind(services());
    model.reset();
    effects->answer(0, true);
    EXPECT_FALSE(nativeGlass());
}

TEST_F(GlassHost, DrawsTheOpaqueBackdropUnderTheContentInQml) {
    set(SettingRow::bgTransparency, 0.4);
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/GlassHost.qml"),
                             {{QStringLiteral("width"), 320}, {QStringLiteral("height"), 200}});
    ASSERT_NE(root, nullptr);
    // The backdrop lies under the content, both over the whole host.
    auto* host = qobject_cast<QQuickItem*>(root);
    auto* backdrop = test::QmlHarness::find<QQuickItem>(root, QStringLiteral("glass-backdrop"));
    auto* content = test::QmlHarness::find<QQuickItem>(root, QStringLiteral("glass-content"));
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(content, nullptr);
    const QList<QQuickItem*> layers = host->childItems();
    EXPECT_LT(layers.indexOf(backdrop), layers.indexOf(content));
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_EQ(content->width(), 320);
    auto* ground =
        test::QmlHarness::find<QQuickItem>(root, QStringLiteral("glass-backdrop-ground"));
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->property("color").value<QColor>(), theme().backgroundOpaque());
    EXPECT_EQ(ground->width(), 320);
    auto* veil = test::QmlHarness::find<QQuickItem>(root, QStringLiteral("glass-backdrop-veil"));
    ASSERT_NE(veil, nullptr);
    EXPECT_FALSE(veil->isVisible());  // no current track, no artwork to veil

    // The host's glass takes the backdrop away; opaque colours never show it.
    const auto backdropShown = [&] { return backdrop->isVisible(); };
    effects->answer(0, true);
    EXPECT_FALSE(backdropShown());
    set(SettingRow::bgTransparency, 0.0);
    effects->answer(1, false);
    EXPECT_FALSE(backdropShown());
    set(SettingRow::bgTransparency, 0.2);
    effects->answer(2, false);
    EXPECT_TRUE(backdropShown());
}

TEST_F(GlassHost, TheRootWindowIsTheThemeBackground) {
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/Main.qml"));
    auto* window = qobject_cast<QQuickWindow*>(root);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->color(), theme().background());
    ASSERT_FALSE(effects->glass.empty());  // the root's glass host asked
}

// Over a see-through window the backdrop shows the current track's artwork, blurred or
// plain as the blur setting says at the moment, under the 55 % veil; without a track, the
// opaque background alone. A track without a picture shows its placeholder cover.
TEST_F(GlassHost, TheBackdropShowsTheCurrentTracksArtworkAndFollowsTheBlurSetting) {
    test::TempDir music;
    const test::DemoLibrary demo = test::buildDemoLibrary(app, music.path());
    ASSERT_EQ(demo.trackIds.size(), 12);
    set(SettingRow::bgTransparency, 0.4);
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/GlassHost.qml"),
                             {{QStringLiteral("width"), 320}, {QStringLiteral("height"), 200}});
    ASSERT_NE(root, nullptr);
    auto* host = qobject_cast<QQuickItem*>(root);
    const auto shown = [&](const char* name) -> QQuickItem* {
        auto* item = test::QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
        return item && item->isVisible() ? item : nullptr;
    };
    auto& player = services().get<engine::EnginePlayerController>();
    const auto& current = services().get<ui::CurrentTrackInfoEntry>();

    const struct {
        const char* what;
        int track;  // -1: none
        bool blur;
        const char* artwork;  // the item showing it
        bool picture;
    } cases[] = {
        {"no track", -1, true, nullptr, false},
        {"blurred cover", 0, true, "glass-backdrop-blurred", true},
        {"plain cover", 0, false, "glass-backdrop-plain", true},
        {"plain placeholder", 11, false, "glass-backdrop-plain", false},
        {"blurred placeholder", 11, true, "glass-backdrop-blurred", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set(SettingRow::bgBlur, c.blur);
        if (c.track >= 0) {
            const QString id = demo.trackIds.at(c.track);
            if (!current.value() || current.value()->track.id != id)
                player.playTracks({id}, std::nullopt, 0);
            // The covers reach the library's albums after the files are in.
            ASSERT_TRUE(test::waitUntil([&] {
                return current.value() && current.value()->track.id == id &&
                       current.value()->artwork().uri.has_value() == c.picture;
            }));
        }
        ASSERT_NE(shown("glass-backdrop"), nullptr);
        ASSERT_NE(shown("glass-backdrop-ground"), nullptr);
        EXPECT_EQ(shown("glass-backdrop-veil") != nullptr, c.artwork != nullptr);
        for (const char* name : {"glass-backdrop-blurred", "glass-backdrop-plain"})
            EXPECT_EQ(shown(name) != nullptr, c.artwork && qstrcmp(name, c.artwork) == 0) << name;
        if (!c.artwork)
            continue;
        QQuickItem* artwork = shown(c.artwork);
        ASSERT_NE(artwork, nullptr);
        EXPECT_EQ(artwork->property("seed").toString(), current.value()->artwork().seed);
        EXPECT_EQ(!artwork->property("path").toString().isEmpty(), c.picture);
        // It covers the whole window, corner to corner.
        const QRectF box = artwork->mapRectToItem(host, artwork->boundingRect());
        EXPECT_TRUE(box.contains(host->boundingRect())) << box.width() << "x" << box.height();
        if (qstrcmp(c.artwork, "glass-backdrop-plain") == 0) {
            EXPECT_EQ(artwork->property("radius").toDouble(), 0.0);
            EXPECT_TRUE(test::waitUntil([&] {
                return artwork->property(c.picture ? "pictureShown" : "showsPlaceholder").toBool();
            }));
        } else {
            EXPECT_TRUE(test::waitUntil([&] {
                return c.picture ? artwork->property("hasImage").toBool()
                                 : shown("blurred-artwork-placeholder") != nullptr;
            }));
        }
    }
}

// An opaque window hides the backdrop, and then nothing loads or blurs the current track's
// artwork; a see-through one makes it, and going opaque again lets it go.
TEST_F(GlassHost, TheArtworkIsMadeOnlyWhileTheBackdropShows) {
    test::TempDir music;
    const test::DemoLibrary demo = test::buildDemoLibrary(app, music.path());
    ASSERT_FALSE(demo.trackIds.isEmpty());
    auto& player = services().get<engine::EnginePlayerController>();
    const auto& current = services().get<ui::CurrentTrackInfoEntry>();
    player.playTracks({demo.trackIds.front()}, std::nullopt, 0);
    ASSERT_TRUE(test::waitUntil([&] { return current.value() != nullptr; }));
    QObject* root = qml.load(QStringLiteral("qrc:/Lumora/GlassHost.qml"),
                             {{QStringLiteral("width"), 320}, {QStringLiteral("height"), 200}});
    ASSERT_NE(root, nullptr);
    auto* loader =
        test::QmlHarness::find<QQuickItem>(root, QStringLiteral("glass-backdrop-artwork"));
    ASSERT_NE(loader, nullptr);
    const auto made = [&] { return loader->property("item").value<QObject*>() != nullptr; };
    EXPECT_FALSE(loader->property("active").toBool());
    EXPECT_FALSE(made());

    set(SettingRow::bgTransparency, 0.4);
    effects->answer(effects->glass.size() - 1, false);
    EXPECT_TRUE(loader->property("active").toBool());
    EXPECT_TRUE(test::waitUntil([&] { return made(); }));

    set(SettingRow::bgTransparency, 0.0);
    effects->answer(effects->glass.size() - 1, false);
    EXPECT_FALSE(loader->property("active").toBool());
    EXPECT_TRUE(test::waitUntil([&] { return !made(); }));
}

}  // namespace
}  // namespace lumora::shell
