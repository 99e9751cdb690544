/*
 * Implements the two dialog models behind the playlist flows: one edits a name, the other lists
 * the playlists and takes a choice. Both follow the same path: an action stores its outcome in
 * result_ and emits closeRequested, and answer() hands result_ to the done callback. Closing
 * without a stored outcome leaves result_ empty, which the flows read as cancelled. The picker's
 * rows are taken from the playlists entry and follow it while the picker shows.
 */
#include "features/playlist/playlist_dialog_models.h"

#include "data/providers/data_entries.h"
#include "ui/tracks/keyed_list_model.h"

#include <vector>

namespace lumora::features {

PlaylistNameDialog::PlaylistNameDialog(QString title, QString confirmLabel, QString initial,
                                       Done done)
    : title_(std::move(title)),
      confirmLabel_(std::move(confirmLabel)),
      text_(std::move(initial)),
      done_(std::move(done)) {}

void PlaylistNameDialog::setText(const QString& text) {
    // An unchanged text emits nothing, so a field that writes back the value it was just given
    // does not start a loop.
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

void PlaylistNameDialog::submit() {
    // The name is trimmed only here, so "  Mix " stays as typed in the field and is answered as
    // "Mix". The isClosed() check keeps a repeated confirm from replacing the result or asking to
    // close again.
    const QString name = text_.trimmed();
    if (name.isEmpty() || isClosed())
        return;
    // The result must be stored before the signal, since a directly connected receiver may fetch
    // the answer inside the emit.
    result_ = name;
    emit closeRequested();
}

void PlaylistNameDialog::answer() {
    if (done_)
        done_(result_);
}

// Diffed by playlist id, so that a playlist created, renamed or filled while the picker
// shows keeps the other rows where they stand.
class PlaylistPicker::Rows final : public ui::KeyedListModel {
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, SubtitleRole, ArtworkSeedRole, ArtworkPathRole };

    Rows(PlaylistsEntry& entry, std::function<QString(int)> countText, QObject* parent)
        : KeyedListModel(parent), countText_(std::move(countText)) {
        // Shown empty while the playlists load.
        if (entry.loaded())
            rows_.assign(entry.value().begin(), entry.value().end());
        entry.holder().listen(this, [this](const QList<Playlist>& list) { update(list); });
    }

    int rowCount(const QModelIndex& parent) const override {
        // The list is flat: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // checkIndex also tests the row against the row count, which keeps the access below within
        // rows_.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        const Playlist& p = rows_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case IdRole: return p.id;
        case NameRole: return p.name;
        // Counts the stored track ids, without looking up whether each track is known.
        case SubtitleRole: return countText_(static_cast<int>(p.trackIds.size()));
        case ArtworkSeedRole: return p.artwork.seed;
        case ArtworkPathRole: return p.artwork.uri.value_or(QString());
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override {
        return {{IdRole, "playlistId"},
                {NameRole, "name"},
                {SubtitleRole, "subtitle"},
                {ArtworkSeedRole, "artworkSeed"},
                {ArtworkPathRole, "artworkPath"}};
    }

    const std::vector<Playlist>& rows() const { return rows_; }

private:
    void update(const QList<Playlist>& list) {
        // The lambda's explicit return type keeps the key a reference; without it each call would
        // copy the id.
        replaceRows(rows_, std::vector<Playlist>(list.begin(), list.end()),
                    [](const Playlist& p) -> const QString& { return p.id; });
    }

    std::function<QString(int)> countText_;
    std::vector<Playlist> rows_;
};

// Rows is made a child of the picker, so QObject ownership deletes it and rows_ can stay a plain
// pointer.
PlaylistPicker::PlaylistPicker(PlaylistsEntry& entry, std::function<QString(int)> countText,
                               Done done)
    : rows_(new Rows(entry, std::move(countText), this)), done_(std::move(done)) {}

PlaylistPicker::~PlaylistPicker() = default;

QAbstractListModel* PlaylistPicker::playlists() const {
    return rows_;
}

void PlaylistPicker::pickNew() {
    result_ = PickNew{};
    emit closeRequested();
}

void PlaylistPicker::pick(int row) {
    // An out-of-range row is ignored and the picker stays open; with three playlists only 0 to 2
    // are accepted.
    if (row < 0 || row >= rows_->rowCount({}))
        return;
    // The playlist is copied into the result, so a later change of the rows does not alter the
    // answer.
    result_ = PickExisting{rows_->rows()[static_cast<std::size_t>(row)]};
    emit closeRequested();
}

void PlaylistPicker::answer() {
    if (done_)
        done_(result_);
}

}  // namespace lumora::features
