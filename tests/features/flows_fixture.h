/*
 * Lets a test drive whole library flows, with real audio files on disk and scripted replies to
 * dialogs. A test fills the answers by dialog kind, writes songs, then starts a flow, usually
 * through the helper that waits for its notice. The kinds requested are recorded in order, so a
 * test can also check which dialogs appeared.
 */
#pragma once

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"

#include "app_fixture.h"
#include "audio_fixture.h"
#include "temp_dir.h"
#include "wait.h"
#include "../shell/print_qt.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace lumora::test {

// The application's container with a stand-in for the dialog views: each request is
// handed to the answer set for its kind, which acts on the model and closes it.
class FlowsTest : public ::testing::Test {
protected:
    using Answer = std::function<void(ui::DialogModel*)>;

    FlowsTest() {
        QObject::connect(&dialogs(), &ui::LibraryDialogs::requested, &views_,
                         [this](const QString& kind, ui::DialogModel* model) {
                             asked.append(kind);
                             // Connected before the answer runs, so an answer that confirms the
                             // model also gets it closed.
                             QObject::connect(model, &ui::DialogModel::closeRequested, model,
                                              &ui::DialogModel::closed);
                             if (const auto it = answers.find(kind); it != answers.end())
                                 it->second(model);
                             else
                                 model->closed();  // dismissed
                         });
    }

    ServiceContainer& services() { return app.services(); }
    ui::LibraryDialogs& dialogs() { return services().get<ui::LibraryDialogs>(); }
    ui::Notices& notices() { return services().get<ui::Notices>(); }

    // An empty title becomes the file's base name, "Song" for "a/Song.flac"; files given no album
    // share the album "Album".
    QString writeSong(const QString& name, const QString& title = {}, const QString& album = {}) {
        const QString path = music.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        AudioSpec spec;
        spec.container = AudioContainer::Flac;
        spec.seconds = 0.5;
        EXPECT_TRUE(writeAudio(path, spec));
        AudioTags tags;
        tags.title = title.isEmpty() ? QFileInfo(name).baseName() : title;
        tags.artist = QStringLiteral("Artist");
        tags.album = album.isEmpty() ? QStringLiteral("Album") : album;
        EXPECT_TRUE(writeTags(path, tags));
        return path;
    }

    // The text of the notice the flow showed, or "" when it showed none.
    QString noticeAfter(const std::function<void()>& start, int timeoutMs = 30000) {
        // Read before the flow starts, so a notice shown at once still counts. Comparing serials
        // instead of texts also catches the same text shown twice.
        const int before = notices().serial();
        start();
        waitUntil([&] { return notices().serial() != before; }, timeoutMs);
        return notices().serial() != before ? notices().text() : QString();
    }

    AppServices app;
    TempDir music;
    // Context of the request connection. Declared after the container, it is destroyed first,
    // which ends the connection before the services go.
    QObject views_;
    std::map<QString, Answer> answers;
    QStringList asked;
};

}  // namespace lumora::test
