#pragma once

// The player views over the application's container, with a few generated tracks to play.

#include "app_qml_test.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"

#include "audio/engine/engine_player_controller.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace lumora::test {

class PlayerViewsTest : public AppQmlTest {
protected:
    // Writes count tagged ten-second WAV files, loads them into the library and returns
    // their ids in file order; empty on failure. Titles not given are "Bài n".
    QStringList addTracks(int count, const QStringList& titles = {}) {
        QStringList paths;
        for (int i = 0; i < count; ++i) {
            const QString path =
                QDir(music_.path())
                    .filePath(QStringLiteral("%1 Track.wav").arg(i + 1, 2, 10, QLatin1Char('0')));
            AudioSpec spec;
            spec.seconds = 10;
            spec.frequencyHz = 440 + 110 * i;
            if (!writeAudio(path, spec))
                return {};
            AudioTags tags;
            tags.title = titles.value(i, QStringLiteral("Bài %1").arg(i + 1));
            tags.artist = QStringLiteral("Nghệ sĩ");
            tags.album = QStringLiteral("Album thử");
            tags.trackNumber = i + 1;
            if (!writeTags(path, tags))
                return {};
            paths << path;
        }
        return scanIn(paths);
    }

    // Adds the music folder, holding the files at paths, to the library and returns the
    // files' track ids in the order given; empty when a file was not scanned.
    QStringList scanIn(const QStringList& paths) {
        if (!app.addFolder(music_.path()) ||
            !waitUntil([&] { return tracks().size() >= paths.size(); }, 30000))
            return {};
        QStringList ids;
        for (const QString& path : paths) {
            for (const Track& track : tracks()) {
                if (track.location() == path)
                    ids << track.id;
            }
        }
        return ids.size() == paths.size() ? ids : QStringList();
    }

    const TracksByIdEntry::Map& tracks() { return services().get<TracksByIdEntry>().value(); }
    ui::PlayerStateBridge& state() { return services().get<ui::PlayerStateBridge>(); }
    ui::PlayerCommands& player() { return services().get<ui::PlayerCommands>(); }
    ValueHolder<player::PlayerState>& stateHolder() {
        return services().get<engine::EnginePlayerController>().stateHolder();
    }

    // Plays ids from the first and waits until the first one plays.
    bool play(const QStringList& ids) {
        player().playTracks(ids, QString(), QString(), QString(), 0);
        return waitUntil([&] { return state().isPlaying() && state().duration() > 0; }, 10000);
    }

    QQuickWindow* window(const QByteArray& body, int width = 1280, int height = 800) {
        auto* shown = qobject_cast<QQuickWindow*>(
            qml.loadText("import QtQuick\nimport QtQuick.Controls\nimport Lumora\n"
                         "Window { width: " +
                         QByteArray::number(width) + "; height: " + QByteArray::number(height) +
                         "; visible: true\n" + body + "\n}"));
        if (shown) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
            shown->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
        }
        return shown;
    }

    static QQuickItem* item(QObject* root, const char* name) {
        return QmlHarness::find<QQuickItem>(root, QString::fromLatin1(name));
    }

    static QPoint at(QQuickItem* item, std::optional<QPointF> local = {}) {
        const QPointF point = local ? *local : QPointF(item->width() / 2, item->height() / 2);
        return item->mapToScene(point).toPoint();
    }

    void setLanguage(l10n::Language language) {
        services().get<l10n::LanguageController>().setLanguage(language);
    }

    TempDir music_;
};

}  // namespace lumora::test
