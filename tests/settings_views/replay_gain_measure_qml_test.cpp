// The ReplayGain page's library block in the root view over the application's container:
// an empty library, a run started, paused and resumed from its button, and where the
// button goes in a narrow window, with no QML warning.
#include "app_qml_test.h"
#include "audio/loudness/loudness_queue.h"
#include "audio_fixture.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "wait.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::qs;

// Each test drives the application's root view and finds items by object name, so the names in the
// QML files are part of what is checked.
class ReplayGainMeasureQml : public test::AppQmlTest {
protected:
    // Returns null if the root view fails to load, which callers must check. The height is fixed,
    // so only the width differs between tests.
    QQuickWindow* openPage(int width) {
        auto* window = qobject_cast<QQuickWindow*>(qml.load(QStringLiteral("qrc:/Lumora/Main.qml")));
        if (!window)
            return nullptr;
        window->resize(width, 2000);
        window->show();
        // The fatal ASSERT macros need a function returning void, so a failure here is recorded
        // and the page is opened anyway.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        services().get<shell::AppRouter>().go(qs("/settings/audio/replaygain"));
        QCoreApplication::processEvents();
        return window;
    }

    // Searches breadth first from the window's content and skips hidden items with their whole
    // subtree. Null therefore means "not visible" as well as "not there", and the tests use it for
    // both.
    static QQuickItem* shown(QQuickWindow* window, const QString& key) {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (item->objectName() == key)
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // A missing item gives an empty text, so an expected empty string would also match an item
    // that is not shown.
    static QString textOf(QQuickWindow* window, const char* key) {
        QQuickItem* item = shown(window, qs(key));
        return item ? item->property("text").toString() : QString();
    }

    // Looks the item up again on every poll, so it still works when the page replaces the item
    // while waiting.
    bool waitText(QQuickWindow* window, const char* key, const QString& text) {
        return test::waitUntil([&] { return textOf(window, key) == text; }, 60000);
    }

    // An ASSERT failing in here leaves only this helper; the calling test goes on.
    void writeFiles(int count) {
        for (int i = 0; i < count; ++i) {
            test::AudioSpec spec;
            spec.container = test::AudioContainer::Flac;
            spec.amplitude = 0.3;
            ASSERT_TRUE(test::writeAudio(music.filePath(QStringLiteral("%1.flac").arg(i)), spec));
        }
    }

    test::TempDir music;
};

// Loads each part on its own, so a broken one is reported by name with its own error text.
TEST_F(ReplayGainMeasureQml, PartsAreReady) {
    for (const char* name : {"ReplayGainBar", "ReplayGainLibraryBlock", "ReplayGainMeasure",
                             "ReplayGainProgressText", "ReplayGainTextAndButton"}) {
        QQmlComponent component(&qml.engine(),
                                QUrl(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(name))));
        EXPECT_TRUE(component.isReady()) << name << ": " << component.errorString().toStdString();
    }
}

TEST_F(ReplayGainMeasureQml, EmptyLibraryShowsOnlyItsLine) {
    QQuickWindow* window = openPage(480);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitText(window, "replay-gain-measure-empty", qs("The library is empty")));
    EXPECT_EQ(shown(window, qs("replay-gain-measure-hint")), nullptr);
    EXPECT_EQ(shown(window, qs("replay-gain-measure-start")), nullptr);
    EXPECT_EQ(textOf(window, "replay-gain-coverage-percent"), qs("0%"));
    QQuickItem* bar = shown(window, qs("replay-gain-library-bar"));
    ASSERT_NE(bar, nullptr);
    // The bar's first child is its filled part. No tracks at all must give a width of zero, not
    // the result of dividing by zero.
    EXPECT_EQ(bar->childItems().value(0)->width(), 0.0);
}

// The start button, then Pause while the first track is measured, Resume, and the
// breakdown once every track has a value.
TEST_F(ReplayGainMeasureQml, StartPauseResumeFromTheButton) {
    writeFiles(2);
    ASSERT_TRUE(app.addFolder(music.path()));
    QQuickWindow* window = openPage(480);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitText(window, "replay-gain-breakdown", qs("2 tracks have none: no tag")));
    EXPECT_TRUE(waitText(window, "replay-gain-measure-start", qs("Measure 2 tracks")));
    EXPECT_TRUE(shown(window, qs("replay-gain-measure-hint")) != nullptr);

    auto& queue = services().get<audio::LoudnessQueue>();
    // Keeps the listener from pressing twice: the press changes the queue's state, which can call
    // the listener again. It is set before the press for that reason.
    bool pausePressed = false;
    QObject context;
    queue.stateHolder().listen(&context, [&](const audio::LoudnessQueueState& s) {
        QQuickItem* pause = shown(window, qs("replay-gain-measure-pause"));
        if (!pausePressed && s.currentTitle && pause) {
            pausePressed = true;
            QMetaObject::invokeMethod(pause, "clicked");
        }
    });
    // Emits the button's signal by name, with no mouse event, so the button's position does not
    // matter.
    QMetaObject::invokeMethod(shown(window, qs("replay-gain-measure-start")), "clicked");
    // Pausing does not cancel the track being measured: it still finishes and counts as done,
    // while the second one waits.
    ASSERT_TRUE(test::waitUntil([&] { return queue.state().done == 1; }, 60000));
    EXPECT_TRUE(pausePressed);
    ASSERT_TRUE(waitText(window, "replay-gain-measure-progress", qs("Measuring 1 / 2")));
    EXPECT_EQ(textOf(window, "replay-gain-measure-pause"), qs("Resume"));
    QQuickItem* bar = shown(window, qs("replay-gain-measure-bar"));
    ASSERT_NE(bar, nullptr);
    // One of two tracks is done, so the filled part is half the bar.
    EXPECT_DOUBLE_EQ(bar->childItems().value(0)->width(), bar->width() / 2);
    EXPECT_EQ(shown(window, qs("replay-gain-breakdown")), nullptr);

    // The item keeps its object name while its text reads "Resume"; the same button pauses and
    // resumes.
    QMetaObject::invokeMethod(shown(window, qs("replay-gain-measure-pause")), "clicked");
    EXPECT_EQ(queue.state().status, audio::LoudnessQueueStatus::running);
    ASSERT_TRUE(waitText(window, "replay-gain-breakdown", qs("Every track has a value")));
    EXPECT_EQ(shown(window, qs("replay-gain-measure-start")), nullptr);
    EXPECT_EQ(shown(window, qs("replay-gain-measure-bar")), nullptr);
    EXPECT_TRUE(waitText(window, "replay-gain-coverage-percent", qs("100%")));
    // Only the end is compared, because the number in front is set apart with markup.
    EXPECT_TRUE(textOf(window, "replay-gain-coverage").endsWith(qs(" / 2 tracks have ReplayGain")));
    services().get<l10n::LanguageController>().setLanguage(l10n::Language::vietnamese);
    EXPECT_TRUE(waitText(window, "replay-gain-breakdown", qs("Bài nào cũng đã có")));
    EXPECT_TRUE(textOf(window, "replay-gain-coverage").endsWith(qs(" / 2 bài có ReplayGain")));
}

// Below 340 px the button goes under the text, at its end; from 340 px beside it.
TEST_F(ReplayGainMeasureQml, NarrowWindowPutsTheButtonUnderTheText) {
    writeFiles(1);
    ASSERT_TRUE(app.addFolder(music.path()));
    // One width on each side of the 340 px limit, with the same library.
    for (const int width : {320, 480}) {
        SCOPED_TRACE(width);
        QQuickWindow* window = openPage(width);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitText(window, "replay-gain-measure-start", qs("Measure 1 track")));
        EXPECT_TRUE(
            textOf(window, "replay-gain-coverage").endsWith(qs(" / 1 track has ReplayGain")));
        QQuickItem* text = shown(window, qs("replay-gain-breakdown"));
        QQuickItem* button = shown(window, qs("replay-gain-measure-start"));
        ASSERT_TRUE(text && button);
        // Text and button are compared in scene coordinates, as their own positions are relative
        // to their parents.
        const QRectF textBox = text->mapRectToScene(text->boundingRect());
        const QRectF buttonBox = button->mapRectToScene(button->boundingRect());
        const QQuickItem* block = button->parentItem();
        const QRectF blockBox = block->mapRectToScene(block->boundingRect());
        // Holds in both layouts: the button ends at the right edge of the block that contains it.
        EXPECT_DOUBLE_EQ(buttonBox.right(), blockBox.right());
        if (width < 340)
            EXPECT_GE(buttonBox.top(), textBox.bottom());
        else
            EXPECT_GE(buttonBox.left(), textBox.right());
        // The next pass loads the root view again, so this one is let go first; its items must not
        // be used after this.
        qml.release();
    }
}

}  // namespace
}  // namespace lumora
