#pragma once

// All songs of the library in the user's order (the library's "Songs" filter).
//
//   SongsView { id: songs }                      // binds to the engine's container
//   ListView { model: songs.rows }               // rowKind "empty", "sortBar", "track", "gap"
//   songs.tracks: the TrackListModel section, playing with queue/"songs", its rows over the
//   shared tracks in the sorted order (nothing made per row ahead); while there are
//   no songs the rows are one "empty" row, else the sort bar, the songs and the end gap.
//   SortRow { label: songs.sortLabel; onTapped: Sheets.showChoiceSheet(…, songs.sortOptions(), …) }
//   IconButton { iconName: songs.ascending ? "arrow_upward" : "arrow_downward";
//                tooltip: songs.directionTooltip; onClicked: songs.toggleDirection() }
//
// The order lives in memory only (songsOrderProvider) and starts as title, ascending.

#include "core/merged_reruns.h"
#include "core/value_holder.h"
#include "domain/async.h"
#include "domain/records.h"
#include "domain/text.h"
#include "domain/track.h"
#include "features/library/page_rows.h"
#include "l10n/app_localizations.h"
#include "ui/tracks/section_list_model.h"
#include "ui/tracks/track_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QThreadPool>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {
class AlbumsEntry;
class ArtistsEntry;
class TracksEntry;
}  // namespace lumora
namespace lumora::l10n {
class LanguageController;
}
namespace lumora::ui {
struct TrackViewSources;
class SectionListModel;
class TrackListModel;
}  // namespace lumora::ui

namespace lumora::library {

struct SongsOrder {
    bool ascending = true;
    TrackSort sort = TrackSort::title;

    friend bool operator==(const SongsOrder&, const SongsOrder&) = default;
};

QString trackSortName(TrackSort sort);
std::optional<TrackSort> trackSortFromName(const QString& name);
// "Title" / "Tên bài", "Artist" / "Ca sĩ", "Album", "Date added" / "Ngày thêm",
// "Duration" / "Thời lượng".
QString songSortLabel(const l10n::AppLocalizations& l10n, TrackSort sort);

// songsOrderProvider: kept for the container's life; a new order replaces the whole record.
class SongsOrderController final {
public:
    const SongsOrder& value() const noexcept { return holder_.value(); }
    ValueHolder<SongsOrder>& holder() noexcept { return holder_; }
    void set(const SongsOrder& order) { holder_.set(order); }

private:
    ValueHolder<SongsOrder> holder_;
};

// Every track in an order: the watched list of every track itself, shared (no record is
// copied for the order), the positions of its records in the order, and what changed
// from the order published before it.
using SortedSongs = ui::TrackRowList;

// sortedSongsProvider: every track in the current order, sorted off the UI thread from
// the watched tracks (and the album titles or artist names the order reads) whenever
// they or the order change, one sort at a time. A list a write of a few rows made from
// the one last sorted (by title, time added or length) has those rows sorted into the
// order shown; any other list is sorted whole. Until the tracks have loaded and been
// sorted the value is null (no list); when the tracks failed before any list arrived,
// unreadable() is true.
class SortedSongsEntry final {
public:
    using Value = std::shared_ptr<const SortedSongs>;

    SortedSongsEntry(SongsOrderController& order, TracksEntry& tracks, AlbumsEntry& albums,
                     ArtistsEntry& artists);
    ~SortedSongsEntry();
    SortedSongsEntry(const SortedSongsEntry&) = delete;
    SortedSongsEntry& operator=(const SortedSongsEntry&) = delete;

    const Value& value() const noexcept { return holder_.value(); }
    ValueHolder<Value>& holder() noexcept { return holder_; }
    bool unreadable() const noexcept { return unreadable_.value(); }
    ValueHolder<bool>& unreadableHolder() noexcept { return unreadable_; }
    // How many lists were sorted whole, rather than moved on by a write's rows.
    int wholeSorts() const noexcept { return wholeSorts_; }

private:
    // What the list shown was sorted from: the tracks' generation (0: unknown) and the
    // order.
    struct Sorted {
        std::uint64_t generation = 0;
        SongsOrder order;
        std::weak_ptr<const SortedSongs> list;
    };

    bool sort();
    void sorted(const Value& value, const Sorted& from, bool whole);

    SongsOrderController& order_;
    TracksEntry& tracks_;
    AlbumsEntry& albums_;
    ArtistsEntry& artists_;
    QObject context_;
    QThreadPool thread_;
    MergedReruns sorts_{[this] { return sort(); }};
    // The names an order by album or artist reads, by id, and the list they were made of.
    template <class Record>
    struct NamesOf {
        QList<Record> from;
        QHash<QString, QString> byId;
    };
    NamesOf<Album> albumTitles_;
    NamesOf<Artist> artistNames_;
    // What the last whole sort read of the tracks, for the next of the same tracks (only
    // the sort, one at a time, reads it).
    std::shared_ptr<TrackSortKeys> sortKeys_;
    Sorted sorted_;
    int wholeSorts_ = 0;
    ValueHolder<Value> holder_;
    ValueHolder<bool> unreadable_{false};
};

class SongsView : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::ui::TrackListModel* tracks READ tracks CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::SectionListModel* rows READ rows CONSTANT FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged FINAL)
    // The songs could not be read: the empty row says so rather than "no songs".
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY emptyChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY emptyChanged FINAL)
    Q_PROPERTY(QString sortName READ sortName NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool ascending READ ascending NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString directionTooltip READ directionTooltip NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString sortSheetTitle READ sortSheetTitle NOTIFY orderChanged FINAL)
    // Whether the view follows the songs; once it does, it keeps following them. Until
    // then it asks for no sorted list, so that a page can hold it without a sort of the
    // whole library at its opening.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)

public:
    explicit SongsView(QObject* parent = nullptr);
    ~SongsView() override;

    // The track rows bind to sources when given (else they stay unbound, as in tests
    // that only count rows).
    void bind(SongsOrderController& order, SortedSongsEntry& songs,
              l10n::LanguageController& language, const ui::TrackViewSources* sources = nullptr);

    ui::TrackListModel* tracks() const noexcept { return tracks_; }
    ui::SectionListModel* rows() const noexcept { return rows_; }
    bool empty() const noexcept { return count_ == 0; }
    bool unreadable() const noexcept { return songs_ && songs_->unreadable(); }
    int count() const noexcept { return count_; }
    bool active() const noexcept { return active_; }
    void setActive(bool active);
    QString sortName() const;
    QString sortLabel() const;
    bool ascending() const;
    QString directionTooltip() const;
    QString sortSheetTitle() const;

    // [{ value, label }] in the order of the sorts.
    Q_INVOKABLE QVariantList sortOptions() const;
    Q_INVOKABLE void chooseSort(const QString& name);
    Q_INVOKABLE void toggleDirection();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void emptyChanged();
    void orderChanged();
    void activeChanged();

private:
    // By value: the list it is given may be the entry's own, replaced while the rows are set.
    void take(SortedSongsEntry::Value songs);
    l10n::AppLocalizations l10n() const;

    ui::TrackListModel* tracks_ = nullptr;
    ui::SectionListModel* rows_ = nullptr;
    PageRows* emptyRow_ = nullptr;
    PageRows* sortBar_ = nullptr;
    PageRows* endGap_ = nullptr;
    SongsOrderController* order_ = nullptr;
    SortedSongsEntry* songs_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    int count_ = 0;
    bool active_ = true;
    bool completed_ = false;
};

}  // namespace lumora::library
