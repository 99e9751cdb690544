/*
 * Gathers what the quality page shows for one scope and passes the page's commands on to the
 * queue, the repository and the navigation. Services arrive through bind, and the scope's entries
 * are watched once the model is active as well. News from the queue, the summary, the statistics,
 * the name or the suspicious list leads to refresh, which rebuilds the rows and the progress card
 * and then emits changed. One watch object carries the listeners of the scope and another those of
 * the list, so replacing either drops the old listeners together.
 */
#include "features/quality/quality_page_model.h"

#include "audio/analysis/analysis_providers.h"
#include "audio/analysis/quality_check_queue.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/quality/quality_facts.h"
#include "features/quality/quality_scope_picker.h"
#include "features/quality/quality_text.h"
#include "l10n/language_controller.h"
#include "shell/routes.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/sheets/confirm_dialog.h"
#include "ui/sheets/library_dialogs.h"
#include "ui/tracks/track_list_model.h"

#include <QQmlEngine>

namespace lumora::quality {

// The tiles are there before the summary is, with counts of 0. A filter of -1 marks a tile that
// cannot filter the list; the others carry the verdict's number, which setFilter turns back into a
// verdict.
QList<SummaryTile> summaryTiles(const l10n::AppLocalizations& texts,
                                const std::optional<QualitySummary>& summary) {
    const auto count = [&](LosslessVerdict v) { return summary ? summary->count(v) : 0; };
    const auto tile = [&](const char* id, int n, const char* tone, int filter) {
        return SummaryTile{texts.text(id), n, QString::fromLatin1(tone), filter};
    };
    using V = LosslessVerdict;
    const auto index = [](V v) { return static_cast<int>(v); };
    return {
        tile("quality.tile.genuine", count(V::genuine), "primary", -1),
        tile("quality.tile.lossy", count(V::lossyUpconvert), "accent", index(V::lossyUpconvert)),
        tile("quality.tile.upsampled", count(V::upsampledHires), "accent",
             index(V::upsampledHires)),
        tile("quality.tile.padded", count(V::paddedBits), "accent", index(V::paddedBits)),
        tile("quality.tile.inconclusive", count(V::inconclusive), "text", -1),
        tile("quality.tile.unsupported", summary ? summary->unsupported : 0, "text", -1),
    };
}

// The library text takes no name. The last branch stands for playlists without testing for them,
// so a new scope type needs a branch of its own before it.
QString qualityScopeText(const l10n::AppLocalizations& texts, const QualityScope& scope,
                         const QString& name) {
    return std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, LibraryScope>)
                return texts.text("quality.scope.library");
            else if constexpr (std::is_same_v<S, AlbumScope>)
                return texts.text("quality.scope.album").arg(name);
            else if constexpr (std::is_same_v<S, FolderScope>)
                return texts.text("quality.scope.folder").arg(name);
            else
                return texts.text("quality.scope.playlist").arg(name);
        },
        scope);
}

// Chooses as qualityScopeText does, but from the phrase texts, which clearChecked puts inside the
// sentence of its dialog.
QString qualityScopePhrase(const l10n::AppLocalizations& texts, const QualityScope& scope,
                           const QString& name) {
    return std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, LibraryScope>)
                return texts.text("quality.phrase.library");
            else if constexpr (std::is_same_v<S, AlbumScope>)
                return texts.text("quality.phrase.album").arg(name);
            else if constexpr (std::is_same_v<S, FolderScope>)
                return texts.text("quality.phrase.folder").arg(name);
            else
                return texts.text("quality.phrase.playlist").arg(name);
        },
        scope);
}

QString qualityCodecName(AudioCodec codec) {
    return codecLabel(codec);
}

QualityPageModel::QualityPageModel(QObject* parent)
    : QObject(parent), rows_(new ui::TrackListModel(this)) {}

QualityPageModel::~QualityPageModel() = default;

// Finds the services through the QML engine's context, unless bind was called first. Without a
// context the model stays unbound, and refresh does nothing.
void QualityPageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(qmlEngine(this)))
        bind(context->services());
}

void QualityPageModel::bind(ServiceContainer& services) {
    // A second call would add every listener again, so only the first one counts.
    if (services_)
        return;
    services_ = &services;
    entries_ = &services.get<QualityEntries>();
    rows_->bind(ui::TrackViewSources::from(services));
    // Followed from here on whether or not the page is active, since the card shows runs of other
    // scopes too.
    services.get<audio::QualityCheckQueue>().stateHolder().listen(
        this, [this](const audio::QualityQueueState&) { refresh(); });
    // The rows' formats come from the tracks, which may arrive after the list.
    services.get<TracksByIdEntry>().holder().listen(this, [this](const auto&) {
        // Before a scope is watched there is no list, and rowDetails needs one.
        if (list_)
            setDetails(rowDetails());
    });
    if (services.isDeclared<l10n::LanguageController>()) {
        connect(&services.get<l10n::LanguageController>(),
                &l10n::LanguageController::languageChanged, this, [this] {
                    // Watching the list again ends in refresh, which builds the row tags and the
                    // card in the new language.
                    if (list_)
                        watchList();
                });
    }
    // The model may have been made active before it had services; the watching put off by
    // setActive and setScope then starts here.
    if (active_)
        watchScope();
    else
        refresh();
}

void QualityPageModel::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    emit activeChanged();
    // Going inactive keeps the watch, so a return to the page does not build it again.
    if (active_ && services_ && !scopeWatch_)
        watchScope();
}

void QualityPageModel::setQuery(const QVariantMap& query) {
    query_ = query;
    setScope(shell::parseQualityScope(query));
}

void QualityPageModel::setScope(const QualityScope& scope) {
    // The same scope is let through only when services are there but no summary has been taken
    // yet, so that an active page still gets its first watch.
    if (scope == scope_ && (services_ == nullptr || summary_))
        return;
    const bool scopeChangedNow = !(scope == scope_);
    scope_ = scope;
    if (scopeChangedNow) {
        const bool hadFilter = filter_.has_value();
        // A filter belongs to the scope it was chosen in. It is cleared before either signal goes
        // out, so a handler of scopeChanged already sees the new scope unfiltered.
        filter_.reset();
        emit scopeChanged();
        if (hadFilter)
            emit filterChanged();
    }
    if (services_ && active_)
        watchScope();
}

namespace {

// Reads the pairs the shell gives for the scope instead of switching on its type here; a key the
// scope does not have gives an empty string.
QString queryValue(const QualityScope& scope, const QString& key) {
    for (const auto& [k, v] : shell::qualityScopeQuery(scope)) {
        if (k == key)
            return v;
    }
    return {};
}

}  // namespace

QString QualityPageModel::scopeKind() const {
    return queryValue(scope_, QStringLiteral("scope"));
}

QString QualityPageModel::scopeRef() const {
    return queryValue(scope_, QStringLiteral("ref"));
}

// Falls back to English before binding and where no language controller is declared.
l10n::AppLocalizations QualityPageModel::texts() const {
    if (services_ && services_->isDeclared<l10n::LanguageController>())
        return services_->get<l10n::LanguageController>().localizations();
    return l10n::AppLocalizations(l10n::Language::english);
}

void QualityPageModel::watchScope() {
    // Destroying the old watch object ends its listeners before the old entries are let go, so
    // news of the previous scope no longer reaches refresh.
    scopeWatch_ = std::make_unique<QObject>();
    summary_ = entries_->summary(scope_);
    stats_ = entries_->stats(scope_);
    name_ = entries_->scopeName(scope_);
    // The new scope may call for another kind of statistics. Empty, this makes refresh ask again
    // once the new list has loaded.
    pickerStats_.reset();
    const auto again = [this](const auto&) { refresh(); };
    summary_->revision().listen(scopeWatch_.get(), again);
    stats_->revision().listen(scopeWatch_.get(), again);
    name_->holder().listen(scopeWatch_.get(), again);
    // Also does the first refresh for the new scope, by way of watchList.
    watchList();
}

void QualityPageModel::watchList() {
    // Kept apart from scopeWatch_, so that a new filter changes only the list and leaves the
    // summary, statistics and name watched as they are.
    listWatch_ = std::make_unique<QObject>();
    list_ = entries_->suspicious(scope_, filter_);
    list_->holder().listen(listWatch_.get(), [this](const QList<StoredQualityCheck>&) { refresh(); });
    refresh();
}

void QualityPageModel::refresh() {
    if (!services_)
        return;
    const l10n::AppLocalizations l10n = texts();
    if (list_) {
        QStringList ids;
        for (const StoredQualityCheck& check : list_->value())
            ids.push_back(check.trackId);
        // Set before the ids, so that a new row finds its tag, cut-off and codec as soon as it
        // appears.
        setDetails(rowDetails());
        rows_->setTrackIds(ids);
        // The scope picker opens on this kind: its statistics are read ahead, so that its
        // rows show as it opens rather than after a read of the catalogue; but only once the
        // list is in, which that read would otherwise hold back.
        if (!pickerStats_ && list_->loaded())
            pickerStats_ = entries_->scopeStats(pickerKindFor(scope_));
    }

    ProgressCardInput input;
    input.queue = services_->get<audio::QualityCheckQueue>().state();
    if (stats_)
        input.stats = stats_->value();
    // The analyzer counts as available when it can report the version of its algorithm.
    input.analyzerAvailable = services_->get<audio::LosslessAnalyzerEntry>().algoVersion().has_value();
    // The card words dates by calendar day, so the clock's time is turned into local time first.
    input.now = services_->get<audio::QualityClock>().now().toLocalTime();
    card_ = progressCardView(l10n, input);
    emit changed();
}

// Callers make sure that list_ is set. That implies services_ as well, since the list is only
// watched after binding.
QualityPageModel::RowDetails QualityPageModel::rowDetails() const {
    const l10n::AppLocalizations l10n = texts();
    RowDetails details;
    details.reserve(list_->value().size());
    const QualityNumbers numbers(l10n.language());
    const auto& byId = services_->get<TracksByIdEntry>().value();
    for (const StoredQualityCheck& check : list_->value()) {
        // A track missing from the map leaves just the codec empty; the tag and the cut-off come
        // from the stored check.
        const auto track = byId.constFind(check.trackId);
        details.insert(check.trackId,
                       RowDetail{qcShortLabel(l10n, QualityFacts::fromStored(check)),
                                 numbers.khz(check.cutoffHz),
                                 track == byId.cend() ? QString()
                                                      : qualityCodecName(track->format.codec)});
    }
    return details;
}

// refresh runs on each queue notification, which may leave the rows as they were. Equal details
// return early, so the revision and the signal move only on a real change.
void QualityPageModel::setDetails(RowDetails details) {
    if (details == details_)
        return;
    details_ = std::move(details);
    ++detailsRevision_;
    emit detailsChanged();
}

// An unknown id gives an empty map, without the three keys.
QVariantMap QualityPageModel::detailOf(const QString& trackId) const {
    const auto detail = details_.constFind(trackId);
    if (detail == details_.cend())
        return {};
    return {{QStringLiteral("tag"), detail->tag},
            {QStringLiteral("cutoff"), detail->cutoff},
            {QStringLiteral("codec"), detail->codec}};
}

QString QualityPageModel::scopeText() const {
    // The name is empty until the entry knows it, and the text is then built around an empty name.
    const QString name = name_ ? name_->value().value_or(QString()) : QString();
    return qualityScopeText(texts(), scope_, name);
}

// The summary covers the whole scope whatever the filter. Until it is read the list's length
// stands in, which under a filter counts that verdict alone.
int QualityPageModel::suspiciousCount() const {
    if (summary_ && summary_->value())
        return summary_->value()->suspicious();
    return list_ ? static_cast<int>(list_->value().size()) : 0;
}

bool QualityPageModel::listLoaded() const {
    return list_ && list_->loaded();
}

// False while the list is still loading, so that "nothing found" is not shown too early.
bool QualityPageModel::listEmpty() const {
    return listLoaded() && list_->value().isEmpty();
}

QString QualityPageModel::cardButton() const {
    switch (card_.button) {
    case ProgressCardButton::none:
        return {};
    case ProgressCardButton::pause:
        return QStringLiteral("pause");
    case ProgressCardButton::resume:
        return QStringLiteral("resume");
    case ProgressCardButton::start:
        return QStringLiteral("start");
    case ProgressCardButton::startNew:
        return QStringLiteral("startNew");
    case ProgressCardButton::recheck:
        return QStringLiteral("recheck");
    }
    // Reached only by a value outside the enum; leaving out a default lets the compiler warn about
    // a new button without a name.
    return {};
}

QVariantList QualityPageModel::tiles() const {
    QVariantList out;
    const std::optional<QualitySummary> summary =
        summary_ ? summary_->value() : std::optional<QualitySummary>();
    // A tile can be selected only if its filter is 0 or more, so the tiles marked -1 never are,
    // even with no filter set.
    for (const SummaryTile& tile : summaryTiles(texts(), summary)) {
        out.push_back(QVariantMap{
            {QStringLiteral("label"), tile.label},
            {QStringLiteral("count"), tile.count},
            {QStringLiteral("tone"), tile.tone},
            {QStringLiteral("filter"), tile.filter},
            {QStringLiteral("selected"), tile.filter >= 0 && tile.filter == filter()},
        });
    }
    return out;
}

bool QualityPageModel::busy() const {
    // Any status but idle counts, also when the run covers another scope, since the queue is
    // shared.
    return services_ && services_->get<audio::QualityCheckQueue>().state().status !=
                            audio::QualityQueueStatus::idle;
}

int QualityPageModel::checkedCount() const {
    return stats_ && stats_->value() ? stats_->value()->checked : 0;
}

void QualityPageModel::setFilter(int verdict) {
    // Stays empty for a negative verdict, which clears the filter. The comparison below then keeps
    // a repeated choice from signalling and watching the list again.
    std::optional<LosslessVerdict> next;
    if (verdict >= 0)
        next = losslessVerdictFromIndex(verdict);
    if (next == filter_)
        return;
    filter_ = next;
    emit filterChanged();
    if (services_ && active_)
        watchList();
}

void QualityPageModel::toggleFilter(int verdict) {
    // With 2 active, pressing 2 passes -1 and clears the filter, while pressing 3 switches to 3.
    setFilter(verdict >= 0 && verdict == filter() ? -1 : verdict);
}

void QualityPageModel::pressCardButton() {
    if (!services_)
        return;
    auto& queue = services_->get<audio::QualityCheckQueue>();
    // Goes by the button of the last built card, not by the queue's state at this moment, so a
    // press does what the button showed.
    switch (card_.button) {
    case ProgressCardButton::none:
        return;
    case ProgressCardButton::pause:
        queue.pause();
        return;
    case ProgressCardButton::resume:
        queue.resume();
        return;
    // These two differ in the card alone: both start the page's scope, even if the last run
    // covered another one.
    case ProgressCardButton::start:
    case ProgressCardButton::startNew:
        queue.start(scope_);
        return;
    case ProgressCardButton::recheck:
        // The second argument sets this apart from a plain start; recheckAll passes it too.
        queue.start(scope_, true);
        return;
    }
}

void QualityPageModel::recheckAll() {
    // services_ is used without a test of its own, so canRecheck must be false before binding.
    if (canRecheck())
        services_->get<audio::QualityCheckQueue>().start(scope_, true);
}

void QualityPageModel::clearChecked() {
    if (!canClear())
        return;
    const l10n::AppLocalizations l10n = texts();
    const QString name = entries_->scopeName(scope_)->value().value_or(QString());
    const QString body = l10n.qualityClearBody(checkedCount(), qualityScopePhrase(l10n, scope_, name));
    // The answer comes later, when the page may be gone or show another scope. The model is
    // therefore held weakly, and the scope named in the dialog is kept by value, so exactly that
    // one is deleted.
    QPointer<QualityPageModel> self(this);
    const QualityScope scope = scope_;
    auto* dialog = new ui::ConfirmDialog(
        l10n.text("quality.clear.title"), body, l10n.text("quality.clear.cancel"),
        l10n.text("quality.clear.confirm"), [self, scope](bool confirmed) {
            if (!confirmed || !self)
                return;
            self->services_->get<QualityCheckRepository>().deleteResults(
                scope, self, [self, scope](Result<int> deleted) {
                    // A failure is only logged, and the shown counts stay. This needs no page, so
                    // it comes before the test of self.
                    if (!deleted.ok()) {
                        appLogger().warning(QStringLiteral("Deleting quality results failed"),
                                            deleted.error().message);
                        return;
                    }
                    if (self)
                        self->entries_->invalidate(scope);
                });
        });
    services_->get<ui::LibraryDialogs>().present(QStringLiteral("qualityClear"), dialog);
}

void QualityPageModel::openSpectrum(const QString& trackId) {
    if (services_ && !trackId.isEmpty())
        services_->get<shell::TypedNavigation>().openSpectrum(trackId);
}

void QualityPageModel::chooseScope() {
    if (!services_)
        return;
    QPointer<QualityPageModel> self(this);
    // Picking nothing or the current scope changes nothing. Another scope goes through the
    // navigation; scope_ is not set here.
    showQualityScopePicker(*services_, scope_, [self](std::optional<QualityScope> picked) {
        // The page may have gone while the picker was open.
        if (self && self->services_ && picked && *picked != self->scope_)
            self->services_->get<shell::TypedNavigation>().goQualityCheck(*picked);
    });
}

}  // namespace lumora::quality
