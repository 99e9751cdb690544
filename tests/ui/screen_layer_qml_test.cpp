// The full-window screens over the real container: the stack the screen host keeps, what
// an opaque screen hides once it stands open, and the keys and the mouse's back button,
// which close the top screen and never reach the shell underneath.

#include "app_qml_test.h"
#include "temp_dir.h"
#include "wait.h"

#include "ui/sheets/screen_host.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using test::QmlHarness;
using ui::ScreenEntry;
using ui::ScreenHost;

// A window with a stand-in for the shell: it counts the presses, keys and search
// requests that reach it, and hides while Screens covers it, as Main.qml's shell does.
constexpr char kWindow[] = R"qml(
import QtQuick
import Lumora

Window {
    width: 800; height: 600; visible: true

    Item {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        visible: !Screens.coversShell
        focus: true
        property int presses: 0
        property int keys: 0
        property int searches: 0

        ShellKeys {
            wide: true
            onSearchFocusRequested: shell.searches += 1
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: shell.presses += 1
        }
        Keys.onPressed: shell.keys += 1
    }

    ScreenLayer {
        objectName: "layer"
        anchors.fill: parent
    }
}
)qml";

// The layer has to supply the screen property, since a component with an unset required property
// is not created. The object name lets a test see when the item has left the window.
constexpr char kScreen[] = R"qml(
import QtQuick
import Lumora

Rectangle {
    required property ScreenEntry screen
    objectName: "test-screen"
    anchors.fill: parent
    color: "black"
}
)qml";

// Loads the window with a real ScreenLayer and drives it through the ScreenHost from the services.
// Opening and closing take time, so tests wait on fullyOpen() and on depth() rather than assume
// either. The window and shell pointers are borrowed and not deleted here.
class ScreenLayerQml : public test::AppQmlTest {
protected:
    void SetUp() override {
        // The screen is written to disk and opened by its file URL, because it is not a component
        // of the Lumora module.
        screenUrl_ = QUrl::fromLocalFile(dir_.write(QStringLiteral("TestScreen.qml"), kScreen))
                         .toString();
        window_ = qobject_cast<QQuickWindow*>(qml.loadText(kWindow));
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // window_ and shell_ unchecked.
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        // Keyboard focus and shortcuts need an active window, so being exposed is not enough for
        // the key tests.
        window_->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
        ASSERT_NE(QmlHarness::find<QQuickItem>(window_, QStringLiteral("layer")), nullptr);
        shell_ = QmlHarness::find<QQuickItem>(window_, QStringLiteral("shell"));
        ASSERT_NE(shell_, nullptr);
    }

    ScreenHost& host() { return services().get<ScreenHost>(); }

    // Returns only after waiting for the screen to stand fully open. Tests that look at the state
    // before that call the host directly.
    ScreenEntry* open(bool opaque) {
        ScreenEntry* entry = host().open(screenUrl_, opaque);
        EXPECT_NE(entry, nullptr) << qml.warnings().join('\n').toStdString();
        // ASSERT macros cannot be used in a function that returns a value. Throwing ends the test
        // here instead of letting a null entry be dereferenced.
        if (!entry)
            throw std::runtime_error("no screen layer");
        EXPECT_TRUE(test::waitUntil([&] { return entry->fullyOpen(); }));
        return entry;
    }

    // A closing screen stays in the stack until it has played its way out, so the depth falls some
    // time after close().
    bool waitForDepth(int depth) {
        return test::waitUntil([&] { return host().depth() == depth; });
    }

    // The point is the centre of the 800 by 600 window, which the shell and an open screen both
    // fill. sendEvent() delivers before it returns, so the result can be checked straight away.
    void pressMouse(Qt::MouseButton button) {
        const QPointF at(400, 300);
        QMouseEvent press(QEvent::MouseButtonPress, at, window_->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window_, &press);
        // The buttons argument is the state after the event, so the press includes the button and
        // the release has none.
        QMouseEvent release(QEvent::MouseButtonRelease, at, window_->mapToGlobal(at), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_, &release);
    }

    // An unknown property name reads as 0 too, so a misspelt name would satisfy the checks that
    // expect no presses.
    int shellCount(const char* name) const { return shell_->property(name).toInt(); }

    test::TempDir dir_;
    QString screenUrl_;
    QQuickWindow* window_ = nullptr;
    QQuickItem* shell_ = nullptr;
};

TEST_F(ScreenLayerQml, OpaqueScreensHideWhatTheyCoverOnceFullyOpen) {
    EXPECT_FALSE(host().coversShell());
    ScreenEntry* first = open(true);
    EXPECT_TRUE(host().coversShell());
    EXPECT_FALSE(shell_->isVisible());
    EXPECT_FALSE(first->covered());

    // A translucent screen leaves the one below on show.
    ScreenEntry* glass = open(false);
    EXPECT_FALSE(first->covered());
    EXPECT_FALSE(glass->covered());

    // An opaque one over both hides them once it stands open.
    ScreenEntry* top = host().open(screenUrl_, true);
    ASSERT_NE(top, nullptr);
    // open() would have waited, so the host was called directly to see the screen on its way in.
    EXPECT_FALSE(first->covered()) << "not before it stands fully open";
    ASSERT_TRUE(test::waitUntil([&] { return top->fullyOpen(); }));
    EXPECT_TRUE(first->covered());
    EXPECT_TRUE(glass->covered());
    EXPECT_FALSE(top->covered());
    EXPECT_EQ(host().depth(), 3);

    // Closing it shows them again at once, while it plays its way out.
    top->close();
    EXPECT_FALSE(first->covered());
    EXPECT_FALSE(glass->covered());
    ASSERT_TRUE(waitForDepth(2));
    EXPECT_EQ(host().screens(), (QList<ScreenEntry*>{first, glass}));

    // The second call does not wait for the first screen to leave: a screen already closing no
    // longer counts as the top, so this closes the one below it.
    ASSERT_TRUE(host().closeTop());
    ASSERT_TRUE(host().closeTop());
    // The shell is uncovered as soon as the last opaque screen starts to close, before the stack
    // is empty.
    EXPECT_FALSE(host().coversShell());
    ASSERT_TRUE(waitForDepth(0));
    EXPECT_TRUE(shell_->isVisible());
    // With an empty stack there is nothing to close, and the call says so.
    EXPECT_FALSE(host().closeTop());
}

TEST_F(ScreenLayerQml, BackKeysAndTheMouseBackButtonCloseTheTopScreenOnly) {
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    const std::vector<Case> cases = {
        {"Back key", [&] { QTest::keyClick(window_, Qt::Key_Back); }},
        {"Escape", [&] { QTest::keyClick(window_, Qt::Key_Escape); }},
        {"Alt+Left", [&] { QTest::keyClick(window_, Qt::Key_Left, Qt::AltModifier); }},
        {"mouse back button", [&] { pressMouse(Qt::BackButton); }},
    };
    // Each input is sent twice, once for each screen. The case ends at depth 0, so the next one
    // starts with an empty stack.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenEntry* below = open(true);
        ScreenEntry* top = open(true);
        c.send();
        // Checked without waiting, because the input has to mark the screen as closing at once.
        EXPECT_TRUE(top->closing());
        EXPECT_FALSE(below->closing());
        // The lower screen is the top one already while the other is still leaving, which is what
        // lets the next input reach it.
        EXPECT_TRUE(below->isTop());
        ASSERT_TRUE(waitForDepth(1));
        // The screen below has the keys again.
        c.send();
        EXPECT_TRUE(below->closing());
        ASSERT_TRUE(waitForDepth(0));
    }
    // The counters are not reset between cases, so these two checks cover all eight inputs.
    EXPECT_EQ(shellCount("presses"), 0);
    EXPECT_EQ(shellCount("keys"), 0);
}

TEST_F(ScreenLayerQml, TheHiddenShellSeesNoKeyOrPressWhileAScreenIsOpen) {
    open(true);
    // Ctrl+K is the shell's search shortcut and A is a plain key, so both ways a key can reach the
    // shell are tried. The back button is left out of the presses because it would close the
    // screen.
    QTest::keyClick(window_, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window_, Qt::Key_A);
    pressMouse(Qt::LeftButton);
    pressMouse(Qt::ForwardButton);
    EXPECT_EQ(shellCount("searches"), 0);
    EXPECT_EQ(shellCount("keys"), 0);
    EXPECT_EQ(shellCount("presses"), 0);
    // None of these inputs may close the screen either.
    EXPECT_EQ(host().depth(), 1);

    // Closed, the shell has them again, the keyboard focus included.
    ASSERT_TRUE(host().closeTop());
    ASSERT_TRUE(waitForDepth(0));
    QTest::keyClick(window_, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window_, Qt::Key_A);
    pressMouse(Qt::LeftButton);
    EXPECT_EQ(shellCount("searches"), 1);
    // Only a lower bound, as a key click with a modifier can also deliver the modifier's own
    // press.
    EXPECT_GE(shellCount("keys"), 1);
    EXPECT_EQ(shellCount("presses"), 1);
}

TEST_F(ScreenLayerQml, OnClosedRunsOnceTheScreenHasGone) {
    int closed = 0;
    ScreenEntry* entry = host().open(screenUrl_, true, {}, [&] { ++closed; });
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(QmlHarness::find<QQuickItem>(window_, QStringLiteral("test-screen")), nullptr);
    entry->close();
    // A second close during the way out has to be harmless: the callback still runs once.
    entry->close();
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(waitForDepth(0));
    EXPECT_EQ(closed, 1);
    // The item is polled for, since it need not have left the window by the time the depth reads
    // 0.
    ASSERT_TRUE(test::waitUntil([&] {
        return QmlHarness::find<QQuickItem>(window_, QStringLiteral("test-screen")) == nullptr;
    }));
}

// A caller that relies on the callback for its clean-up still gets it when the screen cannot open,
// and gets it before open() returns its null entry.
TEST(ScreenHost, WithoutALayerNothingOpensAndOnClosedRunsAtOnce) {
    ScreenHost host(nullptr);
    int closed = 0;
    EXPECT_EQ(host.open(QStringLiteral("LyricsScreen"), true, {}, [&] { ++closed; }), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(host.depth(), 0);
}

// Escape and Back count without modifiers, and Left only with Alt. The keypad flag is ignored
// because some platforms set it on arrow keys, while an added Shift makes the combination
// something else.
TEST(ScreenHost, BackKeys) {
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool back;
    } cases[] = {
        {Qt::Key_Back, Qt::NoModifier, true},
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Escape, Qt::ShiftModifier, false},
        {Qt::Key_Left, Qt::AltModifier, true},
        {Qt::Key_Left, Qt::AltModifier | Qt::KeypadModifier, true},
        {Qt::Key_Left, Qt::NoModifier, false},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, false},
        {Qt::Key_Backspace, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.mods.toInt());
        EXPECT_EQ(ScreenHost::isBackKey(c.key, c.mods.toInt()), c.back);
    }
}

}  // namespace
}  // namespace lumora
