// Feeds arbitrary bytes to the session reader. Whatever it accepts must be a session
// the player can install and write back unchanged, before and after pruning.
#include "audio/player/playback_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using lumora::player::PlaybackSession;

void require(bool condition) {
    if (!condition)
        std::abort();
}

void checkUsable(const PlaybackSession& s) {
    require(s.hasQueue() && s.index < s.queue.size());
    require(s.volume >= 0.0 && s.volume <= 1.0);
    require(s.position.count() >= 0);
    QSet<QString> uids;
    for (const auto& item : s.queue)
        uids.insert(item.uid);
    require(uids.size() == s.queue.size());
    // The original order names every queue entry exactly once.
    require(s.original.size() == s.queue.size());
    require(QSet<QString>(s.original.begin(), s.original.end()) == uids);
}

std::optional<PlaybackSession> read(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    return PlaybackSession::tryFromJson(doc.isObject() ? QJsonValue(doc.object())
                                                       : QJsonValue(doc.array()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto session = read(bytes);
    if (!session)
        return 0;
    checkUsable(*session);
    require(read(session->toJson()) == session);

    QSet<QString> half;
    for (qsizetype i = 0; i < session->queue.size(); i += 2)
        half.insert(session->queue[i].trackId);
    if (const auto pruned = session->pruned(half)) {
        checkUsable(*pruned);
        require(read(pruned->toJson()) == pruned);
    }
    return 0;
}
