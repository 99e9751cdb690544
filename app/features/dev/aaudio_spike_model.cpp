/*
 * Drives a native audio test over a method channel and shows what it answers. The commands go
 * through invoke(); their outcome lands in message_, playing_ or a fresh read of the statistics.
 * After a successful play() a timer repeats refresh(), which parses the JSON reply and keeps its
 * key order for statsText(). bind() has to run before the commands, because it supplies the
 * messenger and creates the timer.
 */
#include "features/dev/aaudio_spike_model.h"

#include "audio/player/clock.h"
#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/setting_rows.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/providers/data_entries.h"
#include "domain/audio_format.h"
#include "features/dev/spike_texts.h"
#include "ui/context/app_context.h"
#include "ui/context/host_links.h"
#include "ui/player/player_commands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumora::dev {

// QJsonDocument checks the text and supplies the values; the scan below supplies the order. For
// {"b":1,"a":{"c":2}} the result is b, then a with the nested object as its value; c sits at depth
// 2 and gets no entry. A key given twice yields two entries with the one value the object holds.
std::optional<std::vector<std::pair<QString, QVariant>>> orderedJsonObject(const QString& text) {
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // QJsonObject sorts its keys: the order comes from the text, at the top level only.
    std::vector<std::pair<QString, QVariant>> entries;
    // Depth 1 means directly inside the outer object. Braces within strings don't count, because
    // the string branch jumps past the whole string.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char('}') || c == QLatin1Char(']'))
            --depth;
        else if (c == QLatin1Char('"')) {
            QString raw = QStringLiteral("\"");
            qsizetype j = i + 1;
            for (; j < text.size() && text.at(j) != QLatin1Char('"'); ++j) {
                raw += text.at(j);
                // A backslash takes the next character along, so an escaped quote does not end the
                // string.
                if (text.at(j) == QLatin1Char('\\') && j + 1 < text.size())
                    raw += text.at(++j);
            }
            raw += QLatin1Char('"');
            qsizetype k = j + 1;
            while (k < text.size() && text.at(k).isSpace())
                ++k;
            // A colon after the string marks it as a key; a string value is followed by a comma or
            // a closing bracket.
            if (depth == 1 && k < text.size() && text.at(k) == QLatin1Char(':')) {
                const QString key =
                    QJsonDocument::fromJson("[" + raw.toUtf8() + "]").array().at(0).toString();
                entries.emplace_back(key, object.value(key).toVariant());
            }
            // j is at the closing quote, so the loop goes on with the character after it.
            i = j;
        }
    }
    return entries;
}

AaudioSpikeModel::AaudioSpikeModel(QObject* parent) : QAbstractListModel(parent) {}

AaudioSpikeModel::~AaudioSpikeModel() {
    if (poll_)
        poll_->stop();
    // Leaving stops the native player, without waiting for or reading its answer.
    if (links_.clock)
        (void)invoke(QStringLiteral("stop"));
}

void AaudioSpikeModel::bind(ServiceContainer& services) {
    Links links;
    links.messenger = services.get<ui::HostLinks>().messenger;
    links.clock = &services.get<player::Clock>();
    links.usbExclusive =
        &services.get<settings::SettingsState>().notifier(settings::SettingRow::usbExclusive);
    // Captures the container by reference, so it must outlive this model.
    links.pausePlayer = [&services] { services.get<ui::PlayerCommands>().pause(); };
    bind(std::move(links));
    auto& tracks = services.get<TracksEntry>();
    tracks.holder().listen(this, [this](const QList<Track>& list) { setTracks(list); });
    // The listener handles later lists; this call shows the tracks already there.
    setTracks(tracks.value());
}

void AaudioSpikeModel::bind(Links links) {
    links_ = std::move(links);
    // The clock is required here, while the messenger, the setting and pausePlayer may be missing
    // and are tested before use.
    poll_ = links_.clock->createTimer();
    usbExclusive_ = links_.usbExclusive;
    if (usbExclusive_)
        connect(usbExclusive_, &settings::SettingNotifier::valueChanged, this,
                &AaudioSpikeModel::usbExclusiveChanged);
    emit usbExclusiveChanged();
}

void AaudioSpikeModel::setTracks(const QList<Track>& tracks) {
    beginResetModel();
    // A library of 120 tracks gives 50 rows, a shorter one gives all its tracks. playing_ is left
    // alone, so the row is selected again if the new list still has that track.
    tracks_ = tracks.mid(0, kMaxTracks);
    endResetModel();
}

void AaudioSpikeModel::setPerformanceMode(int mode) {
    if (perf_ == mode)
        return;
    // The mode is sent with the next play(); a running playback is not told of it.
    perf_ = mode;
    emit stateChanged();
}

QString AaudioSpikeModel::statsText() const {
    QStringList lines;
    for (const auto& [key, value] : stats_)
        lines << key + QStringLiteral(": ") + spikeText(value);
    return lines.join(QLatin1Char('\n'));
}

bool AaudioSpikeModel::usbExclusive() const {
    // A missing notifier or a value that is not a boolean counts as off.
    return usbExclusive_ && settings::asBool(usbExclusive_->value()).value_or(false);
}

bool AaudioSpikeModel::polling() const noexcept {
    return poll_ && poll_->isActive();
}

int AaudioSpikeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tracks_.size());
}

QVariant AaudioSpikeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= tracks_.size())
        return {};
    const Track& track = tracks_.at(index.row());
    switch (role) {
    case IdRole:
        return track.id;
    case TitleRole:
        return track.title;
    case SubtitleRole:
        return codecLabel(track.format.codec) + QLatin1Char(' ') +
               QString::number(track.format.sampleRate) + QStringLiteral(" Hz");
    case SelectedRole:
        return track.id == playing_;
    default:
        return {};
    }
}

QHash<int, QByteArray> AaudioSpikeModel::roleNames() const {
    return {{IdRole, "trackId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"}, {SelectedRole, "selected"}};
}

void AaudioSpikeModel::play(const QString& trackId) {
    auto track = std::find_if(tracks_.begin(), tracks_.end(),
                              [&trackId](const Track& t) { return t.id == trackId; });
    if (track == tracks_.end())
        return;
    // Tested before the app's player is paused, so a refused tap leaves that player running.
    if (usbExclusive()) {
        message_ = QStringLiteral("Turn USB exclusive off first.");
        emit stateChanged();
        return;
    }
    if (links_.pausePlayer)
        links_.pausePlayer();
    const MethodCallResult result = invoke(
        QStringLiteral("play"),
        QVariantMap{{QStringLiteral("path"), track->location()}, {QStringLiteral("perf"), perf_}});
    if (!result.ok()) {
        message_ = result.error().message;
        emit stateChanged();
        return;
    }
    // The call can succeed and still carry a failure: the native side answers with an error text,
    // and an empty or null answer means playback has started. Such an error clears the selected
    // row, whereas a failed call above leaves it as it was.
    const QString error = result.value().toString();
    if (!error.isEmpty()) {
        message_ = error;
        setPlaying({});
        emit stateChanged();
        return;
    }
    message_ = QStringLiteral("Playing: ") + track->title;
    setPlaying(track->id);
    emit stateChanged();
    startPolling();
}

void AaudioSpikeModel::componentComplete() {
    // The timer exists once bind() has run, so links set from C++ are not replaced.
    if (poll_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

MethodCallResult AaudioSpikeModel::invoke(const QString& method, const QVariant& arguments) {
    if (!links_.messenger)
        return MethodCallResult::missing(kAaudioSpikeChannel, method);
    return links_.messenger->callMethod(kAaudioSpikeChannel, method, arguments);
}

void AaudioSpikeModel::simple(const QString& method) {
    const MethodCallResult result = invoke(method);
    if (!result.ok()) {
        message_ = result.error().message;
        emit stateChanged();
        return;
    }
    // Polling ends here, yet refresh() below still runs once, so the statistics shown are those
    // after the stop.
    if (method == QStringLiteral("stop")) {
        poll_->stop();
        setPlaying({});
        emit stateChanged();
    }
    refresh();
}

void AaudioSpikeModel::startPolling() {
    poll_->start(kPollPeriod, true, [this] { refresh(); });
    // Fills the statistics at once instead of a full period later.
    refresh();
}

void AaudioSpikeModel::refresh() {
    const MethodCallResult result = invoke(QStringLiteral("stats"));
    // A failed, null or unparsable answer keeps the last statistics on screen and leaves message_
    // untouched.
    if (!result.ok() || result.value().isNull())
        return;
    if (auto entries = orderedJsonObject(result.value().toString())) {
        stats_ = std::move(*entries);
        emit stateChanged();
    }
}

void AaudioSpikeModel::setPlaying(const QString& id) {
    if (playing_ == id)
        return;
    playing_ = id;
    // The old and the new row both change, so the whole range is reported for this one role. With
    // no rows the last index would be -1, hence the test. playingTrackId is notified by
    // stateChanged, which the callers emit afterwards.
    if (!tracks_.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(tracks_.size()) - 1), {SelectedRole});
}

}  // namespace lumora::dev
