/*
 * Keeps recent event lines in memory and mirrors them to a file through writeQueue_, whose jobs
 * work on copies and never touch the log's members. init has the worker load the old file; merge
 * then runs on the UI thread, joins both histories and sets file_. Until file_ is set, add and
 * clear change memory alone; afterwards add queues appends with a periodic full rewrite.
 */
#include "playback_event_log.h"

#include "core/log_categories.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace lumora {

namespace {

std::optional<QString> appSupportDirectory() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

// Drops the oldest lines beyond the limit: of 620 lines the first 120 go. A shorter list comes
// back unchanged.
QStringList tail(QStringList lines) {
    if (lines.size() > PlaybackEventLog::maxLines)
        lines.remove(0, lines.size() - PlaybackEventLog::maxLines);
    return lines;
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Failures are swallowed: a lost write is repaired by the next whole rewrite.
void writeFile(const QString& path, const QByteArray& bytes, bool append) {
    QFile file(path);
    const auto mode = append ? QIODevice::WriteOnly | QIODevice::Append
                             : QIODevice::WriteOnly | QIODevice::Truncate;
    if (file.open(mode))
        file.write(bytes);
}

struct Loaded {
    QString file;
    QStringList lines;
};

// Runs on the log's worker. Undecodable bytes become replacement characters rather than
// failing the load: one bad byte must not cost the whole history and every later write.
Loaded loadFile(const QString& directory) {
    if (!QDir().mkpath(directory))
        throw std::runtime_error("cannot create " + directory.toStdString());
    Loaded loaded{QDir(directory).filePath(PlaybackEventLog::fileName), {}};
    QFile file(loaded.file);
    // A missing file is a normal first start: the path comes back with no lines, and merge then
    // creates the file.
    if (!file.exists())
        return loaded;
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The newline that ends the file leaves an empty last piece after the split, which must
        // not become a line.
        if (!line.isEmpty())
            loaded.lines << line;
    }
    return loaded;
}

}  // namespace

PlaybackEventLog::PlaybackEventLog(DirectoryLookup directory, Now now, QObject* parent)
    : QObject(parent),
      directory_(directory ? std::move(directory) : DirectoryLookup(appSupportDirectory)),
      now_(now ? std::move(now) : Now([] { return QDateTime::currentDateTime(); })) {}

// writeQueue_ is the last member, so it is destroyed first and still runs the queued writes, which
// hold their own path and bytes.
PlaybackEventLog::~PlaybackEventLog() = default;

PlaybackEventLog& PlaybackEventLog::instance() {
    static PlaybackEventLog log;
    return log;
}

QString PlaybackEventLog::timestamp(const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    // Zero padding keeps the width fixed, so 7:05 and 42 ms reads 07:05:00.042.
    return QString::number(date.year()) + QLatin1Char('-') + twoDigits(date.month()) +
           QLatin1Char('-') + twoDigits(date.day()) + QLatin1Char(' ') + twoDigits(clock.hour()) +
           QLatin1Char(':') + twoDigits(clock.minute()) + QLatin1Char(':') +
           twoDigits(clock.second()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(clock.msec(), 3, 10, QLatin1Char('0'));
}

QString PlaybackEventLog::formatLine(const QDateTime& time, const QString& tag,
                                     const QString& message) {
    QString line = timestamp(time) + QStringLiteral(" [") + tag + QStringLiteral("] ") + message;
    // One event must stay one line, because loadFile splits the file at newlines and the limit
    // counts lines.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void PlaybackEventLog::add(const QString& tag, const QString& message) noexcept {
    try {
        const QString line = formatLine(now_(), tag, message);
        lines_ << line;
        // Removing one line is enough, since merge leaves at most maxLines and each call adds just
        // one.
        if (lines_.size() > maxLines)
            lines_.removeFirst();
        if (file_) {
            // Calls 1 to 99 after a rewrite append; the 100th rewrites instead, and its line is
            // already in lines_.
            if (++appendsSinceRewrite_ < rewriteEvery) {
                enqueue([path = *file_, bytes = (line + QLatin1Char('\n')).toUtf8()] {
                    writeFile(path, bytes, true);
                });
            } else {
                scheduleRewrite();
            }
        }
        emit changed();
    } catch (...) {
        // Logging never disturbs the caller.
    }
}

void PlaybackEventLog::init() {
    if (initStarted_)
        return;
    // Set before the lookup and never reset, so a failed start is not tried again.
    initStarted_ = true;
    const std::optional<QString> directory = directory_();
    if (!directory) {
        qCDebug(lcEvents).noquote()
            << "PlaybackEventLog init failed: no application-support directory";
        return;
    }
    writeQueue_.run([dir = *directory] { return loadFile(dir); }, this,
                    [this](Result<Loaded> result) {
                        // On failure file_ stays empty, and the log goes on in memory only.
                        if (!result) {
                            qCDebug(lcEvents).noquote()
                                << "PlaybackEventLog init failed:" << result.error().message;
                            return;
                        }
                        merge(result->file, result->lines);
                    });
}

void PlaybackEventLog::merge(const QString& file, const QStringList& loaded) {
    // Loaded lines are older, so they go in front: 500 loaded and 3 recorded meanwhile lose the 3
    // oldest loaded ones.
    lines_ = tail(loaded + lines_);
    // Must come before scheduleRewrite, which returns at once without a path.
    file_ = file;
    scheduleRewrite();
    emit changed();
}

void PlaybackEventLog::didChangeAppLifecycleState(AppLifecycleState state) noexcept {
    if (!observing_)
        return;
    if (state == AppLifecycleState::Resumed || state == AppLifecycleState::Paused ||
        state == AppLifecycleState::Hidden)
        add(QStringLiteral("app"), lifecycleStateName(state));
}

void PlaybackEventLog::clear() noexcept {
    try {
        lines_.clear();
        scheduleRewrite();
        emit changed();
    } catch (...) {
    }
}

void PlaybackEventLog::scheduleRewrite() {
    if (!file_)
        return;
    appendsSinceRewrite_ = 0;
    // With no lines the text stays empty, so clear truncates the file to nothing instead of
    // leaving a lone newline.
    QByteArray text;
    if (!lines_.isEmpty())
        text = (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    // The text is a snapshot taken here; appends queued later run after this write, so file order
    // matches memory order.
    enqueue([path = *file_, text = std::move(text)] { writeFile(path, text, false); });
}

void PlaybackEventLog::enqueue(std::function<void()> operation) {
    writeQueue_.post([op = std::move(operation)] {
        try {
            op();
        } catch (...) {
            // A failed write loses only itself; the chain goes on.
        }
    });
}

void PlaybackEventLog::waitForWrites() {
    writeQueue_.waitForIdle();
}

}  // namespace lumora
