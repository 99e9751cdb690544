/*
 * Asks the user for a lyrics file through a dialog and hands its bytes and name to a callback.
 * pick() presents a request whose answer handler passes the chosen path to readPickedLyricsFile().
 * A cancelled dialog, an unreadable file and a dialog that could not be presented all reach the
 * callback as nullopt, so callers handle one kind of "no file". Once the receiver is destroyed,
 * the callback is no longer called.
 */
#include "features/lyrics/lyrics_file_picker.h"

#include "core/app_logger.h"
#include "core/platform/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <sys/stat.h>

#include <memory>

namespace lumora::lyrics {

namespace {

ui::FileDialogRequest::Setup lyricsDialogSetup(const QString& startFolder,
                                               const l10n::AppLocalizations& l10n) {
    ui::FileDialogRequest::Setup setup;
    setup.mode = ui::FileDialogRequest::OpenFile;
    setup.title = l10n.text("player.lyricsFile.title");
    setup.startFolder = startFolder;
    setup.nameFilters = {l10n.text("player.lyricsFile.filter")};
    setup.acceptLabel = l10n.text("controls.fileDialog.open");
    setup.rejectLabel = l10n.text("controls.fileDialog.cancel");
    setup.language = l10n.language();
    return setup;
}

}  // namespace

LyricsFileDialogRequest::LyricsFileDialogRequest(const QString& startFolder,
                                                 const l10n::AppLocalizations& l10n, Done done)
    : FileDialogRequest(lyricsDialogSetup(startFolder, l10n), std::move(done)) {}

Result<PickedLyricsFile> readPickedLyricsFile(const QString& path) {
    // The path keeps the bytes of a name that is not UTF-8 (as the chooser answers it):
    // the file is looked at and opened by them, and named with U+FFFD only in messages.
    const QString shown = platform::displayFileName(path);
    struct stat st {};
    // stat() follows symbolic links, so a link to a regular file passes. Directories and pipes are
    // refused before the open, which could block on a pipe.
    if (::stat(platform::encodeFileName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return Error{QStringLiteral("%1 is not a file").arg(shown)};
    if (st.st_size > kMaxLyricsFileBytes)
        return Error{QStringLiteral("%1 is too large to be a lyrics file").arg(shown)};
    QFile file;
    if (!platform::openForReading(file, path))
        return Error{QStringLiteral("Cannot open %1: %2").arg(shown, file.errorString())};
    // Read no further than the limit, should the file have grown since.
    QByteArray bytes = file.read(kMaxLyricsFileBytes + 1);
    // An empty result alone does not tell a failed read from an empty file, so the error state
    // decides; an empty file passes with no bytes.
    if (file.error() != QFile::NoError)
        return Error{QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString())};
    // The read asked for one byte above the limit, so a file of exactly the limit passes and a
    // longer one shows itself here.
    if (bytes.size() > kMaxLyricsFileBytes)
        return Error{QStringLiteral("%1 is too large to be a lyrics file").arg(shown)};
    // For "/music/a.lrc" the last slash is at 6, so the name starts at 7: "a.lrc". Without a slash
    // the index is -1 and the whole path is the name.
    return PickedLyricsFile{std::move(bytes), path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)};
}

void DialogLyricsFilePicker::pick(QObject* receiver, Done done) {
    QPointer<QObject> target(receiver);
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const QString start = !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
    // Shared because the handler is moved into the request, while the branch for a dialog that was
    // not presented must still reach the same callback.
    auto reply = std::make_shared<Done>(std::move(done));
    auto answered = [target, reply](std::optional<QString> path) {
        if (!target)
            return;
        const Done& done = *reply;
        if (!path) {
            done(std::nullopt);
            return;
        }
        Result<PickedLyricsFile> file = readPickedLyricsFile(*path);
        if (!file) {
            appLogger().warning(QStringLiteral("Lyrics file pick failed"), file.error().message);
            done(std::nullopt);
            return;
        }
        done(std::move(*file));
    };
    // Without a dialog layer nothing can be picked: as if cancelled.
    if (!dialogs_.present(
            QStringLiteral("lyricsFileDialog"),
            new LyricsFileDialogRequest(start, texts_ ? texts_() : l10n::AppLocalizations(),
                                        std::move(answered))) &&
        target)
        (*reply)(std::nullopt);
}

}  // namespace lumora::lyrics
