/*
 * Lists the library folders with their track counts and starts the folder actions.
 * LibraryBlocksModel builds a row per folder from LibraryFoldersEntry and takes the counts from a
 * FolderTrackCountsEntry, which the models of a container share through FolderTrackCountsShare.
 * That entry counts the whole library at first, then moves its counter by the reported track
 * changes where it can, and signals when a count differs. The signal leads to rebuild(), which
 * replaces the rows. The actions leave the rows alone and hand over to the scanner or the folder
 * flows.
 */
#include "features/settings/library_blocks.h"

#include "core/service_container.h"
#include "data/local/scan/library_scanner.h"
#include "data/local/scan/scanner_providers.h"
#include "data/providers/data_entries.h"
#include "domain/folders.h"
#include "features/folder_flows/folder_flows.h"
#include "l10n/date_format.h"
#include "l10n/language_controller.h"
#include "l10n/number_format.h"
#include "ui/context/app_context.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"

#include <algorithm>

namespace lumora::settings_views {

namespace {

// Every track counted under each folder that holds it.
FolderCounter countTracks(const std::vector<LibraryFolder>& folders, const QList<Track>& tracks,
                          PathStyle style) {
    // The paths keep the order of the folders, because countsById() later matches counts to
    // folders by position.
    QStringList paths;
    for (const LibraryFolder& folder : folders)
        paths.append(folder.path);
    FolderCounter counter(paths, style);
    for (const Track& t : tracks)
        counter.add(t.locationFolder(), t.locationFileName());
    return counter;
}

// The counts by folder id, the counter counting the folders in their order.
std::map<std::int64_t, int> countsById(const std::vector<LibraryFolder>& folders,
                                       const FolderCounter& counter) {
    // With folders of ids 7 and 3 and counter counts 12 and 4, the result is {3: 4, 7: 12}. The
    // folders must be the list the counter was made from, in the same order.
    std::map<std::int64_t, int> counts;
    for (std::size_t i = 0; i < folders.size(); ++i)
        counts[folders[i].id] = counter.counts()[i];
    return counts;
}

}  // namespace

std::map<std::int64_t, int> folderTrackCounts(const std::vector<LibraryFolder>& folders,
                                              const QList<Track>& tracks, PathStyle style) {
    return countsById(folders, countTracks(folders, tracks, style));
}

FolderTrackCountsEntry::FolderTrackCountsEntry(ServiceContainer& services, QObject* parent)
    : QObject(parent), services_(services) {
    // Both connections are made before the first count, and that count records the track revision
    // it starts from, so followTracks() can go on from there.
    connect(&services.get<LibraryFoldersEntry>().holder(), &ValueHolderBase::changed, this,
            &FolderTrackCountsEntry::followFolders);
    connect(&services.get<TracksByIdEntry>().holder(), &ValueHolderBase::changed, this,
            &FolderTrackCountsEntry::followTracks);
    recompute();
}

void FolderTrackCountsEntry::recompute() {
    ++countings_;
    const auto& tracks = services_.get<TracksByIdEntry>();
    // The revision is noted with each full count; changes up to it are already in the new counter
    // and must not be applied again.
    tracksSeen_ = tracks.changes().revision();
    folders_ = services_.get<LibraryFoldersEntry>().value();
    // The list the map is made from, read in its order rather than the map's.
    counter_.emplace(countTracks(folders_, services_.get<TracksEntry>().value(),
                                 platform::kNativePathStyle));
    publish();
}

void FolderTrackCountsEntry::followFolders() {
    // A scan's end stores each folder's scan time: the same folders count the same.
    const std::vector<LibraryFolder>& folders = services_.get<LibraryFoldersEntry>().value();
    // Ids and paths are compared in order, and the lengths too. A mere reordering also counts
    // anew, since the counter's results belong to positions.
    const bool same = std::equal(
        folders.cbegin(), folders.cend(), folders_.cbegin(), folders_.cend(),
        [](const LibraryFolder& a, const LibraryFolder& b) { return a.id == b.id && a.path == b.path; });
    // The new list is still stored, so folders_ keeps the other fields current while the counter
    // stays as it is.
    if (same && counter_)
        folders_ = folders;
    else
        recompute();
}

void FolderTrackCountsEntry::followTracks() {
    const auto& tracks = services_.get<TracksByIdEntry>();
    // Asks for what came after the last revision taken in, then moves the mark forward. The order
    // matters: with the mark moved first, there would be no changes left to ask for.
    const auto* changes = tracks.changes().changesAfter(tracksSeen_);
    tracksSeen_ = tracks.changes().revision();
    if (!changes || !counter_) {
        // A map not heard as changes: it is counted whole.
        recompute();
        return;
    }
    const auto& map = tracks.value();
    for (const auto& change : *changes) {
        // The old place is taken off and the present one added. A track moved from folder A to
        // folder B lowers A by 1 and raises B by 1; a new track has no before, and a deleted one
        // is not found in the map, so each does just one half.
        if (change.before)
            counter_->remove(change.before->locationFolder(), change.before->locationFileName());
        if (const auto now = map.constFind(change.key); now != map.cend())
            counter_->add(now->locationFolder(), now->locationFileName());
    }
    publish();
}

void FolderTrackCountsEntry::publish() {
    std::map<std::int64_t, int> next = countsById(folders_, *counter_);
    // Equal counts end here without a signal, so listeners do not rebuild for nothing. A track
    // whose title alone changed is removed and added under the same folder, which leaves the
    // counts as they were.
    if (next == counts_)
        return;
    counts_ = std::move(next);
    emit changed();
}

std::shared_ptr<FolderTrackCountsEntry> FolderTrackCountsShare::read() {
    // The share holds a weak pointer, so the readers alone keep the entry alive. While one block
    // holds it, a second gets the same entry; after the last lets go, the next read makes a new
    // one with a full count.
    if (auto entry = entry_.lock())
        return entry;
    // Made without a QObject parent, because the shared pointers own it and a parent would delete
    // it too.
    auto entry = std::make_shared<FolderTrackCountsEntry>(services_);
    entry_ = entry;
    return entry;
}

QString lastScannedText(const std::optional<qint64>& epochMs, bool vietnamese) {
    const l10n::Language language = vietnamese ? l10n::Language::vietnamese : l10n::Language::english;
    const l10n::AppLocalizations texts(language);
    if (!epochMs)
        return texts.text("settingsView.library.notScanned");
    // The label joins the date directly and so must end in its own space; the space added below
    // parts the date from the time.
    return texts.text("settingsView.library.lastScanned") +
           l10n::formatDateSkeleton(*epochMs, u"yMMMd", language) + QLatin1Char(' ') +
           l10n::formatDateSkeleton(*epochMs, u"Hm", language);
}

LibraryBlocksModel::LibraryBlocksModel(QObject* parent) : KeyedListModel(parent) {}

LibraryBlocksModel::~LibraryBlocksModel() = default;

void LibraryBlocksModel::bind(ServiceContainer& services) {
    services_ = &services;
    // Without a scanner the model stays bound but inert: scanner_ remains false, no rows are made,
    // scanning() is false and lastScanned() is empty.
    if (!services.isDeclared<LibraryScanner>())
        return;
    scanner_ = true;
    // Done before the folder signal is connected: an entry made here connects to that signal
    // first, so on a folder change it has counted before rebuild() reads it.
    followCounts();
    connect(&services.get<LibraryFoldersEntry>().holder(), &ValueHolderBase::changed, this,
            &LibraryBlocksModel::rebuild);
    // Reading can fail or recover without a count moving, so the error needs its own signal to
    // switch the count texts.
    connect(&services.get<TracksEntry>().errorHolder(), &ValueHolderBase::changed, this,
            &LibraryBlocksModel::rebuild);
    connect(&services.get<ScanProgressEntry>().holder(), &ValueHolderBase::changed, this,
            &LibraryBlocksModel::changed);
    connect(&services.get<LastScannedEntry>().holder(), &ValueHolderBase::changed, this,
            &LibraryBlocksModel::changed);
    // A rebuild rather than a bare changed(), as the rows hold translated count texts. It emits
    // changed() as well, which refreshes lastScanned.
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &LibraryBlocksModel::rebuild);
    rebuild();
}

void LibraryBlocksModel::setCounts(bool counts) {
    if (counts == wantsCounts_)
        return;
    wantsCounts_ = counts;
    emit countsChanged();
    // QML sets its properties before componentComplete(), so before binding just the wish is
    // stored and bind() acts on it through followCounts().
    if (scanner_) {
        followCounts();
        rebuild();
    }
}

// Reads the shared counts while the block shows them, and lets go of them otherwise.
void LibraryBlocksModel::followCounts() {
    // Other blocks may keep the shared entry alive, so letting go of the pointer would not by
    // itself stop its signals to this model.
    if (counts_)
        disconnect(counts_.get(), nullptr, this, nullptr);
    counts_.reset();
    if (!wantsCounts_)
        return;
    // Without a declared share the model counts for itself, with an entry of its own.
    counts_ = services_->isDeclared<FolderTrackCountsShare>()
                  ? services_->get<FolderTrackCountsShare>().read()
                  : std::make_shared<FolderTrackCountsEntry>(*services_);
    connect(counts_.get(), &FolderTrackCountsEntry::changed, this, &LibraryBlocksModel::rebuild);
}

void LibraryBlocksModel::rebuild() {
    const l10n::AppLocalizations texts =
        services_->get<l10n::LanguageController>().localizations();
    // Tracks that could not be read are not "0 tracks".
    const bool unreadable = services_->get<TracksEntry>().unreadable();
    std::vector<LibraryFolderRow> next;
    for (const LibraryFolder& folder : services_->get<LibraryFoldersEntry>().value()) {
        QString countText;
        if (counts_ && unreadable) {
            countText = texts.text("settingsView.library.unreadable");
        } else if (counts_) {
            // A folder just added may not be in the counts yet if this model hears of it before
            // the entry does. It shows 0 until the entry's own signal brings another rebuild.
            const auto it = counts_->value().find(folder.id);
            const int count = it == counts_->value().end() ? 0 : it->second;
            countText = l10n::countText(texts, "settingsView.library.tracks", count);
        }
        next.push_back({folder.id, folder.path, countText});
    }
    // Rows are keyed by folder id, which stays the same when the path or the count text changes.
    replaceRows(rows_, next, [](const LibraryFolderRow& r) { return QString::number(r.id); });
    emit changed();
}

// scanner_ is true only after bind() found a scanner, so it also vouches for services_.
bool LibraryBlocksModel::scanning() const {
    return scanner_ && services_->get<ScanProgressEntry>().value().running();
}

QString LibraryBlocksModel::lastScanned() const {
    if (!scanner_)
        return {};
    const std::optional<Instant>& last = services_->get<LastScannedEntry>().value();
    return lastScannedText(last ? std::optional<qint64>(last->msecs()) : std::nullopt,
                           services_->get<l10n::LanguageController>().isVietnamese());
}

void LibraryBlocksModel::remove(QObject*, qint64 folderId) {
    if (!services_ || !services_->isDeclared<LibraryScanner>())
        return;
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [folderId](const LibraryFolderRow& r) { return r.id == folderId; });
    // The id comes from the view and may name a folder that is no longer listed; then nothing is
    // asked.
    if (row == rows_.end())
        return;
    const l10n::AppLocalizations texts =
        services_->get<l10n::LanguageController>().localizations();
    auto* scanner = &services_->get<LibraryScanner>();
    // The path is copied into the question now, and the answer carries the id alone: rows_ may
    // have been replaced by the time the user decides, which would leave the iterator invalid.
    auto* dialog = new ui::ConfirmDialog(
        texts.text("settingsView.library.removeTitle"),
        texts.text("settingsView.library.removeBody").arg(row->path),
        texts.text("settingsView.library.cancel"), texts.text("settingsView.library.remove"),
        [scanner, folderId, guard = QPointer<LibraryBlocksModel>(this)](bool confirmed) {
            if (confirmed)
                scanner->removeFolder(folderId, scanner, [](Result<void>) {});
        });
    services_->get<ui::LibraryDialogs>().present(QStringLiteral("confirm"), dialog);
}

void LibraryBlocksModel::showMenu(QObject* opener, const QString& path) {
    if (services_)
        services_->get<features::FolderFlows>().showFolderMenu(opener, path);
}

void LibraryBlocksModel::addFolder(QObject* opener) {
    // Needs no folder, unlike rescan(), since this is how the first one is added. Both do nothing
    // while a scan runs.
    if (services_ && !scanning())
        services_->get<features::FolderFlows>().addMusicFolder(opener);
}

void LibraryBlocksModel::rescan(QObject* opener) {
    if (services_ && !scanning() && hasFolders())
        services_->get<features::FolderFlows>().rescanLibrary(opener);
}

int LibraryBlocksModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LibraryBlocksModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LibraryFolderRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case FolderIdRole:
            // The cast gives QML a qint64, the type remove() takes back; std::int64_t can be a
            // different type of the same width.
            return QVariant::fromValue(static_cast<qint64>(row.id));
        case PathRole:
            return row.path;
        case CountTextRole:
            return row.countText;
        default:
            return {};
    }
}

QHash<int, QByteArray> LibraryBlocksModel::roleNames() const {
    return {{FolderIdRole, "folderId"}, {PathRole, "path"}, {CountTextRole, "countText"}};
}

void LibraryBlocksModel::componentComplete() {
    // A container given through bind() earlier is kept. With no AppContext the model stays unbound
    // and its actions do nothing.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
