/*
 * Shows one full ranking, of tracks, artists or albums, for the period that is chosen in the
 * shared StatsPeriodController. load() asks the repository for the current list only, and
 * rebuild() turns the kept answer into rows. A new period or page id goes through load(), while a
 * new language or late albums need only rebuild(). The page id may arrive before or after bind(),
 * since load() does nothing without services and bind() ends by loading.
 */
#include "features/stats/stats_see_all_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "features/stats/stats_entries.h"
#include "features/stats/stats_page_model.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"

#include <exception>

namespace lumora::stats {

StatsList statsListOfPage(const QString& pageId) noexcept {
    if (pageId == QLatin1String("stats.artists"))
        return StatsList::artists;
    if (pageId == QLatin1String("stats.albums"))
        return StatsList::albums;
    return StatsList::tracks;
}

// The row model is a child of this object and is deleted with it. It is made once, as the rows
// property is declared CONSTANT.
StatsSeeAllModel::StatsSeeAllModel(QObject* parent)
    : QObject(parent), rows_(new StatsRankModel(this)) {}

StatsSeeAllModel::~StatsSeeAllModel() = default;

void StatsSeeAllModel::componentComplete() {
    // Already bound by a direct call to bind(). Binding again would register each listener twice.
    if (services_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    // Looking up services can throw. The exception is logged here so that it doesn't travel into
    // the QML engine that called this method.
    try {
        bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Statistics list unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

void StatsSeeAllModel::bind(ServiceContainer& services) {
    services_ = &services;
    language_ = &services.get<l10n::LanguageController>();
    connect(language_, &l10n::LanguageController::languageChanged, this, [this] {
        // The figures don't depend on the language, so the kept answer is put into words again
        // without a new fetch.
        rebuild();
        emit textsChanged();
    });
    auto& periods = services.get<StatsPeriodController>();
    period_ = periods.value();
    periods.holder().listen(this, [this](const StatsPeriod& p) {
        period_ = p;
        // The period line changes at once, while the rows follow when the new answer is in.
        emit textsChanged();
        load();
    });
    // Albums that arrive after the ranking (or change their artwork) redraw its rows.
    services.get<AlbumsByIdEntry>().holder().listen(this, [this](const auto&) {
        // Only track rows borrow their artwork from albums; artist and album entries bring their
        // own.
        if (list_ == StatsList::tracks)
            rebuild();
    });
    emit textsChanged();
    load();
}

void StatsSeeAllModel::setPageId(const QString& pageId) {
    if (pageId == pageId_)
        return;
    pageId_ = pageId;
    list_ = statsListOfPage(pageId);
    emit listChanged();
    emit textsChanged();
    // Has no effect before bind(), which then loads with the list chosen here.
    load();
}

QString StatsSeeAllModel::listName() const {
    switch (list_) {
        case StatsList::tracks:
            return QStringLiteral("tracks");
        case StatsList::artists:
            return QStringLiteral("artists");
        case StatsList::albums:
            break;
    }
    return QStringLiteral("albums");
}

l10n::AppLocalizations StatsSeeAllModel::texts() const {
    // Before bind() there is no language controller, so title() falls back to default
    // localizations instead of reading a null pointer.
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

QString StatsSeeAllModel::title() const {
    switch (list_) {
        case StatsList::tracks:
            return texts().text("stats.topTracks");
        case StatsList::artists:
            return texts().text("stats.artists");
        case StatsList::albums:
            break;
    }
    return texts().text("stats.albums");
}

QString StatsSeeAllModel::periodLine() const {
    if (!services_)
        return {};
    const QDateTime now = services_->get<StatsClock>().now();
    return periodLabel(texts(), period_.kind, statsRangeFor(period_, now));
}

void StatsSeeAllModel::load() {
    if (!services_)
        return;
    auto& repository = services_->get<ListeningStatsRepository>();
    // The fetch lambdas below borrow range and repository by reference, so they rely on being
    // called before this method returns. The changed callback holds only this and may run later.
    const StatsRange range = statsRangeFor(period_, services_->get<StatsClock>().now());
    const auto changed = [this] { rebuild(); };
    switch (list_) {
        case StatsList::tracks:
            tracks_.load([&](QObject* r, auto done) { repository.topTracks(range, kLimit, r, done); },
                         changed);
            break;
        case StatsList::artists:
            artists_.load(
                [&](QObject* r, auto done) { repository.topArtists(range, kLimit, r, done); },
                changed);
            break;
        case StatsList::albums:
            albums_.load([&](QObject* r, auto done) { repository.topAlbums(range, kLimit, r, done); },
                         changed);
            break;
    }
}

void StatsSeeAllModel::rebuild() {
    const l10n::AppLocalizations l10n = texts();
    switch (list_) {
        case StatsList::tracks: {
            // Without an answer the rows stay as they are and are not cleared.
            if (!tracks_.value())
                return;
            QHash<QString, Album> albums;
            // services_ needs no check here: an answer can exist only after load(), which returns
            // early without services.
            const auto& byId = services_->get<AlbumsByIdEntry>().value();
            // Picks out just the albums that the ranking names. Tracks of the same album insert
            // the same entry again, which changes nothing.
            for (const TopEntry<Track>& e : *tracks_.value()) {
                const auto found = byId.constFind(e.item.albumId);
                if (found != byId.cend())
                    albums.insert(found.key(), found.value());
            }
            rows_->setRows(trackRankRows(l10n, *tracks_.value(), albums));
            return;
        }
        case StatsList::artists:
            if (artists_.value())
                rows_->setRows(artistRankRows(l10n, *artists_.value()));
            return;
        case StatsList::albums:
            if (albums_.value())
                rows_->setRows(albumRankRows(l10n, *albums_.value()));
            return;
    }
}

void StatsSeeAllModel::playRanking(int index) {
    // Only track ids can be queued, so the call does nothing for artists and albums. The index is
    // a row of rows_ and matches entityIds(), which keeps the row order.
    if (services_ && list_ == StatsList::tracks)
        playRankedTracks(*services_, texts(), rows_->entityIds(), index);
}

}  // namespace lumora::stats
