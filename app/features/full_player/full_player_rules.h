#pragma once

#include "audio/player/player_state.h"

#include <QObject>
#include <QString>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora::full_player {

// The full player's first screen: header, square stage and the block below it. The
// stage grows until the first screen ends `peek` above the viewport's bottom edge, never
// wider than maxStage nor the width, and shrinks no further than minStage (or the
// largest side when that is smaller), after which the page scrolls.
struct FirstScreenLayout {
    static constexpr double kMinStage = 160.0;
    static constexpr double kStageGap = 26.0;
    static constexpr double kPeek = 72.0;
    static constexpr double kSideMargin = 48.0;

    double viewportHeight = 0;
    double maxStage = 0;
};

double firstScreenStageSide(const FirstScreenLayout& layout, double width, double headerHeight,
                            double restHeight) noexcept;

// The text id of the header's first line: what the music plays from, or "Now playing"
// when the context has no label to show under it.
const char* headerLineId(const std::optional<player::PlayContext>& context) noexcept;

// The rules above for QML (the singleton `FullPlayerRules`).
class FullPlayerRules final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    static FullPlayerRules* create(QQmlEngine*, QJSEngine*) { return new FullPlayerRules; }

    Q_INVOKABLE double stageSide(double viewportHeight, double width, double headerHeight,
                                 double restHeight) const noexcept;
    Q_INVOKABLE double stageGap() const noexcept { return FirstScreenLayout::kStageGap; }
    // type: a context's bare name ("album"), empty without one.
    Q_INVOKABLE QString headerLineId(const QString& type, const QString& label) const;
};

}  // namespace lumora::full_player
