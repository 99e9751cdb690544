/*
 * Sizes the square stage of the first screen and picks the text id of the header's first line,
 * both in free functions that keep no state. The FullPlayerRules methods are what QML calls. They
 * turn plain numbers and strings into the struct or optional the free functions take, and return
 * their result.
 */
#include "features/full_player/full_player_rules.h"

#include <QtGlobal>

#include <algorithm>

namespace lumora::full_player {

double firstScreenStageSide(const FirstScreenLayout& layout, double width, double headerHeight,
                            double restHeight) noexcept {
    const double hi = std::max(0.0, std::min(layout.maxStage, width));
    // lo never exceeds hi, which std::clamp requires: with a maxStage of 52 both are 52, so the
    // stage is 52 although kMinStage is larger.
    const double lo = std::min(FirstScreenLayout::kMinStage, hi);
    // Viewport 800, header 60 and rest 200 leave 800 - 72 - 60 - 26 - 200 = 442; a maxStage of 352
    // then holds the stage at 352.
    const double fits = layout.viewportHeight - FirstScreenLayout::kPeek - headerHeight -
                        FirstScreenLayout::kStageGap - restHeight;
    return std::clamp(fits, lo, hi);
}

const char* headerLineId(const std::optional<player::PlayContext>& context) noexcept {
    using player::PlayContextType;
    if (!context || !context->label)
        return QT_TRID_NOOP("fullPlayer.nowPlaying");
    switch (context->type) {
    case PlayContextType::Album:
        return QT_TRID_NOOP("fullPlayer.from.album");
    case PlayContextType::Playlist:
        return QT_TRID_NOOP("fullPlayer.from.playlist");
    case PlayContextType::Artist:
        return QT_TRID_NOOP("fullPlayer.from.artist");
    case PlayContextType::Liked:
        return QT_TRID_NOOP("fullPlayer.from.liked");
    case PlayContextType::Search:
        return QT_TRID_NOOP("fullPlayer.from.search");
    case PlayContextType::Queue:
        return QT_TRID_NOOP("fullPlayer.from.queue");
    }
    return QT_TRID_NOOP("fullPlayer.nowPlaying");
}

double FullPlayerRules::stageSide(double viewportHeight, double width, double headerHeight,
                                  double restHeight) const noexcept {
    const FirstScreenLayout layout{viewportHeight, width - FirstScreenLayout::kSideMargin};
    return firstScreenStageSide(layout, width, headerHeight, restHeight);
}

QString FullPlayerRules::headerLineId(const QString& type, const QString& label) const {
    std::optional<player::PlayContext> context;
    // A type that matches no kind leaves the context empty, and an empty label leaves it without
    // one; both end in the "now playing" id.
    if (const auto kind = player::playContextTypeFromName(type)) {
        context = player::PlayContext{*kind, std::nullopt, std::nullopt};
        if (!label.isEmpty())
            context->label = label;
    }
    return QString::fromLatin1(full_player::headerLineId(context));
}

}  // namespace lumora::full_player
