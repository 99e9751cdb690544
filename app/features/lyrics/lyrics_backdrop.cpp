/*
 * Blends a background and an artwork colour into gradient stops and notifies views when either
 * input changes. The model stores just the two inputs and computes the stops on each read, so one
 * signal serves all its properties.
 */
#include "features/lyrics/lyrics_backdrop.h"

namespace lumora::lyrics {

namespace {

QColor lerpBackdrop(const QColor& from, const QColor& to, double t) {
    // Linear in each channel, alpha included: from 0.2 to 1.0 at t = 0.7 gives 0.2 + 0.8 * 0.7 =
    // 0.76.
    auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()),
                            channel(from.alphaF(), to.alphaF()));
}

}  // namespace

LyricsBackdropColors lyricsBackdropColors(const QColor& background, const QColor& artwork) {
    return {lerpBackdrop(background, artwork, 0.7), lerpBackdrop(background, artwork, 0.45),
            background};
}

void LyricsBackdropModel::setBackground(const QColor& color) {
    if (color == background_)
        return;
    background_ = color;
    emit changed();
}

void LyricsBackdropModel::setArtwork(const QColor& color) {
    if (color == artwork_)
        return;
    artwork_ = color;
    emit changed();
}

}  // namespace lumora::lyrics
