#pragma once

#include "audio/player/player_state.h"
#include "domain/shared_selection.h"
#include "ui/library/track_view_sources.h"
#include "ui/tracks/row_diff.h"
#include "ui/tracks/track_row_list.h"

#include <QAbstractListModel>
#include <QQmlParserStatus>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumora::ui {

// The rows of a track list: a list of track ids (looked up in the track map) or of tracks
// themselves. Rows hold only their identity; what a row shows is read from the library
// maps, the name overrides, the display settings, the theme's colours and the player when
// a view asks for it.
//
// Changes arrive as ranges, never as a reset (a reset would scroll a long list back to
// its top on every scan batch): a new list is diffed by row identity into removals, moves
// and insertions; a new track map changes the rows whose track shows differently (title,
// artists, album, duration or format; a measured gain shows nowhere); new overrides,
// display settings, artists, albums or colours change their roles on all rows at once;
// a new current track changes the rows of the old and the new one.
//
// A list is reorderable when it has track ids and a playlist id; its rows' keys are then
// the id, "~" and the number of earlier rows of the same track ("tr_1~0", "tr_1~1"),
// otherwise the id, "#" and the row ("tr_1#3"). Keys, positions and play indexes are the
// model's own, so the model serves unchanged as one section of a page's longer list.
class TrackListModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList trackIds READ trackIds WRITE setTrackIds NOTIFY trackIdsChanged FINAL)
    Q_PROPERTY(
        QString playlistId READ playlistId WRITE setPlaylistId NOTIFY playlistIdChanged FINAL)
    Q_PROPERTY(bool reorderable READ reorderable NOTIFY reorderableChanged FINAL)
    // When set, playing a row emits playActionRequested instead of asking the player.
    Q_PROPERTY(bool hasPlayAction READ hasPlayAction WRITE setHasPlayAction NOTIFY
                   hasPlayActionChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,  // "key": the row's element key
        TrackIdRole,                 // "trackId"
        PositionRole,                // "position": 1-based
        MissingRole,                 // "missing": no track for the id; an empty row
        PlayStatusRole,              // "playStatus": PlayStatus
        TitleTextRole,               // "titleText": line 1, styled; highlighted on the current row
        ArtistsTextRole,             // "artistsText": line 2, styled as a subtitle
        TooltipRole,                 // "tooltipText": the title's names, one per line
        AccessibleLabelRole,         // "accessibleLabel": stored title and stored artist names
        AlbumTextRole,               // "albumText": the album's name, styled as a subtitle
        DurationMsRole,              // "durationMs"
        ArtworkSeedRole,  // "artworkSeed": the album's, else the first artist's, else "unknown"
        ArtworkPathRole,  // "artworkPath": that artwork's picture, or ""
        FormatLabelRole,  // "formatLabel": the format's badge text
        FormatRole,       // "format": the format (audioFormat), for the quality badge
    };
    Q_ENUM(Role)

    // The relation of a row's track to the player.
    enum PlayStatus { NotCurrent, Playing, Paused };
    Q_ENUM(PlayStatus)

    // Rows do not reorder by moves beyond this many in one change; the changed stretch is
    // replaced instead.
    static constexpr int kMaxMoves = 64;

    // Unbound: a model made by QML binds to the sources of its engine's container.
    explicit TrackListModel(QObject* parent = nullptr);
    explicit TrackListModel(const TrackViewSources& sources, QObject* parent = nullptr);
    ~TrackListModel() override;

    // Binds to sources once; later calls do nothing.
    void bind(const TrackViewSources& sources);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const {
        return static_cast<int>(pendingIds_ ? pendingIds_->size()
                                            : static_cast<qsizetype>(rows_.size()));
    }

    // The list by track ids.
    QStringList trackIds() const;
    void setTrackIds(const QStringList& ids);
    // The same from a selection of a shared list of ids (a search's matches): a first fill
    // holds the selection and reads each row's id from it when asked.
    void setTrackSelection(const SharedSelection<QString>& ids);
    // The list by tracks; rows then show these records rather than the track map's.
    void setTracks(const QList<Track>& tracks);
    // The same with the rows in order (positions in records): the rows hold records, a
    // list shared, not copied, and make nothing of a row until a view reads it.
    void setTracks(const QList<Track>& records, const std::vector<qsizetype>& order);
    // The same from a list made against another: when the rows show the list it follows,
    // they take its edits and changed rows as they stand, without comparing the lists;
    // otherwise it is set as above. Null: no rows.
    void setTrackList(std::shared_ptr<const TrackRowList> list);
    // How many times a new list of tracks was compared whole with the rows.
    int wholeListComparisons() const noexcept { return wholeListComparisons_; }

    QString playlistId() const { return playlistId_; }
    void setPlaylistId(const QString& id);
    bool reorderable() const { return !byTracks_ && !playlistId_.isEmpty(); }

    void setPlayContext(std::optional<player::PlayContext> context);
    // From QML: the context type's name ("album", "playlist" …), its id and label;
    // an unknown type clears the context.
    Q_INVOKABLE void setPlayContext(const QString& type, const QString& id,
                                    const QString& label = {});

    bool hasPlayAction() const { return hasPlayAction_ || static_cast<bool>(playAction_); }
    void setHasPlayAction(bool value);
    // Replaces the default play action (C++ callers).
    void setPlayAction(std::function<void(int row)> action);

    QString keyAt(int row) const;
    PlayStatus playStatusAt(int row) const;

    // What a row of track shows for one of the track's roles (not the row's own: key, id,
    // position, status, missing), read from sources; current highlights the title. A null
    // track gives the typed empties of an empty row. Other lists of tracks serve the same
    // roles through it.
    static QVariant trackData(const TrackViewSources& sources, const Track* track, int role,
                              bool current);
    // Whether a row shows the two records alike: what rows show of a track is its title,
    // artists, album, duration and format. Other fields (the location, a measured gain)
    // change nothing on screen, and the tracks entry publishes every track again after
    // each write.
    static bool showsSame(const Track& a, const Track& b) noexcept;

    // Activation of a row (a click, Enter, the assistive press): a row without its track
    // does nothing, the current track toggles play and pause (the queue stays), any other
    // row plays. The rows' views ask this and decide nothing themselves.
    Q_INVOKABLE void activate(int row);
    // The list's play action for a row: the play action when there is one, else the
    // player plays the list's ids as given (missing tracks too) from the row.
    Q_INVOKABLE void play(int row);
    // A reorder dropped the row at from so that it ends up at to (its index after the
    // move): asks the playlist repository to move it without waiting; the new order
    // arrives as a new id list. False (nothing asked) when the list is not reorderable,
    // a position is outside the list or the two are equal.
    Q_INVOKABLE bool moveRow(int from, int to);

    // A row shows its album and duration columns from this width on.
    static constexpr qreal kColumnsMinWidth = 720;
    Q_INVOKABLE static bool showsColumns(qreal rowWidth) noexcept {
        return rowWidth >= kColumnsMinWidth;
    }

    void classBegin() override;
    // QML: binds to the engine's container, at whichever of the two calls finds it.
    void componentComplete() override { classBegin(); }

signals:
    void trackIdsChanged();
    void playlistIdChanged();
    void reorderableChanged();
    void hasPlayActionChanged();
    void countChanged();
    void playActionRequested(int row);

private:
    const Track* trackAt(int row) const;
    // setTracks with the rows' identities made already.
    void takeTracks(const QList<Track>& records, const std::vector<qsizetype>& order,
                    std::vector<RowKey> next);

    // Turns the rows into next by ranges. For a list of tracks (byTracks_), nextTracks holds
    // the records of next, one per row: the rows show those records afterwards, and the
    // result marks the rows that stayed but show differently.
    std::vector<char> applyRows(std::vector<RowKey> next,
                                const std::vector<const Track*>* nextTracks);
    // The record of row i of the next rows, for a list of tracks (byTracks_).
    using NextTrackAt = std::function<const Track*(std::size_t)>;
    // Applies edits that turn the rows into next, telling each; the first row that stood
    // before and now stands elsewhere, or -1. For a list of tracks, the rows inserted show
    // nextTrackAt's records; the others keep theirs.
    int applyEdits(const QList<RowEdit>& edits, const std::vector<RowKey>& next,
                   const NextTrackAt& nextTrackAt);
    const Track* lookUp(const QString& trackId) const;
    void afterRowsChanged(int firstChanged, bool keysHoldRows, int oldCount);
    void reorderingChanged(bool wasReorderable);
    void onTracks(const TrackMap& next);
    // The rows whose track shows differently in next than in previous, by comparing
    // every row (side by side in stretches on long lists).
    std::vector<char> rowsChangedAll(const TrackMap& previous, const TrackMap& next) const;
    // The same from what a publication recorded that it changed.
    std::vector<char> rowsChangedBy(const QList<KeyedChanges<Track>::Change>& changes,
                                    const TrackMap& next) const;
    void onPlayer(const player::PlayerState& state);
    void changeAll(const QList<int>& roles);
    void changeRowsOf(const QString& trackId, const QList<int>& roles);
    void changeRuns(const std::vector<char>& changed, const QList<int>& roles);

    // The id of row, however the rows are held.
    const QString& idAt(int row) const;
    // Makes rows_ from pendingIds_.
    void ensureRows() const;

    TrackViewSources sources_;
    bool bound_ = false;
    // A first fill by ids keeps the list as given (a shared copy) in place of rows_ until a
    // change of the list or a reorderable row's key needs the rows' identities: a search's
    // 100,000 songs cost the view only the rows it shows.
    mutable std::optional<SharedSelection<QString>> pendingIds_;
    mutable std::vector<RowKey> rows_;
    bool byTracks_ = false;
    // byTracks_: the list given, one record per row.
    QList<Track> heldTracks_;
    // byTracks_: each row's record in heldTracks_ (which is only read, so its records stay
    // put). By ids the rows look their tracks up in the track map as they are read.
    std::vector<const Track*> shown_;
    // byTracks_, set by setTrackList: the list the rows show (its records are heldTracks_).
    std::shared_ptr<const TrackRowList> heldList_;
    int wholeListComparisons_ = 0;
    // Without sources_.trackChanges: the track map the rows show, to compare a new one with.
    TrackMap shownTracks_;
    // With it: the publication of the track map the rows show.
    std::uint64_t shownTracksRevision_ = 0;
    QString playlistId_;
    std::optional<player::PlayContext> playContext_;
    bool hasPlayAction_ = false;
    std::function<void(int)> playAction_;
    std::optional<QString> currentTrackId_;
    bool playing_ = false;
};

}  // namespace lumora::ui
