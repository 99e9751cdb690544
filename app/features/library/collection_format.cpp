/*
 * Turns collection data into header texts and computes the sizes and colours of headers and grids.
 * Nothing here keeps state: texts come from the localizations passed in, and geometry is
 * recomputed from the available width on each call. Negative widths are treated as zero.
 */
#include "features/library/collection_format.h"

#include <algorithm>
#include <cmath>

namespace lumora::library {

QString joinMeta(const QList<std::optional<QString>>& parts) {
    QStringList kept;
    for (const auto& part : parts) {
        // Absent and empty parts are both dropped, so no separator is left dangling.
        if (part && !part->isEmpty())
            kept.append(*part);
    }
    return kept.join(QStringLiteral(" · "));
}

QString joinMeta(const QStringList& parts) {
    QList<std::optional<QString>> all;
    all.reserve(parts.size());
    for (const QString& part : parts)
        all.append(part);
    return joinMeta(all);
}

QString formatTotalDuration(const l10n::AppLocalizations& l10n, std::chrono::milliseconds total) {
    // Seconds are cut off, so 59 min 59 s stays below the hour as 59 minutes. A negative total
    // counts as 0.
    const long long minutes =
        std::max<long long>(0, std::chrono::duration_cast<std::chrono::minutes>(total).count());
    if (minutes < 60)
        return l10n.text("collection.duration.minutes").arg(minutes);
    return l10n.text("collection.duration.hoursMinutes").arg(minutes / 60).arg(minutes % 60);
}

QString songCountText(const l10n::AppLocalizations& l10n, long long count) {
    return l10n.count("collection.songCount", count);
}

QString albumCountText(const l10n::AppLocalizations& l10n, long long count) {
    return l10n.count("collection.albumCount", count);
}

double headerArtworkSize(double width, double artworkSize) noexcept {
    if (headerSideBySide(width))
        return 220;
    // The upper bound is raised to 0 first because std::clamp requires its low bound not to exceed
    // its high one. A size of 400 in a width of 300 gives 300.
    return std::clamp(artworkSize, 0.0, std::max(0.0, width));
}

QColor scaffoldAccent(const QColor& accent, bool dark) {
    QColor c = accent;
    c.setAlphaF(dark ? 0.6f : 0.5f);
    return c;
}

QColor scaffoldBarColor(const QColor& accent, const QColor& surface, bool dark) {
    // These weights must match the alphas in scaffoldAccent, or the collapsed bar would differ
    // from the gradient's start. In the dark theme an accent channel of 1.0 over a surface channel
    // of 0.0 gives 0.6.
    const double a = dark ? 0.6 : 0.5;
    const QColor s = surface.toRgb();
    const QColor c = accent.toRgb();
    auto mix = [a](double top, double bottom) { return top * a + bottom * (1 - a); };
    return QColor::fromRgbF(static_cast<float>(mix(c.redF(), s.redF())),
                            static_cast<float>(mix(c.greenF(), s.greenF())),
                            static_cast<float>(mix(c.blueF(), s.blueF())), 1.0f);
}

GridGeometry mediaGrid(double width, double maxCard) {
    const double w = std::max(0.0, width);
    const int columns = std::max(2, static_cast<int>(std::floor(w / maxCard)));
    // Only the gaps between cards are subtracted: for a width of 299 and two columns, (299 - 4) /
    // 2 = 147.5. The cell adds a gap after each card, the last one too, so the cells together are
    // one gap wider than the given width.
    const double card = std::max(0.0, (w - (columns - 1) * kGridGap) / columns);
    return {columns, card + kGridGap, card};
}

GridGeometry framedGrid(double width, double card, double inset) {
    const double w = std::max(0.0, width);
    const int columns = std::max(1, static_cast<int>(std::floor(w / (card + 2 * inset))));
    // Leftover width is shared among the cells while the card keeps its size: 850 with the
    // defaults gives 5 columns of 170.
    return {columns, w / columns, card};
}

}  // namespace lumora::library
