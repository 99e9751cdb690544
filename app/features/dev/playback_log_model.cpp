/*
 * Shows the playback log as rows and offers to copy, save or clear it. bind attaches the model to
 * one log, whose changed signal runs follow; that compares the log's lines with those shown and
 * turns the difference into row removals and insertions. Copying and saving read the log itself,
 * while the header counts the rows shown. The log, notices and dialogs are held by QPointer, so
 * each may disappear before the model does.
 */
#include "features/dev/playback_log_model.h"

#include "core/playback_event_log.h"
#include "core/service_container.h"
#include "features/dev/save_file_request.h"
#include "l10n/app_localizations.h"
#include "ui/context/app_context.h"
#include "ui/context/host_links.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/sheets/notices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSaveFile>

namespace lumora::dev {

QString playbackLogFileName(const QDateTime& localTime) {
    // The fields run from year to second at fixed width, so sorting the names also sorts the files
    // by time.
    return QStringLiteral("lumora-playback-%1-%2.log")
        .arg(localTime.toString(QStringLiteral("yyyyMMdd")),
             localTime.toString(QStringLiteral("HHmmss")));
}

QString playbackLogHeader(const std::optional<QString>& path, qsizetype lines) {
    const QString where = path.value_or(QStringLiteral("memory only"));
    return where + QStringLiteral(" (") +
           l10n::AppLocalizations().count("dev.log.lines", static_cast<long long>(lines)) +
           QLatin1Char(')');
}

QString playbackLogCopiedText(qsizetype lines) {
    return l10n::AppLocalizations().count("dev.log.copied", static_cast<long long>(lines));
}

PlaybackLogModel::PlaybackLogModel(QObject* parent) : QAbstractListModel(parent) {}

void PlaybackLogModel::bind(ServiceContainer& services) {
    // A log supplied by the host goes before the process-wide one.
    PlaybackEventLog* log = services.get<ui::HostLinks>().eventLog;
    bind(log ? *log : PlaybackEventLog::instance(), &services.get<ui::Notices>(),
         &services.get<ui::LibraryDialogs>());
}

void PlaybackLogModel::bind(PlaybackEventLog& log, ui::Notices* notices,
                            ui::LibraryDialogs* dialogs) {
    // Without this, a second bind would leave the former log still triggering follow.
    if (log_)
        disconnect(log_, nullptr, this, nullptr);
    log_ = &log;
    notices_ = notices;
    dialogs_ = dialogs;
    connect(&log, &PlaybackEventLog::changed, this, &PlaybackLogModel::follow);
    // Takes in the lines logged before the connection existed.
    follow();
}

QString PlaybackLogModel::header() const {
    return playbackLogHeader(log_ ? log_->path() : std::nullopt, shown_.size());
}

int PlaybackLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant PlaybackLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || role != LineRole)
        return {};
    // Turns the order round: with 3 lines, row 0 reads shown_.at(2), the newest, and row 2 reads
    // shown_.at(0).
    return shown_.at(shown_.size() - 1 - index.row());
}

QHash<int, QByteArray> PlaybackLogModel::roleNames() const {
    return {{LineRole, "line"}};
}

void PlaybackLogModel::copy() {
    const QStringList lines = log_ ? log_->lines() : QStringList();
    if (auto* clipboard = QGuiApplication::clipboard())
        clipboard->setText(lines.join(QLatin1Char('\n')));
    notify(playbackLogCopiedText(lines.size()));
}

QByteArray PlaybackLogModel::saveContent() const {
    const QStringList lines = log_ ? log_->lines() : QStringList();
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void PlaybackLogModel::save() {
    QPointer<PlaybackLogModel> self(this);
    auto* request = new SaveFileRequest(
        QStringLiteral("Save the playback log"),
        playbackLogFileName(QDateTime::currentDateTime()),
        [self, content = saveContent()](std::optional<QString> path) {
            // The answer can come after the page has closed, and the model with it.
            if (!self)
                return;
            if (!path) {
                self->notify(QStringLiteral("Save cancelled"));
                return;
            }
            QSaveFile file(*path);
            // QSaveFile writes to a temporary file and replaces the target in commit, so a failed
            // or short write leaves an existing file as it was.
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
                !file.commit()) {
                self->notify(QStringLiteral("Save not available: ") + file.errorString());
                return;
            }
            self->notify(QStringLiteral("Saved"));
        });
    if (!dialogs_ || !dialogs_->present(QStringLiteral("saveFileDialog"), request))
        notify(QStringLiteral("Save not available: no save dialog"));
}

void PlaybackLogModel::clear() {
    if (!dialogs_)
        return;
    QPointer<PlaybackLogModel> self(this);
    auto* dialog = new ui::ConfirmDialog(
        QStringLiteral("Clear the log?"),
        QStringLiteral("All recorded playback events are deleted."), QStringLiteral("Cancel"),
        QStringLiteral("Clear"), [self](bool confirmed) {
            // The log is checked again, as it can be gone by the time the user answers.
            if (self && confirmed && self->log_)
                self->log_->clear();
        });
    dialogs_->present(QStringLiteral("confirm"), dialog);
}

void PlaybackLogModel::componentComplete() {
    if (log_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void PlaybackLogModel::follow() {
    const QStringList next = log_ ? log_->lines() : QStringList();
    const qsizetype old = shown_.size();
    // The longest tail of the shown lines that starts the new ones: the lines dropped at
    // the old end (the bottom rows) and those added at the new end (the top rows).
    qsizetype dropped = old;
    // Tries the longest tail first. Shown a, b, c against new b, c, d: k = 0 fails on a and b, k =
    // 1 matches b, c, so one line was dropped and two are kept. With no match all old rows go.
    for (qsizetype k = 0; k < old; ++k) {
        const qsizetype kept = old - k;
        if (kept <= next.size() && std::equal(shown_.begin() + k, shown_.end(), next.begin())) {
            dropped = k;
            break;
        }
    }
    const qsizetype kept = old - dropped;
    if (dropped > 0) {
        // The oldest lines are the bottom rows, so the range starts after the kept ones: with 2 of
        // 3 kept, it is row 2 alone.
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(old - 1));
        shown_.remove(0, dropped);
        endRemoveRows();
    }
    const qsizetype added = next.size() - kept;
    if (added > 0) {
        beginInsertRows({}, 0, static_cast<int>(added - 1));
        // The first kept lines of next equal shown_ by now, so assigning the whole list adds just
        // the new ones, announced as rows 0 to added - 1.
        shown_ = next;
        endInsertRows();
    }
    // Sent on each call, as the header also holds the log's path.
    emit headerChanged();
}

void PlaybackLogModel::notify(const QString& text) {
    if (notices_)
        notices_->show(text);
}

}  // namespace lumora::dev
