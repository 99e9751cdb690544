// The lyrics list loaded headless over the application's container: every row drawn at
// the height and top the layout measured, the guide while the user scrolls away, and
// its texts in both languages; any QML warning fails a test.
#include "app_qml_test.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "lyrics_test_lyrics.h"
#include "manual_clock.h"
#include "test_strings.h"
#include "wait.h"

#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "features/lyrics/lyrics_document.h"
#include "features/lyrics/lyrics_list_model.h"
#include "l10n/language_controller.h"
#include "ui/context/frame_clock.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"
#include "ui/theme/app_typography.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::lyrics {
namespace {

using namespace std::chrono_literals;
using lumora::test::QmlHarness;
using lumora::test::qs;

// Lines of every kind: short and long, Vietnamese, a word too long for a narrow row, a
// translation that wraps, an empty one, a break and a plain gap.
Lyrics mixedLyrics() {
    using std::chrono::milliseconds;
    struct Source {
        int seconds;
        const char* text;
        // A null pointer leaves the line without a translation; an empty string is set as one,
        // which must still draw no translation.
        const char* translation;
    };
    const Source sources[] = {
        {1, "Hello", "Xin chào"},
        {5, "A much longer line that will need to wrap at most of the widths we try here",
         "Một dòng dài hơn nhiều, phải xuống dòng ở hầu hết các độ rộng đang thử"},
        {9, "", nullptr},
        {25, "Supercalifragilisticexpialidocious-and-then-some-more", ""},
        {27, "Tiếng Việt có dấu: những ngày xưa thân ái, ước mơ", nullptr},
        {30, "", nullptr},
        {31, "Short", "Ngắn"},
        {33, "", nullptr},
    };
    Lyrics lyrics;
    lyrics.synced = true;
    for (const Source& s : sources) {
        LyricLine line;
        line.time = milliseconds(s.seconds * 1000);
        line.text = qs(s.text);
        if (s.translation) {
            line.translation = qs(s.translation);
            lyrics.hasTranslation = true;
        }
        lyrics.lines.append(line);
    }
    return lyrics;
}

// Loads the real QML view on a clock the tests step by hand. Each test keeps the document alive
// while the view uses it, and ends by releasing the QML before it resets the window.
class LyricsViews : public lumora::test::AppQmlTest {
protected:
    LyricsViews() {
        // Declared in the constructor, before a test loads a view. The get below then makes the
        // clock, and the cast relies on this factory returning a ManualClock.
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
    }

    // The list of document in a window of its size.
    QQuickItem* show(LyricsDocument& document, int width, int height,
                     QVariantMap properties = {}) {
        // The view gets a pointer to the caller's document, so the document must outlive the view.
        // These inserts come after the caller's properties and replace entries of the same name.
        properties.insert(qs("lyrics"), QVariant::fromValue(&document));
        properties.insert(qs("width"), width);
        properties.insert(qs("height"), height);
        auto* view =
            qobject_cast<QQuickItem*>(qml.load(qs("qrc:/Lumora/LyricsListView.qml"), properties));
        // EXPECT and a null return stand in for ASSERT, which can't be used in a function that
        // returns a value.
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(width, height);
        // This sets the visual parent, which puts the view in the window's scene; it does not hand
        // ownership of the view to the window.
        view->setParentItem(window_->contentItem());
        window_->show();
        // Mouse and wheel events are sent to this window, so it has to be exposed before a test
        // goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        return view;
    }

    // Null in gives null out, so one ASSERT on the model in a test covers both a view that failed
    // to load and a view without its model.
    static LyricsListModel* modelOf(QQuickItem* view) {
        return view ? view->findChild<LyricsListModel*>() : nullptr;
    }
    static QQuickItem* item(QObject* root, const QString& name) {
        return QmlHarness::find<QQuickItem>(root, name);
    }

    // Not owned: the service container holds the clock made by the factory.
    player::test::ManualClock* clock_ = nullptr;
    std::unique_ptr<QQuickWindow> window_;
};

// Compares what QML draws with what the layout measured, over 4 widths, 3 scales and translations
// on or off, 24 loads in all. A difference would put the scroll targets, which come from the
// layout, beside the lines on screen.
TEST_F(LyricsViews, EveryRowIsDrawnAtTheMeasuredTopAndHeight) {
    LyricsDocument document(mixedLyrics());
    for (const int width : {170, 320, 700, 1280}) {
        for (const double scale : {0.8, 1.0, 1.6}) {
            for (const bool translations : {false, true}) {
                SCOPED_TRACE(QStringLiteral("width %1, scale %2, translations %3")
                                 .arg(width)
                                 .arg(scale)
                                 .arg(translations)
                                 .toStdString());
                // A height of 4000 keeps all eight rows inside the view; rows far outside it are
                // not created and could not be looked up.
                QQuickItem* view = show(document, width, 4000,
                                        {{qs("textScale"), scale},
                                         {qs("showTranslation"), translations}});
                LyricsListModel* model = modelOf(view);
                ASSERT_NE(model, nullptr);
                ASSERT_TRUE(model->layout().has_value());
                const LyricsLayout& layout = *model->layout();
                ASSERT_EQ(layout.rowCount(), document.lineCount());
                for (int i = 0; i < layout.rowCount(); ++i) {
                    SCOPED_TRACE(i);
                    QQuickItem* tile = item(view, qs("lyrics-line-%1").arg(i));
                    ASSERT_NE(tile, nullptr);
                    // The layout's tops start at 0, and the view puts 30 of padding above the
                    // first row.
                    EXPECT_DOUBLE_EQ(tile->y(), 30 + layout.top(i));
                    EXPECT_DOUBLE_EQ(tile->height(), layout.height(i));
                    // The same 48 has to come off the width used for measuring, or the text would
                    // wrap differently from the measured lines.
                    EXPECT_DOUBLE_EQ(tile->width(), width - 48);
                    // Adds up the visible parts, with 4 between two of them. At scale 1, a line of
                    // 27.3 with a translation of 18.2 gives 49.5, and with the row's 18 the 67.5
                    // the layout should hold.
                    double drawn = 0;
                    for (const char* part : {"lyrics-line-text", "lyrics-line-translation",
                                             "lyrics-line-marker"}) {
                        QQuickItem* shown = item(tile, qs(part));
                        ASSERT_NE(shown, nullptr);
                        if (shown->isVisible())
                            drawn += (drawn > 0 ? 4 : 0) + shown->height();
                    }
                    // The text items may differ from the measured height by up to half a pixel,
                    // while the tile around them must match it. With no visible part the row has
                    // to be a plain gap of 12.
                    if (drawn > 0)
                        EXPECT_NEAR(drawn + 18, layout.height(i), 0.5);
                    else
                        EXPECT_EQ(layout.height(i), 12);
                }
                QQuickItem* marker = item(item(view, qs("lyrics-line-2")), qs("lyrics-line-marker"));
                EXPECT_TRUE(marker->isVisible()) << "16 s before the next line: a break";
                EXPECT_FALSE(item(item(view, qs("lyrics-line-5")), qs("lyrics-line-marker"))
                                 ->isVisible());
                // The view goes before its window, and both go before the next round loads a new
                // pair on the same document.
                qml.release();
                window_.reset();
            }
        }
    }
}

// The manual clock is not advanced in this test, so the 4 s can't run out: when the list follows
// again at the end, the click on the button did it.
TEST_F(LyricsViews, ADragShowsTheGuideAndTheButtonGoesBack) {
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        services().get<l10n::LanguageController>().setLanguage(language);
        LyricsDocument document(test::timedLyrics());
        QQuickItem* view = show(document, 400, 600);
        LyricsListModel* model = modelOf(view);
        ASSERT_NE(model, nullptr);
        QQuickItem* guide = item(view, qs("lyrics-guide-play"));
        ASSERT_NE(guide, nullptr);
        EXPECT_FALSE(guide->isVisible());

        // A drag up the list.
        QPoint at(200, 400);
        QTest::mousePress(window_.get(), Qt::LeftButton, {}, at);
        // Twelve moves of 20 take the pointer from 400 up to 160. They are spaced by 16 ms so that
        // the view sees a movement over time and not one jump.
        for (int i = 0; i < 12; ++i) {
            at.ry() -= 20;
            QTest::mouseMove(window_.get(), at, 16);
        }
        QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, at, 16);
        ASSERT_TRUE(lumora::test::waitUntil([&] { return !model->following(); }));
        EXPECT_TRUE(guide->isVisible());
        EXPECT_GT(model->scrollOffset(), 0);
        auto* time = item(view, qs("lyrics-guide-time"));
        ASSERT_NE(time, nullptr);
        // The drawn time is compared with the model's text, not a fixed one, because the line
        // under the centre depends on where the drag comes to rest.
        EXPECT_EQ(time->property("text").toString(), model->centerTimeText());

        QQuickItem* back = item(view, qs("lyrics-guide-back"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->property("text").toString(),
                  language == l10n::Language::english ? qs("Back to current line")
                                                      : qs("Về câu đang hát"));
        // Once the list has settled, the pending resume is what the 4 s bring back.
        ASSERT_TRUE(lumora::test::waitUntil([&] { return model->resumePending(); }));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                          back->mapToScene(QPointF(back->width() / 2, back->height() / 2))
                              .toPoint());
        EXPECT_TRUE(model->following());
        EXPECT_FALSE(model->resumePending());
        EXPECT_FALSE(guide->isVisible());
        qml.release();
        window_.reset();
    }
}

// The mouse wheel scrolls the list away from the sung line: it stops following and shows
// the guide; 4 s after the wheel stopped (on the services' clock, stepped here) it
// follows again and the guide goes.
TEST_F(LyricsViews, TheWheelStopsFollowingUntilFourSecondsLater) {
    LyricsDocument document(test::timedLyrics(30));
    QQuickItem* view = show(document, 400, 600);
    LyricsListModel* model = modelOf(view);
    ASSERT_NE(model, nullptr);
    QQuickItem* guide = item(view, qs("lyrics-guide-play"));
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(model->following());
    EXPECT_FALSE(guide->isVisible());

    // Three notches down over the list.
    const QPoint at(200, 300);
    // An angle delta of -120 is one notch towards the user, which scrolls down. The pixel delta is
    // left empty, as with an ordinary mouse wheel.
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, window_->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window_.get(), &wheel);
    }
    ASSERT_TRUE(lumora::test::waitUntil([&] { return !model->following(); }));
    EXPECT_TRUE(guide->isVisible());
    EXPECT_GT(model->scrollOffset(), 0);
    // The 4 s count from when the list comes to rest.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return model->resumePending(); }));
    // 3900 ms leave the list where the user put it, and the next 100 ms complete the 4000.
    // Stepping the clock before the resume is pending would not count towards it.
    clock_->advance(3900ms);
    EXPECT_FALSE(model->following());
    EXPECT_TRUE(guide->isVisible());
    clock_->advance(100ms);
    EXPECT_TRUE(model->following());
    EXPECT_FALSE(model->resumePending());
    // The model's state is checked right after the clock step, but the guide is polled, since its
    // visibility in the view may settle later.
    EXPECT_TRUE(lumora::test::waitUntil([&] { return !guide->isVisible(); }));
    qml.release();
    window_.reset();
}

// Runs the whole way from a click on a row to the real player's position. It needs a track that is
// in the library and loaded, so the first half writes a file, adds its folder and starts it.
TEST_F(LyricsViews, ATapOnALineAndPlayFromHereSeekThePlayer) {
    lumora::test::TempDir music;
    const QString path = music.path() + QStringLiteral("/song.wav");
    lumora::test::AudioSpec spec;
    // Longer than the last line's time of 15 s, so each line's seek target lies inside the track.
    spec.seconds = 20;
    ASSERT_TRUE(lumora::test::writeAudio(path, spec));
    ASSERT_TRUE(app.addFolder(music.path()));
    const QString id = id_factory::trackId(path);
    // The folder's tracks arrive some time after addFolder returns; playing the id before the
    // library has it would find no track.
    ASSERT_TRUE(lumora::test::waitUntil(
        [&] { return services().get<TracksByIdEntry>().value().contains(id); }));
    auto& state = services().get<ui::PlayerStateBridge>();
    services().get<ui::PlayerCommands>().playTracks({id}, QString(), QString(), QString(), 0);
    // A duration above 0 shows that the file has been opened, so a seek has a range to work in.
    ASSERT_TRUE(lumora::test::waitUntil([&] { return state.isPlaying() && state.duration() > 0; },
                                        10000));
    // Paused so that playback does not move the position on before the first tap.
    services().get<ui::PlayerCommands>().pause();

    LyricsDocument document(test::timedLyrics(4));  // 0.2, 5, 10 and 15 s
    QQuickItem* view = show(document, 400, 600, {{qs("offsetMs"), 500}});
    LyricsListModel* model = modelOf(view);
    ASSERT_NE(model, nullptr);
    QObject* follow = view->findChild<QObject*>(qs("lyrics-follow"));
    ASSERT_NE(follow, nullptr);
    // The ASSERTs in here leave the lambda, not the test, so the code after a failed tap still
    // runs and reports its own failure.
    const auto tapOn = [&](QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        // A tap lands where the line rests, not where a scroll to the last line passes.
        ASSERT_TRUE(lumora::test::waitUntil([&] { return !follow->property("running").toBool(); }));
        ASSERT_TRUE(QmlHarness::waitForLayout(window_.get()));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {},
                          target->mapToScene(QPointF(8, target->height() / 2)).toPoint());
    };
    // The player's state reaches the views after the seek.
    const auto positionBecomes = [&](int ms) {
        return lumora::test::waitUntil([&] { return state.position() == ms; });
    };
    tapOn(item(view, qs("lyrics-line-2")));
    EXPECT_TRUE(positionBecomes(9500))
        << state.position() << ": the line at 0:10 less the 500 ms offset";
    EXPECT_TRUE(lumora::test::waitUntil([&] { return model->currentIndex() == 2; }));
    // The line starts at 200 ms, and 200 - 500 would be below zero, so the seek goes to the start
    // of the track.
    tapOn(item(view, qs("lyrics-line-0")));
    EXPECT_TRUE(positionBecomes(0)) << state.position();

    // Scrolled away, the guide plays the line under the centre.
    model->scrolled(200, true);
    ASSERT_TRUE(item(view, qs("lyrics-guide-play"))->isVisible());
    // Read before the tap, because playing from here makes the list follow again and moves another
    // line under the centre.
    const int centre = model->centerIndex();
    tapOn(item(view, qs("lyrics-guide-play")));
    EXPECT_TRUE(positionBecomes(std::max(0, (centre == 0 ? 200 : centre * 5000) - 500)))
        << state.position() << " with line " << centre << " at the centre";
    EXPECT_TRUE(model->following());
    EXPECT_FALSE(item(view, qs("lyrics-guide-play"))->isVisible());
    services().get<ui::PlayerCommands>().pause();
    qml.release();
    window_.reset();
}

// Without times there is no sung line, so the list has nothing to scroll to and needs no frames.
// The lines share one opacity of 0.9, not the different ones for sung, past and coming lines.
TEST_F(LyricsViews, UnsyncedLyricsLoadAtTheTop) {
    LyricsDocument document(test::timedLyrics(30, false));
    QQuickItem* view = show(document, 480, 900, {{qs("showTranslation"), true}});
    LyricsListModel* model = modelOf(view);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->shouldRun());
    EXPECT_EQ(model->scrollOffset(), 0);
    QQuickItem* first = item(view, qs("lyrics-line-0"));
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(item(first, qs("lyrics-line-text"))->opacity(), 0.9);
    EXPECT_TRUE(item(first, qs("lyrics-line-translation"))->isVisible());
    EXPECT_EQ(item(view, qs("lyrics-line-29")), nullptr) << "rows far below are not made";
    // Drawn as loaded, with nothing to say.
    ASSERT_TRUE(QmlHarness::waitForFrame(window_.get()));
}

}  // namespace
}  // namespace lumora::lyrics
