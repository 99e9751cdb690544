/*
 * Test doubles for the interfaces that the lyrics repository and services are built on. The
 * preferences and picker fakes send their answers through later(), so a test must run the event
 * loop before a callback fires, while the file, embedded-lyrics and now-playing fakes return their
 * values directly. Tests steer them through public fields such as rows, failGet, failWrites and
 * next, and read the gets and reads counters to see how often they were asked.
 */
#pragma once

#include "data/lyrics/lyrics_file_access.h"
#include "data/lyrics/lyrics_prefs_repository.h"
#include "data/lyrics/lyrics_providers.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <utility>

namespace lumora::test {

// Answers later on the event loop, as the database-backed repository does.
template <class F>
void later(QObject* receiver, F f) {
    // QPointer becomes null once the receiver is destroyed, so a pending answer is then dropped.
    // The call is posted to the application object, so a QCoreApplication must exist.
    QPointer<QObject> target(receiver);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [target, f = std::move(f)]() mutable {
            if (target)
                f();
        },
        Qt::QueuedConnection);
}

class FakeLyricsPrefs final : public LyricsPrefsRepository {
public:
    void get(const QString& trackId, QObject* receiver, Reply<TrackLyricsPrefs> done) override {
        ++gets;
        if (failGet) {
            later(receiver, [done] { done(Error{QStringLiteral("database is closed")}); });
            return;
        }
        // The row is copied at call time, so a later change to rows does not reach this answer. An
        // unknown id gives a default value and adds no row.
        const TrackLyricsPrefs prefs = rows.value(trackId);
        later(receiver, [done, prefs] { done(prefs); });
    }
    void setOffsetMs(const QString& trackId, int offsetMs, QObject* receiver,
                     Reply<void> done) override {
        if (failWrites) {
            later(receiver, [done] { done(Error{QStringLiteral("disk full")}); });
            return;
        }
        // operator[] creates a missing row, and the change is visible before the answer is
        // delivered.
        rows[trackId].offsetMs = offsetMs;
        later(receiver, [done] { done(Result<void>()); });
    }
    void setPickedPath(const QString& trackId, const std::optional<QString>& path,
                       QObject* receiver, Reply<void> done) override {
        if (failWrites) {
            later(receiver, [done] { done(Error{QStringLiteral("disk full")}); });
            return;
        }
        rows[trackId].pickedPath = path;
        later(receiver, [done] { done(Result<void>()); });
    }

    QHash<QString, TrackLyricsPrefs> rows;
    bool failGet = false;
    bool failWrites = false;
    int gets = 0;
};

// Real file reads, counted, so tests can tell a lookup from a cache hit.
class CountingFileAccess final : public LyricsFileAccess {
public:
    std::optional<QByteArray> readFile(const QString& path) const override {
        ++reads;
        return LocalLyricsFileAccess().readFile(path);
    }
    mutable std::atomic<int> reads{0};
};

class NoEmbeddedLyrics final : public EmbeddedLyricsReader {
public:
    std::optional<QString> read(const QString&) const override { return std::nullopt; }
};

class FakePicker final : public LyricsFilePicker {
public:
    void pick(QObject* receiver, Done done) override {
        const auto file = next;
        later(receiver, [done, file] { done(file); });
    }
    std::optional<PickedLyricsFile> next;
};

class FakeNowPlaying final : public NowPlaying {
public:
    std::optional<QString> currentTrackId() const override {
        // With repeat one the next track is the current one, so this returns the item at index and
        // shares the range check.
        return lumora::nextTrackId(queue, index, LyricsRepeat::one);
    }
    std::optional<QString> nextTrackId() const override {
        return lumora::nextTrackId(queue, index, repeat);
    }
    // The three fields change before the one signal, so a slot never sees a new queue with an old
    // index. Assigning the fields directly emits nothing.
    void set(QStringList q, int i, LyricsRepeat r = LyricsRepeat::off) {
        queue = std::move(q);
        index = i;
        repeat = r;
        emit changed();
    }

    QStringList queue;
    int index = -1;
    LyricsRepeat repeat = LyricsRepeat::off;
};

}  // namespace lumora::test
