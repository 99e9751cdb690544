#pragma once

#include "core/app_lifecycle.h"
#include "core/serial_worker.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora {

// The persistent diagnostic record of what the player did. Lines live in memory
// (the last 500) and are mirrored to "playback_events.log": each event is appended,
// and every 100th event, like the load at start, rewrites the file with the last
// 500 lines, so the file never holds more than 599. File work runs on a worker of
// its own; adding a line never waits and never fails. Use from the UI thread.
class PlaybackEventLog : public QObject {
    Q_OBJECT

public:
    static constexpr int maxLines = 500;
    static constexpr int rewriteEvery = 100;
    static inline const QString fileName = QStringLiteral("playback_events.log");

    using DirectoryLookup = std::function<std::optional<QString>()>;
    using Now = std::function<QDateTime()>;

    // Directory defaults to the application-support directory, now to the local time.
    explicit PlaybackEventLog(DirectoryLookup directory = {}, Now now = {},
                              QObject* parent = nullptr);
    ~PlaybackEventLog() override;

    // The one log of the process, created on first use.
    static PlaybackEventLog& instance();

    void add(const QString& tag, const QString& message) noexcept;

    // Loads the previous file in the background, merges the lines recorded since,
    // keeps the last 500 and rewrites the file with them. Lines added before it has
    // finished stay in memory and reach the file with that rewrite.
    void init();

    void observeLifecycle() noexcept { observing_ = true; }
    void didChangeAppLifecycleState(AppLifecycleState state) noexcept;

    // The file's path once init has found it.
    std::optional<QString> path() const { return file_; }
    QStringList lines() const { return lines_; }
    void clear() noexcept;

    // Blocks until every queued file operation has run (shutdown and tests).
    void waitForWrites();

    static QString timestamp(const QDateTime& time);
    static QString formatLine(const QDateTime& time, const QString& tag, const QString& message);

signals:
    void changed();

private:
    void scheduleRewrite();
    void enqueue(std::function<void()> operation);
    void merge(const QString& file, const QStringList& loaded);

    DirectoryLookup directory_;
    Now now_;
    QStringList lines_;
    std::optional<QString> file_;
    int appendsSinceRewrite_ = 0;
    bool observing_ = false;
    bool initStarted_ = false;
    SerialWorker writeQueue_{QStringLiteral("playback-event-log")};
};

}  // namespace lumora
