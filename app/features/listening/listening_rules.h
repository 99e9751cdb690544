#pragma once

// Listening mode's layout decisions as pure functions, and the QML singleton that
// serves them (`ListeningRules`).

#include "core/settings/value_types.h"

#include <QObject>
#include <QString>

class QJSEngine;
class QQmlEngine;

namespace lumora::listening {

// From this window width the side panel docks beside the stage; below it, it floats.
inline constexpr double kListeningWideWidth = 1100;
inline constexpr double kListeningPanelWidth = 380;
inline constexpr double kListeningStageMaxSide = 640;
// The closed overlay's end edge lies this far beyond the stage's, fully outside it.
inline constexpr double kListeningOverlayHiddenOverhang = 404;
inline constexpr double kListeningOverlayInset = 8;
// The exit pill's and the round buttons' distance from the stage's edges.
inline constexpr double kListeningEdgeInset = 14;
// The content block under the stage is at most this wide.
inline constexpr double kListeningContentMaxWidth = 600;

bool listeningWide(double windowWidth) noexcept;

// The stage's side in an area: its height, its width or 640, whichever is least. Not
// above 0 means no stage.
double listeningStageSide(double areaWidth, double areaHeight) noexcept;

// How the stage is cut: a disc style with the meters off is a circle with a drop
// shadow; the meters or the square style make a rounded square, shadowed only with the
// meters off.
struct ListeningStageShape {
    bool circle = false;
    bool shadow = false;

    friend bool operator==(const ListeningStageShape&, const ListeningStageShape&) = default;
};
ListeningStageShape listeningStageShape(settings::ArtworkStyle style,
                                        settings::PlayerMeterMode meter) noexcept;

// The overlay panel's x in a stage of stageWidth, open or closed.
double listeningOverlayX(double stageWidth, bool open) noexcept;

// The artwork colour's opacity at the top of the background.
double listeningBackgroundTopAlpha(bool dark) noexcept;

// The side panel's tabs, in their order.
enum class ListeningTab { queue, signal, devices };
QString listeningTabName(ListeningTab tab);

// Listening mode's rules for QML (the singleton `ListeningRules`).
class ListeningRules final : public QObject {
    Q_OBJECT
    Q_PROPERTY(double wideWidth READ wideWidth CONSTANT FINAL)
    Q_PROPERTY(double panelWidth READ panelWidth CONSTANT FINAL)
    Q_PROPERTY(double overlayInset READ overlayInset CONSTANT FINAL)
    Q_PROPERTY(double edgeInset READ edgeInset CONSTANT FINAL)
    Q_PROPERTY(double contentMaxWidth READ contentMaxWidth CONSTANT FINAL)

public:
    using QObject::QObject;

    static ListeningRules* create(QQmlEngine*, QJSEngine*) { return new ListeningRules; }

    static constexpr double wideWidth() noexcept { return kListeningWideWidth; }
    static constexpr double panelWidth() noexcept { return kListeningPanelWidth; }
    static constexpr double overlayInset() noexcept { return kListeningOverlayInset; }
    static constexpr double edgeInset() noexcept { return kListeningEdgeInset; }
    static constexpr double contentMaxWidth() noexcept { return kListeningContentMaxWidth; }

    Q_INVOKABLE bool wide(double windowWidth) const noexcept { return listeningWide(windowWidth); }
    Q_INVOKABLE double stageSide(double areaWidth, double areaHeight) const noexcept {
        return listeningStageSide(areaWidth, areaHeight);
    }
    Q_INVOKABLE double overlayX(double stageWidth, bool open) const noexcept {
        return listeningOverlayX(stageWidth, open);
    }
    Q_INVOKABLE double backgroundTopAlpha(bool dark) const noexcept {
        return listeningBackgroundTopAlpha(dark);
    }
    // "listening-tab-queue", "listening-tab-signal", "listening-tab-devices" by index.
    Q_INVOKABLE QString tabKey(int index) const;
};

}  // namespace lumora::listening
