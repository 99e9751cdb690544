#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <vector>

class QPainter;

namespace lumora::meters {

// How a meter text is set. Sizes are logical pixels before the scale of get().
struct MeterTextStyle {
    double size = 12;
    int weight = 400;  // CSS weight, 100..900
    QColor colour;
    double letterSpacing = 0;
    // A family name, or the generic "sans-serif" / "serif" that fontconfig resolves
    // through the style hint; empty: the application's font.
    QString family;
    bool tabular = false;  // digits in fixed-width cells
};

// One laid-out single line, left to right: its pieces (a digit each, or a run without
// digits when tabular; the whole text otherwise) placed from the left edge.
struct MeterText {
    struct Piece {
        QStaticText text;
        double x = 0;
    };
    QFont font;
    QColor colour;
    std::vector<Piece> pieces;
    double width = 0;
    double ascent = 0;
    double height = 0;  // ascent + descent
};

// The texts a painter draws every frame, laid out once. Entries are keyed by everything
// that shapes them, so two texts never share an entry.
class MeterTextCache final {
public:
    struct Key {
        QString text;
        double size = 0;
        int weight = 0;
        QRgb colour = 0;
        double letterSpacing = 0;
        QString family;
        double scale = 1;
        bool tabular = false;

        friend bool operator==(const Key&, const Key&) = default;
    };

    // A safety bound: painters' texts are few (readouts change in 0.1 dB steps), but a
    // cache must not grow without end.
    static constexpr qsizetype kMaxEntries = 1024;

    // The text at style, its sizes multiplied by scale; laid out and kept on a miss.
    const MeterText& get(const QString& text, const MeterTextStyle& style, double scale);
    void clear() { entries_.clear(); }
    qsizetype size() const noexcept { return entries_.size(); }
    int layouts() const noexcept { return layouts_; }

    // Left edge at x − width × anchor, vertical centre at y.
    static void paintCentred(QPainter& painter, const MeterText& text, double x, double y,
                             double anchor = 0);
    // Alphabetic baseline at the origin, left edge at −width × anchor.
    static void paintAtBaseline(QPainter& painter, const MeterText& text, double anchor = 0);

    static MeterText layout(const QString& text, const MeterTextStyle& style, double scale);
    static QFont fontFor(const MeterTextStyle& style, double scale);

private:
    QHash<Key, MeterText> entries_;
    int layouts_ = 0;
};

size_t qHash(const MeterTextCache::Key& key, size_t seed = 0) noexcept;

}  // namespace lumora::meters
