#pragma once

#include "domain/track.h"
#include "lumora/method_channel.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lumora {
class ServiceContainer;
}
namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player
namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::dev {

inline const QString kAaudioSpikeChannel = QStringLiteral("app.lumora/aaudio_spike");

// The entries of a JSON object's text in the order the text gives them; none when the
// text is not a JSON object.
std::optional<std::vector<std::pair<QString, QVariant>>> orderedJsonObject(const QString& text);

// The AAudio output test page (QML: AaudioSpikeModel): the library's first 50 tracks as
// rows; a tap pauses the app's player and asks the native side over
// "app.lumora/aaudio_spike" to play the file, then polls its statistics every second.
// Leaving the page sends "stop" once. Texts are English only.
class AaudioSpikeModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int performanceMode READ performanceMode WRITE setPerformanceMode NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString statsText READ statsText NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString playingTrackId READ playingTrackId NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool usbExclusive READ usbExclusive NOTIFY usbExclusiveChanged FINAL)

public:
    static constexpr int kMaxTracks = 50;
    static constexpr std::chrono::milliseconds kPollPeriod{1000};

    enum Role { IdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, SelectedRole };

    struct Links {
        MethodMessenger* messenger = nullptr;
        player::Clock* clock = nullptr;
        settings::SettingNotifier* usbExclusive = nullptr;
        std::function<void()> pausePlayer;
    };

    explicit AaudioSpikeModel(QObject* parent = nullptr);
    ~AaudioSpikeModel() override;

    void bind(ServiceContainer& services);
    void bind(Links links);
    void setTracks(const QList<Track>& tracks);

    int performanceMode() const noexcept { return perf_; }
    void setPerformanceMode(int mode);
    QString message() const { return message_; }
    QString statsText() const;
    QString playingTrackId() const { return playing_; }
    bool usbExclusive() const;
    bool polling() const noexcept;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void play(const QString& trackId);
    Q_INVOKABLE void pause() { simple(QStringLiteral("pause")); }
    Q_INVOKABLE void resume() { simple(QStringLiteral("resume")); }
    Q_INVOKABLE void stop() { simple(QStringLiteral("stop")); }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void usbExclusiveChanged();

private:
    MethodCallResult invoke(const QString& method, const QVariant& arguments = {});
    void simple(const QString& method);
    void startPolling();
    void refresh();
    void setPlaying(const QString& id);

    Links links_;
    QPointer<settings::SettingNotifier> usbExclusive_;
    std::unique_ptr<player::Timer> poll_;
    QList<Track> tracks_;
    int perf_ = 0;
    QString message_;
    std::vector<std::pair<QString, QVariant>> stats_;
    QString playing_;
};

}  // namespace lumora::dev
