#pragma once

// The lyrics screen's backdrop: a gradient from the artwork's colour into the page
// background, top to bottom.

#include <QColor>
#include <QObject>

namespace lumora::lyrics {

struct LyricsBackdropColors {
    QColor top;     // at 0
    QColor middle;  // at 0.55
    QColor bottom;  // at 1: the background itself

    friend bool operator==(const LyricsBackdropColors&, const LyricsBackdropColors&) = default;
};

// background lerped 70 % and 45 % toward artwork, then background.
LyricsBackdropColors lyricsBackdropColors(const QColor& background, const QColor& artwork);

// QML: LyricsBackdropModel.
class LyricsBackdropModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor artwork READ artwork WRITE setArtwork NOTIFY changed FINAL)
    Q_PROPERTY(QColor top READ top NOTIFY changed FINAL)
    Q_PROPERTY(QColor middle READ middle NOTIFY changed FINAL)

public:
    using QObject::QObject;

    QColor background() const { return background_; }
    void setBackground(const QColor& color);
    QColor artwork() const { return artwork_; }
    void setArtwork(const QColor& color);
    QColor top() const { return colors().top; }
    QColor middle() const { return colors().middle; }

signals:
    void changed();

private:
    LyricsBackdropColors colors() const { return lyricsBackdropColors(background_, artwork_); }

    QColor background_;
    QColor artwork_;
};

}  // namespace lumora::lyrics
