/*
 * Runs the scope picker from opening to answer. The kind shown decides which list and statistics
 * are read; a change in either, in the names or in the search ends in rebuild(), which filters the
 * choices and refills the rows. A tap stores the picked scope and asks for closing, and answer()
 * then hands it to the caller's callback. The shown options and the model's rows are filled
 * together, so a row number means the same in both.
 */
#include "features/quality/quality_scope_picker.h"

#include "audio/player/clock.h"
#include "core/service_container.h"
#include "data/local/repositories/repository_providers.h"
#include "data/providers/data_entries.h"
#include "data/providers/display_name_settings_entry.h"
#include "features/quality/quality_entries.h"
#include "l10n/language_controller.h"

#include <algorithm>

namespace lumora::quality {

namespace {

// From this window width the picker is a dialog rather than a sheet.
constexpr qreal kPickerDialogWidth = 1024;

}  // namespace

bool showQualityScopePicker(ServiceContainer& services, const QualityScope& current,
                            ScopePicked done) {
    auto& dialogs = services.get<ui::LibraryDialogs>();
    auto* picker = new QualityScopePicker(
        ScopePickerSources::of(services, services.get<player::Clock>()), current, std::move(done));
    // The width only selects which component is presented; the same picker serves both. At exactly
    // 1024 it is the dialog.
    const bool wide = dialogs.windowWidth() >= kPickerDialogWidth;
    return dialogs.present(wide ? QStringLiteral("qualityScopeDialog")
                                : QStringLiteral("qualityScopeSheet"),
                           picker);
}

// The two name entries may be undeclared. They are then null, and choices() falls back to no
// overrides and default name settings.
ScopePickerSources ScopePickerSources::of(ServiceContainer& services, player::Clock& clock) {
    return {services.get<AlbumsEntry>(),
            services.get<PlaylistsEntry>(),
            services.isDeclared<NameOverridesEntry>() ? &services.get<NameOverridesEntry>()
                                                      : nullptr,
            services.isDeclared<DisplayNameSettingsEntry>()
                ? &services.get<DisplayNameSettingsEntry>()
                : nullptr,
            services.get<QualityEntries>(),
            clock,
            services.get<l10n::LanguageController>().localizations()};
}

// ---- rows

int ScopeOptionRows::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ScopeOptionRows::data(const QModelIndex& index, int role) const {
    // Past this check the index belongs to this model and its row lies within rows_, so the lookup
    // needs no bound of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole: return row.key;
        case TitleRole: return row.title;
        case SecondaryRole: return row.secondary;
        case ArtworkSeedRole: return row.artworkSeed;
        case ArtworkPathRole: return row.artworkPath;
        case FolderRole: return row.folder;
        case PathTextRole: return row.pathText;
        case SubLineRole: return row.subLine;
        case SelectedRole: return row.selected;
        default: return {};
    }
}

QHash<int, QByteArray> ScopeOptionRows::roleNames() const {
    return {{KeyRole, "scopeKey"},       {TitleRole, "title"},
            {SecondaryRole, "secondary"}, {ArtworkSeedRole, "artworkSeed"},
            {ArtworkPathRole, "artworkPath"}, {FolderRole, "folder"},
            {PathTextRole, "pathText"},   {SubLineRole, "subLine"},
            {SelectedRole, "selected"}};
}

void ScopeOptionRows::setRows(std::vector<Row> rows) {
    // The key is made from the scope alone, so a row remains the same row when its title or counts
    // change.
    replaceRows(rows_, rows, [](const Row& r) { return r.key; });
}

// ---- the picker

QualityScopePicker::QualityScopePicker(ScopePickerSources sources, QualityScope current,
                                       ScopePicked done)
    : sources_(std::move(sources)),
      current_(std::move(current)),
      done_(std::move(done)),
      kind_(pickerKindFor(current_)),
      timer_(sources_.clock.createTimer()),
      rows_(new ScopeOptionRows(this)) {
    // The statistics follow the lists themselves; the names show at once.
    sources_.albums.holder().listen(this, [this](const QList<Album>&) {
        // Albums out of view need no work: switching to them reads the entry's current value.
        if (kind_ == QualityScopeKind::album)
            rebuild();
    });
    sources_.playlists.holder().listen(this, [this](const QList<Playlist>&) {
        if (kind_ == QualityScopeKind::playlist)
            rebuild();
    });
    if (sources_.nameOverrides)
        sources_.nameOverrides->holder().listen(this, [this](const NameOverrideMap&) { rebuild(); });
    if (sources_.nameSettings) {
        sources_.nameSettings->holder().listen(this,
                                               [this](const DisplayNameSettings&) { rebuild(); });
    }
    // Last, because it fills the first rows and so needs the kind, the sources and the row model
    // in place.
    loadKind();
}

QualityScopePicker::~QualityScopePicker() = default;

QString QualityScopePicker::searchHint() const {
    switch (kind_) {
        case QualityScopeKind::album: return sources_.l10n.text("quality.picker.searchAlbums");
        case QualityScopeKind::folder: return sources_.l10n.text("quality.picker.searchFolders");
        case QualityScopeKind::playlist:
            return sources_.l10n.text("quality.picker.searchPlaylists");
    }
    return {};
}

QString QualityScopePicker::emptyText() const {
    if (!shown_.isEmpty())
        return {};
    // There were choices before the search was applied, so the search is what emptied the list;
    // otherwise the kind itself has nothing to offer.
    if (anyOffered_)
        return sources_.l10n.text("quality.picker.nothingMatches");
    switch (kind_) {
        case QualityScopeKind::album: return sources_.l10n.text("quality.picker.noAlbums");
        case QualityScopeKind::folder: return sources_.l10n.text("quality.picker.noFolders");
        case QualityScopeKind::playlist: return sources_.l10n.text("quality.picker.noPlaylists");
    }
    return {};
}

bool QualityScopePicker::searchPending() const noexcept {
    return timer_ && timer_->isActive();
}

void QualityScopePicker::pickAll() {
    pickScope(LibraryScope{});
}

void QualityScopePicker::setKind(const QString& kind) {
    // An unknown name, the kind already shown and a closed picker all leave everything as it is,
    // the typed search included.
    const auto next = scopeKindFromName(kind);
    if (!next || *next == kind_ || isClosed())
        return;
    // A search still waiting was typed for the old kind and must not fire on the new one.
    timer_->stop();
    kind_ = *next;
    text_.clear();
    query_.clear();
    // The old kind's counts would match none of the new kind's scopes and so hide every choice.
    stats_.reset();
    emit clearSearch();
    emit kindChanged();
    // Until this call the rows are still those of the old kind, also for whoever handles the two
    // signals above.
    loadKind();
}

void QualityScopePicker::searchEdited(const QString& text) {
    if (isClosed())
        return;
    text_ = text;
    timer_->start(kSearchDelay, false, [this] {
        // The timer goes with the picker; a closed one keeps its list.
        if (isClosed())
            return;
        // This is the form matchingScopeOptions expects: " Jazz " becomes "jazz". Spaces alone
        // give an empty query, which shows every choice.
        query_ = text_.trimmed().toLower();
        // Counts applied searches only; a rebuild caused by changed data leaves it alone.
        ++filterCount_;
        rebuild();
    });
}

void QualityScopePicker::pick(int row) {
    if (row < 0 || row >= shown_.size())
        return;
    pickScope(shown_.at(row).scope);
}

void QualityScopePicker::pickScope(const QualityScope& scope) {
    // The first pick stands; a second tap while the picker is closing is ignored.
    if (isClosed() || picked_)
        return;
    // Stored before the signal, since closing leads to answer(), which reads it.
    picked_ = scope;
    emit closeRequested();
}

// Closing without a pick passes an empty optional, which the callback must tell apart from picking
// the whole library.
void QualityScopePicker::answer() {
    timer_->stop();
    // The listeners go before the queries: follow() in loadKind() dereferences statsQuery_ without
    // a check.
    kindContext_.reset();
    statsQuery_.reset();
    foldersQuery_.reset();
    if (done_)
        done_(picked_);
}

void QualityScopePicker::loadKind() {
    // Replacing the context destroys the old one, and with it the old kind's listeners, before the
    // queries they read are exchanged.
    kindContext_ = std::make_unique<QObject>();
    statsQuery_ = sources_.entries.scopeStats(kind_);
    foldersQuery_ =
        kind_ == QualityScopeKind::folder ? sources_.entries.folders() : nullptr;
    const auto follow = [this] {
        // A failed read keeps the last statistics; before any, the kind's empty text shows.
        if (statsQuery_->value()) {
            ScopeStatsMap map;
            // Turned into a hash so that each option's counts are looked up by scope.
            for (const auto& [scope, value] : *statsQuery_->value())
                map.insert(scope, value);
            stats_ = std::move(map);
        } else {
            stats_.reset();
        }
        rebuild();
    };
    statsQuery_->revision().listen(kindContext_.get(), [follow](int) { follow(); });
    // Folders and their statistics are separate reads that may finish in either order, so each
    // triggers its own rebuild.
    if (foldersQuery_)
        foldersQuery_->revision().listen(kindContext_.get(), [this](int) { rebuild(); });
    // Called once directly, so a query that already has a value shows its counts without waiting
    // for a new revision.
    follow();
}

QList<ScopeOption> QualityScopePicker::choices() const {
    switch (kind_) {
        case QualityScopeKind::album:
            return albumScopeOptions(
                sources_.albums.value(),
                sources_.nameOverrides ? sources_.nameOverrides->value() : NameOverrideMap(),
                sources_.nameSettings ? sources_.nameSettings->value() : DisplayNameSettings());
        case QualityScopeKind::folder:
            // Null for other kinds and without a value until read; both give an empty list.
            return foldersQuery_ && foldersQuery_->value()
                       ? folderScopeOptions(*foldersQuery_->value())
                       : QList<ScopeOption>();
        case QualityScopeKind::playlist: return playlistScopeOptions(sources_.playlists.value());
    }
    return {};
}

void QualityScopePicker::rebuild() {
    // The folders listed are those with songs to check: they show at once, their counts
    // once read (a read of every track's checks). Other kinds wait for their counts.
    const QList<ScopeOption> offered = kind_ == QualityScopeKind::folder && !stats_
                                           ? choices()
                                           : offeredScopeOptions(choices(), stats_);
    // Taken before the search is applied, so that emptyText() can tell a search without hits from
    // a kind without choices.
    anyOffered_ = !offered.isEmpty();
    shown_ = matchingScopeOptions(offered, query_);
    std::vector<ScopeOptionRows::Row> rows;
    rows.reserve(static_cast<std::size_t>(shown_.size()));
    for (const ScopeOption& option : shown_) {
        ScopeOptionRows::Row row;
        row.key = toString(option.scope);
        row.title = option.title;
        // The separator travels with the name: the row sets them in another weight.
        row.secondary =
            option.secondary ? nameDotSeparator().text + *option.secondary : QString();
        // Folders never carry artwork, and other options may lack it; they share one fixed seed.
        row.artworkSeed = option.artwork ? option.artwork->seed : QStringLiteral("unknown");
        row.artworkPath = option.artwork ? option.artwork->uri.value_or(QString()) : QString();
        row.folder = option.folderPath.has_value();
        row.pathText = option.folderPath ? shortScopePath(*option.folderPath) : QString();
        // With statistics present, the offered options were all found in this map, so the lookup
        // does not fall back to empty counts.
        row.subLine =
            stats_ ? scopeStatsLine(stats_->value(option.scope), sources_.l10n) : QString();
        // No row is marked when the current scope is the whole library, since the rows hold only
        // albums, folders or playlists.
        row.selected = option.scope == current_;
        rows.push_back(std::move(row));
    }
    // The rows are replaced before the signal, so its listeners find the model and shown_ in
    // agreement.
    rows_->setRows(std::move(rows));
    emit listChanged();
}

}  // namespace lumora::quality
