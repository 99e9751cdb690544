// Listening mode and the now-playing panel over the application's container: every view
// loads in both languages, full screen follows only the host's yes over the window-effects
// channel, the 1100 px width swaps the floating and the docked panel, the meters reshape
// the stage, and the panel shows the current track, its cards, the next item and the
// lyrics card. Any QML warning fails.
#include "player_views_fixture.h"
#include "test_strings.h"
#include "wait.h"

#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "core/settings/layout_prefs_controller.h"
#include "features/listening/lyrics_card.h"
#include "lumora/method_channel.h"
#include "ui/player/listening_mode.h"
#include "ui/player/right_panel.h"
#include "ui/theme/theme.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace lumora {
namespace {

using test::QmlHarness;
using test::qs;
using test::waitUntil;

class ListeningViews : public test::PlayerViewsTest {
protected:
    void click(QQuickWindow* window, const char* name) {
        QQuickItem* target = item(window, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        QTest::mouseClick(window, Qt::LeftButton, {}, at(target));
    }

    void setSetting(settings::SettingRow row, const char* value) {
        (void)services().get<settings::SettingsState>().notifier(row).set(
            settings::SettingValue(qs(value)));
    }

    static QString tooltip(QQuickItem* button) { return button->property("text").toString(); }

    // The application's root view at width × 800, in listening mode, once its stage shows.
    QQuickWindow* openShell(int width) {
        services().get<ui::ListeningModeControl>().set(true);
        auto* shown = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!shown)
            return nullptr;
        shown->resize(width, 800);
        shown->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(waitUntil([&] { return shownItem(shown, "listening-stage") != nullptr; }));
        EXPECT_TRUE(QmlHarness::waitPagesStill(shown));
        return shown;
    }

    static QQuickItem* shownItem(QQuickWindow* window, const char* name) {
        return QmlHarness::findShownNamed(window, QString::fromLatin1(name));
    }

    // The text of the tooltip on show now (one tooltip serves every control), or empty.
    QString shownTooltip() {
        auto* tip = qml.engine().property("_q_QQuickToolTip").value<QObject*>();
        return tip && tip->property("visible").toBool() ? tip->property("text").toString()
                                                        : QString();
    }
};

TEST_F(ListeningViews, EveryViewLoadsInBothLanguages) {
    const QStringList ids = addTracks(3);
    ASSERT_EQ(ids.size(), 3);
    const struct {
        const char* view;
        int width;
        const char* shown;
    } views[] = {
        {"ListeningModeBody", 1280, "listening-panel-docked"},
        {"ListeningModeBody", 1000, "listening-overlay"},
        {"ListeningPanel", 380, "queue-panel-view"},
        {"NowPlayingPanel", 320, "now-playing-empty"},
        {"LyricsCard", 480, "lyrics-card"},
    };
    for (const l10n::Language language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        for (const bool playing : {false, true}) {
            if (playing) {
                ASSERT_TRUE(play(ids));
            }
            for (const auto& v : views) {
                QQuickWindow* shown = window(QByteArray(v.view) + " { anchors.fill: parent }", v.width);
                ASSERT_NE(shown, nullptr) << v.view;
                EXPECT_NE(QmlHarness::find(shown, qs(v.shown)), nullptr) << v.view;
                if (QQuickItem* pill = item(shown, "listening-exit")) {
                    EXPECT_EQ(pill->property("text").toString(),
                              language == l10n::Language::english ? qs("Exit · Esc")
                                                                  : qs("Thoát · Esc"));
                }
                if (QQuickItem* title = item(shown, "now-playing-title")) {
                    EXPECT_EQ(title->isVisible(), state().hasCurrent()) << v.view;
                }
                qml.release();
            }
            player().pause();
        }
    }
}

TEST_F(ListeningViews, FullScreenFollowsOnlyTheHostsYesAndLeavingEndsIt) {
    MethodChannelRegistry channels;
    services().declare<ui::WindowFullscreen>([&channels](ServiceContainer&) {
        return std::make_unique<ui::WindowFullscreen>(ui::channelFullscreenSetter(&channels));
    });
    ui::ListeningModeControl& mode = services().get<ui::ListeningModeControl>();
    mode.set(true);
    QQuickWindow* shown = window("ListeningModeBody { anchors.fill: parent }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* button = item(shown, "listening-fullscreen-button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(tooltip(button), qs("Full screen (F11)"));

    // No handler: the windowed look stays.
    click(shown, "listening-fullscreen-button");
    EXPECT_FALSE(mode.fullscreen());
    EXPECT_EQ(button->property("iconName").toString(), qs("fullscreen"));

    QList<QVariantMap> sent;
    bool answer = false;
    channels.registerChannel(qs("app/window_effects"));
    channels.setHandler(qs("app/window_effects"),
                        [&](const QString& method, const QVariant& arguments) {
                            if (method != qs("setFullscreen"))
                                return std::optional<QVariant>();
                            sent << arguments.toMap();
                            return std::optional<QVariant>(answer);
                        });
    // A refusal: asked once, still windowed.
    click(shown, "listening-fullscreen-button");
    EXPECT_EQ(sent, (QList<QVariantMap>{{{qs("on"), true}}}));
    EXPECT_FALSE(mode.fullscreen());
    EXPECT_EQ(tooltip(button), qs("Full screen (F11)"));

    answer = true;
    click(shown, "listening-fullscreen-button");
    EXPECT_TRUE(mode.fullscreen());
    EXPECT_EQ(tooltip(button), qs("Exit full screen (F11)"));
    EXPECT_EQ(button->property("iconName").toString(), qs("fullscreen_exit"));

    // Leaving the mode by the pill leaves full screen too.
    click(shown, "listening-exit");
    EXPECT_FALSE(mode.active());
    EXPECT_FALSE(services().get<settings::LayoutPrefsController>().value().listeningMode);
    EXPECT_FALSE(mode.fullscreen());
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.last(), (QVariantMap{{qs("on"), false}}));
}

TEST_F(ListeningViews, CrossingElevenHundredSwapsTheOverlayAndTheDockedPanel) {
    QQuickWindow* shown = window("ListeningModeBody { anchors.fill: parent }", 1000);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(item(shown, "listening-panel-docked"), nullptr);
    QQuickItem* overlay = item(shown, "listening-overlay");
    ASSERT_NE(overlay, nullptr);
    QQuickItem* stage = item(shown, "listening-stage");
    ASSERT_NE(stage, nullptr);
    // Closed: wholly beyond the stage's end edge.
    EXPECT_GE(overlay->x(), stage->width());
    click(shown, "listening-queue-button");
    EXPECT_TRUE(overlay->property("open").toBool());
    EXPECT_TRUE(waitUntil([&] { return overlay->x() == stage->width() - 8 - 380; }));

    shown->setWidth(1280);
    EXPECT_TRUE(waitUntil([&] {
        return QmlHarness::findShown(shown, qs("listening-panel-docked")) &&
               !QmlHarness::findShown(shown, qs("listening-overlay"));
    }));
    EXPECT_EQ(QmlHarness::findShown(shown, qs("listening-queue-button")), nullptr);
    EXPECT_NE(QmlHarness::findShown(shown, qs("listening-tab-queue")), nullptr);

    // Narrow again: a new stage, its overlay closed.
    shown->setWidth(1000);
    EXPECT_TRUE(waitUntil([&] {
        return QmlHarness::findShown(shown, qs("listening-overlay")) &&
               !QmlHarness::findShown(shown, qs("listening-panel-docked"));
    }));
    EXPECT_FALSE(QmlHarness::findShown(shown, qs("listening-overlay"))->property("open").toBool());
}

TEST_F(ListeningViews, MetersTurnTheCircleIntoARoundedSquareWithoutShadow) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    setSetting(settings::SettingRow::artworkStyle, "vinyl");
    QQuickWindow* shown = window("ListeningModeBody { anchors.fill: parent }");
    ASSERT_NE(shown, nullptr);
    QQuickItem* box = item(shown, "listening-stage-box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->width(), box->height());
    EXPECT_LE(box->width(), 640);
    EXPECT_TRUE(box->property("circle").toBool());
    EXPECT_TRUE(item(shown, "listening-stage-shadow")->isVisible());

    setSetting(settings::SettingRow::playerMeter, "spectrum");
    EXPECT_FALSE(box->property("circle").toBool());
    EXPECT_FALSE(item(shown, "listening-stage-shadow")->isVisible());

    setSetting(settings::SettingRow::playerMeter, "off");
    setSetting(settings::SettingRow::artworkStyle, "square");
    EXPECT_FALSE(box->property("circle").toBool());
    EXPECT_TRUE(item(shown, "listening-stage-shadow")->isVisible());
    player().pause();
}

TEST_F(ListeningViews, SignalTabShowsTheCardsOrTheEmptyText) {
    QQuickWindow* shown = window("ListeningPanel { anchors.fill: parent }", 380);
    ASSERT_NE(shown, nullptr);
    click(shown, "listening-tab-signal");
    EXPECT_TRUE(waitUntil([&] { return item(shown, "listening-signal-empty") != nullptr; }));
    EXPECT_TRUE(item(shown, "listening-signal-empty")->isVisible());
    EXPECT_EQ(item(shown, "queue-panel-view"), nullptr);

    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    EXPECT_FALSE(item(shown, "listening-signal-empty")->isVisible());
    QQuickItem* cards = item(shown, "player-cards");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->property("count").toInt(), 1);
    EXPECT_NE(item(shown, "signal-path-card"), nullptr);
    click(shown, "listening-tab-devices");
    EXPECT_TRUE(waitUntil([&] { return item(shown, "devices-panel") != nullptr; }));
    player().pause();
}

TEST_F(ListeningViews, NowPlayingShowsTheTrackItsCardsAndTheNextItem) {
    const QStringList ids = addTracks(3);
    ASSERT_EQ(ids.size(), 3);
    ASSERT_TRUE(play(ids));
    QQuickWindow* shown = window("NowPlayingPanel { anchors.fill: parent }", 320);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(item(shown, "now-playing-empty")->isVisible());
    EXPECT_TRUE(item(shown, "now-playing-title")->isVisible());
    EXPECT_NE(item(shown, "signal-path-card"), nullptr);
    // Only a square cover stands on a shadow.
    const struct {
        const char* style;
        bool shadow;
    } covers[] = {{"square", true}, {"vinyl", false}, {"cd", false}};
    for (const auto& c : covers) {
        setSetting(settings::SettingRow::artworkStyle, c.style);
        EXPECT_EQ(item(shown, "now-playing-cover-shadow")->isVisible(), c.shadow) << c.style;
    }

    const QList<player::QueueItem> queue = state().state().queue;
    ASSERT_EQ(queue.size(), 3);
    QQuickItem* next = item(shown, "next-in-queue");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isVisible());
    QQuickItem* tile = item(shown, queue.at(1).uid.toUtf8().constData());
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->height(), services().get<ui::Theme>().listRowExtent());

    click(shown, "next-in-queue-open");
    EXPECT_EQ(services().get<ui::RightPanelControl>().mode(), qs("queue"));

    // A tap on the tile plays from it; at the last item the card goes.
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(tile));
    EXPECT_TRUE(waitUntil([&] { return state().currentUid() == queue.at(1).uid; }));
    player().jumpTo(queue.at(2).uid);
    EXPECT_TRUE(waitUntil([&] { return !next->isVisible(); }));
    EXPECT_EQ(next->height(), 0);
    player().pause();
}

TEST_F(ListeningViews, LyricsCardFollowsTheCurrentLine) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    QFile lrc(QDir(music_.path()).filePath(qs("01 Track.lrc")));
    ASSERT_TRUE(lrc.open(QIODevice::WriteOnly));
    lrc.write("[00:03.00]One\n[00:04.00]\n[00:05.00]Three\n[00:06.00]Four\n[00:07.00]Five\n");
    lrc.close();
    QQuickWindow* shown = window("LyricsCard { width: parent.width }", 480);
    ASSERT_NE(shown, nullptr);
    QQuickItem* card = item(shown, "lyrics-card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->implicitHeight(), 0);  // no lyrics: nothing

    ASSERT_TRUE(play(ids));
    player().pause();
    auto* model = card->property("model").value<listening::LyricsCardModel*>();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(waitUntil([&] { return model->shown(); }));
    EXPECT_GT(card->implicitHeight(), 0);
    player().seek(4500);
    ASSERT_TRUE(waitUntil([&] { return model->current() == 1; }));
    ASSERT_EQ(model->shownLines().size(), 3);
    EXPECT_EQ(model->shownLines().at(0).index, 0);
    EXPECT_EQ(model->shownLines().at(1).text, qs("• • •"));
    EXPECT_TRUE(model->shownLines().at(1).current);
    EXPECT_NE(item(shown, "lyrics-card-line-2"), nullptr);
    player().seek(6500);
    ASSERT_TRUE(waitUntil([&] { return model->current() == 3; }));
    EXPECT_EQ(model->shownLines().at(0).index, 2);
}

// In the root view the device button takes the pointer over its whole label, whatever
// the label grows to (the device the engine reports, a longer language): it lights up and
// shows its tooltip; a tap opens the chooser while the devices tab shows the list (and,
// as the button does not load the list itself, nothing before).
TEST_F(ListeningViews, InTheShellTheDeviceButtonHoversTipsAndOpensTheChooser) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    QQuickWindow* shown = openShell(1280);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(play(ids));
    QQuickItem* button = shownItem(shown, "listening-device-button");
    QQuickItem* label = shownItem(shown, "listening-device-label");
    ASSERT_NE(label, nullptr);
    // Over the end of its label, away first so that each pass enters anew.
    const auto hoverLabelEnd = [&] {
        // Laid out anew for the label it now holds.
        EXPECT_TRUE(QmlHarness::waitForLayout(shown));
        // Its shown end: an elided label ends before the transport row.
        const QPoint end =
            at(label, QPointF(std::max(label->width(), 8.0) - 4, label->height() / 2));
        QTest::mouseMove(shown, end - QPoint(0, 60));
        QTest::mouseMove(shown, end);
        return end;
    };
    const struct {
        l10n::Language language;
        const char* tooltip;
    } languages[] = {{l10n::Language::english, "Output device"},
                     {l10n::Language::vietnamese, "Thiết bị phát"}};
    for (const auto& l : languages) {
        setLanguage(l.language);
        hoverLabelEnd();
        EXPECT_TRUE(waitUntil([&] { return button->property("hovered").toBool(); }))
            << label->property("text").toString().toStdString();
        EXPECT_TRUE(waitUntil([&] { return shownTooltip() == QString::fromUtf8(l.tooltip); }))
            << shownTooltip().toStdString();
    }

    setLanguage(l10n::Language::english);
    QTest::mouseClick(shown, Qt::LeftButton, {}, hoverLabelEnd());
    // A chooser opens as the click comes, or from what it queued.
    ASSERT_TRUE(test::waitForPostedEvents());
    ASSERT_TRUE(QmlHarness::waitForFrame(shown));
    EXPECT_EQ(shownItem(shown, "choice-sheet-title"), nullptr);

    click(shown, "listening-tab-devices");
    ASSERT_TRUE(waitUntil([&] { return shownItem(shown, "device-auto") != nullptr; }));
    QTest::mouseClick(shown, Qt::LeftButton, {}, hoverLabelEnd());
    ASSERT_TRUE(waitUntil([&] { return shownItem(shown, "choice-sheet-title") != nullptr; }));
    EXPECT_EQ(shownItem(shown, "choice-sheet-title")->property("text").toString(),
              qs("Output device"));
    player().pause();
}

// The engine's own English name for the system default ("Autoselect device") shows
// nowhere: the device button, the devices list and the signal path name it alike, in
// either language.
TEST_F(ListeningViews, TheSystemDefaultHasOneNameEverywhere) {
    const QStringList ids = addTracks(1);
    ASSERT_EQ(ids.size(), 1);
    ASSERT_TRUE(play(ids));
    QQuickWindow* shown = openShell(1280);
    ASSERT_NE(shown, nullptr);
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        SCOPED_TRACE(static_cast<int>(language));
        setLanguage(language);
        const QString automatic = language == l10n::Language::english
                                      ? qs("Automatic (system default)")
                                      : qs("Tự động (mặc định của hệ thống)");
        QQuickItem* label = shownItem(shown, "listening-device-label");
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(waitUntil([&] { return label->property("text").toString() == automatic; }))
            << label->property("text").toString().toStdString();

        click(shown, "listening-tab-devices");
        ASSERT_TRUE(waitUntil([&] { return shownItem(shown, "device-auto") != nullptr; }));
        EXPECT_EQ(QmlHarness::findShown(shownItem(shown, "device-auto"), qs("device-title"))
                      ->property("text")
                      .toString(),
                  automatic);

        click(shown, "listening-tab-signal");
        ASSERT_TRUE(waitUntil([&] { return shownItem(shown, "signal-path-card") != nullptr; }));
        QStringList lines;
        EXPECT_TRUE(waitUntil([&] {
            lines.clear();
            for (int i = 0; i < 4; ++i) {
                const QByteArray name = "signal-stage-" + QByteArray::number(i);
                if (QQuickItem* stage = shownItem(shown, name.constData()))
                    lines << stage->property("lines").toStringList();
            }
            return lines.contains(automatic);
        })) << lines.join(u'|').toStdString();
        EXPECT_FALSE(lines.contains(qs("Autoselect device")));
        click(shown, "listening-tab-queue");
    }
    player().pause();
}

// Below 1100 px the panel floats over the stage and covers its queue and full-screen
// buttons; its own close button, after the tabs, closes it.
TEST_F(ListeningViews, TheFloatingPanelClosesByItsOwnCloseButton) {
    QQuickWindow* shown = openShell(1000);
    ASSERT_NE(shown, nullptr);
    QQuickItem* overlay = shownItem(shown, "listening-overlay");
    ASSERT_NE(overlay, nullptr);
    QQuickItem* stage = shownItem(shown, "listening-stage");
    click(shown, "listening-queue-button");
    ASSERT_TRUE(waitUntil([&] { return overlay->x() == stage->width() - 8 - 380; }));
    // The open panel lies over the buttons that opened it.
    const QRectF panel = overlay->mapRectToScene(QRectF(0, 0, overlay->width(), overlay->height()));
    QQuickItem* queueButton = shownItem(shown, "listening-queue-button");
    EXPECT_TRUE(panel.contains(at(queueButton)));
    // As a card: the button under it takes neither the pointer nor a click.
    QTest::mouseMove(shown, at(queueButton) + QPoint(0, 40));
    QTest::mouseMove(shown, at(queueButton));
    // Hovering is settled as the move comes, and again after the next frame.
    ASSERT_TRUE(QmlHarness::waitForFrame(shown));
    EXPECT_FALSE(queueButton->property("hovered").toBool());
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(queueButton));
    EXPECT_TRUE(overlay->property("open").toBool());

    QQuickItem* close = shownItem(shown, "listening-panel-close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->property("tooltip").toString(), qs("Close"));
    EXPECT_TRUE(panel.contains(at(close)));
    QTest::mouseClick(shown, Qt::LeftButton, {}, at(close));
    EXPECT_FALSE(overlay->property("open").toBool());
    EXPECT_TRUE(waitUntil([&] { return overlay->x() >= stage->width(); }));
    // Closed, the stage's buttons take the pointer again.
    click(shown, "listening-queue-button");
    EXPECT_TRUE(overlay->property("open").toBool());

    // Docked beside a wide stage the panel has no close button.
    shown->setWidth(1280);
    ASSERT_TRUE(waitUntil([&] { return shownItem(shown, "listening-panel-docked") != nullptr; }));
    EXPECT_EQ(shownItem(shown, "listening-panel-close"), nullptr);
}

}  // namespace
}  // namespace lumora
