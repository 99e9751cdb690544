/*
 * Turns the player's value types into text and hashes. The name tables serve both directions,
 * nameOf() by index and fromName() by search, so a written name reads back as the same value. The
 * toString() functions build on one another up to the whole PlayerState, whose hash likewise takes
 * in those of its items and its context.
 */
#include "audio/player/player_state.h"

#include <QLocale>
#include <QStringList>

namespace lumora::player {

namespace {

// Indexed by the enum's value, so the order must follow the RepeatMode declaration: "one" at 2 is
// RepeatMode::One. Session files store these names, so a changed name no longer matches older
// files.
const char* const repeatNames[] = {"off", "all", "one"};
// Tied to PlayContextType in the same way: a new enum value needs its name at the same place, or
// nameOf() reads past the end.
const char* const contextNames[] = {"album", "playlist", "artist", "liked", "search", "queue"};

// Compares exactly, case included: "all" is found at 1 and gives RepeatMode::All, while "All"
// gives none. The cast is right only while the enum counts up from 0 without gaps.
template <class Enum, size_t N>
std::optional<Enum> fromName(const char* const (&names)[N], const QString& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == QLatin1String(names[i]))
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

QString textOrNull(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

}  // namespace

QString nameOf(RepeatMode mode) {
    return QLatin1String(repeatNames[static_cast<int>(mode)]);
}
QString nameOf(PlayContextType type) {
    return QLatin1String(contextNames[static_cast<int>(type)]);
}
std::optional<RepeatMode> repeatModeFromName(const QString& name) {
    return fromName<RepeatMode>(repeatNames, name);
}
std::optional<PlayContextType> playContextTypeFromName(const QString& name) {
    return fromName<PlayContextType>(contextNames, name);
}

QString toString(RepeatMode mode) {
    return QStringLiteral("RepeatMode.") + nameOf(mode);
}
QString toString(PlayContextType type) {
    return QStringLiteral("PlayContextType.") + nameOf(type);
}

QString toString(const QueueItem& item) {
    return QStringLiteral("QueueItem(uid: ") + item.uid + QStringLiteral(", trackId: ") +
           item.trackId + QLatin1Char(')');
}

QString toString(const PlayContext& context) {
    return QStringLiteral("PlayContext(type: ") + toString(context.type) +
           QStringLiteral(", id: ") + textOrNull(context.id) + QStringLiteral(", label: ") +
           textOrNull(context.label) + QLatin1Char(')');
}

QString durationText(Micros value) {
    // The sign is taken off first because / and % of a negative number would give negative parts:
    // -1'500'000 prints as -0:00:01.500000.
    const bool negative = value.count() < 0;
    const qint64 us = negative ? -value.count() : value.count();
    // Hours are not wrapped, the lower units are: 3'725'000'042 gives 1 hour, 62 % 60 = 2 minutes,
    // 3725 % 60 = 5 seconds and 42 microseconds, so 1:02:05.000042.
    const qint64 hours = us / 3'600'000'000LL;
    const qint64 minutes = us / 60'000'000LL % 60;
    const qint64 seconds = us / 1'000'000LL % 60;
    const qint64 micros = us % 1'000'000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(micros, 6, 10, QLatin1Char('0'));
}

QString toString(const PlayerState& s) {
    QStringList items;
    for (const QueueItem& item : s.queue)
        items << toString(item);
    auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    // The volume gets the fewest digits that still read back as the same double.
    return QStringLiteral("PlayerState(queue: [") + items.join(QStringLiteral(", ")) +
           QStringLiteral("], currentIndex: ") + QString::number(s.currentIndex) +
           QStringLiteral(", isPlaying: ") + flag(s.isPlaying) + QStringLiteral(", position: ") +
           durationText(s.position) + QStringLiteral(", duration: ") + durationText(s.duration) +
           QStringLiteral(", shuffle: ") + flag(s.shuffle) + QStringLiteral(", repeat: ") +
           toString(s.repeat) + QStringLiteral(", volume: ") +
           QString::number(s.volume, 'g', QLocale::FloatingPointShortest) +
           QStringLiteral(", muted: ") + flag(s.muted) + QStringLiteral(", playContext: ") +
           (s.playContext ? toString(*s.playContext) : QStringLiteral("null")) +
           QStringLiteral(", errorTrackId: ") + textOrNull(s.errorTrackId) + QLatin1Char(')');
}

size_t qHash(const QueueItem& item, size_t seed) noexcept {
    return qHashMulti(seed, item.uid, item.trackId);
}

// has_value() is hashed beside the text because an absent id and an empty one compare unequal, yet
// both would hash as an empty string.
size_t qHash(const PlayContext& context, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<int>(context.type), context.id.value_or(QString()),
                      context.id.has_value(), context.label.value_or(QString()),
                      context.label.has_value());
}

// Takes in every field that operator== compares. Leaving one out would only cost collisions, but
// equal states must hash alike.
size_t qHash(const PlayerState& s, size_t seed) noexcept {
    size_t h = qHashRange(s.queue.begin(), s.queue.end(), seed);
    // volume is normalised so that 0.0 and -0.0, which compare equal, hash alike.
    const double volume = s.volume == 0.0 ? 0.0 : s.volume;
    h = qHashMulti(h, s.currentIndex, s.isPlaying, qint64(s.position.count()),
                   qint64(s.duration.count()), s.shuffle, static_cast<int>(s.repeat), volume,
                   s.muted, s.errorTrackId.value_or(QString()), s.errorTrackId.has_value());
    return s.playContext ? qHash(*s.playContext, h) : h;
}

}  // namespace lumora::player
