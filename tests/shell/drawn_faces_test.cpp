// The faces of the style's buttons as drawn in the root view over the real container and
// the demo library: a filled, a raised and a tonal button each show their face, and the
// filled one its text in the right colour, in both themes, checked on the window's pixels.
#include "keyboard_view_test.h"
#include "wait.h"

#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "ui/sheets/sheet_host.h"
#include "ui/theme/theme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>

namespace lumora::shell {
namespace {

using test::colourDistance;
using test::QmlHarness;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

// colour laid over what is under it.
QColor over(QColor colour, QColor under) {
    const double a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + under.redF() * (1 - a),
                            colour.greenF() * a + under.greenF() * (1 - a),
                            colour.blueF() * a + under.blueF() * (1 - a));
}

class DrawnFaces : public test::KeyboardViewTest {
protected:
    // The drawn window, once what changed is on screen.
    QImage drawn() {
        EXPECT_TRUE(QmlHarness::waitForFrame(window));
        return window->grabWindow();
    }
};

// Each button's face (its background, inside the style's insets) is drawn in its colour
// over what lies under it: along a row just inside the face's top edge, above the text,
// nearly every pixel shows the face's colour; the filled button's is the primary one,
// with its text in the colour drawn on the primary.
TEST_F(DrawnFaces, TheStyleButtonsDrawTheirFaceInBothThemes) {
    // The developer pages' buttons are among them.
    ASSERT_TRUE(services()
                    .get<settings::SettingsState>()
                    .notifier(settings::SettingRow::developerMode)
                    .set(settings::SettingValue(true))
                    .ok());
    ASSERT_NE(open(qs("/")), nullptr);
    auto& sheets = services().get<ui::SheetHost>();
    // The demo library stores checks of its first five tracks only: this one offers the
    // analysis.
    const QString track = demo_.trackIds.value(5);
    const auto openTrackInfo = [&] {
        go(qs("/"));
        sheets.showTrackInfoSheet(root, track);
        ASSERT_TRUE(popupOpen("track-info-sheet", true));
    };
    // Closed without a key, which would leave the keyboard's mark on the next sheet's
    // first button.
    const auto closeTrackInfo = [&] {
        QObject* sheet = QmlHarness::find(root, qs("track-info-sheet"));
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "close");
        ASSERT_TRUE(popupOpen("track-info-sheet", false));
    };
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> finish;
        const char* button;
        bool primary;  // filled in the primary colour
    } cases[] = {
        {"the not-found page's filled Go home", [&] { go(qs("/no/such/page")); }, [] {},
         "not-found-go-home", true},
        {"the track info's raised Copy path", openTrackInfo, closeTrackInfo,
         "track-info-copy-path", false},
        {"the quality check's tonal Analyse", openTrackInfo, closeTrackInfo, "qc-analyse", false},
        {"the USB page's raised List", [&] { go(qs("/dev/usb")); }, [] {}, "usb-list", false},
    };
    for (const char* theme : {"dark", "light"}) {
        setTheme(theme);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + theme);
            c.prepare();
            QQuickItem* button = nullptr;
            ASSERT_TRUE(test::waitUntil([&] {
                return (button = QmlHarness::findShownNamed(root, qs(c.button))) != nullptr;
            }));
            ASSERT_TRUE(waitPagesStill());
            auto* face = button->property("background").value<QQuickItem*>();
            ASSERT_NE(face, nullptr);
            const QImage image = drawn();
            const qreal dpr = image.devicePixelRatio();
            const QRectF r = face->mapRectToScene(QRectF(0, 0, face->width(), face->height()));
            const QColor colour = face->property("color").value<QColor>();
            if (c.primary) {
                EXPECT_LE(colourDistance(colour, services().get<ui::Theme>().primary()), 30)
                    << colour.name().toStdString();
            }
            int seen = 0;
            int looked = 0;
            int apart = 0;
            for (qreal x = r.left() + 4; x < r.right() - 4; x += 1) {
                const QPoint inside(x * dpr, (r.top() + 3) * dpr);
                const QPoint outside(x * dpr, (r.top() - 5) * dpr);
                ASSERT_TRUE(image.rect().contains(inside) && image.rect().contains(outside));
                const QColor under = image.pixelColor(outside);
                const QColor wanted = over(colour, under);
                ++looked;
                seen += colourDistance(image.pixelColor(inside), wanted) <= 24 ? 1 : 0;
                apart += colourDistance(wanted, under) > 24 ? 1 : 0;
            }
            EXPECT_GT(looked, 20);
            EXPECT_GE(seen, looked * 9 / 10)
                << seen << " of " << looked << " pixels show the face " << colour.name().toStdString();
            // A face that shows: it reads apart from what is around it.
            EXPECT_GE(apart, looked * 9 / 10) << colour.name(QColor::HexArgb).toStdString();
            if (c.primary) {
                // Its text in the colour meant for the primary: the pixel of the label
                // farthest from the face is in it.
                auto* label = button->property("contentItem").value<QQuickItem*>();
                ASSERT_NE(label, nullptr);
                const QRect text =
                    label->mapRectToScene(QRectF(0, 0, label->width(), label->height()))
                        .toAlignedRect();
                QColor farthest = colour;
                for (int y = text.top(); y <= text.bottom(); ++y) {
                    for (int x = text.left(); x <= text.right(); ++x) {
                        const QColor at = image.pixelColor(QPoint(x * dpr, y * dpr));
                        if (colourDistance(at, colour) > colourDistance(farthest, colour))
                            farthest = at;
                    }
                }
                EXPECT_LE(colourDistance(farthest, services().get<ui::Theme>().onPrimary()), 60)
                    << farthest.name().toStdString();
            }
            c.finish();
        }
    }
}

// Tab to the not-found page's filled button draws the ring around its face in both
// themes: along the middle of the ring's top edge the pixels change from the page's to
// the ring's. LUMORA_RING_PICTURES names a folder for pictures of it.
TEST_F(DrawnFaces, TheRingShowsAroundAFilledFace) {
    const QString pictures = qEnvironmentVariable("LUMORA_RING_PICTURES");
    ASSERT_NE(open(qs("/no/such/page")), nullptr);
    for (const char* theme : {"dark", "light"}) {
        SCOPED_TRACE(theme);
        setTheme(theme);
        go(qs("/no/such/page"));
        QQuickItem* button = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            return (button = QmlHarness::findShownNamed(root, qs("not-found-go-home"))) !=
                   nullptr;
        }));
        const QImage without = drawn();
        ASSERT_TRUE(tabToName(qs("not-found-go-home")));
        const QImage with = drawn();
        QQuickItem* ring = ringOf(button, true);
        ASSERT_NE(ring, nullptr);
        const QRectF r = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
        const qreal dpr = with.devicePixelRatio();
        int changed = 0;
        int looked = 0;
        for (qreal x = r.center().x() - 10; x <= r.center().x() + 10; x += 1) {
            const QPoint at(x * dpr, (r.top() + 1) * dpr);
            ++looked;
            changed += colourDistance(without.pixelColor(at), with.pixelColor(at)) > 90 ? 1 : 0;
        }
        EXPECT_GE(changed, looked * 9 / 10) << changed << " of " << looked;
        if (!pictures.isEmpty()) {
            const QRectF around = r.adjusted(-24, -24, 24, 24);
            ASSERT_TRUE(QDir().mkpath(pictures));
            EXPECT_TRUE(with.copy(QRectF(around.topLeft() * dpr, around.size() * dpr).toRect())
                            .save(QDir(pictures).filePath(qs("go-home-") + qs(theme) +
                                                          qs(".png"))));
        }
        key(Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace lumora::shell
