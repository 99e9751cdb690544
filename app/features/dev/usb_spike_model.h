#pragma once

#include "lumora/method_channel.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
class ServiceContainer;
class TracksEntry;
}  // namespace lumora
namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player
namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::dev {

class FlacTrackPicker;

inline const QString kUsbSpikeChannel = QStringLiteral("app.lumora/usb_spike");
inline const QString kUsbEngineChannel = QStringLiteral("app.lumora/usb_engine");

// The USB output test page (QML: UsbSpikeModel): each action calls the mobile build's
// native side over "app.lumora/usb_spike" and prints what came back; while a device is
// open the transfer statistics are polled every 500 ms. On the desktop nothing answers,
// so each action prints that the spike is Android-only. Texts are English only.
class UsbSpikeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool opened READ opened NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(int sineRate READ sineRate WRITE setSineRate NOTIFY stateChanged FINAL)
    Q_PROPERTY(int sineBits READ sineBits WRITE setSineBits NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString statsText READ statsText NOTIFY statsChanged FINAL)
    Q_PROPERTY(QString outputText READ outputText NOTIFY outputChanged FINAL)
    Q_PROPERTY(bool usbExclusive READ usbExclusive NOTIFY usbExclusiveChanged FINAL)
    Q_PROPERTY(QList<int> rates READ rates CONSTANT FINAL)
    Q_PROPERTY(QList<int> bitDepths READ bitDepths CONSTANT FINAL)
    Q_PROPERTY(lumora::dev::FlacTrackPicker* picker READ picker CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kPollPeriod{500};

    explicit UsbSpikeModel(QObject* parent = nullptr);
    ~UsbSpikeModel() override;

    void bind(ServiceContainer& services);
    void bind(MethodMessenger* messenger, player::Clock& clock,
              settings::SettingNotifier* usbExclusive);
    // The library "Pick from library" offers.
    void bindLibrary(TracksEntry& tracks);

    bool opened() const noexcept { return opened_; }
    bool busy() const noexcept { return busy_; }
    int sineRate() const noexcept { return sineRate_; }
    void setSineRate(int rate);
    int sineBits() const noexcept { return sineBits_; }
    void setSineBits(int bits);
    QString statsText() const { return stats_; }
    QString outputText() const { return output_; }
    const std::optional<QString>& deviceName() const noexcept { return deviceName_; }
    bool usbExclusive() const;
    bool polling() const noexcept;
    static QList<int> rates();
    static QList<int> bitDepths();
    FlacTrackPicker* picker() const noexcept { return picker_; }

    Q_INVOKABLE void list();
    Q_INVOKABLE void requestPermission();
    Q_INVOKABLE void openDevice();
    Q_INVOKABLE void dump();
    Q_INVOKABLE void getRates();
    Q_INVOKABLE void closeDevice();
    Q_INVOKABLE void playSine();
    Q_INVOKABLE void playFile(const QString& path);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void setUsbExclusive(bool on);
    // Offers the library's FLAC tracks as they are now (none while they load).
    Q_INVOKABLE void pickFromLibrary();
    // The picker's row was chosen: its file becomes the path to play.
    Q_INVOKABLE void pick(int row);
    // The native side's "detached" call.
    Q_INVOKABLE void detached(const QVariant& arguments);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void statsChanged();
    void outputChanged();
    void usbExclusiveChanged();
    void pickerRequested();
    void pathPicked(const QString& path);

private:
    std::optional<QVariant> call(const QString& method, const QVariant& arguments = {});
    MethodCallResult invoke(const QString& channel, const QString& method, const QVariant& arguments);
    QVariantMap nameArguments() const;
    void append(const QString& line);
    void setOutput(const QString& text);
    void setBusy(bool busy);
    void setOpened(bool opened);
    void startPolling();
    void stopPolling();
    void poll();

    MethodMessenger* messenger_ = nullptr;
    QPointer<settings::SettingNotifier> usbExclusive_;
    std::unique_ptr<player::Timer> poll_;
    TracksEntry* tracks_ = nullptr;
    FlacTrackPicker* picker_;
    bool opened_ = false;
    bool busy_ = false;
    int sineRate_ = 44100;
    int sineBits_ = 16;
    QString stats_ = QStringLiteral("stats: (not open)");
    QString output_;
    std::optional<QString> deviceName_;
};

}  // namespace lumora::dev
