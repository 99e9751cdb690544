// The device views loaded headless over the application's container, with a fake engine
// behind the real output controller (and once over libmpv with the null output); any
// QML warning fails a test.
#include "app_qml_test.h"
#include "engine/fakes.h"
#include "manual_clock.h"
#include "model_tester.h"
#include "test_strings.h"
#include "wait.h"

#include "audio/engine/audio_output_settings.h"
#include "audio/engine/engine_providers.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "features/devices/device_button_model.h"
#include "features/devices/devices_entries.h"
#include "features/devices/devices_panel_model.h"
#include "features/devices/devices_sheet_body.h"
#include "features/devices/signal_path_card_model.h"
#include "features/player/quality_info_model.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "ui/output/output_devices.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/sheet_host.h"
#include "ui/sheets/sheet_models.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::devices {
namespace {

using lumora::test::QmlHarness;
using lumora::test::qs;
using lumora::test::waitUntil;

// Tests write this key straight into the preferences to plant a stored choice, and read it back to
// see what the output controller saved.
const QString kDeviceKey = qs("settings.audio.deviceId");

// Holds the window and the helpers but declares no engine, so a derived fixture decides whether
// the views run over the fake or over the container's own engine.
class DevicesViewsBase : public lumora::test::AppQmlTest {
protected:
    // Loads a view and puts it in the test's window. The window is made on the first call and
    // keeps that size; later calls size only their own item.
    QQuickItem* inWindow(const QString& view, int width, int height,
                         const QVariantMap& properties = {}) {
        auto* item = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(view), properties));
        // A fatal gtest assertion needs a void function, so this records the failure and returns
        // null. Callers must assert on the result before using it.
        EXPECT_NE(item, nullptr) << view.toStdString();
        if (!item)
            return nullptr;
        if (!window_) {
            window_ = std::make_unique<QQuickWindow>();
            window_->resize(width, height);
            window_->show();
        }
        // This sets the visual parent only. Without one the item would have no scene, so it would
        // neither be drawn nor receive clicks.
        item->setParentItem(window_->contentItem());
        item->setWidth(width);
        // A view that brings its own height keeps it; only one without a height is stretched to
        // the requested size.
        if (item->height() <= 0)
            item->setHeight(height);
        return item;
    }

    // Sends a real mouse click through the window, so an item that is covered or misplaced fails
    // as it would for a user. It needs a window, so inWindow must come first. The assertion leaves
    // only this helper, not the calling test.
    void click(QObject* root, const QString& name) {
        frame();
        auto* item = QmlHarness::find<QQuickItem>(root, name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The centre is taken in scene coordinates, which are the window's own. An unscaled item
        // of 100 by 40 at (10, 20) is clicked at (60, 40).
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window_.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Waits for the window's next frame, so that positioners have placed their children.
    void frame() {
        bool swapped = false;
        const auto connection = QObject::connect(window_.get(), &QQuickWindow::frameSwapped,
                                                 window_.get(), [&swapped] { swapped = true; });
        // An idle window draws nothing by itself, so a repaint is requested; otherwise no frame
        // might come and the wait would run out.
        window_->update();
        EXPECT_TRUE(waitUntil([&] { return swapped; }, 3000)) << "no frame";
        // The lambda writes to a local variable, so the connection must be gone before this
        // function returns.
        QObject::disconnect(connection);
    }

    // A missing item gives the same empty string as an item without text, so a test that expects
    // empty text has to check separately that the item exists.
    static QString textOf(QObject* root, const QString& name) {
        QObject* item = QmlHarness::find(root, name);
        return item ? item->property("text").toString() : QString();
    }

    // isVisible also takes the ancestors into account, so an item inside a hidden parent counts as
    // not shown. So does an item that does not exist.
    static bool shown(QObject* root, const QString& name) {
        auto* item = QmlHarness::find<QQuickItem>(root, name);
        return item && item->isVisible();
    }

    void setLanguage(l10n::Language language) {
        services().get<l10n::LanguageController>().setLanguage(language);
    }

    // Being a member of the derived fixture, the window is destroyed before the members of the
    // base class.
    std::unique_ptr<QQuickWindow> window_;
};

// Over the fake engine: its devices are the test's.
class DevicesViews : public DevicesViewsBase {
protected:
    // The fake is declared in the constructor, before a test body can ask for a service, so
    // everything built later gets this engine.
    DevicesViews() {
        auto fake = std::make_unique<engine::test::FakeEngine>();
        // The tests keep a plain pointer to read the call log and to emit signals. The engine
        // itself goes to the container's entry below, so the pointer is valid only as long as that
        // entry owns it.
        engine_ = fake.get();
        // The ids and names are picked to reach different notes: the default, a Bluetooth headset,
        // a USB card and a plain device with no note.
        engine_->devices = {{qs("auto"), qs("Autoselect device")},
                            {qs("pulse/bt"), qs("Bob's AirPods Pro")},
                            {qs("alsa/hw:1,0"), qs("Topping E30 USB Audio")},
                            {qs("pulse/analog"), qs("Built-in Audio Analog Stereo")}};
        // A lambda that captured the unique_ptr itself could not be copied. The shared_ptr around
        // it keeps the factory copyable.
        auto owned = std::make_shared<std::unique_ptr<engine::test::FakeEngine>>(std::move(fake));
        services().declare<engine::AudioEngineEntry>([owned](ServiceContainer& s) {
            // The engine is moved out here, so the factory can deliver it once; a second run would
            // pass on a null pointer.
            return std::make_unique<engine::AudioEngineEntry>(s, std::move(*owned));
        });
    }

    engine::AudioOutputController& output() {
        return services().get<engine::AudioOutputController>();
    }

    engine::test::FakeEngine* engine_ = nullptr;
};

TEST_F(DevicesViews, ThePanelListsTheEnginesDevicesWithTheirNotes) {
    // The stored device is not in the engine's list, so the panel must fall back to showing the
    // automatic row as selected. It is written before the panel loads to be the starting state.
    ASSERT_TRUE(app.prefs().writeString(kDeviceKey, qs("pulse/unplugged")).ok());
    QQuickItem* panel = inWindow(qs("DevicesPanel"), 360, 700);
    ASSERT_NE(panel, nullptr);
    // Waits for the last device of the list, so the row checks below do not run on a panel that is
    // still filling.
    ASSERT_TRUE(waitUntil([&] { return shown(panel, qs("device-pulse/analog")); }));
    EXPECT_FALSE(shown(panel, qs("devices-empty")));

    struct Row {
        const char* id;
        const char* title;
        const char* note;
        bool selected;
    };
    // The automatic row must carry the program's own title and not the engine's "Autoselect
    // device". The other titles are the engine's names unchanged.
    const Row rows[] = {
        {"auto", "Automatic (system default)", "System default", true},
        {"pulse/bt", "Bob's AirPods Pro", "Always compressed, not bit-perfect", false},
        {"alsa/hw:1,0", "Topping E30 USB Audio", "USB", false},
        {"pulse/analog", "Built-in Audio Analog Stereo", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        QObject* row = QmlHarness::find(panel, qs("device-") + qs(r.id));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(row, qs("device-title")), qs(r.title));
        EXPECT_EQ(textOf(row, qs("device-note")), qs(r.note));
        // An empty note must also hide its item, so visibility is compared with whether a note is
        // expected.
        EXPECT_EQ(shown(row, qs("device-note")), qs(r.note) != QString());
        EXPECT_EQ(row->property("selected").toBool(), r.selected);
    }

    // The language changes while the panel is loaded, so this checks that existing texts follow
    // and not only that a new view starts in the right language.
    setLanguage(l10n::Language::vietnamese);
    QObject* automatic = QmlHarness::find(panel, qs("device-auto"));
    EXPECT_EQ(textOf(automatic, qs("device-title")), qs("Tự động (mặc định của hệ thống)"));
    EXPECT_EQ(textOf(automatic, qs("device-note")), qs("Mặc định của hệ thống"));
    // The refusal note is hidden at this point, but its text can still be read and must be
    // translated already.
    EXPECT_EQ(
        textOf(panel, qs("devices-exclusive-refused")),
        qs("Thiết bị từ chối chế độ độc quyền (có thể đang được ứng dụng khác dùng). Đang dùng "
           "chế độ chia sẻ."));
    setLanguage(l10n::Language::english);

    // A listed device is chosen and stored; "auto" removes the stored choice.
    click(panel, qs("device-alsa/hw:1,0"));
    EXPECT_EQ(app.prefs().readString(kDeviceKey).value(), qs("alsa/hw:1,0"));
    EXPECT_TRUE(QmlHarness::find(panel, qs("device-alsa/hw:1,0"))->property("selected").toBool());
    // The stored key and the selected row could be right while the sound stays where it was, so
    // the fake's log must show that the engine got the switch too.
    EXPECT_TRUE(engine_->calls.contains(qs("device alsa/hw:1,0")));
    click(panel, qs("device-auto"));
    EXPECT_EQ(app.prefs().readString(kDeviceKey).value(), std::nullopt);
    EXPECT_EQ(output().settings().deviceId, std::nullopt);
    EXPECT_TRUE(QmlHarness::find(panel, qs("device-auto"))->property("selected").toBool());
    // The last call is compared, so an earlier switch to auto in the log could not satisfy the
    // check.
    EXPECT_EQ(engine_->calls.last(), qs("device auto"));
}

TEST_F(DevicesViews, ThePanelsRowsFollowTheListByRanges) {
    DevicesPanelModel panel;
    // The tester is attached while the model is still unbound, so the first filling of the rows is
    // watched as well as the later changes.
    lumora::test::attachModelTester(panel.rows());
    panel.bind(services());
    ASSERT_EQ(panel.rows()->rowCount(), 4);
    EXPECT_FALSE(panel.empty());
    // Gives the id of the first selected row, or an empty string when none is selected, so losing
    // the selection fails the comparisons below.
    const auto selectedId = [&] {
        for (const DeviceRow& row : panel.rows()->rows()) {
            if (row.selected)
                return row.id;
        }
        return QString();
    };
    EXPECT_EQ(selectedId(), qs("auto"));
    panel.select(qs("pulse/analog"));
    EXPECT_EQ(selectedId(), qs("pulse/analog"));
    panel.select(qs("auto"));
    EXPECT_EQ(selectedId(), qs("auto"));
}

TEST_F(DevicesViews, ARefusedExclusiveSwitchShowsUntilTheNextSwitch) {
    QQuickItem* panel = inWindow(qs("DevicesPanel"), 360, 700);
    ASSERT_NE(panel, nullptr);
    auto* toggle = QmlHarness::find<QQuickItem>(panel, qs("devices-exclusive-switch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(shown(panel, qs("devices-exclusive-refused")));

    click(panel, qs("devices-exclusive-switch"));
    EXPECT_TRUE(output().settings().exclusive);
    EXPECT_TRUE(toggle->property("checked").toBool());
    // The fake plays a device that turns exclusive mode down after the switch was accepted. The
    // checks follow at once, so the signal has to be handled synchronously.
    emit engine_->exclusiveFailure(qs("device busy"));
    EXPECT_TRUE(output().settings().exclusiveRefused);
    EXPECT_TRUE(shown(panel, qs("devices-exclusive-refused")));
    // The switch shows what is in effect and not what was asked for: after a refusal it reads off.
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(textOf(panel, qs("devices-exclusive-refused")),
              qs("The device refused exclusive mode (it may be in use by another app). Shared "
                 "mode is active."));

    // Because the switch reads off after the refusal, this click asks for exclusive mode again
    // instead of turning it off, and the new attempt clears the old note.
    click(panel, qs("devices-exclusive-switch"));
    EXPECT_FALSE(shown(panel, qs("devices-exclusive-refused")));
    EXPECT_TRUE(output().settings().exclusive);
}

TEST_F(DevicesViews, TheVolumeNoteFollowsTheHardwareVolume) {
    QQuickItem* panel = inWindow(qs("DevicesPanel"), 360, 700);
    ASSERT_NE(panel, nullptr);
    QObject* volume = QmlHarness::find(panel, qs("devices-volume"));
    ASSERT_NE(volume, nullptr);
    // Without a signal report the panel takes the cautious text, that of a volume applied to the
    // samples.
    EXPECT_EQ(volume->property("description").toString(),
              qs("In-app volume lowers the signal digitally when not at maximum."));
    engine::SignalInfo signal;
    signal.hardwareVolume = true;
    // Setting the holder stands in for an engine report. The loaded panel must pick up the new
    // text without being reloaded.
    services().get<engine::SignalInfoSource>().holder().set(signal);
    EXPECT_EQ(volume->property("description").toString(),
              qs("Uses the device's hardware volume — still bit-perfect."));
}

TEST_F(DevicesViews, TheDeviceButtonChoosesOnlyWhileAnotherViewKeepsTheList) {
    auto& sheets = services().get<ui::SheetHost>();
    QList<ui::ChoiceSheetModel*> chooser;
    // Catches the request for a chooser. No sheet view is loaded here, so the test itself plays
    // the sheet's part further down.
    QObject::connect(&sheets, &ui::SheetHost::choiceSheetRequested, &sheets,
                     [&](ui::ChoiceSheetModel* sheet) { chooser << sheet; });

    QQuickItem* button = inWindow(qs("DeviceButton"), 240, 40);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(textOf(button, qs("listening-device-label")), qs("Automatic (system default)"));
    click(button, qs("listening-device-button"));
    EXPECT_TRUE(chooser.isEmpty()) << "nothing keeps the list loaded";

    // The devices tab keeps it loaded: the chooser offers the list, the default selected.
    ASSERT_TRUE(app.prefs().writeString(kDeviceKey, qs("pulse/unplugged")).ok());
    // The returned handle keeps the device list loaded for as long as it lives, so it has to stay
    // in a variable until the end of the test.
    auto watch = services().get<ui::OutputDevicesEntry>().watch();
    click(button, qs("listening-device-button"));
    // Fatal, because first() on an empty list is not allowed.
    ASSERT_EQ(chooser.size(), 1);
    ui::ChoiceSheetModel* sheet = chooser.first();
    EXPECT_EQ(sheet->title(), qs("Output device"));
    ASSERT_EQ(sheet->rowCount(), 4);
    const auto label = [&](int row) {
        return sheet->data(sheet->index(row), ui::ChoiceSheetModel::LabelRole).toString();
    };
    const auto selected = [&](int row) {
        return sheet->data(sheet->index(row), ui::ChoiceSheetModel::SelectedRole).toBool();
    };
    EXPECT_EQ(label(0), qs("Automatic (system default)"));
    EXPECT_EQ(label(1), qs("Bob's AirPods Pro"));
    // The stored id is unplugged, so the chooser marks the default row just as the panel does.
    EXPECT_TRUE(selected(0));
    EXPECT_FALSE(selected(3));
    // The pick and the closing are reported as a sheet would do it. The sheet is not used after
    // closed().
    sheet->pick(3);
    sheet->closed();
    EXPECT_EQ(output().settings().deviceId, qs("pulse/analog"));

    // The label follows the signal path, not the stored choice.
    EXPECT_EQ(textOf(button, qs("listening-device-label")), qs("Automatic (system default)"));
    // Only now does a report name the device, so the label changes here and not at the pick above.
    engine::SignalInfo signal;
    signal.outputDeviceName = qs("Built-in Audio Analog Stereo");
    services().get<engine::SignalInfoSource>().holder().set(signal);
    EXPECT_EQ(textOf(button, qs("listening-device-label")), qs("Built-in Audio Analog Stereo"));
    // An empty report means that no path is known at the moment, as between two tracks. Clearing
    // the label then would make it flicker.
    services().get<engine::SignalInfoSource>().holder().set(std::nullopt);
    EXPECT_EQ(textOf(button, qs("listening-device-label")), qs("Built-in Audio Analog Stereo"))
        << "the last device stays while the next path loads";
}

TEST_F(DevicesViews, TheSheetShowsOnlyItsHeaderAndFooterOnTheDesktop) {
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        setLanguage(language);
        auto* model = new DevicesSheetBody(services());
        // The cast makes the variant hold a plain QObject pointer, which the property can take
        // without the variant knowing the model's own class.
        QQuickItem* body =
            inWindow(qs("DevicesSheetBody"), 400, 300,
                     {{qs("model"), QVariant::fromValue(static_cast<QObject*>(model))}});
        ASSERT_NE(body, nullptr);
        // This fixture sets no routes and no DACs, so there is nothing to list and the sheet is
        // left with its fixed texts.
        EXPECT_TRUE(model->rows().isEmpty());
        EXPECT_EQ(QmlHarness::findShown(body, qs("devices-row-")), nullptr);
        const bool vi = language == l10n::Language::vietnamese;
        EXPECT_EQ(textOf(body, qs("devices-sheet-header")),
                  vi ? qs("Đang phát trên") : qs("Playing on"));
        EXPECT_EQ(textOf(body, qs("devices-footer-note")),
                  vi ? qs("Cast / DLNA: sắp có.") : qs("Cast / DLNA: coming soon."));
        // The views of this pass are released before the language changes, so the next pass loads
        // new ones.
        qml.release();
    }
}

TEST_F(DevicesViews, EveryViewLoadsInBothLanguages) {
    const char* views[] = {"DevicesPanel", "DevicesButton", "DeviceButton", "SignalPathCard",
                           "SignalBadgeChip"};
    for (const auto language : {l10n::Language::english, l10n::Language::vietnamese}) {
        // The language is set before the views load, so this covers their first texts. The switch
        // on a loaded view is checked in the panel test.
        setLanguage(language);
        for (const char* view : views) {
            SCOPED_TRACE(view);
            QQuickItem* item = inWindow(qs(view), 400, 600);
            ASSERT_NE(item, nullptr);
        }
        qml.release();
    }
}

TEST_F(DevicesViews, TheSignalPathCardShowsTheReportedPath) {
    // A 44.1 kHz file on a shared output at 48 kHz. The report has neither equaliser nor gain, so
    // the card has four stages: source, app, mixer and device.
    engine::SignalInfo signal;
    signal.codec = qs("flac");
    signal.sampleRate = 44100;
    signal.bitDepth = 16;
    signal.channels = 2;
    signal.bitrateKbps = 1023.6;
    signal.outputSampleRate = 48000;
    signal.outputFormat = qs("floatp");
    signal.mixerSampleRate = 48000;
    signal.outputDeviceName = qs("Built-in Audio");
    services().get<engine::SignalInfoSource>().holder().set(signal);
    QQuickItem* card = inWindow(qs("SignalPathCard"), 360, 500);
    ASSERT_NE(card, nullptr);
    // Stages are numbered from zero, so number 3 is the fourth and last one, the device.
    EXPECT_TRUE(shown(card, qs("signal-stage-3")));
    EXPECT_EQ(QmlHarness::find(card, qs("signal-stage-0"))->property("title").toString(),
              qs("Source"));
    EXPECT_EQ(QmlHarness::find(card, qs("signal-stage-2"))->property("title").toString(),
              qs("System mixer (shared)"));
    auto* badge = QmlHarness::find(card, qs("signal-badge-0"));
    ASSERT_NE(badge, nullptr);
    // The rates in the label are the file's 44100 Hz and the mixer's 48000 Hz, both written in
    // kHz.
    EXPECT_EQ(badge->property("label").toString(), qs("⇄ 44.1 → 48 kHz"));
    // The same badges reach the quality line's entry.
    const QList<player_views::SignalBadgeData> live =
        services().get<player_views::SignalBadgesEntry>().value();
    ASSERT_EQ(live.size(), 1);
    EXPECT_EQ(live.first().label, qs("⇄ 44.1 → 48 kHz"));

    // On the artwork only: the header keeps its title alone.
    auto& badgeMode =
        services().get<settings::SettingsState>().notifier(settings::SettingRow::bitPerfectBadge);
    ASSERT_TRUE(badgeMode.set(settings::SettingValue(qs("artwork"))).ok());
    // The badge must be gone from the item tree and not just hidden, since find returns hidden
    // items too.
    EXPECT_EQ(QmlHarness::find(card, qs("signal-badge-0")), nullptr);
    ASSERT_TRUE(badgeMode.set(settings::SettingValue(qs("card"))).ok());
    EXPECT_NE(QmlHarness::find(card, qs("signal-badge-0")), nullptr);

    setLanguage(l10n::Language::vietnamese);
    EXPECT_EQ(QmlHarness::find(card, qs("signal-stage-2"))->property("title").toString(),
              qs("Bộ trộn hệ thống (chia sẻ)"));
    setLanguage(l10n::Language::english);
}

TEST_F(DevicesViews, TheMiniPlayersDevicesButtonOpensTheDevicesSheet) {
    QStringList kinds;
    auto& dialogs = services().get<ui::LibraryDialogs>();
    QObject::connect(&dialogs, &ui::LibraryDialogs::requested, &dialogs,
                     [&](const QString& kind, ui::DialogModel* model) {
                         kinds << kind;
                         // No dialog view is loaded, so the handler ends the request itself by
                         // closing the model and then letting it go.
                         model->closed();
                         model->release();
                     });
    // MiniPlayer takes the button as a component from outside, so the test passes the real one in
    // the way its host has to.
    QObject* mini = qml.loadText(R"(
import QtQuick
import Lumora
MiniPlayer {
    width: 400
    devicesButton: Qt.createComponent("qrc:/Lumora/MiniDevicesButton.qml")
}
)");
    ASSERT_NE(mini, nullptr);
    QObject* button = QmlHarness::find(mini, qs("mini-devices-button"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->property("emphasis").toBool());
    EXPECT_EQ(button->property("tooltip").toString(), qs("Devices"));
    // The player was never put in a window, so no mouse click can reach it. The signal is raised
    // directly instead.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(kinds, QStringList{qs("devices")});
}

TEST_F(DevicesViews, TheEqualiserStageOpensTheEqualiserPage) {
    // The card's model is enough here, because it goes to the page through the router and needs no
    // view for that.
    SignalPathCardModel card;
    card.bind(services());
    card.openEq();
    EXPECT_EQ(services().get<shell::AppRouter>().location(), qs("/settings/audio/eq"));
}

// The sheet's rows and selection over routes and DACs as the mobile build reports them.
class DevicesSheetRules : public DevicesViews {
protected:
    // Replaces the clock with one the tests move by hand, so the sheet's waiting time can be
    // checked to the millisecond without sleeping.
    DevicesSheetRules() {
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        // Asking for the clock at once builds it and gives the pointer. The cast is valid only
        // because the declaration above creates a ManualClock.
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
        // Stands in for the system's output switcher: it counts the calls and returns true as if
        // the switcher had opened.
        services().get<OutputSwitcher>().show = [this] {
            ++switcherShown_;
            return true;
        };
    }

    static audio::AudioRoute route(audio::AudioRouteType type, const char* name) {
        audio::AudioRoute r;
        r.type = type;
        r.name = qs(name);
        return r;
    }

    // Flattens each row to "title | subtitle", with " | selected" after the current one, so one
    // comparison covers order, texts and selection.
    QStringList rowTexts(const DevicesSheetBody& body) const {
        QStringList out;
        for (const QVariant& row : body.rows()) {
            const QVariantMap m = row.toMap();
            out << m.value(qs("title")).toString() + qs(" | ") +
                       m.value(qs("subtitle")).toString() +
                       (m.value(qs("selected")).toBool() ? qs(" | selected") : QString());
        }
        return out;
    }

    player::test::ManualClock* clock_ = nullptr;
    int switcherShown_ = 0;
};

TEST_F(DevicesSheetRules, RoutesAreNamedAndTheCurrentOneClosesTheSheet) {
    using T = audio::AudioRouteType;
    // The routes are passed as speaker, Bluetooth, wired and must come out as wired, Bluetooth,
    // speaker. The two without a name get a general title, and the speaker's name "Pixel" is not
    // shown.
    services().get<AudioOutputsEntry>().holder().set(
        {route(T::speaker, "Pixel"), route(T::bluetoothA2dp, ""), route(T::wired, "")});
    services().get<AudioRouteEntry>().holder().set(route(T::speaker, "Pixel"));
    DevicesSheetBody body(services());
    EXPECT_EQ(rowTexts(body), (QStringList{qs("Wired headphones | Wired headphones · via Android"),
                                           qs("Bluetooth headphones | Bluetooth · via Android"),
                                           qs("Phone speaker | Via Android | selected")}));
    setLanguage(l10n::Language::vietnamese);
    // value(2) gives an empty string when the row is missing, so the check fails cleanly instead
    // of reading past the end.
    EXPECT_EQ(rowTexts(body).value(2), qs("Loa điện thoại | Qua Android | selected"));
    setLanguage(l10n::Language::english);

    int closes = 0;
    QObject::connect(&body, &DevicesSheetBody::closeRequested, &body, [&] { ++closes; });
    // Row 2 is the speaker, the current route, so the sheet closes without asking the system for
    // anything.
    body.select(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(switcherShown_, 0) << "already playing there";
    // The counters run on from the first choice: a second close, but the first call of the
    // switcher.
    body.select(1);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(switcherShown_, 1) << "the system's switcher moves the sound";
}

TEST_F(DevicesSheetRules, LeavingTheUsbEngineWaitsAndIgnoresASecondTap) {
    using T = audio::AudioRouteType;
    audio::UsbDac dac;
    dac.name = qs("Topping E30");
    services().get<UsbDacListEntry>().holder().set({dac});
    services().get<AudioOutputsEntry>().holder().set({route(T::speaker, "Pixel")});
    auto& usb =
        services().get<settings::SettingsState>().notifier(settings::SettingRow::usbExclusive);
    // The saved setting says that the USB engine is wanted, and the report below says that it is
    // playing. Both are set, so the sheet starts on the DAC.
    ASSERT_TRUE(usb.set(settings::SettingValue(true)).ok());
    engine::SignalInfo signal;
    signal.usbExclusive = true;
    signal.outputSampleRate = 96000;
    signal.bitDepth = 24;
    services().get<engine::SignalInfoSource>().holder().set(signal);

    DevicesSheetBody body(services());
    // The DAC is selected because the USB engine is active, and its subtitle comes from the
    // report: 96000 Hz as 96 kHz, and 24-bit. The speaker is the only route and still not
    // selected.
    EXPECT_EQ(rowTexts(body),
              (QStringList{qs("Topping E30 | USB exclusive · 96 kHz · 24-bit | selected"),
                           qs("Phone speaker | Via Android")}));
    int closes = 0;
    QObject::connect(&body, &DevicesSheetBody::closeRequested, &body, [&] { ++closes; });
    // Choosing the speaker turns the USB setting off at once, but the sheet stays open and busy
    // until the wait below is over.
    body.select(1);
    EXPECT_EQ(settings::asBool(usb.value()), false);
    EXPECT_TRUE(body.busy());
    // Row 0 is the DAC. If the tap were accepted, the setting would go back on in the middle of
    // the change.
    body.select(0);
    EXPECT_EQ(settings::asBool(usb.value()), false) << "a tap while one runs does nothing";
    // One millisecond short of the wait nothing may have closed, and the next step must finish it.
    // Together they fix the delay at 400 ms.
    clock_->advance(std::chrono::milliseconds(399));
    EXPECT_EQ(closes, 0);
    clock_->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(closes, 1);
    // The switcher opens once for the whole change, so the ignored tap left nothing queued.
    EXPECT_EQ(switcherShown_, 1);
    EXPECT_FALSE(body.busy());
}

// Over libmpv with the null output.
class DevicesOverLibmpv : public DevicesViewsBase {};

TEST_F(DevicesOverLibmpv, TheSystemDefaultIsListedAndSelected) {
    QQuickItem* panel = inWindow(qs("DevicesPanel"), 360, 700);
    ASSERT_NE(panel, nullptr);
    // The real library has to start and list its devices first, so the wait is longer than a view
    // over the fake would need. Only the automatic entry is expected, as other devices depend on
    // the machine.
    ASSERT_TRUE(waitUntil([&] { return shown(panel, qs("device-auto")); }, 5000));
    QObject* automatic = QmlHarness::find(panel, qs("device-auto"));
    EXPECT_TRUE(automatic->property("selected").toBool());
    EXPECT_EQ(textOf(automatic, qs("device-title")), qs("Automatic (system default)"));
}

}  // namespace
}  // namespace lumora::devices
