/*
 * Captures the player's state as a session, writes it as JSON, reads it back and drops tracks that
 * are gone. Uids tie the parts together: the original order is a list of uids from the queue, and
 * the index is a place in that queue. Reading therefore refuses duplicate uids and an index
 * outside the queue, and pruning recomputes the index and filters the original order. A file with
 * a broken core part gives no session at all, while some lesser members fall back to a default.
 */
#include "audio/player/playback_session.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace lumora::player {

namespace {

void appendJsonString(QByteArray& out, const QString& text) {
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20)
                    out += QByteArray("\\u00") + QByteArray::number(u, 16).rightJustified(2, '0');
                else
                    out += c;
        }
    }
    out += '"';
}

void appendOptionalString(QByteArray& out, const std::optional<QString>& text) {
    if (text)
        appendJsonString(out, *text);
    else
        out += "null";
}

// An integral JSON number; 1.5 or "1" is not one.
std::optional<double> integral(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d)
        return std::nullopt;
    return d;
}

// Text that survives the UTF-8 round trip: a lone surrogate (which the JSON parser
// lets through from a "\udxxx" escape) would be written back as something else, so
// the session read would not be the session saved. The writer never produces one.
std::optional<QString> wellFormedText(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString();
    if (!text.isValidUtf16())
        return std::nullopt;
    return text;
}

// Well-formed text, null, or (for anything else) a broken file.
bool readOptionalText(const QJsonValue& value, std::optional<QString>& out) {
    if (value.isString()) {
        out = wellFormedText(value);
        return out.has_value();
    }
    // A missing member reads as undefined and counts as null.
    if (value.isNull() || value.isUndefined()) {
        out.reset();
        return true;
    }
    return false;
}

}  // namespace

// The state has no part in volumeBeforeExclusive, which is not set here; a caller that wants it
// saved sets it on the result.
PlaybackSession PlaybackSession::fromState(const PlayerState& state,
                                           const QStringList& originalOrder) {
    PlaybackSession session;
    session.queue = state.queue;
    session.original = originalOrder;
    session.index = state.currentIndex;
    session.position = state.position;
    session.shuffle = state.shuffle;
    session.repeat = state.repeat;
    session.volume = state.volume;
    session.muted = state.muted;
    session.context = state.playContext;
    return session;
}

QByteArray PlaybackSession::toJson() const {
    QByteArray out = "{\"version\":" + QByteArray::number(version) + ",\"queue\":[";
    for (qsizetype i = 0; i < queue.size(); ++i) {
        out += i ? ",{\"uid\":" : "{\"uid\":";
        appendJsonString(out, queue[i].uid);
        out += ",\"trackId\":";
        appendJsonString(out, queue[i].trackId);
        out += '}';
    }
    out += "],\"original\":[";
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (i)
            out += ',';
        appendJsonString(out, original[i]);
    }
    out += "],\"index\":" + QByteArray::number(index);
    // Microseconds are cut to whole milliseconds, so 1234567 is saved as 1234.
    out += ",\"positionMs\":" + QByteArray::number(qint64(position.count() / 1000));
    out += ",\"shuffle\":";
    out += shuffle ? "true" : "false";
    out += ",\"repeat\":";
    appendJsonString(out, nameOf(repeat));
    // The shortest form that reads back as the same double, so repeated saving and loading does
    // not shift the volume.
    out += ",\"volume\":" + QByteArray::number(volume, 'g', QLocale::FloatingPointShortest);
    out += ",\"muted\":";
    out += muted ? "true" : "false";
    // Left out when there is no value, which the reader takes as none.
    if (volumeBeforeExclusive) {
        out += ",\"volumeBeforeExclusive\":" +
               QByteArray::number(*volumeBeforeExclusive, 'g', QLocale::FloatingPointShortest);
    }
    if (context) {
        out += ",\"context\":{\"type\":";
        appendJsonString(out, nameOf(context->type));
        out += ",\"id\":";
        appendOptionalString(out, context->id);
        out += ",\"label\":";
        appendOptionalString(out, context->label);
        out += '}';
    }
    out += '}';
    return out;
}

std::optional<PlaybackSession> PlaybackSession::tryFromJson(const QJsonValue& json) {
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();

    const auto fileVersion = integral(object.value(QLatin1String("version")));
    if (!fileVersion || *fileVersion != version)
        return std::nullopt;

    PlaybackSession session;
    const QJsonValue queueValue = object.value(QLatin1String("queue"));
    if (!queueValue.isArray())
        return std::nullopt;
    QSet<QString> uids;
    for (const QJsonValue& element : queueValue.toArray()) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject item = element.toObject();
        const auto uid = wellFormedText(item.value(QLatin1String("uid")));
        const auto trackId = wellFormedText(item.value(QLatin1String("trackId")));
        if (!uid || !trackId)
            return std::nullopt;
        // Uids must be unique, since the original order and the search in pruned() identify an
        // entry by uid alone.
        if (uids.contains(*uid))
            return std::nullopt;
        uids.insert(*uid);
        session.queue.append({*uid, *trackId});
    }

    // A uid listed twice would make the restored original order, and so the next
    // saved file, carry it twice as well; the first mention wins.
    const QJsonValue originalValue = object.value(QLatin1String("original"));
    // A missing list is accepted: it reads as an empty array, and the loop after it then fills in
    // the queue's own order.
    if (!originalValue.isUndefined() && !originalValue.isArray())
        return std::nullopt;
    QSet<QString> listed;
    for (const QJsonValue& entry : originalValue.toArray()) {
        // Text that is not valid UTF-16 refuses the file, while entries that are not strings or
        // name no queue item are skipped.
        if (entry.isString() && !entry.toString().isValidUtf16())
            return std::nullopt;
        const QString uid = entry.toString();
        if (entry.isString() && uids.contains(uid) && !listed.contains(uid)) {
            listed.insert(uid);
            session.original << uid;
        }
    }
    // Completes the list so that each queue item appears in it once. With queue a, b, c and a
    // saved order of c, x, c, the result is c, a, b.
    for (const QueueItem& item : session.queue) {
        if (!listed.contains(item.uid))
            session.original << item.uid;
    }

    const auto index = integral(object.value(QLatin1String("index")));
    // No index fits an empty queue, so a session without tracks is refused here. The bound also
    // keeps the conversion to int in range.
    if (!index || *index < 0 || *index >= double(session.queue.size()))
        return std::nullopt;
    session.index = int(*index);

    const QJsonValue positionValue = object.value(QLatin1String("positionMs"));
    if (!positionValue.isUndefined()) {
        const auto ms = integral(positionValue);
        if (!ms)
            return std::nullopt;
        // Clamped while still a double, because converting an out-of-range double to an integer is
        // undefined. A negative position becomes 0.
        const double clamped = std::clamp(*ms, 0.0, double(maxPositionMs));
        session.position = std::chrono::milliseconds(qint64(clamped));
    }

    // Only a JSON true turns this on; 1, "true" or a missing member reads as false.
    session.shuffle = object.value(QLatin1String("shuffle")) == QJsonValue(true);
    session.repeat = repeatModeFromName(object.value(QLatin1String("repeat")).toString())
                         .value_or(RepeatMode::Off);

    const QJsonValue volumeValue = object.value(QLatin1String("volume"));
    if (!volumeValue.isUndefined()) {
        // A volume that is no number refuses the file, but one out of range is pulled in: 1.7
        // becomes 1.0.
        if (!volumeValue.isDouble() || !std::isfinite(volumeValue.toDouble()))
            return std::nullopt;
        session.volume = std::clamp(volumeValue.toDouble(), 0.0, 1.0);
    }
    session.muted = object.value(QLatin1String("muted")) == QJsonValue(true);
    // Only a usable number counts; anything else simply leaves no saved volume.
    const QJsonValue savedVolume = object.value(QLatin1String("volumeBeforeExclusive"));
    if (savedVolume.isDouble() && std::isfinite(savedVolume.toDouble()))
        session.volumeBeforeExclusive = std::clamp(savedVolume.toDouble(), 0.0, 1.0);

    const QJsonValue contextValue = object.value(QLatin1String("context"));
    if (contextValue.isObject()) {
        const QJsonObject context = contextValue.toObject();
        PlayContext parsed;
        // Both texts are checked before the type, so a broken id or label refuses the file even
        // when the type is unknown. An unknown type by itself only drops the context.
        const bool idOk = readOptionalText(context.value(QLatin1String("id")), parsed.id);
        const bool labelOk = readOptionalText(context.value(QLatin1String("label")), parsed.label);
        if (!idOk || !labelOk)
            return std::nullopt;
        if (const auto type =
                playContextTypeFromName(context.value(QLatin1String("type")).toString())) {
            parsed.type = *type;
            session.context = parsed;
        }
    }
    return session;
}

// Returns the session without the items whose track id is not in the given set, or nothing when no
// item is left. The current item stays current if it was kept.
std::optional<PlaybackSession> PlaybackSession::pruned(const QSet<QString>& existing) const {
    QList<QueueItem> kept;
    for (const QueueItem& item : queue) {
        if (existing.contains(item.trackId))
            kept << item;
    }
    if (kept.isEmpty())
        return std::nullopt;
    if (kept.size() == queue.size())
        return *this;

    PlaybackSession next = *this;
    next.queue = kept;
    // Gives the item's place in the shortened queue, or -1 if it was dropped.
    const auto placeOf = [&kept](const QString& uid) {
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (kept[i].uid == uid)
                return int(i);
        }
        return -1;
    };
    const bool indexValid = index >= 0 && index < queue.size();
    const int keptCurrent = indexValid ? placeOf(queue[index].uid) : -1;
    // The same track goes on from its saved position; only its place changes. If a is dropped from
    // a, b, c with index 2, c is now at index 1.
    if (keptCurrent >= 0) {
        next.index = keptCurrent;
    } else {
        // The saved position belonged to the dropped track, so the replacement starts from zero.
        // It is the first kept item after the old place, or the last kept one if none follows:
        // with a, b, c, d at index 1 and only a and d kept, the search passes b and c and lands on
        // d, index 1.
        next.position = Micros(0);
        next.index = int(kept.size()) - 1;
        // A negative index starts the search at the front; one past the end skips the loop and
        // leaves the last kept item.
        for (qsizetype i = std::max(index, 0); i < queue.size(); ++i) {
            const int place = placeOf(queue[i].uid);
            if (place >= 0) {
                next.index = place;
                break;
            }
        }
    }
    QSet<QString> keptUids;
    for (const QueueItem& item : kept)
        keptUids.insert(item.uid);
    // Filtered rather than rebuilt from the queue, so the remaining uids keep their order from
    // before shuffling.
    next.original.clear();
    for (const QString& uid : original) {
        if (keptUids.contains(uid))
            next.original << uid;
    }
    return next;
}

}  // namespace lumora::player
