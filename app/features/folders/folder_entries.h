#pragma once

// The folder views' entries: what a folder holds (its subfolders and its own tracks, in
// one read), every track below it and the library folders themselves, each read again
// whenever the library's track list changes (the roots also when the library folders
// do). Members are keyed by folder path and live while someone holds them.

#include "core/log_categories.h"
#include "core/merged_reruns.h"
#include "core/value_holder.h"
#include "data/providers/data_entries.h"
#include "domain/folders.h"
#include "domain/repositories.h"
#include "domain/track.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace lumora {
class LibraryFoldersEntry;
}

namespace lumora::folders {

// One repository read kept current: run once at creation and again on every trigger,
// one read out at a time (MergedReruns: a burst of triggers costs two reads, not one
// each). A failure keeps the value known before (none when there was none), ends loading
// and is logged: the views show the empty or earlier state, not the error.
template <class T>
class RerunQuery {
public:
    // Starts a read that calls done once; false when the read cannot start yet (its
    // inputs are not loaded): nothing answers then, and a later rerun starts it.
    using Run = std::function<bool(QObject* receiver, Reply<T> done)>;

    // what names the read for the log ("the subfolders of /music").
    RerunQuery(QString what, Run run) : what_(std::move(what)), run_(std::move(run)) { rerun(); }
    RerunQuery(const RerunQuery&) = delete;
    RerunQuery& operator=(const RerunQuery&) = delete;

    void rerun() { reads_.request(); }

    // Absent until the first successful answer.
    const std::optional<T>& value() const noexcept { return value_; }
    bool loading() const noexcept { return loading_; }
    bool failed() const noexcept { return failed_; }
    // Counts every change of value or loading.
    ValueHolder<int>& revision() noexcept { return revision_; }
    QObject* context() noexcept { return &context_; }

private:
    bool start() {
        const int generation = ++generation_;
        if (!loading_)
            setLoading(true);
        return run_(&context_, [this, generation](Result<T> result) {
            if (generation == generation_)
                answer(std::move(result));
        });
    }

    void answer(Result<T> result) {
        ++generation_;
        if (result.ok()) {
            value_ = std::move(result).value();
            failed_ = false;
        } else {
            failed_ = true;
            qCWarning(lcFolders).noquote()
                << "reading" << what_ << "failed:" << result.error().message;
        }
        // The answer shows while the read asked for meanwhile runs. That read starts
        // first: a listener told of the answer may let go of this query.
        if (reads_.finished())
            revision_.set(revision_.value() + 1);
        else
            setLoading(false);
    }

    void setLoading(bool loading) {
        loading_ = loading;
        revision_.set(revision_.value() + 1);
    }

    QObject context_;
    QString what_;
    Run run_;
    int generation_ = 0;  // of the read out: an answer of no other is dropped
    MergedReruns reads_{[this] { return start(); }};
    std::optional<T> value_;
    bool loading_ = false;
    bool failed_ = false;
    ValueHolder<int> revision_;
};

using FolderContentsQuery = RerunQuery<FolderContents>;
using FolderTrackIdsQuery = RerunQuery<FolderTrackIds>;
using FolderNodesQuery = RerunQuery<QList<FolderNode>>;

// The three entries. A read of one path shares the member of every other reader of it.
class FolderEntries final {
public:
    FolderEntries(CatalogRepository& catalog, TracksEntry& tracks,
                  LibraryFoldersEntry* libraryFolders);
    FolderEntries(const FolderEntries&) = delete;
    FolderEntries& operator=(const FolderEntries&) = delete;
    ~FolderEntries();

    // The subfolders of path and its own tracks.
    std::shared_ptr<FolderContentsQuery> contents(const QString& path);
    // Every track below path: the whole library below a library folder, so it is read
    // apart, and what the folder holds shows before it.
    std::shared_ptr<FolderTrackIdsQuery> trackIdsBelow(const QString& path);
    // One node per library folder, in stored order.
    std::shared_ptr<FolderNodesQuery> roots();

private:
    template <class T>
    std::shared_ptr<RerunQuery<T>> make(QString what, typename RerunQuery<T>::Run run,
                                        bool followFolders);

    CatalogRepository& catalog_;
    TracksEntry& tracks_;
    LibraryFoldersEntry* libraryFolders_;
    EntryFamily<FolderContentsQuery> contents_;
    EntryFamily<FolderTrackIdsQuery> below_;
    EntryFamily<FolderNodesQuery> roots_;
};

// Declares FolderEntries (after the library's data and scanner entries).
void declareFolderEntries(ServiceContainer& container);

}  // namespace lumora::folders
