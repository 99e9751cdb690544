#pragma once

// The meter views over the application's real container: a manual clock for the frames
// and the dots, the analysis library's timeline loader behind a gate the test opens,
// and tracks of generated audio in the library.

#include "app_qml_test.h"
#include "audio_fixture.h"
#include "manual_clock.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "audio/meters/meter_providers.h"
#include "audio/meters/meter_timeline.h"
#include "core/settings/settings_state.h"
#include "domain/identifiers.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lumora::meters::test {

// The analysis library's loader, counting the loads asked of it and holding back the
// outcome for a file until the test lets that file through.
class GatedMeterLoader final : public audio::MeterTimelineLoader {
public:
    explicit GatedMeterLoader(QString libraryDirectory) : native_(std::move(libraryDirectory)) {}

    void load(const QString& path, audio::CancelToken& token, QObject* receiver,
              audio::MeterDone done) override {
        ++loads_;
        QPointer<QObject> alive(receiver);
        native_.load(path, token, receiver,
                     [this, path, alive, done = std::move(done)](audio::MeterTimelineResult r) {
                         auto deliver = [alive, done, r = std::move(r)] {
                             if (alive)
                                 done(r);
                         };
                         if (allowed(path))
                             deliver();
                         else
                             held_.emplace_back(path, std::move(deliver));
                     });
    }

    // Lets every outcome through from now on (the start), or only those of the files
    // let through one by one.
    void openAll() {
        all_ = true;
        release();
    }
    void closeAll() { all_ = false; }
    void open(const QString& path) {
        open_.insert(path);
        release();
    }

    int loads() const noexcept { return loads_; }

private:
    bool allowed(const QString& path) const { return all_ || open_.contains(path); }

    void release() {
        auto held = std::exchange(held_, {});
        for (auto& [path, deliver] : held) {
            if (allowed(path))
                deliver();
            else
                held_.emplace_back(path, std::move(deliver));
        }
    }

    audio::NativeMeterTimelineLoader native_;
    bool all_ = true;
    QSet<QString> open_;
    int loads_ = 0;
    std::vector<std::pair<QString, std::function<void()>>> held_;
};

class MeterViews : public lumora::test::AppQmlTest {
protected:
    MeterViews() {
        services().declare<player::Clock>(
            [](ServiceContainer&) { return std::make_unique<player::test::ManualClock>(); });
        clock_ = static_cast<player::test::ManualClock*>(&services().get<player::Clock>());
        services().declare<audio::MeterTimelineLoader>([this](ServiceContainer&) {
            return std::make_unique<GatedMeterLoader>(app.options().analysisLibraryDir);
        });
    }

    GatedMeterLoader& loader() {
        return static_cast<GatedMeterLoader&>(services().get<audio::MeterTimelineLoader>());
    }
    audio::CurrentMeterTimeline& timelines() { return services().get<audio::CurrentMeterTimeline>(); }
    engine::EnginePlayerController& player() {
        return services().get<engine::EnginePlayerController>();
    }
    settings::SettingNotifier& meterSetting() {
        return services().get<settings::SettingsState>().notifier(
            settings::SettingRow::playerMeter);
    }
    void setMeter(const char* mode) {
        (void)meterSetting().set(settings::SettingValue(QString::fromLatin1(mode)));
    }
    QString meterMode() { return meterSetting().variantValue().toString(); }

    // Sine tracks of the given lengths, in the library; their identifiers.
    QStringList addTracks(const std::vector<double>& seconds) {
        const QString music = files_.mkdir(QStringLiteral("music"));
        QStringList ids;
        for (std::size_t i = 0; i < seconds.size(); ++i) {
            lumora::test::AudioSpec spec;
            spec.sampleRate = 22050;
            spec.seconds = seconds[i];
            spec.amplitude = 0.5;
            const QString file = music + QStringLiteral("/t%1.wav").arg(i);
            EXPECT_TRUE(lumora::test::writeAudio(file, spec));
            paths_ << file;
            ids << id_factory::trackId(file);
        }
        EXPECT_TRUE(app.addFolder(music));
        return ids;
    }

    // A view of the module at the window's top left corner, in a window of 400 x 400.
    QQuickItem* inWindow(const char* view, const QVariantMap& properties) {
        auto* item = qobject_cast<QQuickItem*>(
            qml.load(QStringLiteral("qrc:/Lumora/%1.qml").arg(QLatin1String(view)), properties));
        EXPECT_NE(item, nullptr) << view;
        if (!item)
            return nullptr;
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(400, 400);
        item->setParentItem(window_->contentItem());
        window_->show();
        return item;
    }

    QQuickWindow* window() const { return window_.get(); }

    player::test::ManualClock* clock_ = nullptr;
    lumora::test::TempDir files_;
    QStringList paths_;
    std::unique_ptr<QQuickWindow> window_;
};

}  // namespace lumora::meters::test
