/*
 * Turns kernel notifications about the library folders into refreshes of the scanner, and runs the
 * start-up scan before that watching begins. Folder lists from the scanner lead to one inotify
 * watch per folder in each tree; the events read from them gather as changed paths, and a quiet
 * spell passes those on in one batch. Three tables must change together: the watches of each root,
 * and the folder and the root of each watch. The updater at the end first lets a rescan or the
 * finishing of an interrupted job reply, then creates the watcher.
 */
#include "data/local/scan/library_watcher.h"

#include "core/app_logger.h"
#include "core/platform/file_names.h"
#include "data/local/scan/audio_files.h"
#include "data/local/scan/folder_walk.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace lumora {

namespace {

// The last two are conditions on adding a watch rather than events: the path must be a directory,
// and a symbolic link is not followed. IN_UNMOUNT, IN_IGNORED and IN_Q_OVERFLOW are absent because
// the kernel sends them unasked.
constexpr std::uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// A watch that reports one of these has ended: its folder was deleted, moved, unmounted, or
// the watch was removed.
constexpr std::uint32_t kWatchEnded = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

}  // namespace

LibraryWatcher::LibraryWatcher(LibraryScanner& scanner, Timing timing, QObject* parent)
    : QObject(parent), scanner_(scanner), timing_(timing) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(timing_.debounce);
    connect(&debounce_, &QTimer::timeout, this, &LibraryWatcher::flush);
    retry_.setInterval(timing_.retry);
    connect(&retry_, &QTimer::timeout, this, &LibraryWatcher::sync);
    // Non-blocking, because readEvents reads until nothing is left and would otherwise hang on its
    // last read.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        connect(notifier_.get(), &QSocketNotifier::activated, this, &LibraryWatcher::readEvents);
    } else {
        appLogger().warning(QStringLiteral("File-system notifications are unavailable"),
                            QString::fromLocal8Bit(strerror(errno)), {});
    }
}

LibraryWatcher::~LibraryWatcher() {
    // The subscription ends first, so no new folder list arrives during teardown, and the notifier
    // goes before the descriptor it listens on is closed. Closing the descriptor also releases its
    // watches.
    folderSubscription_ = Subscription();
    notifier_.reset();
    if (fd_ >= 0)
        close(fd_);
}

void LibraryWatcher::start() {
    if (started_)
        return;
    started_ = true;
    folderSubscription_ =
        scanner_.watchFolders(this, [this](Result<std::vector<LibraryFolder>> folders) {
            // A failed reply keeps the folders already watched instead of dropping them all.
            if (!folders.ok())
                return;
            QStringList paths;
            for (const auto& folder : folders.value())
                paths.append(folder.path);
            setFolders(paths);
        });
}

void LibraryWatcher::setFolders(const QStringList& folders) {
    folders_ = folders;
    sync();
}

// Brings the watches in line with folders_: roots no longer listed lose theirs, listed ones
// without any are attached. It is safe to repeat, since a root already in roots_ is left alone;
// the retry timer relies on that.
void LibraryWatcher::sync() {
    // A copy of the keys, because the loop removes entries from roots_.
    const QStringList watched = roots_.keys();
    for (const QString& root : watched) {
        if (!folders_.contains(root)) {
            for (int wd : roots_.value(root)) {
                inotify_rm_watch(fd_, wd);
                watchPaths_.remove(wd);
                watchRoots_.remove(wd);
            }
            roots_.remove(root);
        }
    }
    // One folder that cannot be attached, such as one on an unplugged drive, keeps the retry timer
    // going until a pass attaches them all.
    bool missing = false;
    for (const QString& folder : folders_) {
        if (!roots_.contains(folder) && !attach(folder))
            missing = true;
    }
    if (missing) {
        if (!retry_.isActive())
            retry_.start();
    } else {
        retry_.stop();
    }
}

bool LibraryWatcher::attach(const QString& root) {
    if (fd_ < 0 || !scan::isDirectoryOrLinkToOne(root))
        return false;
    roots_.insert(root, {});
    addTree(root, root);
    // addTree watches the root before its subfolders, so an empty set means the root itself was
    // refused. The entry must go, or sync would take the folder as attached and never retry it.
    if (roots_.value(root).isEmpty()) {
        roots_.remove(root);
        return false;
    }
    return true;
}

void LibraryWatcher::addTree(const QString& root, const QString& folder) {
    // The library folder is watched where a link the user chose leads; below it links are
    // never followed (subfoldersOf leaves them out, and a watch refuses one).
    const std::uint32_t events = folder == root ? kEvents & ~IN_DONT_FOLLOW : kEvents;
    const int wd = inotify_add_watch(fd_, platform::encodeFileName(folder).constData(), events);
    if (wd < 0)
        return;
    // Adding a folder that is already watched returns the same descriptor, so a repeated call
    // overwrites these entries without duplicating them.
    roots_[root].insert(wd);
    watchPaths_.insert(wd, folder);
    watchRoots_.insert(wd, root);
    for (const QString& subfolder : scan::subfoldersOf(folder))
        addTree(root, subfolder);
}

void LibraryWatcher::dropWatch(int wd) {
    inotify_rm_watch(fd_, wd);
    const QString root = watchRoots_.take(wd);
    watchPaths_.remove(wd);
    if (auto it = roots_.find(root); it != roots_.end())
        it->remove(wd);
}

void LibraryWatcher::dropTree(const QString& folder) {
    // The slash keeps siblings out: dropping "/m/Rock" matches "/m/Rock/Live" but not "/m/Rocky".
    const QString below = folder + QLatin1Char('/');
    // Collected first, because dropWatch removes from the table being walked.
    QList<int> dropped;
    for (auto it = watchPaths_.cbegin(); it != watchPaths_.cend(); ++it) {
        if (it.value() == folder || it.value().startsWith(below))
            dropped.append(it.key());
    }
    for (int wd : dropped)
        dropWatch(wd);
}

// Handles the loss of a library folder itself: its whole tree is forgotten, the retry timer waits
// for it to return, and the root is noted as changed so that the scanner looks at it again.
void LibraryWatcher::detach(QString root) {
    for (int wd : roots_.value(root)) {
        inotify_rm_watch(fd_, wd);
        watchPaths_.remove(wd);
        watchRoots_.remove(wd);
    }
    roots_.remove(root);
    if (!retry_.isActive())
        retry_.start();
    noteChange(root);
}

void LibraryWatcher::noteChange(const QString& path) {
    pending_.insert(path);
    // Starting a running timer restarts it, so the batch goes out only after a full interval
    // without changes. Repeated events for one path collapse into one entry.
    debounce_.start();
}

void LibraryWatcher::readEvents() {
    alignas(inotify_event) std::array<char, 64 * 1024> buffer{};
    while (true) {
        const ssize_t length = read(fd_, buffer.data(), buffer.size());
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            // Moves past the header and the padded name before any check, so that each continue
            // below goes on to the next event.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: only a refresh of every watched folder is sure to
                // catch what they said.
                for (auto it = roots_.cbegin(); it != roots_.cend(); ++it)
                    noteChange(it.key());
                continue;
            }
            const QString folder = watchPaths_.value(event->wd);
            const QString root = watchRoots_.value(event->wd);
            // Events still queued for a watch already dropped end here, including the IN_IGNORED
            // that follows its removal.
            if (folder.isEmpty())
                continue;
            if (event->mask & kWatchEnded) {
                if (folder == root)
                    detach(root);
                else
                    dropWatch(event->wd);
                continue;
            }
            // Without a name the event concerns the watched folder itself, not an entry in it.
            if (event->len == 0)
                continue;
            const char* name = event->name;
            const QString path = folder + QLatin1Char('/') + platform::decodeFileName(name);
            noteChange(path);
            if (event->mask & IN_ISDIR) {
                // A folder moved away keeps its watches, which would go on reporting its old
                // path; they are dropped and the folder is watched again where it lands.
                if (event->mask & IN_MOVED_FROM)
                    dropTree(path);
                // A folder that appears (created or moved in) is watched from now on.
                else if (event->mask & (IN_CREATE | IN_MOVED_TO))
                    addTree(root, path);
            }
        }
    }
}

void LibraryWatcher::flush() {
    QStringList kept;
    for (const QString& path : std::as_const(pending_)) {
        // Keeps audio files and whatever is not a regular file now: folders, and paths that are
        // gone, which might have been folders. A changed "cover.jpg" that still exists is left
        // out.
        if (scan::isAcceptedAudioPath(path) || !scan::statRegularFile(path))
            kept.append(path);
    }
    pending_.clear();
    if (kept.isEmpty())
        return;
    if (onRefresh_)
        onRefresh_(kept);
    scanner_.refreshPaths(kept, this, [](Result<ScanSummary> result) {
        if (!result.ok())
            appLogger().warning(QStringLiteral("Refreshing changed library files failed"),
                                result.error().message, {});
    });
}

LibraryAutoUpdater::LibraryAutoUpdater(LibraryScanner& scanner, std::function<bool()> scanOnStartup,
                                       QObject* parent)
    : QObject(parent), scanner_(scanner), scanOnStartup_(std::move(scanOnStartup)) {}

void LibraryAutoUpdater::run() {
    if (ran_)
        return;
    ran_ = true;
    // A missing setting counts as no. Even then, work left owed by an earlier run is finished
    // before watching begins.
    if (!scanOnStartup_ || !scanOnStartup_()) {
        finishInterrupted();
        return;
    }
    // Destroying the updater drops these replies: a start-up rescan still running then
    // completes, and no watcher is started.
    scanner_.folders(this, [this](Result<std::vector<LibraryFolder>> folders) {
        if (!folders.ok() || folders.value().empty()) {
            finishInterrupted();
            return;
        }
        // The rescan first finishes whatever the last run left owed.
        scanner_.rescanAll(this, [this](Result<ScanSummary> summary) {
            if (!summary.ok())
                appLogger().warning(QStringLiteral("The start-up rescan failed"),
                                    summary.error().message, {});
            // Reached after a failed rescan too, so later changes are still noticed.
            startWatcher();
        });
    });
}

void LibraryAutoUpdater::finishInterrupted() {
    scanner_.finishInterrupted(this, [this](Result<bool> finished) {
        if (!finished.ok())
            appLogger().warning(QStringLiteral("Finishing an interrupted scan failed"),
                                finished.error().message, {});
        startWatcher();
    });
}

void LibraryAutoUpdater::startWatcher() {
    if (watcher_)
        return;
    watcher_ = new LibraryWatcher(scanner_, this);
    watcher_->start();
}

}  // namespace lumora
