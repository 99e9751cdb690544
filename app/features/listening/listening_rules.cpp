/*
 * Computes listening mode's sizes, positions, shape and tab names from plain arguments, holding no
 * state, so equal inputs give equal results.
 */
#include "features/listening/listening_rules.h"

#include <algorithm>

namespace lumora::listening {

bool listeningWide(double windowWidth) noexcept {
    return windowWidth >= kListeningWideWidth;
}

double listeningStageSide(double areaWidth, double areaHeight) noexcept {
    return std::min({areaHeight, areaWidth, kListeningStageMaxSide});
}

ListeningStageShape listeningStageShape(settings::ArtworkStyle style,
                                        settings::PlayerMeterMode meter) noexcept {
    const bool metersOn = meter != settings::PlayerMeterMode::off;
    return {!metersOn && style != settings::ArtworkStyle::square, !metersOn};
}

double listeningOverlayX(double stageWidth, bool open) noexcept {
    // The end edge is placed first, then the panel's width taken off. In a stage 1000 wide the
    // open panel starts at 992 - 380 = 612, the closed one at 1404 - 380 = 1024, past the edge.
    const double endEdge =
        open ? stageWidth - kListeningOverlayInset : stageWidth + kListeningOverlayHiddenOverhang;
    return endEdge - kListeningPanelWidth;
}

double listeningBackgroundTopAlpha(bool dark) noexcept {
    return dark ? 0.62 : 0.50;
}

QString listeningTabName(ListeningTab tab) {
    switch (tab) {
        case ListeningTab::signal:
            return QStringLiteral("signal");
        case ListeningTab::devices:
            return QStringLiteral("devices");
        case ListeningTab::queue:
            break;
    }
    return QStringLiteral("queue");
}

QString ListeningRules::tabKey(int index) const {
    // Out-of-range indexes take the nearest tab: -1 gives queue, 7 gives devices. A tab added
    // after devices needs this bound moved.
    const int clamped = std::clamp(index, 0, static_cast<int>(ListeningTab::devices));
    return QStringLiteral("listening-tab-") + listeningTabName(static_cast<ListeningTab>(clamped));
}

}  // namespace lumora::listening
