#pragma once

#include <QAbstractListModel>

namespace lumora {
struct Lyrics;
}

namespace lumora::lyrics {

class LyricsLayout;

// The rows of the lyrics list near the viewport, each at its measured top (QML: the
// model of the list's Repeater). The window moves by ranges as the list scrolls, so
// rows far off screen are not kept; only the rows shown change when the line changes.
class LyricsRowsModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        LineIndexRole = Qt::UserRole + 1,
        TopRole,           // from the content's top, the list's top padding included
        RowHeightRole,
        TextRole,
        TranslationRole,   // empty when translations do not show
        MarkerRole,        // an instrumental break: the marker is drawn
        TextOpacityRole,
        TranslationOpacityRole,
    };

    explicit LyricsRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Starts over on new lyrics or a new layout (none: no rows), emptied.
    void reset(const Lyrics* lyrics, const LyricsLayout* layout, bool translations,
               double topPadding);
    // Shows the lines first .. last (none when last < first), by ranges.
    void setWindow(int first, int last);
    // The highlighted line moved: the rows shown change their opacity.
    void setCurrentIndex(int index);

    int firstLine() const noexcept { return first_; }
    int lastLine() const noexcept { return last_; }

    // The opacity of a line's text and of its translation, given the current line.
    static double textOpacity(bool synced, int line, int current) noexcept;
    static double translationOpacity(int line, int current) noexcept;

private:
    bool empty() const noexcept { return last_ < first_; }

    const Lyrics* lyrics_ = nullptr;
    const LyricsLayout* layout_ = nullptr;
    bool translations_ = false;
    double topPadding_ = 0;
    int current_ = -1;
    int first_ = 0;
    int last_ = -1;
};

}  // namespace lumora::lyrics
