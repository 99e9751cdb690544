#pragma once

#include "audio/meters/meter_timeline.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

namespace lumora::audio {

// A one-shot outcome that any number of listeners may wait for.
class MeterCompletion {
public:
    bool isComplete() const noexcept { return result_.has_value(); }
    const std::optional<MeterTimelineResult>& result() const noexcept { return result_; }
    // Runs listener at once when complete, else when completed.
    void onComplete(std::function<void(const MeterTimelineResult&)> listener);
    // Only the first completion counts.
    void complete(MeterTimelineResult result);

private:
    std::optional<MeterTimelineResult> result_;
    QList<std::function<void(const MeterTimelineResult&)>> listeners_;
};

// A hold on one file's timeline; releasing the last hold of an unfinished load cancels it.
class MeterLease {
public:
    MeterLease(std::shared_ptr<MeterCompletion> result, std::function<void()> release)
        : result_(std::move(result)), release_(std::move(release)) {}

    const std::shared_ptr<MeterCompletion>& result() const noexcept { return result_; }
    // Only the first call has an effect.
    void release();
    bool isReleased() const noexcept { return released_; }

private:
    std::shared_ptr<MeterCompletion> result_;
    std::function<void()> release_;
    bool released_ = false;
};

// Runs at most 2 loads at a time, foreground before preload, and keeps the last 3
// stored outcomes. UI thread only.
class MeterTimelineCache final : public QObject {
public:
    inline static constexpr int kMaxResults = 3;
    inline static constexpr int kMaxRunning = 2;

    explicit MeterTimelineCache(MeterTimelineLoader& loader, QObject* parent = nullptr);
    ~MeterTimelineCache() override { dispose(); }

    MeterLease acquire(const QString& path, bool preload = false);
    void setPreload(const std::optional<QString>& path);
    void keepPreload() noexcept { ++preloadGeneration_; }
    void clearPreloadSoon();
    void dispose();

    // Paths of the stored outcomes, least recently used first.
    QStringList storedPaths() const;
    int runningLoads() const noexcept { return running_; }
    const std::optional<QString>& preloadPath() const noexcept { return preloadPath_; }

private:
    struct Job {
        QString path;
        CancelToken token;
        std::shared_ptr<MeterCompletion> completion = std::make_shared<MeterCompletion>();
        int leases = 0;
        int foregroundLeases = 0;
        bool started = false;
        bool finished = false;
    };

    void pump();
    void run(const std::shared_ptr<Job>& job);
    void finished(const std::shared_ptr<Job>& job, MeterTimelineResult result);
    void cancel(const std::shared_ptr<Job>& job);

    MeterTimelineLoader& loader_;
    QList<std::pair<QString, MeterTimelineResult>> results_;  // oldest first
    QHash<QString, std::shared_ptr<Job>> jobs_;
    QList<std::shared_ptr<Job>> waiting_;
    int running_ = 0;
    bool disposed_ = false;
    std::optional<MeterLease> preloadLease_;
    std::optional<QString> preloadPath_;
    quint64 preloadGeneration_ = 0;
};

}  // namespace lumora::audio
