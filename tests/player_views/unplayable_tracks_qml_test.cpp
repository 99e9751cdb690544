// Files the engine cannot play, in the application's root view over real libmpv (null
// output): random bytes named .mp3, an empty .flac, a FLAC of 32-bit samples this system's
// decoder refuses, and a queued file deleted after the scan. The notice names the track
// that failed, the play button shows only what happens, and the now-playing panel's
// quality line describes the current track alone.
#include "player_views_fixture.h"
#include "test_strings.h"

#include "audio/engine/engine_providers.h"
#include "audio/engine/mpv_engine.h"
#include "audio/player/playback_session.h"
#include "core/app_logger.h"
#include "domain/repositories.h"
#include "features/player/playback_error_notice.h"
#include "ui/sheets/notices.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <random>

namespace lumora {
namespace {

using test::QmlHarness;
using test::qs;
using test::waitUntil;

enum class Kind { goodFlac, randomMp3, emptyFlac, flac32 };

QString skippedNotice(const QString& title) {
    return qs("Couldn't play \"%1\". Skipped.").arg(title);
}

class UnplayableTracks : public test::PlayerViewsTest {
protected:
    void SetUp() override {
        // The application log, kept to read which tracks failed; an error in it fails the
        // test as the harness would.
        appLogger().setSink([this](const AppLogger::Entry& entry) {
            logged_ << entry.message;
            if (entry.level == AppLogger::Level::Error)
                ADD_FAILURE() << AppLogger::format(entry).toStdString();
        });
        QObject::connect(&notices(), &ui::Notices::changed, &notices(), [this] {
            if (notices().shown() && noticesSeen_.value(noticesSeen_.size() - 1) != notices().text())
                noticesSeen_ << notices().text();
        });
    }

    // Writes the files into the music folder, adds it to the library and returns the
    // tracks' ids in the order given; empty on failure.
    QStringList addFiles(const QList<std::pair<QString, Kind>>& files, double seconds = 3.0) {
        QStringList paths;
        for (const auto& [name, kind] : files) {
            const QString path = music_.filePath(name);
            if (!write(path, kind, seconds))
                return {};
            paths << path;
        }
        return scanIn(paths);
    }

    static bool write(const QString& path, Kind kind, double seconds) {
        const QString title = QFileInfo(path).completeBaseName();
        switch (kind) {
            case Kind::goodFlac: {
                test::AudioSpec spec;
                spec.container = test::AudioContainer::Flac;
                spec.sampleRate = 48000;
                spec.bitsPerSample = 24;
                spec.seconds = seconds;
                test::AudioTags tags;
                tags.title = title;
                return test::writeAudio(path, spec) && test::writeTags(path, tags);
            }
            case Kind::flac32: {
                test::AudioTags tags;
                tags.title = title;
                return test::writeFlac32(path, seconds) && test::writeTags(path, tags);
            }
            case Kind::randomMp3: {
                std::mt19937 random(74);
                QByteArray noise(64 * 1024, Qt::Uninitialized);
                for (char& byte : noise)
                    byte = static_cast<char>(random() & 0xff);
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.write(noise) == noise.size();
            }
            case Kind::emptyFlac: {
                QFile file(path);
                return file.open(QIODevice::WriteOnly);
            }
        }
        return false;
    }

    // The application's root view, wide enough for the docked now-playing panel.
    bool openShell() {
        root_ = qobject_cast<QQuickWindow*>(qml.load(qs("qrc:/Lumora/Main.qml")));
        if (!root_)
            return false;
        root_->resize(1280, 800);
        root_->show();
        if (!QTest::qWaitForWindowExposed(root_))
            return false;
        root_->requestActivate();
        return QTest::qWaitForWindowActive(root_) &&
               waitUntil([&] { return shown("player-bar") != nullptr; });
    }

    bool showNowPlayingPanel() {
        if (!shown("now-playing-panel")) {
            QQuickItem* button = shown("player-bar-panel");
            if (!button || !QmlHarness::click(button))
                return false;
        }
        return waitUntil([&] { return shown("now-playing-panel") != nullptr; });
    }

    QQuickItem* shown(const char* name) const {
        return QmlHarness::findShownNamed(root_, QString::fromLatin1(name));
    }
    QString shownText(const char* name) const {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QString();
    }
    QQuickItem* panelItem(const char* name) const {
        QQuickItem* panel = shown("now-playing-panel");
        return panel ? QmlHarness::find<QQuickItem>(panel, QString::fromLatin1(name)) : nullptr;
    }
    // The play button of the player bar shows playing.
    bool playButtonPlaying() const {
        QQuickItem* button = shown("transport-play");
        return button && button->property("playing").toBool();
    }
    void click(const char* name) {
        QQuickItem* target = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (target = shown(name)) != nullptr; })) << name;
        ASSERT_TRUE(QmlHarness::click(target));
        ASSERT_TRUE(test::waitForPostedEvents());
    }

    QString title(const QString& id) { return tracks().value(id).title; }
    bool loggedFailureOf(const QString& id) const {
        return !logged_.filter(qs("Cannot play ") + id + qs(":")).isEmpty();
    }

    ui::Notices& notices() { return services().get<ui::Notices>(); }
    engine::EnginePlayerController& controller() {
        return services().get<engine::EnginePlayerController>();
    }
    engine::MpvEngine* mpv() {
        return dynamic_cast<engine::MpvEngine*>(&services().get<engine::AudioEngineEntry>().engine());
    }

    QQuickWindow* root_ = nullptr;
    QStringList logged_;
    QStringList noticesSeen_;
};

// After a FLAC with its own signal, a file libmpv cannot open stays current (the last of
// its queue): the panel's quality line shows that file's format alone, with what is not
// known of it left out, as the player bar does, and no quality tag.
TEST_F(UnplayableTracks, TheQualityLineOfAFileThatCannotPlayIsItsOwn) {
    const QStringList ids = addFiles({{qs("Good.flac"), Kind::goodFlac},
                                      {qs("Noise.mp3"), Kind::randomMp3},
                                      {qs("Empty.flac"), Kind::emptyFlac}});
    ASSERT_EQ(ids.size(), 3);
    ASSERT_TRUE(openShell());
    struct Row {
        const char* name;
        QString id;
        QString line;
    };
    const Row rows[] = {
        {"random bytes named .mp3", ids[1], qs("MP3")},
        {"an empty .flac", ids[2], qs("FLAC")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        player().playTracks({ids[0]}, QString(), QString(), QString(), 0);
        ASSERT_TRUE(showNowPlayingPanel());
        // The good file's own signal is in the line.
        ASSERT_TRUE(waitUntil([&] {
            QQuickItem* parts = panelItem("quality-parts");
            return state().isPlaying() && state().position() > 0 &&
                   services().get<engine::SignalInfoSource>().holder().value().has_value() &&
                   parts && parts->property("text").toString().startsWith(qs("FLAC | 48 kHz | "));
        }));

        player().playTracks({row.id}, QString(), QString(), QString(), 0);
        ASSERT_TRUE(waitUntil([&] { return shownText("snack-bar-text") == skippedNotice(title(row.id)); }));
        ASSERT_TRUE(waitUntil([&] { return !state().isPlaying(); }));
        EXPECT_EQ(state().currentTrackId(), row.id);
        EXPECT_FALSE(playButtonPlaying());

        QQuickItem* parts = panelItem("quality-parts");
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(QmlHarness::waitForLayout(root_));
        EXPECT_EQ(parts->property("text").toString(), row.line);
        QQuickItem* tag = panelItem("quality-tag");
        ASSERT_NE(tag, nullptr);
        EXPECT_FALSE(tag->isVisible());
        EXPECT_EQ(shownText("player-bar-quality"), row.line);
    }
}

// A session restored with a FLAC of 32-bit samples current: the notice names it and the
// player stays paused on it. Play, pressed on the bar, tries it again: it fails again with
// a new notice, and playback goes on to the next track or, on the last, stops; the play
// button never stays on "playing" over a position that does not move.
TEST_F(UnplayableTracks, ARestoredTrackThatCannotStartIsToldAndNeverShowsPlaying) {
    const QStringList ids =
        addFiles({{qs("Sâu.flac"), Kind::flac32}, {qs("Sau đó.flac"), Kind::goodFlac}}, 10.0);
    ASSERT_EQ(ids.size(), 2);
    ASSERT_TRUE(openShell());
    const QString deep = ids[0];
    struct Row {
        const char* name;
        QStringList queue;
        QString playsAfterward;  // empty: playback stops on the failed track
    };
    const Row rows[] = {
        {"the last in its queue", {deep}, QString()},
        {"before another track", {deep, ids[1]}, ids[1]},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        player().pause();
        notices().dismiss();
        player::PlaybackSession session;
        for (int i = 0; i < row.queue.size(); ++i) {
            session.queue << player::QueueItem{qs("q%1").arg(i + 1), row.queue[i]};
            session.original << session.queue.last().uid;
        }
        session.index = 0;
        session.position = std::chrono::milliseconds(1500);
        const int restored = notices().serial();
        controller().restoreSession(session);

        ASSERT_TRUE(waitUntil([&] {
            return notices().serial() > restored &&
                   shownText("snack-bar-text") == skippedNotice(title(deep));
        }));
        EXPECT_EQ(state().currentTrackId(), deep);
        EXPECT_EQ(state().errorTrackId(), deep);
        EXPECT_FALSE(state().isPlaying());
        EXPECT_FALSE(playButtonPlaying());

        const int before = notices().serial();
        click("transport-play");
        ASSERT_TRUE(waitUntil([&] { return notices().serial() > before; }));
        EXPECT_EQ(notices().text(), skippedNotice(title(deep)));
        if (row.playsAfterward.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return !state().isPlaying() && !playButtonPlaying(); }));
            EXPECT_EQ(state().currentTrackId(), deep);
        } else {
            ASSERT_TRUE(waitUntil([&] {
                return state().currentTrackId() == row.playsAfterward && state().isPlaying() &&
                       state().position() > 0;
            }));
            EXPECT_TRUE(playButtonPlaying());
        }
    }
}

// The next queued file was deleted after the scan. Whether the track before it plays to
// its end (libmpv goes on to the prepared file by itself, while this thread is busy, so
// that what libmpv did arrives at once) or next is pressed, the failure is the deleted
// file's: the notice names it, the track before it is not logged as failed, and the track
// after it plays.
TEST_F(UnplayableTracks, ADeletedNextFileIsTheOneThatFailed) {
    const QStringList ids = addFiles({{qs("Đầu.flac"), Kind::goodFlac},
                                      {qs("Mất.flac"), Kind::goodFlac},
                                      {qs("Cuối.flac"), Kind::goodFlac}},
                                     1.5);
    ASSERT_EQ(ids.size(), 3);
    const QString first = ids[0], gone = ids[1], last = ids[2];
    const QString goneTitle = title(gone), firstTitle = title(first);
    ASSERT_TRUE(QFile::remove(tracks().value(gone).location()));
    ASSERT_TRUE(openShell());
    engine::MpvEngine* engine = mpv();
    ASSERT_NE(engine, nullptr);

    for (const bool toTheEnd : {true, false}) {
        SCOPED_TRACE(toTheEnd ? "played to its end" : "next pressed");
        player().pause();
        logged_.clear();
        noticesSeen_.clear();
        notices().dismiss();
        player().playTracks(ids, QString(), QString(), QString(), 0);
        ASSERT_TRUE(waitUntil([&] {
            return state().currentTrackId() == first && state().isPlaying() &&
                   controller().preparedNextUid().has_value() && engine->nextEntry().has_value();
        }));
        if (toTheEnd) {
            // Busy as in a long frame until libmpv, past the deleted file, has nothing left.
            QElapsedTimer held;
            held.start();
            while (engine->player().livePlaylist().current != -1 && held.elapsed() < 10000)
                QThread::msleep(10);
            ASSERT_EQ(engine->player().livePlaylist().current, -1);
        } else {
            click("transport-next");
        }
        ASSERT_TRUE(waitUntil([&] {
            return state().currentTrackId() == last && state().isPlaying() &&
                   state().position() > 0;
        }));
        EXPECT_EQ(noticesSeen_, QStringList{skippedNotice(goneTitle)}) << firstTitle.toStdString();
        EXPECT_EQ(state().errorTrackId(), gone);
        EXPECT_TRUE(loggedFailureOf(gone));
        EXPECT_FALSE(loggedFailureOf(first));
    }
}

// A restored session can fail before the library's map of tracks is read: the notice
// waits for the catalogue's answer and names the track, as it does once the map is in; a
// track neither knows is "a track".
TEST_F(UnplayableTracks, AFailureToldBeforeTheLibraryIsReadNamesItsTrack) {
    const QStringList ids = addFiles({{qs("Sâu.flac"), Kind::flac32}});
    ASSERT_EQ(ids.size(), 1);
    ValueHolder<TracksByIdEntry::Map> notReadYet;
    player_views::PlaybackErrorNotice notice(
        state(), notReadYet, notices(),
        [this] { return services().get<l10n::LanguageController>().localizations(); },
        &services().get<CatalogRepository>());
    struct Row {
        const char* name;
        QString failed;
        QString text;
    };
    const Row rows[] = {
        {"a track of the library", ids[0], skippedNotice(title(ids[0]))},
        {"a track the library does not hold", qs("tr_unknown"), qs("Couldn't play a track. Skipped.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = notices().serial();
        player::PlayerState next = stateHolder().value();
        next.errorTrackId = row.failed;
        stateHolder().set(next);
        ASSERT_TRUE(waitUntil([&] { return notices().serial() > before; }));
        EXPECT_EQ(notices().text(), row.text);
        EXPECT_EQ(notices().serial(), before + 1);
    }
}

}  // namespace
}  // namespace lumora
