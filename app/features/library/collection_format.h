#pragma once

// Texts and geometry shared by the collection pages (album, artist, folder, playlist,
// liked, songs) and the library's grids. Pure functions, table-tested; QML reads the
// layout ones through the singleton `CollectionLayout` and the texts through
// `CollectionSummary`.
//
//   joinMeta({"Album", {}, "12 songs", ""})             → "Album · 12 songs"
//   formatTotalDuration(l10n, 125min40s)                 → "2 hr 5 min"
//   songCountText(l10n, 1)                               → "1 song" / "1 bài hát"
//   headerSideBySide(560)                                → true (artwork beside the title)
//   scaffoldCollapsed(220.5)                             → true (the bar turns opaque)
//   mediaGrid(299) → {2 columns, 147.5}; framedGrid(800) → {5 columns}

#include "l10n/app_localizations.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora::library {

// The non-empty parts joined with " · "; no parts give "".
QString joinMeta(const QList<std::optional<QString>>& parts);
QString joinMeta(const QStringList& parts);

// Below an hour "m min" / "m phút"; else "h hr m min" / "h giờ m phút" (whole minutes,
// cut toward zero; the minutes always written).
QString formatTotalDuration(const l10n::AppLocalizations& l10n, std::chrono::milliseconds total);

// "1 song", "2 songs" / "2 bài hát"; "1 album", "2 albums" / "2 album".
QString songCountText(const l10n::AppLocalizations& l10n, long long count);
QString albumCountText(const l10n::AppLocalizations& l10n, long long count);

// A collection header lays its artwork beside the title from this width on.
inline constexpr double kHeaderSideBySideWidth = 560;
constexpr bool headerSideBySide(double width) noexcept {
    return width >= kHeaderSideBySideWidth;
}
// The artwork a header draws: 220 beside the title, else the given size within the width.
double headerArtworkSize(double width, double artworkSize) noexcept;

// The detail page's bar shows the title and the compact play button past this offset.
inline constexpr double kScaffoldCollapseOffset = 220;
constexpr bool scaffoldCollapsed(double offset) noexcept {
    return offset > kScaffoldCollapseOffset;
}

// The accent as the header's gradient starts: 60 % opaque in the dark theme, 50 % in the
// light one; and the collapsed bar's opaque colour, that accent over the surface.
QColor scaffoldAccent(const QColor& accent, bool dark);
QColor scaffoldBarColor(const QColor& accent, const QColor& surface, bool dark);

struct GridGeometry {
    int columns = 1;
    double cellWidth = 0;  // the width of one column
    double cardSize = 0;   // the card drawn in it

    friend bool operator==(const GridGeometry&, const GridGeometry&) = default;
};

// The mobile grid over an available width (inside its side insets): at least two columns
// of at most maxCard, 4 px apart; the cell width includes the gap after the card.
GridGeometry mediaGrid(double width, double maxCard = 150);
// The framed grid: at least one column of card + 2 × inset, no gap between columns.
GridGeometry framedGrid(double width, double card = 144, double inset = 8);

inline constexpr double kGridGap = 4;

// The layout functions for views (QML: the singleton `CollectionLayout`).
class CollectionLayout final : public QObject {
    Q_OBJECT
    Q_PROPERTY(double headerBreakpoint READ headerBreakpoint CONSTANT FINAL)
    Q_PROPERTY(double gridGap READ gridGap CONSTANT FINAL)

public:
    using QObject::QObject;
    static CollectionLayout* create(QQmlEngine*, QJSEngine*) { return new CollectionLayout; }

    double headerBreakpoint() const noexcept { return kHeaderSideBySideWidth; }
    double gridGap() const noexcept { return kGridGap; }

    Q_INVOKABLE bool headerSideBySide(double width) const noexcept {
        return library::headerSideBySide(width);
    }
    Q_INVOKABLE double headerArtworkSize(double width, double artworkSize) const noexcept {
        return library::headerArtworkSize(width, artworkSize);
    }
    Q_INVOKABLE bool scaffoldCollapsed(double offset) const noexcept {
        return library::scaffoldCollapsed(offset);
    }
    Q_INVOKABLE QColor scaffoldAccent(const QColor& accent, bool dark) const {
        return library::scaffoldAccent(accent, dark);
    }
    Q_INVOKABLE QColor scaffoldBarColor(const QColor& accent, const QColor& surface,
                                        bool dark) const {
        return library::scaffoldBarColor(accent, surface, dark);
    }
    Q_INVOKABLE QString joinMeta(const QStringList& parts) const {
        return library::joinMeta(parts);
    }
    Q_INVOKABLE int mediaGridColumns(double width, double maxCard = 150) const {
        return mediaGrid(width, maxCard).columns;
    }
    Q_INVOKABLE double mediaGridCardSize(double width, double maxCard = 150) const {
        return mediaGrid(width, maxCard).cardSize;
    }
    Q_INVOKABLE double mediaGridCellWidth(double width, double maxCard = 150) const {
        return mediaGrid(width, maxCard).cellWidth;
    }
    Q_INVOKABLE int framedGridColumns(double width, double card = 144, double inset = 8) const {
        return framedGrid(width, card, inset).columns;
    }
    Q_INVOKABLE double framedGridCellWidth(double width, double card = 144,
                                           double inset = 8) const {
        return framedGrid(width, card, inset).cellWidth;
    }
};

}  // namespace lumora::library
