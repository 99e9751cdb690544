// The playback log page's model over a log of the test's own: the header and the newest
// line on top, copying, saving through the dialog's request and clearing through the
// confirmation.
#include "temp_dir.h"
#include "test_strings.h"

#include "audio/player/clock.h"
#include "core/playback_event_log.h"
#include "features/dev/playback_log_model.h"
#include "features/dev/save_file_request.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <optional>

namespace lumora::dev {
namespace {

using test::qs;

TEST(PlaybackLogTexts, FileNameHeaderAndCopyNotice) {
    // Each part of the time is padded to two digits, so 9:05:07 becomes 090507 and names sort by
    // time.
    EXPECT_EQ(playbackLogFileName(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7))),
              qs("lumora-playback-20260203-090507.log"));
    struct Case {
        std::optional<QString> path;
        qsizetype lines;
        const char* header;
        const char* copied;
    };
    // The singular is used for exactly one line, and zero takes the plural. An absent path reads
    // as "memory only".
    for (const Case& c : {Case{std::nullopt, 12, "memory only (12 lines)", "Copied 12 lines"},
                          Case{qs("/tmp/p.log"), 1, "/tmp/p.log (1 line)", "Copied 1 line"},
                          Case{std::nullopt, 0, "memory only (0 lines)", "Copied 0 lines"}}) {
        EXPECT_EQ(playbackLogHeader(c.path, c.lines), qs(c.header));
        EXPECT_EQ(playbackLogCopiedText(c.lines), qs(c.copied));
    }
}

// The fixture plays the view's part: it records each dialog the model asks for, and the tests
// answer it by calling the dialog's own methods. Notices are read back as text.
class PlaybackLogPageModel : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&dialogs, &ui::LibraryDialogs::requested,
                         [this](const QString& kind, ui::DialogModel* request) {
                             requests.append({kind, request});
                         });
        // The tester is attached before bind(), so the row changes that binding causes are checked
        // too. In fatal mode an inconsistent model signal aborts the run.
        tester.emplace(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.bind(log, &notices, &dialogs);
    }

    QString lastNotice() const { return notices.text(); }

    // Answers the last request of that kind as its view would.
    template <class T>
    T* lastRequest(const char* kind) {
        // Searches from the newest request backwards, so a second dialog of the same kind is found
        // rather than the one already answered. The result is null when none was requested, when
        // the dialog is already deleted or when it has another type.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
            if (it->first == qs(kind))
                return qobject_cast<T*>(it->second.data());
        }
        return nullptr;
    }

    test::TempDir dir;
    // The log is given no path, so it stays in memory and the headers say so.
    PlaybackEventLog log{[] { return std::optional<QString>(); }};
    // The order matters: notices is built on the clock, and the model, declared after the log,
    // notices and dialogs it is bound to, is destroyed before them.
    player::SystemClock clock;
    ui::Notices notices{clock};
    ui::LibraryDialogs dialogs;
    PlaybackLogModel model;
    // Optional so that SetUp() can create it at a chosen moment; declared after the model, it is
    // destroyed first.
    std::optional<QAbstractItemModelTester> tester;
    // QPointer turns null when a dialog is deleted, so an old entry never dangles.
    QList<std::pair<QString, QPointer<ui::DialogModel>>> requests;
};

TEST_F(PlaybackLogPageModel, NewestLineOnTopAndTheHeaderCounts) {
    for (int i = 0; i < 12; ++i)
        log.add(qs("test"), qs("event %1").arg(i));
    EXPECT_EQ(model.header(), qs("memory only (12 lines)"));
    log.add(qs("test"), qs("newest"));
    EXPECT_EQ(model.rowCount(), 13);
    // Thirteen lines give rows 0 to 12, with the last one added at row 0 and "event 0" at row 12.
    // Just the end of each line is compared, so whatever precedes the message doesn't matter.
    EXPECT_TRUE(model.data(model.index(0), PlaybackLogModel::LineRole).toString().endsWith(qs("newest")));
    EXPECT_TRUE(model.data(model.index(12), PlaybackLogModel::LineRole).toString().endsWith(qs("event 0")));
    EXPECT_EQ(model.header(), qs("memory only (13 lines)"));
}

TEST_F(PlaybackLogPageModel, CopyPutsTheLinesOnTheClipboard) {
    // Copying an empty log still gives a notice, and it leaves empty text on the clipboard.
    model.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_EQ(lastNotice(), qs("Copied 0 lines"));
    log.add(qs("test"), qs("one"));
    model.copy();
    // A single line is copied as it stands, without a line break after it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), log.lines().front());
    EXPECT_EQ(lastNotice(), qs("Copied 1 line"));
}

TEST_F(PlaybackLogPageModel, SaveWritesTheLinesOrNothingWhenCancelled) {
    // An empty log is saved as one line break, not as a file of no bytes.
    EXPECT_EQ(model.saveContent(), QByteArray("\n"));
    const QString path = dir.filePath(qs("empty.log"));
    model.save();
    auto* request = lastRequest<SaveFileRequest>("saveFileDialog");
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->suggestedFile().fileName().startsWith(qs("lumora-playback-")));
    // The view reports accept() and then closed(). The notice checked below must still be "Saved",
    // so closing after an accepted file must not count as cancelling.
    request->accept(QUrl::fromLocalFile(path));
    request->closed();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("\n"));
    EXPECT_EQ(lastNotice(), qs("Saved"));

    log.add(qs("test"), qs("kept"));
    const QString cancelled = dir.filePath(qs("cancelled.log"));
    model.save();
    // Closing without accept() is what cancelling looks like to the model.
    lastRequest<SaveFileRequest>("saveFileDialog")->closed();
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_EQ(lastNotice(), qs("Save cancelled"));
}

TEST_F(PlaybackLogPageModel, ClearAsksFirst) {
    log.add(qs("test"), qs("one"));
    model.clear();
    auto* dialog = lastRequest<ui::ConfirmDialog>("confirm");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), qs("Clear the log?"));
    // Cancelling must leave the single line in place.
    dialog->cancel();
    dialog->closed();
    EXPECT_EQ(log.lines().size(), 1);

    model.clear();
    // Clearing again raises a new request, so the dialog is looked up afresh instead of reusing
    // the pointer to the closed one.
    dialog = lastRequest<ui::ConfirmDialog>("confirm");
    dialog->confirm();
    dialog->closed();
    // Confirming empties the log itself, and the bound model follows with no rows and a count of
    // zero.
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.header(), qs("memory only (0 lines)"));
}

}  // namespace
}  // namespace lumora::dev
