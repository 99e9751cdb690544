#pragma once

// The root view over the real container and the demo library, used by key events on the
// window: where the focus is, Tab to a control, and the keyboard's mark on it.

#include "demo_library.h"
#include "root_view_test.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/identifiers.h"
#include "ui/controls/focus_group.h"
#include "ui/theme/theme.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace lumora::test {

// How far apart two colours are, summed over the channels.
inline int colourDistance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

class KeyboardViewTest : public RootViewTest {
protected:
    void SetUp() override {
        demo_ = buildDemoLibrary(app, music_.path());
        ASSERT_EQ(demo_.trackIds.size(), 12);
        ASSERT_TRUE(waitUntil([&] { return services().get<TracksByIdEntry>().value().size() == 12; }));
    }

    using RootViewTest::open;
    // The root window at width × height, shown, on location.
    QQuickWindow* open(const QString& location, int width = 1280, int height = 800) {
        return RootViewTest::open(width, location, height);
    }

    // The theme mode set ("dark", "light"), once the theme has gone over to it.
    void setTheme(const char* mode) {
        const bool dark = QString::fromUtf8(mode) == QStringLiteral("dark");
        ASSERT_TRUE(services()
                        .get<settings::SettingsState>()
                        .notifier(settings::SettingRow::themeMode)
                        .set(settings::SettingValue(QString::fromUtf8(mode)))
                        .ok());
        ASSERT_TRUE(waitUntil([&] {
            return !services().get<ui::Theme>().transitioning() &&
                   services().get<ui::Theme>().dark() == dark;
        }));
    }

    QQuickItem* focused() const { return window->activeFocusItem(); }
    QString focusedName() const { return focused() ? focused()->objectName() : QString(); }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
        // What the key queued on its way has run.
        ASSERT_TRUE(waitForPostedEvents());
    }

    // Types text, a key a character.
    void type(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
        ASSERT_TRUE(waitForPostedEvents());
    }

    // Presses Tab (Shift+Tab) until the focused item is what `wanted` looks for; each
    // focused item is handed to `seen` on the way.
    bool tabTo(const std::function<bool(QQuickItem*)>& wanted, bool forward = true,
               const std::function<void(QQuickItem*)>& seen = {}) {
        for (int i = 0; i < 120; ++i) {
            key(Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            if (focused() && seen)
                seen(focused());
            if (focused() && wanted(focused()))
                return true;
        }
        return false;
    }
    bool tabToName(const QString& name, bool forward = true) {
        return tabTo([&](QQuickItem* item) { return item->objectName() == name; }, forward);
    }

    // The focus ring of item (the shared ring, below item); only a shown one with shownOnly.
    static QQuickItem* ringOf(QQuickItem* item, bool shownOnly) {
        if (!item)
            return nullptr;
        QList<QQuickItem*> pending{item};
        while (!pending.isEmpty()) {
            QQuickItem* at = pending.takeFirst();
            if (at->objectName() == QStringLiteral("focus-ring") &&
                (!shownOnly || (at->isVisible() && at->width() > 0)))
                return at;
            pending.append(at->childItems());
        }
        return nullptr;
    }
    static bool ringShown(QQuickItem* item) { return ringOf(item, true) != nullptr; }

    // The keyboard's mark on item: a shown ring, or the button's own border (visualFocus).
    static bool marked(QQuickItem* item) {
        return item && (ringShown(item) || item->property("visualFocus").toBool());
    }

    // Waits until the popup of that name is open (or gone or closed).
    bool popupOpen(const char* name, bool open) {
        return waitUntil([&] {
            QObject* popup = QmlHarness::find(root, QString::fromLatin1(name));
            if (open)
                return popup && popup->property("opened").toBool();
            return !popup || !popup->property("visible").toBool();
        });
    }

    static bool isWithin(const QQuickItem* item, const QQuickItem* ancestor) {
        return item && ui::focus::isWithin(item, ancestor);
    }

    engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }

    static QString albumId() {
        return id_factory::albumId(QStringLiteral("Nhóm Sông Hồng"),
                                   QStringLiteral("Mùa thu phố cũ"));
    }

    TempDir music_;
    DemoLibrary demo_;
};

}  // namespace lumora::test
