// The program's own folder and file chooser over real folders: what it lists, what
// accepting answers in each mode (nothing picked, a row picked, a name typed), and the
// request that carries it to the view.
#include "ui/sheets/file_chooser.h"
#include "core/platform/file_names.h"
#include "temp_dir.h"
#include "test_strings.h"
#include "ui/sheets/file_dialog_request.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace lumora::ui {
namespace {

using lumora::test::qs;

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.mkdir(qs("Rock"));
        folder.mkdir(qs("ballads"));
        folder.mkdir(qs(".hidden"));
        folder.write(qs("a.lrc"), "[00:01.00]x\n");
        folder.write(qs("B.txt"), "words");
        folder.write(qs("c.mp3"), "not lyrics");
    }

    static QStringList names(const FileChooser& chooser) {
        QStringList out;
        for (int row = 0; row < chooser.rowCount(); ++row)
            out << chooser.data(chooser.index(row), FileChooser::NameRole).toString();
        return out;
    }
    QUrl url(const QString& name = {}) const {
        return QUrl::fromLocalFile(name.isEmpty() ? folder.path() : folder.filePath(name));
    }

    test::TempDir folder;
};

TEST(FileChooserGlobs, BracketedFiltersGiveTheirPatterns) {
    EXPECT_EQ(filterGlobs({qs("Lyrics file (*.lrc *.txt)")}),
              (QStringList{qs("*.lrc"), qs("*.txt")}));
    EXPECT_EQ(filterGlobs({qs("*.log"), qs("All (*)")}), (QStringList{qs("*.log"), qs("*")}));
    EXPECT_TRUE(filterGlobs({}).isEmpty());
}

// Folders first, then the files the filters let through; hidden entries never.
TEST_F(FileChooserTest, ListsTheFoldersThenTheFilteredFiles) {
    FileChooser folders(FileChooser::Folders, l10n::Language::english, {});
    QAbstractItemModelTester tester(&folders,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    folders.setFolderPath(folder.path());
    EXPECT_EQ(names(folders), (QStringList{qs("ballads"), qs("Rock")}));

    FileChooser files(FileChooser::OpenFile, l10n::Language::vietnamese,
                      {qs("Lyrics file (*.lrc *.txt)")});
    files.setFolderPath(folder.path());
    EXPECT_EQ(names(files), (QStringList{qs("ballads"), qs("Rock"), qs("a.lrc"), qs("B.txt")}));
    EXPECT_TRUE(files.data(files.index(0), FileChooser::DetailRole).toString().isEmpty());
    // "12 byte · …", the size with the language's own number form, then the date.
    EXPECT_TRUE(files.data(files.index(2), FileChooser::DetailRole).toString().contains(qs(" · ")));
}

// Nothing picked, the folder chooser answers the folder it shows; a picked row answers
// that row; opening a folder starts the picking over, and up returns.
TEST_F(FileChooserTest, TheFolderChooserAnswersTheShownFolderUntilARowIsPicked) {
    FileChooser chooser(FileChooser::Folders, l10n::Language::english, {});
    chooser.setFolderPath(folder.path());
    EXPECT_EQ(chooser.currentRow(), -1);
    EXPECT_TRUE(chooser.canAccept());
    EXPECT_EQ(chooser.picked(), url());
    chooser.pick(1);
    EXPECT_EQ(chooser.picked(), url(qs("Rock")));
    EXPECT_FALSE(chooser.activate(0));
    EXPECT_EQ(chooser.folderPath(), folder.filePath(qs("ballads")));
    EXPECT_EQ(chooser.currentRow(), -1);
    EXPECT_EQ(chooser.picked(), url(qs("ballads")));
    chooser.goUp();
    EXPECT_EQ(chooser.picked(), url());
    // A folder that is gone shows the home folder instead of an empty dead end.
    chooser.setFolderPath(folder.filePath(qs("gone")));
    EXPECT_EQ(chooser.folderPath(), QDir::homePath());
}

// Names that are not UTF-8 (Latin-1 bytes): listed and shown with U+FFFD where a byte is,
// opened, and answered byte for byte.
TEST_F(FileChooserTest, NamesThatAreNotUtf8AreShownReadableAndAnsweredByTheirBytes) {
    const QByteArray odd = QFile::encodeName(folder.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    const QByteArray lyrics = odd + "/\xe9t\xe9.lrc";
    ASSERT_EQ(
        ::link(QFile::encodeName(folder.filePath(qs("a.lrc"))).constData(), lyrics.constData()), 0);
    FileChooser chooser(FileChooser::OpenFile, l10n::Language::english, {qs("(*.lrc)")});
    chooser.setFolderPath(folder.path());
    EXPECT_EQ(names(chooser), (QStringList{qs("ballads"), qs("caf\xef\xbf\xbd"), qs("Rock"),
                                           qs("a.lrc")}));
    EXPECT_FALSE(chooser.activate(1));
    EXPECT_EQ(platform::encodeFileName(chooser.folderPath()), odd);
    EXPECT_EQ(chooser.folderText(), folder.filePath(qs("caf\xef\xbf\xbd")));
    EXPECT_EQ(names(chooser), QStringList{qs("\xef\xbf\xbdt\xef\xbf\xbd.lrc")});
    EXPECT_TRUE(chooser.activate(0));
    EXPECT_EQ(platform::encodeFileName(pickedPath(chooser.picked())), lyrics);
    chooser.goUp();
    EXPECT_EQ(chooser.folderPath(), folder.path());

    FileChooser folders(FileChooser::Folders, l10n::Language::english, {});
    folders.setFolderPath(platform::decodeFileName(odd));
    EXPECT_EQ(platform::encodeFileName(pickedPath(folders.picked())), odd);
    folders.goUp();
    folders.pick(1);
    EXPECT_EQ(platform::encodeFileName(pickedPath(folders.picked())), odd);
}

TEST_F(FileChooserTest, OpeningNeedsAFileAndSavingAUsableName) {
    FileChooser open(FileChooser::OpenFile, l10n::Language::english, {qs("(*.lrc *.txt)")});
    open.setFolderPath(folder.path());
    EXPECT_FALSE(open.canAccept());
    open.pick(0);  // a folder
    EXPECT_FALSE(open.canAccept());
    EXPECT_TRUE(open.activate(2));
    EXPECT_EQ(open.picked(), url(qs("a.lrc")));

    FileChooser save(FileChooser::SaveFile, l10n::Language::english, {});
    save.setFolderPath(folder.path());
    save.setFileName(qs("lumora.log"));
    EXPECT_EQ(save.picked(), url(qs("lumora.log")));
    for (const char* bad : {"", "  ", ".", "..", "a/b.log"}) {
        save.setFileName(QString::fromUtf8(bad));
        EXPECT_FALSE(save.canAccept()) << bad;
    }
    // Picking a file takes its name.
    save.pick(save.rowCount() - 1);
    EXPECT_EQ(save.fileName(), qs("c.mp3"));
    EXPECT_EQ(save.picked(), url(qs("c.mp3")));
}

// The request answers once its view has closed: the picked file URL's path, or none.
TEST_F(FileChooserTest, TheRequestAnswersThePickedPathOrNone) {
    std::optional<std::optional<QString>> answer;
    FileDialogRequest::Setup setup;
    setup.mode = FileDialogRequest::SaveFile;
    setup.startFolder = folder.path();
    setup.suggestedName = qs("lumora-playback-20260203-090507.log");
    FileDialogRequest request(setup, [&](std::optional<QString> path) { answer = path; });
    EXPECT_EQ(request.suggestedFile(), url(setup.suggestedName));
    EXPECT_EQ(request.chooser()->fileName(), setup.suggestedName);
    EXPECT_TRUE(request.chooser()->canAccept());
    QSignalSpy closing(&request, &DialogModel::closeRequested);
    request.accept(request.chooser()->picked());
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(answer.has_value());
    request.closed();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, folder.filePath(setup.suggestedName));

    answer.reset();
    FileDialogRequest cancelled(setup, [&](std::optional<QString> path) { answer = path; });
    cancelled.accept(QUrl());
    cancelled.closed();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
}

}  // namespace
}  // namespace lumora::ui
