/*
 * Presents lines first_ to last_ of the lyrics as list rows, so a view deals only with that
 * window. reset() takes the lyrics and layout and empties the window; setWindow() then moves it by
 * inserting and removing rows at its ends, and setCurrentIndex() changes opacities alone. Lyrics
 * and layout are borrowed pointers, so both must stay alive until the next reset().
 */
#include "features/lyrics/lyrics_rows_model.h"

#include "domain/lyrics.h"
#include "features/lyrics/lyrics_layout.h"

namespace lumora::lyrics {

int LyricsRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || empty() ? 0 : last_ - first_ + 1;
}

QVariant LyricsRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || !lyrics_ || !layout_)
        return {};
    const int line = first_ + index.row();
    const LyricLine& lyric = lyrics_->lines.at(line);
    switch (role) {
        case LineIndexRole:
            return line;
        case TopRole:
            return topPadding_ + layout_->top(line);
        case RowHeightRole:
            return layout_->height(line);
        case TextRole:
            return lyric.text;
        case TranslationRole:
            return translations_ && !lyric.text.isEmpty() ? lyric.translation.value_or(QString())
                                                          : QString();
        case MarkerRole:
            return lyric.text.isEmpty() && isInstrumentalGap(*lyrics_, line);
        case TextOpacityRole:
            return textOpacity(lyrics_->synced, line, current_);
        case TranslationOpacityRole:
            return translationOpacity(line, current_);
        default:
            return {};
    }
}

QHash<int, QByteArray> LyricsRowsModel::roleNames() const {
    return {
        {LineIndexRole, "lineIndex"},
        {TopRole, "rowTop"},
        {RowHeightRole, "rowHeight"},
        {TextRole, "text"},
        {TranslationRole, "translation"},
        {MarkerRole, "marker"},
        {TextOpacityRole, "textOpacity"},
        {TranslationOpacityRole, "translationOpacity"},
    };
}

double LyricsRowsModel::textOpacity(bool synced, int line, int current) noexcept {
    if (!synced)
        return 0.9;
    if (current < 0 || line > current)
        return 0.45;
    return line == current ? 1.0 : 0.3;
}

double LyricsRowsModel::translationOpacity(int line, int current) noexcept {
    return line == current ? 1.0 : 0.6;
}

void LyricsRowsModel::reset(const Lyrics* lyrics, const LyricsLayout* layout, bool translations,
                            double topPadding) {
    beginResetModel();
    lyrics_ = lyrics;
    layout_ = layout;
    translations_ = translations;
    topPadding_ = topPadding;
    // 0 and -1 stand for the empty window, making the row count 0; current_ is left alone.
    first_ = 0;
    last_ = -1;
    endResetModel();
}

void LyricsRowsModel::setWindow(int first, int last) {
    // Without lyrics or layout, any request becomes an empty window.
    if (!lyrics_ || !layout_)
        last = first - 1;
    if (last < first) {
        if (!empty()) {
            beginRemoveRows({}, 0, last_ - first_);
            first_ = 0;
            last_ = -1;
            endRemoveRows();
        }
        return;
    }
    if (!empty() && (first > last_ || last < first_)) {
        setWindow(0, -1);  // no row in common: all go, then all come
    }
    if (empty()) {
        beginInsertRows({}, 0, last - first);
        first_ = first;
        last_ = last;
        endInsertRows();
        return;
    }
    // Trims before it grows, and each block updates its bound between the begin and end calls,
    // because the next block computes rows from it. Going from 5..9 to 7..12 removes rows 0 to 1,
    // then inserts rows 3 to 5.
    if (last < last_) {
        beginRemoveRows({}, last - first_ + 1, last_ - first_);
        last_ = last;
        endRemoveRows();
    }
    if (first > first_) {
        beginRemoveRows({}, 0, first - first_ - 1);
        first_ = first;
        endRemoveRows();
    }
    if (first < first_) {
        beginInsertRows({}, 0, first_ - first - 1);
        first_ = first;
        endInsertRows();
    }
    if (last > last_) {
        beginInsertRows({}, last_ - first_ + 1, last - first_);
        last_ = last;
        endInsertRows();
    }
}

void LyricsRowsModel::setCurrentIndex(int index) {
    if (index == current_)
        return;
    current_ = index;
    if (!empty())
        emit dataChanged(this->index(0), this->index(last_ - first_),
                         {TextOpacityRole, TranslationOpacityRole});
}

}  // namespace lumora::lyrics
