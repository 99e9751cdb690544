// The application as assistive technology reads it, over the real container, the root view
// and the demo library: each control's node (QAccessibleInterface) as a screen reader gets
// it, with its role, name, states and actions, and what its first action does; the sliders'
// values set through the accessibility interface.
#include "keyboard_view_test.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/layout_prefs_controller.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "features/library/songs_view.h"
#include "ui/controls/control_rules.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace lumora::shell {
namespace {

using test::QmlHarness;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

TEST(SpokenName, JoinsTheShownTextsInOrder) {
    const struct {
        QStringList parts;
        const char* name;
    } cases[] = {
        {{qs("Language"), qs("Tiếng Việt")}, "Language, Tiếng Việt"},
        {{qs("Settings"), qs("")}, "Settings"},
        {{qs(""), qs("Only the value")}, "Only the value"},
        {{qs("  Title \n"), qs("Sub  title")}, "Title, Sub title"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::spokenName(c.parts), qs(c.name)) << c.name;
}

class Accessibility : public test::KeyboardViewTest {
protected:
    void SetUp() override {
        // As when a screen reader runs: Qt's controls fill in their nodes once it is on.
        QAccessible::setActive(true);
        KeyboardViewTest::SetUp();
    }

    bool popupShown(const char* name) const {
        QObject* popup = QmlHarness::find(root, qs(name));
        return popup && popup->property("visible").toBool();
    }

    void escape() {
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(test::waitForPostedEvents());
    }

    // The first node beneath node that has actions and no name, described by its role and
    // class; empty when there is none.
    static QString unnamedActionableBeneath(QAccessibleInterface* node, int depth = 0) {
        for (int i = 0; node && depth < 12 && i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child)
                continue;
            QAccessibleActionInterface* actions = child->actionInterface();
            if (actions && !actions->actionNames().isEmpty() &&
                child->text(QAccessible::Name).trimmed().isEmpty()) {
                return QString::number(int(child->role()), 16) + u' ' +
                       QString::fromLatin1(child->object() ? child->object()->metaObject()->className()
                                                           : "?");
            }
            const QString below = unnamedActionableBeneath(child, depth + 1);
            if (!below.isEmpty())
                return below;
        }
        return {};
    }

    // The first shown item under from (the window's when null) that `wanted` takes.
    QQuickItem* findShown(const std::function<bool(QQuickItem*)>& wanted,
                          QQuickItem* from = nullptr) const {
        QList<QQuickItem*> pending{from ? from : window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible())
                continue;
            if (wanted(item))
                return item;
            pending.append(item->childItems());
        }
        return nullptr;
    }

    // The shown song row of that track.
    QQuickItem* songRow(const QString& trackId) const {
        return findShown([&](QQuickItem* item) {
            return item->property("trackId").toString() == trackId &&
                   item->property("accessibleLabel").isValid() &&
                   item->property("playStatus").isValid();
        });
    }

    // The shown row of the album's table for that track.
    QQuickItem* tableRow(const QString& trackId) const {
        return findShown([&](QQuickItem* item) {
            return item->property("trackId").toString() == trackId &&
                   item->property("sectionRow").isValid() &&
                   item->property("accessibleLabel").isValid();
        });
    }

    // The text of the tooltip that shows, empty while none does.
    QString tip() {
        QObject* shared = qml.engine().property("_q_QQuickToolTip").value<QObject*>();
        return shared && shared->property("visible").toBool() ? shared->property("text").toString()
                                                              : QString();
    }

    static QString spoken(QQuickItem* item, const char* first, const char* second) {
        return ui::spokenName(
            {item->property(first).toString(), item->property(second).toString()});
    }
};

// Every kind of shared control and the rows a screen reader needs, as the shell shows them:
// one node each, with its role, the name it shows, its states as drawn, the press as its
// first action and each action once; running the first action does what a click does.
TEST_F(Accessibility, EachControlIsOneNamedNodeWhoseFirstActionDoesWhatAClickDoes) {
    auto& prefs = services().get<settings::LayoutPrefsController>();
    auto& songs = services().get<library::SongsOrderController>();
    ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::all).ok());
    ASSERT_NE(open(1280, qs("/")), nullptr);
    const QString press = QAccessibleActionInterface::pressAction();
    const auto named = [&](const char* name) {
        return [&, name] { return QmlHarness::findShownNamed(root, qs(name)); };
    };
    const auto songsShown = [&] {
        ASSERT_TRUE(prefs.setLibraryFilter(settings::LibraryFilter::songs).ok());
    };
    bool switchWas = false;
    const auto sortMenuShown = [&] {
        QQuickItem* sort = QmlHarness::findShownNamed(root, qs("album-sort"));
        QObject* menu = sort ? QmlHarness::find(sort, qs("album-sort-menu")) : nullptr;
        return menu && menu->property("visible").toBool();
    };
    const struct Case {
        const char* what;
        QString location;  // empty: where the case before left the window
        std::function<void()> prepare;
        std::function<QQuickItem*()> control;
        QAccessible::Role role;
        std::function<QString(QQuickItem*)> name;
        std::optional<bool> checked;
        std::optional<bool> selected;
        bool disabled;
        QString firstAction;  // empty: it lists no action
        std::function<bool()> done;  // null: the action is not run
        std::function<void()> after;
        QString run = {};  // the action that runs: the first when empty
        QString tooltip = {};  // shown while the pointer rests on the control
    } cases[] = {
        // Nothing loaded yet: drawn dimmed, disabled, and nothing to run.
        {"a button drawn disabled", qs("/"), {}, named("transport-previous"), QAccessible::Button,
         [](QQuickItem* button) { return button->property("tooltip").toString(); },
         {}, {}, true, {}, {}, {}},
        {"a home tile", qs("/"), {},
         [&]() -> QQuickItem* {
             return findShown([](QQuickItem* item) {
                 return item->objectName().startsWith(qs("home-quick-")) &&
                        item->property("entryTitle").isValid();
             });
         },
         QAccessible::Button,
         [](QQuickItem* tile) { return tile->property("entryTitle").toString(); },
         {}, {}, false, press,
         [&] { return location() != qs("/"); }, {}},
        {"a library chip", qs("/"), {}, named("filter-chip-albums"), QAccessible::Button,
         [](QQuickItem* chip) { return chip->property("label").toString(); },
         false, {}, false, press,
         [&] { return prefs.value().libraryFilter == settings::LibraryFilter::albums; }, {}},
        {"the selected chip", {}, {}, named("filter-chip-albums"), QAccessible::Button,
         [](QQuickItem* chip) { return chip->property("label").toString(); },
         true, {}, false, press, {}, {}},
        {"a library entry", {}, {},
         [&]() -> QQuickItem* {
             QQuickItem* entry = QmlHarness::findShownNamed(root, qs("album:") + albumId());
             return entry ? findShown([](QQuickItem* item) {
                 return item->inherits("QQuickAbstractButton");
             }, entry) : nullptr;
         },
         QAccessible::Button, [](QQuickItem*) { return qs("Mùa thu phố cũ"); },
         {}, {}, false, press,
         [&] { return location().startsWith(qs("/album/")); }, {}},
        {"an icon button", {}, {}, named("volume-mute-button"), QAccessible::Button,
         [](QQuickItem* button) { return button->property("tooltip").toString(); },
         {}, {}, false, press, [&] { return player().state().muted; },
         [&] { player().toggleMute(); }},
        {"a row of the product page", qs("/lum"), {}, named("lum-stats"), QAccessible::Button,
         [](QQuickItem* row) { return spoken(row, "title", "subtitle"); },
         {}, {}, false, press, [&] { return location().contains(qs("stats")); }, {}},
        {"the product page's quality row", qs("/lum"), {}, named("lum-quality"),
         QAccessible::Button, [](QQuickItem* row) { return spoken(row, "title", "subtitle"); },
         {}, {}, false, press, [&] { return location().contains(qs("quality")); }, {}},
        {"the product page's settings row", qs("/lum"), {}, named("lum-settings"),
         QAccessible::Button, [](QQuickItem* row) { return spoken(row, "title", "subtitle"); },
         {}, {}, false, press, [&] { return location() == qs("/settings"); }, {}},
        {"a settings row with a value", qs("/settings/language"), {}, named("language-row"),
         QAccessible::Button,
         [](QQuickItem* row) {
             EXPECT_FALSE(row->property("value").toString().isEmpty());
             return spoken(row, "title", "value");
         },
         {}, {}, false, press, [&] { return popupShown("choice-sheet"); },
         [&] {
             escape();
             EXPECT_TRUE(test::waitUntil([&] { return !popupShown("choice-sheet"); }));
         }},
        {"a settings switch", qs("/settings/appearance"),
         [&] {
             QQuickItem* row = QmlHarness::findShownNamed(root, qs("spin-switch"));
             switchWas = row && row->property("checked").toBool();
         },
         named("spin-switch"), QAccessible::Button,
         [](QQuickItem* row) { return row->property("title").toString(); },
         {}, {}, false, press,
         [&] {
             QQuickItem* row = QmlHarness::findShownNamed(root, qs("spin-switch"));
             return row && row->property("checked").toBool() != switchWas;
         },
         {}},
        // Drawn dimmed and unchangeable: disabled, and nothing to run.
        {"a switch shown as always on", qs("/settings/playback"), {},
         named("playback-gapless"), QAccessible::Button,
         [](QQuickItem* row) { return row->property("title").toString(); },
         true, {}, true, {}, {}, {}},
        // A row that only tells something: a group of what it shows, nothing to press.
        {"a settings row that only informs", qs("/settings/audio"), {}, named("audio-volume-info"),
         QAccessible::Grouping,
         [](QQuickItem* row) { return row->property("accessibleName").toString(); },
         {}, {}, false, {}, {}, {}},
        {"a song row", qs("/library"), songsShown,
         [&] { return songRow(demo_.trackIds.value(2)); }, QAccessible::Button,
         [](QQuickItem* row) { return row->property("accessibleLabel").toString(); },
         {}, false, false, press,
         [&] { return player().state().currentTrackId() == demo_.trackIds.value(2); }, {}},
        {"the playing song row", {}, {}, [&] { return songRow(demo_.trackIds.value(2)); },
         QAccessible::Button,
         [](QQuickItem* row) { return row->property("accessibleLabel").toString(); },
         {}, true, false, press, {}, {}},
        {"the player bar's track summary", {}, {}, named("player-bar-artwork"),
         QAccessible::Button,
         [&](QQuickItem*) {
             QQuickItem* names = QmlHarness::findShownNamed(root, qs("player-bar-names"));
             auto* model = names ? names->property("names").value<QObject*>() : nullptr;
             EXPECT_NE(model, nullptr);
             return model ? ui::spokenName({model->property("titleText").toString(),
                                            model->property("artistsText").toString()})
                          : QString();
         },
         {}, {}, false, press, {}, {}},
        {"a sort sheet's row", qs("/library"),
         [&] {
             songsShown();
             QQuickItem* tap = nullptr;
             ASSERT_TRUE(test::waitUntil([&] {
                 QQuickItem* bar = QmlHarness::findShownNamed(root, qs("songs-sort-menu"));
                 return (tap = bar ? QmlHarness::findShownNamed(bar, qs("sort-row-tap"))
                                   : nullptr) != nullptr;
             }));
             click(tap);
         },
         [&]() -> QQuickItem* {
             if (!popupShown("choice-sheet"))
                 return nullptr;
             QObject* sheet = QmlHarness::find(root, qs("choice-sheet"));
             return sheet ? QmlHarness::find<QQuickItem>(sheet, qs("choice-1")) : nullptr;
         },
         QAccessible::Button, {}, false, {}, false, press,
         [&] { return songs.value().sort == TrackSort::artist && !popupShown("choice-sheet"); },
         {}},
        {"a menu's row", qs("/library"),
         [&] {
             QQuickItem* row = nullptr;
             ASSERT_TRUE(test::waitUntil([&] { return (row = songRow(demo_.trackIds.value(3))); }));
             QTest::mouseClick(window, Qt::RightButton, {}, centreOf(row).toPoint());
         },
         [&]() -> QQuickItem* {
             QObject* menu = QmlHarness::find(root, qs("track-menu-popup"));
             return menu && menu->property("opened").toBool()
                        ? QmlHarness::find<QQuickItem>(menu, qs("menu-add-to-playlist"))
                        : nullptr;
         },
         QAccessible::Button, [](QQuickItem* row) { return row->property("text").toString(); },
         {}, {}, false, press,
         [&] {
             return QmlHarness::findShownNamed(root, qs("playlist-picker-new")) != nullptr &&
                    !popupShown("track-menu-popup");
         },
         [&] { escape(); }},
        {"a menu's row of a one-of choice", qs("/"),
         [&] {
             ASSERT_TRUE(prefs.setLibrarySort(settings::LibrarySort::recent).ok());
             click(QmlHarness::findShownNamed(root, qs("library-sort")));
         },
         [&]() -> QQuickItem* {
             QObject* menu = QmlHarness::find(root, qs("library-sort-menu"));
             return menu && menu->property("opened").toBool()
                        ? QmlHarness::find<QQuickItem>(menu, qs("library-sort-recent"))
                        : nullptr;
         },
         QAccessible::Button, [](QQuickItem* row) { return row->property("text").toString(); },
         true, {}, false, press, {}, {}},
        {"a menu's unchecked row", {}, {},
         [&]() -> QQuickItem* {
             QObject* menu = QmlHarness::find(root, qs("library-sort-menu"));
             return menu ? QmlHarness::find<QQuickItem>(menu, qs("library-sort-alphabetical"))
                         : nullptr;
         },
         QAccessible::Button, [](QQuickItem* row) { return row->property("text").toString(); },
         false, {}, false, press,
         [&] {
             return prefs.value().librarySort == settings::LibrarySort::alphabetical &&
                    !popupShown("library-sort-menu");
         },
         {}},
        {"a button of the style", qs("/folder"), {}, named("not-found-go-home"),
         QAccessible::Button, [](QQuickItem* button) { return button->property("text").toString(); },
         {}, {}, false, press, [&] { return location() == qs("/"); }, {}},
        {"a tool button of the style", qs("/album/") + albumId(), {}, named("album-sort"),
         QAccessible::Button, [](QQuickItem*) { return qs("Sort by"); },
         {}, {}, false, press, [&] { return sortMenuShown(); },
         [&] {
             escape();
             EXPECT_TRUE(test::waitUntil([&] { return !sortMenuShown(); }));
         },
         {}, qs("Sort by")},
        {"a row of the album's table", {}, {}, [&] { return tableRow(demo_.trackIds.value(1)); },
         QAccessible::Button,
         [](QQuickItem* row) { return row->property("accessibleLabel").toString(); },
         {}, false, false, press,
         [&] { return player().state().currentTrackId() == demo_.trackIds.value(1); }, {}},
        {"the playing row of the album's table", {}, {},
         [&] { return tableRow(demo_.trackIds.value(1)); }, QAccessible::Button,
         [](QQuickItem* row) { return row->property("accessibleLabel").toString(); },
         {}, true, false, press, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.location.isEmpty() && location() != c.location) {
            go(c.location);
            ASSERT_TRUE(waitPagesStill());
        }
        if (c.prepare)
            c.prepare();
        QQuickItem* control = nullptr;
        ASSERT_TRUE(test::waitUntil([&] { return (control = c.control()) != nullptr; }));
        ASSERT_TRUE(waitPagesStill());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), c.role)
            << control->metaObject()->className() << " accessibleRole "
            << control->property("accessibleRole").toInt() << " attached "
            << QQmlProperty::read(control, qs("Accessible.role"), qmlContext(control)).toInt();
        const QString name = node->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty());
        if (c.name) {
            EXPECT_EQ(name, c.name(control));
        }
        const QAccessible::State state = node->state();
        if (c.checked) {
            EXPECT_EQ(bool(state.checked), *c.checked);
        }
        if (c.selected) {
            EXPECT_EQ(bool(state.selected), *c.selected);
        }
        EXPECT_EQ(bool(state.disabled), c.disabled);
        // One node: nothing beneath it that a screen reader would stop at without a name.
        EXPECT_EQ(unnamedActionableBeneath(node), QString());
        if (!c.tooltip.isEmpty()) {
            // Away first, so that the pointer enters anew.
            QTest::mouseMove(window, QPoint(2, 2));
            EXPECT_TRUE(test::waitUntil([&] { return tip().isEmpty(); }));
            QTest::mouseMove(window, centreOf(control).toPoint());
            EXPECT_TRUE(test::waitUntil([&] { return tip() == c.tooltip; })) << tip().toStdString();
        }
        QAccessibleActionInterface* actions = node->actionInterface();
        if (c.firstAction.isEmpty()) {
            EXPECT_TRUE(!actions || actions->actionNames().isEmpty())
                << actions->actionNames().join(u' ').toStdString();
            if (c.after)
                c.after();
            continue;
        }
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), c.firstAction) << names.join(u' ').toStdString();
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
            << "listed twice: " << names.join(u' ').toStdString();
        EXPECT_EQ(names.count(press), c.role == QAccessible::Slider ? 0 : 1);
        if (c.done) {
            actions->doAction(c.run.isEmpty() ? names.first() : c.run);
            EXPECT_TRUE(test::waitUntil(c.done));
        }
        if (c.after)
            c.after();
    }
}

// The volume and a settings slider report their range, value and step, and a value set
// through the accessibility interface changes what they stand for.
TEST_F(Accessibility, ASliderValueSetThroughTheInterfaceChangesTheSetting) {
    player().playTracks(demo_.trackIds,
                        player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")},
                        0);
    player().setVolume(0.5);
    ASSERT_NE(open(1280, qs("/")), nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return player().state().duration.count() > 0; }));

    QQuickItem* volume = QmlHarness::findShownNamed(root, qs("volume-slider"));
    ASSERT_NE(volume, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(volume);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Slider);
    EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
    QAccessibleValueInterface* value = node->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 1.0);
    EXPECT_GT(value->minimumStepSize().toDouble(), 0.0);
    ASSERT_TRUE(test::waitUntil(
        [&] { return std::abs(value->currentValue().toDouble() - 0.5) < 1e-6; }));
    value->setCurrentValue(0.3);
    EXPECT_TRUE(test::waitUntil([&] { return std::abs(player().state().volume - 0.3) < 1e-6; }))
        << player().state().volume;
    EXPECT_NEAR(value->currentValue().toDouble(), 0.3, 1e-6);
    // The next step goes on from the new volume.
    const QStringList names = node->actionInterface()->actionNames();
    EXPECT_EQ(names.count(QAccessibleActionInterface::increaseAction()), 1)
        << names.join(u' ').toStdString();
    node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_TRUE(test::waitUntil([&] { return std::abs(player().state().volume - 0.4) < 1e-6; }))
        << player().state().volume;

    go(qs("/settings/appearance"));
    ASSERT_TRUE(waitPagesStill());
    QQuickItem* row = QmlHarness::findShownNamed(root, qs("transparency-slider"));
    ASSERT_NE(row, nullptr);
    QQuickItem* slider = QmlHarness::find<QQuickItem>(row, qs("settings-slider"));
    ASSERT_NE(slider, nullptr);
    QAccessibleValueInterface* setting =
        QAccessible::queryAccessibleInterface(slider)->valueInterface();
    ASSERT_NE(setting, nullptr);
    const double top = setting->maximumValue().toDouble();
    EXPECT_GT(top, setting->minimumValue().toDouble());
    setting->setCurrentValue(top);
    EXPECT_TRUE(test::waitUntil([&] { return row->property("value").toDouble() == top; }))
        << row->property("value").toDouble();
    EXPECT_DOUBLE_EQ(setting->currentValue().toDouble(), top);
}

// The seek bar as drawn: while nothing plays it takes no input and shows no thumb, so it
// cannot be changed, at 0 of 0..1 with one step over the whole, and a value set there does nothing;
// while a track plays it steps by five seconds of the track and a value set seeks there.
TEST_F(Accessibility, TheSeekBarReportsWhatItShows) {
    ASSERT_NE(open(1280, qs("/")), nullptr);
    const struct {
        const char* name;
        bool playing;
    } cases[] = {
        {"nothing plays", false},
        {"a track plays", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.playing) {
            player().playTracks(
                demo_.trackIds,
                player::PlayContext{player::PlayContextType::Album, albumId(), qs("Demo")}, 0);
            ASSERT_TRUE(test::waitUntil([&] { return player().state().duration.count() > 0; }));
        }
        QQuickItem* seek = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            seek = QmlHarness::findShownNamed(root, qs("seek-bar-slider"));
            return seek && seek->property("interactive").toBool() == c.playing;
        }));
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(seek);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::Slider);
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty());
        const QAccessible::State state = node->state();
        EXPECT_EQ(bool(state.disabled) || bool(state.readOnly), !c.playing);
        QAccessibleValueInterface* value = node->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 1.0);
        // Times are microseconds.
        const double duration = double(player().state().duration.count());
        const double step = c.playing ? 5e6 / duration : 1.0;
        EXPECT_NEAR(value->minimumStepSize().toDouble(), step, step * 1e-3);

        value->setCurrentValue(0.5);
        if (c.playing) {
            EXPECT_TRUE(test::waitUntil([&] {
                return std::abs(double(player().state().position.count()) - duration / 2) <
                       1500000;
            })) << player().state().position.count() << " of " << duration;
        } else {
            ASSERT_TRUE(test::waitForPostedEvents());
            EXPECT_FALSE(player().state().currentTrackId().has_value());
            EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 0.0);
        }
    }
}

}  // namespace
}  // namespace lumora::shell
