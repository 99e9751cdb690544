#include "features/library/songs_view.h"

#include "core/app_logger.h"
#include "core/platform/memory.h"
#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "domain/repositories.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace lumora::library {

namespace {

constexpr std::array kSorts{TrackSort::title, TrackSort::artist, TrackSort::album, TrackSort::added,
                            TrackSort::duration};

}  // namespace

QString trackSortName(TrackSort sort) {
    switch (sort) {
        case TrackSort::title:
            return QStringLiteral("title");
        case TrackSort::artist:
            return QStringLiteral("artist");
        case TrackSort::album:
            return QStringLiteral("album");
        case TrackSort::added:
            return QStringLiteral("added");
        case TrackSort::duration:
            return QStringLiteral("duration");
    }
    return {};
}

std::optional<TrackSort> trackSortFromName(const QString& name) {
    for (const TrackSort sort : kSorts) {
        if (trackSortName(sort) == name)
            return sort;
    }
    return std::nullopt;
}

QString songSortLabel(const l10n::AppLocalizations& l10n, TrackSort sort) {
    switch (sort) {
        case TrackSort::title:
            return l10n.text("library.songs.sort.title");
        case TrackSort::artist:
            return l10n.text("library.songs.sort.artist");
        case TrackSort::album:
            return l10n.text("library.songs.sort.album");
        case TrackSort::added:
            return l10n.text("library.songs.sort.added");
        case TrackSort::duration:
            return l10n.text("library.songs.sort.duration");
    }
    return {};
}

SortedSongsEntry::SortedSongsEntry(SongsOrderController& order, TracksEntry& tracks,
                                   AlbumsEntry& albums, ArtistsEntry& artists)
    : order_(order), tracks_(tracks), albums_(albums), artists_(artists) {
    thread_.setMaxThreadCount(1);
    order.holder().listen(&context_, [this](const SongsOrder&) { sorts_.request(); });
    tracks.holder().listen(&context_, [this](const QList<Track>&) { sorts_.request(); });
    // The names an order reads: a new list of them sorts again only that order.
    albums.holder().listen(&context_, [this](const QList<Album>&) {
        if (order_.value().sort == TrackSort::album)
            sorts_.request();
    });
    artists.holder().listen(&context_, [this](const QList<Artist>&) {
        if (order_.value().sort == TrackSort::artist)
            sorts_.request();
    });
    tracks.errorHolder().listen(&context_, [this](const std::optional<Error>&) {
        unreadable_.set(tracks_.unreadable());
    });
    unreadable_.set(tracks.unreadable());
    sorts_.request();
}

SortedSongsEntry::~SortedSongsEntry() {
    // A running sort answers through context_: it ends before the entry does.
    thread_.waitForDone();
}

bool SortedSongsEntry::sort() {
    if (!tracks_.loaded())
        return false;
    const SongsOrder order = order_.value();
    // The names by id are made again only for new lists of albums or artists: the sort
    // keeps its ranks of names it was given before.
    QHash<QString, QString> albumTitles;
    QHash<QString, QString> artistNames;
    if (order.sort == TrackSort::album) {
        if (!albumTitles_.from.isSharedWith(albums_.value())) {
            albumTitles_ = {albums_.value(), {}};
            for (const Album& album : std::as_const(albumTitles_.from))
                albumTitles_.byId.insert(album.id, album.title);
        }
        albumTitles = albumTitles_.byId;
    } else if (order.sort == TrackSort::artist) {
        if (!artistNames_.from.isSharedWith(artists_.value())) {
            artistNames_ = {artists_.value(), {}};
            for (const Artist& artist : std::as_const(artistNames_.from))
                artistNames_.byId.insert(artist.id, artist.name);
        }
        artistNames = artistNames_.byId;
    }
    // What the sort reads is implicitly shared and only read, on either thread.
    // Compared with the order shown now, which the sort holds until it is done: the rows
    // take the new order by what changed.
    Value previous = holder_.value();
    const ListEditState& edits = tracks_.edits();
    const Sorted from{edits.generation, order, {}};
    // The edit that made these tracks from those the order shown was sorted from, when a
    // write of a few rows did and the order reads no names (which may have changed too).
    // Each record it wrote costs a binary search that folds a title per step: past a
    // sixteenth of the library, a whole sort costs less.
    std::shared_ptr<const ListEdit> edit;
    if (previous && sorted_.list.lock() == previous && sorted_.generation != 0 &&
        sorted_.order == order && edits.edit && edits.edit->from == sorted_.generation &&
        order.sort != TrackSort::album && order.sort != TrackSort::artist &&
        static_cast<qsizetype>(edits.edit->written.size()) <=
            std::max<qsizetype>(256, tracks_.value().size() / 16))
        edit = edits.edit;
    // A new order moves nearly every row: its rows take the place of those shown, found
    // without comparing the two lists.
    const bool reordered = previous && sorted_.list.lock() == previous && !(sorted_.order == order);
    // Keys of another list only hold it in memory.
    if (sortKeys_ && !sortKeys_->of(tracks_.value()))
        sortKeys_.reset();
    thread_.start([this, order, from, edit, reordered, albumTitles, artistNames,
                   tracks = tracks_.value(), previous = std::move(previous),
                   keys = sortKeys_]() mutable {
        std::optional<std::vector<qsizetype>> moved;
        if (edit) {
            moved = trackSortOrderAfter(tracks, order.sort, albumTitles, artistNames,
                                        order.ascending, previous->records, previous->order,
                                        *edit);
        }
        const bool whole = !moved;
        // The keys of the list sorted before serve while the tracks are the same.
        if (!moved && (!keys || !keys->of(tracks)))
            keys = std::make_shared<TrackSortKeys>(tracks);
        std::vector<qsizetype> rows =
            moved ? std::move(*moved)
                  : keys->order(order.sort, albumTitles, artistNames, order.ascending);
        Value songs = reordered ? SortedSongs::replacing(tracks, std::move(rows), previous)
                                : SortedSongs::make(tracks, std::move(rows), previous,
                                                    ui::TrackListModel::kMaxMoves);
        // What a sort of a large library made and dropped is MiBs that this thread's
        // arena would otherwise keep.
        if (whole)
            platform::returnFreedMemory();
        QMetaObject::invokeMethod(
            &context_,
            [this, songs = std::move(songs), from, whole, keys = std::move(keys)]() mutable {
                sortKeys_ = std::move(keys);
                sorted(songs, from, whole);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void SortedSongsEntry::sorted(const Value& value, const Sorted& from, bool whole) {
    wholeSorts_ += whole ? 1 : 0;
    sorted_ = from;
    sorted_.list = value;
    // Shown even when something changed meanwhile: its rows are whole, only not the latest.
    holder_.set(value);
    sorts_.finished();
}

SongsView::SongsView(QObject* parent)
    : QObject(parent),
      tracks_(new ui::TrackListModel(this)),
      rows_(new ui::SectionListModel(this)),
      emptyRow_(new PageRows(this)),
      sortBar_(new PageRows(this)),
      endGap_(new PageRows(this)) {
    emptyRow_->setKey(QStringLiteral("songs-empty"));
    sortBar_->setKey(QStringLiteral("songs-sort-bar"));
    endGap_->setKey(QStringLiteral("songs-end"));
    sortBar_->setRows(0);
    endGap_->setRows(0);
    tracks_->setPlayContext(QStringLiteral("queue"), QStringLiteral("songs"));
    rows_->appendSection(emptyRow_, QStringLiteral("empty"));
    rows_->appendSection(sortBar_, QStringLiteral("sortBar"));
    rows_->appendSection(tracks_, QStringLiteral("track"));
    rows_->appendSection(endGap_, QStringLiteral("gap"));
}

SongsView::~SongsView() = default;

void SongsView::componentComplete() {
    completed_ = true;
    if (order_ || !active_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this)) {
        ServiceContainer& services = context->services();
        if (services.isDeclared<SortedSongsEntry>()) {
            const ui::TrackViewSources sources = ui::TrackViewSources::from(services);
            bind(services.get<SongsOrderController>(), services.get<SortedSongsEntry>(),
                 services.get<l10n::LanguageController>(), &sources);
        }
    }
}

void SongsView::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    emit activeChanged();
    if (active_ && completed_)
        componentComplete();
}

void SongsView::bind(SongsOrderController& order, SortedSongsEntry& songs,
                     l10n::LanguageController& language, const ui::TrackViewSources* sources) {
    order_ = &order;
    songs_ = &songs;
    language_ = &language;
    songs.unreadableHolder().listen(this, [this](bool) { emit emptyChanged(); });
    if (sources)
        tracks_->bind(*sources);
    order.holder().listen(this, [this](const SongsOrder&) { emit orderChanged(); });
    connect(&language, &l10n::LanguageController::languageChanged, this, &SongsView::orderChanged);
    songs.holder().listen(this, [this](const SortedSongsEntry::Value& next) { take(next); });
    take(songs.value());
    emit orderChanged();
    if (songs.unreadable())
        emit emptyChanged();
}

void SongsView::take(SortedSongsEntry::Value songs) {
    tracks_->setTrackList(songs);
    const int count = songs ? static_cast<int>(songs->size()) : 0;
    if (count != count_) {
        count_ = count;
        emptyRow_->setRows(count_ == 0 ? 1 : 0);
        sortBar_->setRows(count_ == 0 ? 0 : 1);
        endGap_->setRows(count_ == 0 ? 0 : 1);
        emit emptyChanged();
    }
}

l10n::AppLocalizations SongsView::l10n() const {
    return language_ ? language_->localizations() : l10n::AppLocalizations();
}

QString SongsView::sortName() const {
    return order_ ? trackSortName(order_->value().sort) : QString();
}

QString SongsView::sortLabel() const {
    return order_ ? songSortLabel(l10n(), order_->value().sort) : QString();
}

bool SongsView::ascending() const {
    return order_ ? order_->value().ascending : true;
}

QString SongsView::directionTooltip() const {
    return l10n().text(ascending() ? "library.songs.ascending" : "library.songs.descending");
}

QString SongsView::sortSheetTitle() const {
    return l10n().text("library.sortBy");
}

QVariantList SongsView::sortOptions() const {
    QVariantList options;
    for (const TrackSort sort : kSorts) {
        options.append(QVariantMap{{QStringLiteral("value"), trackSortName(sort)},
                                   {QStringLiteral("label"), songSortLabel(l10n(), sort)}});
    }
    return options;
}

void SongsView::chooseSort(const QString& name) {
    const auto sort = trackSortFromName(name);
    if (!order_ || !sort)
        return;
    order_->set({order_->value().ascending, *sort});
}

void SongsView::toggleDirection() {
    if (!order_)
        return;
    order_->set({!order_->value().ascending, order_->value().sort});
}

}  // namespace lumora::library
