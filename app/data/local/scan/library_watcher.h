#pragma once

#include "data/local/scan/library_scanner.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace lumora {

// Watches every library folder recursively (one inotify watch per directory, added by
// our own walk) and hands the changed paths to the scanner's refresh two seconds after
// the last change. Folders that cannot be watched are retried every 15 seconds.
class LibraryWatcher : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds debounce{2000};
        std::chrono::milliseconds retry{15000};
    };

    LibraryWatcher(LibraryScanner& scanner, Timing timing, QObject* parent = nullptr);
    explicit LibraryWatcher(LibraryScanner& scanner, QObject* parent = nullptr)
        : LibraryWatcher(scanner, Timing{}, parent) {}
    ~LibraryWatcher() override;

    void start();
    bool isWatching(const QString& folder) const { return roots_.contains(folder); }
    // Whether the folder (a library folder or one below it) has a watch of its own.
    bool watchesDirectory(const QString& folder) const {
        return std::find(watchPaths_.cbegin(), watchPaths_.cend(), folder) != watchPaths_.cend();
    }
    // Whether some library folder is waiting for its next watch attempt.
    bool retrying() const noexcept { return retry_.isActive(); }

    // Observes each refresh handed over (tests).
    void setOnRefresh(std::function<void(const QStringList&)> onRefresh) {
        onRefresh_ = std::move(onRefresh);
    }

private:
    void setFolders(const QStringList& folders);
    void sync();
    bool attach(const QString& root);
    // By value: the root is read again after its entry is removed.
    void detach(QString root);
    void addTree(const QString& root, const QString& folder);
    void dropWatch(int wd);
    void dropTree(const QString& folder);
    void readEvents();
    void noteChange(const QString& path);
    void flush();

    LibraryScanner& scanner_;
    Timing timing_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    Subscription folderSubscription_;
    bool started_ = false;
    QStringList folders_;
    QHash<QString, QSet<int>> roots_;  // watched library folder -> its watch descriptors
    QHash<int, QString> watchPaths_;   // descriptor -> directory
    QHash<int, QString> watchRoots_;   // descriptor -> library folder
    QSet<QString> pending_;
    QTimer debounce_;
    QTimer retry_;
    std::function<void(const QStringList&)> onRefresh_;
};

// After start-up: rescans every folder when "settings.library.scanOnStartup" is on (read
// when run() is called) and there is at least one, else finishes what a scan cut short at
// the last run left owed; then starts the watcher. Destroying it stops the watcher.
class LibraryAutoUpdater : public QObject {
    Q_OBJECT

public:
    LibraryAutoUpdater(LibraryScanner& scanner, std::function<bool()> scanOnStartup,
                       QObject* parent = nullptr);
    // Runs once; later calls do nothing.
    void run();
    LibraryWatcher* watcher() const noexcept { return watcher_; }

private:
    void finishInterrupted();
    void startWatcher();

    LibraryScanner& scanner_;
    std::function<bool()> scanOnStartup_;
    bool ran_ = false;
    LibraryWatcher* watcher_ = nullptr;
};

}  // namespace lumora
