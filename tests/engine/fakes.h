/*
 * Lets controllers be tested without a database or an audio device. The fake catalogue fixes its
 * answer when asked but delivers it through the event loop, which settle runs. The fake engine
 * works at once: it writes each command to a list of strings that tests compare, and it emits a
 * signal only when a test calls report or advance. LogCapture gathers log messages in the same
 * way, for as long as it exists.
 */
#pragma once

#include "audio/engine/audio_engine.h"
#include "core/app_logger.h"
#include "domain/repositories.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

namespace lumora::engine::test {

// Makes several passes, so that a reply which queues further work is followed through. It waits
// for no condition and no time, so it suits only work that is already queued.
inline void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The catalogue in memory; replies arrive later on the event loop, as from the
// database worker.
class FakeCatalog final : public CatalogRepository {
public:
    QHash<QString, Track> tracks;
    QSet<QString> failing;  // lookups of these ids fail
    int lookups = 0;

    // Replaces a track that has the same id. The reference points into the hash, so it must not be
    // kept across another add.
    Track& add(const QString& id, const QString& location, const QString& albumId = {}) {
        Track t;
        t.id = id;
        t.setLocation(location);
        // Without an albumId each track gets an album of its own: t1 belongs to al_t1.
        t.albumId = albumId.isEmpty() ? QStringLiteral("al_") + id : albumId;
        t.format.codec = AudioCodec::wav;
        tracks.insert(id, t);
        return tracks[id];
    }

    void track(const QString& id, QObject* receiver, Reply<std::optional<Track>> done) override {
        ++lookups;
        // Settled now, so later edits to tracks or failing do not change this reply. An id in
        // failing gives an error even if the track exists; an unknown id is a success that holds
        // no track.
        Result<std::optional<Track>> result =
            failing.contains(id)  ? Result<std::optional<Track>>(Error{QStringLiteral("db gone")})
            : tracks.contains(id) ? Result<std::optional<Track>>(tracks.value(id))
                                  : Result<std::optional<Track>>(std::nullopt);
        // The reply is queued on the application object, not on the receiver, so it would run even
        // after the receiver was deleted. The guarded pointer is null by then and the reply is
        // dropped.
        QPointer<QObject> target(receiver);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, done = std::move(done), result = std::move(result)]() mutable {
                if (target)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    }
    // The lookups from here to search never call their reply, so code that waits for one of them
    // does not get any further.
    void tracksByIds(const QStringList&, QObject*, Reply<QList<Track>>) override {}
    void album(const QString&, QObject*, Reply<std::optional<Album>>) override {}
    void artist(const QString&, QObject*, Reply<std::optional<Artist>>) override {}
    void playlist(const QString&, QObject*, Reply<std::optional<Playlist>>) override {}
    void albumsOfArtist(const QString&, QObject*, Reply<QList<Album>>) override {}
    void tracksOfAlbum(const QString&, QObject*, Reply<QList<Track>>) override {}
    void topTracksOfArtist(const QString&, int, QObject*, Reply<QList<Track>>) override {}
    void folderChildren(const std::optional<QString>&, QObject*,
                        Reply<QList<FolderNode>>) override {}
    void tracksInFolder(const QString&, bool, QObject*, Reply<QList<Track>>) override {}
    void folderContents(const QString&, QObject*, Reply<FolderContents>) override {}
    void trackIdsBelowFolder(const QString&, QObject*, Reply<FolderTrackIds>) override {}
    void search(const QString&, QObject*, Reply<SearchResults>) override {}
    // The watch methods return an empty subscription and never put a value into the sink.
    Subscription watchTracks(QObject*, StreamSink<TrackList>) override { return {}; }
    Subscription watchTracksSorted(TrackSort, bool, QObject*, StreamSink<QList<Track>>) override {
        return {};
    }
    Subscription watchAlbums(QObject*, StreamSink<QList<Album>>) override { return {}; }
    Subscription watchArtists(QObject*, StreamSink<QList<Artist>>) override { return {}; }
    Subscription watchPlaylists(QObject*, StreamSink<QList<Playlist>>) override { return {}; }
    Subscription watchPlaylist(const QString&, QObject*,
                               StreamSink<std::optional<Playlist>>) override {
        return {};
    }
};

// An engine that records what it is told and reports what the test says.
class FakeEngine final : public AudioEngine {
public:
    // One string per recorded command, in order. The first word names the command, and callsOf
    // filters by it.
    QStringList calls;
    EngineSnapshot snapshot;
    std::optional<SignalInfo> signal;
    QList<OutputDevice> devices;
    bool failLoads = false;
    bool exclusive = false;
    // Stays at -1, which is no valid volume, until setVolume is called, so a test can tell that
    // nothing was set.
    double volume = -1;
    // The current track's gain, then the preloaded track's gain.
    std::pair<double, double> gains{0, 0};
    std::optional<MpvReplayGainConfig> config;

    void report(const EngineSnapshot& s) {
        // Stored before the signal goes out, so a listener that asks for currentSnapshot gets the
        // same one.
        snapshot = s;
        emit snapshotChanged(s);
    }
    // Moves to the preloaded track as the real engine does, its gain included.
    void advance() {
        // The next slot is back at 0 until setNext is called again. The snapshot is left alone, so
        // it still holds the old track's position.
        gains = {gains.second, 0};
        emit advanced();
    }
    // Only the calls that start with one of these words.
    QStringList callsOf(const QStringList& words) const {
        QStringList out;
        for (const QString& c : calls)
            if (words.contains(c.section(QLatin1Char(' '), 0, 0)))
                out << c;
        return out;
    }

    EngineSnapshot currentSnapshot() const override { return snapshot; }
    std::optional<SignalInfo> currentSignalInfo() const override { return signal; }
    Result<void> load(const QUrl& uri, bool play, Micros start, double db) override {
        calls << QStringLiteral("load %1 play=%2 start=%3 gain=%4")
                     .arg(uri.fileName())
                     .arg(play)
                     .arg(start.count())
                     .arg(db);
        // The call has already been recorded, so a refused load still shows up in calls, while the
        // snapshot and gains keep their earlier values.
        if (failLoads)
            return Error{QStringLiteral("device lost")};
        // Reset without a signal; listeners hear of the new track only when the test reports
        // something.
        snapshot = EngineSnapshot{};
        gains = {db, 0};
        return {};
    }
    void setNext(const std::optional<QUrl>& uri, double db) override {
        calls << QStringLiteral("next %1 gain=%2")
                     .arg(uri ? uri->fileName() : QStringLiteral("none"))
                     .arg(db);
        // Without a track the gain is 0 whatever was passed, though the recorded text still shows
        // the value passed.
        gains.second = uri ? db : 0;
    }
    Result<void> play() override { return record(QStringLiteral("play")); }
    Result<void> pause() override { return record(QStringLiteral("pause")); }
    Result<void> stop() override { return record(QStringLiteral("stop")); }
    Result<void> seek(Micros p) override {
        return record(QStringLiteral("seek %1").arg(p.count()));
    }
    void setVolume(double v) override {
        volume = v;
        calls << QStringLiteral("volume %1").arg(v);
    }
    // Ends at once: the volume is not changed and nothing is recorded, but the callback runs
    // before this returns.
    void fadeTo(std::chrono::milliseconds, double, std::function<void()> done) override {
        if (done)
            done();
    }
    void setReplayGain(double c, double n) override {
        gains = {c, n};
        calls << QStringLiteral("gains %1 %2").arg(c).arg(n);
    }
    void configureReplayGain(const MpvReplayGainConfig& c) override {
        config = c;
        calls << QStringLiteral("configure");
    }
    void setExclusive(bool e, std::function<void()> done) override {
        exclusive = e;
        calls << QStringLiteral("exclusive %1").arg(e);
        // Called before this returns, so the switch is complete for the caller at once.
        if (done)
            done();
    }
    void setOutputDevice(const OutputDevice& d) override {
        calls << QStringLiteral("device ") + d.id;
    }
    QList<OutputDevice> outputDevices() const override { return devices; }
    // Notes only that settings arrived, not which, so tests can count the updates.
    void setEq(const EqSettings&) override { calls << QStringLiteral("eq"); }
    void dispose() override {}

private:
    // Always succeeds; failLoads affects load alone.
    Result<void> record(const QString& call) {
        calls << call;
        return {};
    }
};

// Collects the application logger's messages while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object. That is why the destructor has to take it out
        // again and why copying is ruled out.
        appLogger().setSink([this](const AppLogger::Entry& e) { messages << e.message; });
    }
    ~LogCapture() { appLogger().setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList messages;
};

}  // namespace lumora::engine::test
