/*
 * Keeps a lyrics list in step with playback and tells the view where to scroll. Player reports
 * restart a stopwatch, the estimated position picks the current line, and a changed line asks for
 * a scroll while the list follows. Inputs that affect geometry go through build(), which measures
 * again only when the layout key changes, then updates the padding and the window of rows. The
 * opening scroll waits until lyrics, a view size and the frame clock are all there. Playback
 * following needs bind(), called directly or from componentComplete().
 */
#include "features/lyrics/lyrics_list_model.h"

#include "audio/player/clock.h"
#include "core/app_lifecycle.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "features/lyrics/lyrics_document.h"
#include "ui/context/app_context.h"
#include "ui/context/frame_clock.h"
#include "ui/formats/format_duration.h"
#include "ui/player/player_commands.h"
#include "ui/player/player_state_bridge.h"
#include "ui/theme/app_colors.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace lumora::lyrics {

using std::chrono::microseconds;
using std::chrono::milliseconds;

LyricsListModel::LyricsListModel(QObject* parent) : QObject(parent), rows_(this) {}

// Defined here because the header only forward-declares player::Timer, and unique_ptr needs the
// complete type to delete it.
LyricsListModel::~LyricsListModel() = default;

void LyricsListModel::bind(ui::PlayerStateBridge& player, ui::PlayerCommands& commands,
                           AppLifecycle* lifecycle, ui::FrameClock& frames,
                           player::Clock& clock) {
    player_ = &player;
    commands_ = &commands;
    lifecycle_ = lifecycle;
    frames_ = &frames;
    resumeTimer_ = clock.createTimer();
    connect(&player, &ui::PlayerStateBridge::positionChanged, this, &LyricsListModel::onPosition);
    connect(&player, &ui::PlayerStateBridge::isPlayingChanged, this,
            &LyricsListModel::onPlaying);
    if (lifecycle) {
        connect(lifecycle, &AppLifecycle::visibleChanged, this, [this] {
            resumed_ = lifecycle_->visible();
            syncTicker();
        });
    }
    // The order matters from here: the stopwatch restarts with playing_, the current line is read
    // from the stopwatch, and build() opens the list at that line.
    playing_ = player.isPlaying();
    resumed_ = !lifecycle || lifecycle->visible();
    restartClock(player.state().position);
    if (synced())
        setCurrentIndex(lines()->indexAt(position(), offsetMs_));
    build();
    syncTicker();
}

void LyricsListModel::componentComplete() {
    // A frame clock means bind() has already run; a second run would connect the player's signals
    // twice.
    if (frames_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    try {
        AppLifecycle* lifecycle =
            services.isDeclared<AppLifecycle>() ? &services.get<AppLifecycle>() : nullptr;
        // The services are all looked up before bind() is entered, so a lookup that throws leaves
        // the model unbound, not half connected.
        bind(services.get<ui::PlayerStateBridge>(), services.get<ui::PlayerCommands>(), lifecycle,
             services.get<ui::FrameClock>(), services.get<player::Clock>());
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Lyrics list services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

// --- inputs ---

void LyricsListModel::setLyrics(LyricsDocument* document) {
    if (document == document_)
        return;
    document_ = document;
    // Other lyrics are another list: it opens at their current line and follows it.
    stopResumeTimer();
    built_ = false;
    setFollowing(true);
    // Without a frame clock there is no position to look up, so the line stays at -1 until bind()
    // sets it. No scroll is asked for here, since build() makes the opening one.
    setCurrentIndex(synced() && frames_ ? lines()->indexAt(position(), offsetMs_) : -1);
    emit lyricsChanged();
    build();
    syncTicker();
}

void LyricsListModel::setOffsetMs(int ms) {
    if (ms == offsetMs_)
        return;
    offsetMs_ = ms;
    emit offsetMsChanged();
    if (!synced() || !frames_)
        return;
    // A new offset may move the line either way, so this does not go through the forward-only rule
    // used for position reports.
    const int index = lines()->indexAt(position(), offsetMs_);
    if (index != currentIndex_) {
        setCurrentIndex(index);
        followCurrent();
    }
}

void LyricsListModel::setShowTranslation(bool show) {
    if (show == showTranslation_)
        return;
    showTranslation_ = show;
    emit showTranslationChanged();
    build();
}

void LyricsListModel::setTextScale(double scale) {
    if (scale == textScale_)
        return;
    textScale_ = scale;
    emit textScaleChanged();
    build();
}

void LyricsListModel::setViewportWidth(double width) {
    if (width == viewportWidth_)
        return;
    viewportWidth_ = width;
    emit viewportChanged();
    build();
}

// Height is not part of the layout key: a change in height alone keeps the measured rows and only
// updates the padding and the window.
void LyricsListModel::setViewportHeight(double height) {
    if (height == viewportHeight_)
        return;
    viewportHeight_ = height;
    emit viewportChanged();
    build();
}

void LyricsListModel::setSystemTextScale(double scale) {
    if (scale == systemTextScale_)
        return;
    systemTextScale_ = scale;
    emit systemTextScaleChanged();
    build();
}

void LyricsListModel::setFontFamily(const QString& family) {
    if (family == fontFamily_)
        return;
    fontFamily_ = family;
    emit fontFamilyChanged();
    build();
}

// Nothing is rebuilt, as the flag is read only when a scroll is requested.
void LyricsListModel::setReducedMotion(bool reduced) {
    if (reduced == reducedMotion_)
        return;
    reducedMotion_ = reduced;
    emit reducedMotionChanged();
}

void LyricsListModel::setTickerEnabled(bool enabled) {
    if (enabled == tickerEnabled_)
        return;
    tickerEnabled_ = enabled;
    emit tickerEnabledChanged();
    syncTicker();
}

// --- layout ---

const Lyrics* LyricsListModel::lines() const noexcept {
    return document_ ? &document_->lyrics() : nullptr;
}

bool LyricsListModel::synced() const noexcept {
    return document_ && document_->synced();
}

// Asking for translations that the document lacks leaves the key unchanged, so the rows are not
// measured again.
bool LyricsListModel::translationsShown() const noexcept {
    return showTranslation_ && document_ && document_->hasTranslation();
}

double LyricsListModel::contentHeight() const noexcept {
    return layout_ ? kTopPadding + layout_->total() + bottomPadding_ : 0.0;
}

void LyricsListModel::build() {
    // A view without a size measures nothing yet. Without a document the layout, its key and the
    // rows are cleared together, and contentHeight() falls to 0.
    if (!document_ || viewportWidth_ <= 0 || viewportHeight_ <= 0) {
        if (!document_ && layout_) {
            layout_.reset();
            key_ = {};
            rows_.reset(nullptr, nullptr, false, kTopPadding);
            emit layoutChanged();
        }
        return;
    }
    const double scale = lyricsTextScaler(systemTextScale_, textScale_);
    // The key holds the product of the scales, so system 2 with user 1 and system 1 with user 2
    // share a layout. A 40 px view would leave 40 - 48 = -8 for text, so the width is kept at 1 or
    // more.
    LyricsLayoutKey key{document_.data(), std::max(1.0, viewportWidth_ - 2 * kSidePadding),
                        translationsShown(), kLyricLineSize * scale, fontFamily_};
    // Synced lyrics need room below for the last line to rise to a third of the view: at a height
    // of 600, 396 is added under it.
    const double padding = synced() ? 0.66 * viewportHeight_ : kUnsyncedBottomPadding;
    const bool relayout = !layout_ || !(key == key_);
    if (relayout) {
        styles_ = lyricsStyles(scale, fontFamily_);
        layout_ = LyricsLayout::compute(Qt::LeftToRight, styles_, document_->lyrics(),
                                        key.translations, key.width);
        key_ = std::move(key);
        ++layoutsComputed_;
        rows_.reset(lines(), &*layout_, key_.translations, kTopPadding);
        rows_.setCurrentIndex(currentIndex_);
    }
    // The padding is part of contentHeight(), so it must be announced even when no row was
    // measured again.
    if (relayout || padding != bottomPadding_) {
        bottomPadding_ = padding;
        emit layoutChanged();
    }
    if (!built_ && frames_) {
        // Once following the player, the list opens at the current line, without
        // animation.
        built_ = true;
        const double initial = synced() && currentIndex_ >= 0 ? targetFor(currentIndex_) : 0.0;
        // Set before the view reports its scroll, so that updateWindow() below already prepares
        // the rows around the opening line.
        scrollOffset_ = initial;
        emit scrollRequested(initial, false);
    }
    updateWindow();
}

void LyricsListModel::updateWindow() {
    if (!layout_) {
        rows_.setWindow(0, -1);
        return;
    }
    // Half a view beyond both edges, so rows are ready before they scroll in.
    const double from = scrollOffset_ - kTopPadding - viewportHeight_ / 2;
    // Tops count from the first row, so the top padding comes off. A 600 px view at offset 1000
    // covers 670 to 1870; rowAt() keeps both ends within the existing rows.
    const double to = scrollOffset_ - kTopPadding + viewportHeight_ * 1.5;
    const int first = layout_->rowAt(from);
    const int last = layout_->rowAt(to);
    rows_.setWindow(first, last);
}

double LyricsListModel::targetFor(int index) const noexcept {
    if (!layout_ || index < 0 || index >= layout_->rowCount())
        return 0;
    const double maxOffset =
        std::max(0.0, layout_->total() + kTopPadding + bottomPadding_ - viewportHeight_);
    // A top of 1000 in a 600 px view gives 1000 + 30 - 200 = 830. Clamping keeps the first lines
    // at offset 0 and the last ones within the content; content shorter than the view does not
    // scroll.
    return std::clamp(layout_->top(index) + kTopPadding - viewportHeight_ / 3, 0.0, maxOffset);
}

// --- position and line ---

microseconds LyricsListModel::now() const {
    return frames_ ? frames_->now() : microseconds(0);
}

microseconds LyricsListModel::position() const {
    return stopwatch_.at(now(), playing_);
}

void LyricsListModel::restartClock(microseconds position) {
    stopwatch_.restart(position, playing_, now());
}

void LyricsListModel::onPosition() {
    const microseconds reported = player_->state().position;
    // The estimate must be taken before the clock restarts, or it would equal the report and the
    // drift would vanish.
    const microseconds estimate = position();
    restartClock(reported);
    const auto drift = reported > estimate ? reported - estimate : estimate - reported;
    // With an estimate of 60.1 s and a report of 59.8 s, the drift of 300 ms does not let this
    // report step back over a line that began at 60 s. A drift of 500 ms or more counts as a jump
    // and may go back.
    updateIndex(playing_ && drift < kKeepForwardWindow);
}

void LyricsListModel::onPlaying() {
    // Updated before the restart, because the stopwatch takes playing_ to know whether it runs.
    playing_ = player_->isPlaying();
    restartClock(player_->state().position);
    syncTicker();
}

void LyricsListModel::updateIndex(bool keepForward) {
    if (!synced())
        return;
    const int index = lines()->indexAt(position(), offsetMs_);
    if (index != currentIndex_ && (!keepForward || index > currentIndex_)) {
        setCurrentIndex(index);
        followCurrent();
    }
}

void LyricsListModel::setCurrentIndex(int index) {
    if (index == currentIndex_)
        return;
    currentIndex_ = index;
    // The rows learn the line before the signal goes out, so its handlers find both in agreement.
    rows_.setCurrentIndex(index);
    emit currentIndexChanged();
}

// --- following ---

void LyricsListModel::setFollowing(bool following) {
    if (following == following_)
        return;
    following_ = following;
    emit followingChanged();
}

void LyricsListModel::followCurrent() {
    // Before the opening scroll build() does the positioning, and at -1 no line is current, so the
    // view stays where it is.
    if (!following_ || !built_ || currentIndex_ < 0)
        return;
    const double target = targetFor(currentIndex_);
    // A target less than half a pixel away is not worth a scroll.
    if (std::abs(scrollOffset_ - target) < 0.5)
        return;
    emit scrollRequested(target, !reducedMotion_);
}

void LyricsListModel::scrolled(double offset, bool byUser) {
    scrollOffset_ = offset;
    updateWindow();
    if (!synced())
        return;
    // Stopping the timer on each user scroll makes the resume delay count from the last rest.
    // Other scrolls leave following as it is and only move the guide's line when following is off.
    if (byUser) {
        stopResumeTimer();
        setFollowing(false);
        updateCenter();
    } else if (!following_) {
        updateCenter();
    }
}

void LyricsListModel::scrollEnded() {
    if (!synced() || following_ || !resumeTimer_)
        return;
    resumeTimer_->start(kResumeDelay, false, [this] { resumeFollow(); });
}

void LyricsListModel::updateCenter() {
    if (!built_ || !layout_ || layout_->rowCount() == 0)
        return;
    // The middle of the view in row coordinates: offset 500 in a 600 px view gives 500 + 300 - 30
    // = 770. Within the top padding the value is held at 0.
    const double y = std::max(0.0, scrollOffset_ + viewportHeight_ / 2 - kTopPadding);
    const int index = layout_->rowAt(y);
    if (index == centerIndex_)
        return;
    centerIndex_ = index;
    emit centerIndexChanged();
}

QString LyricsListModel::centerTimeText() const {
    const Lyrics* lyrics = lines();
    if (!lyrics || lyrics->lines.isEmpty())
        return ui::formatDuration(microseconds(0));
    // centerIndex_ may date from longer lyrics shown earlier, so it is clamped to the present
    // lines. A line without a time shows as zero.
    const int index = std::clamp(centerIndex_, 0, static_cast<int>(lyrics->lines.size()) - 1);
    return ui::formatDuration(lyrics->lines[index].time.value_or(milliseconds(0)));
}

void LyricsListModel::resumeFollow() {
    stopResumeTimer();
    setFollowing(true);
    // Unlike followCurrent(), this also scrolls when no line is current yet: -1 becomes row 0,
    // which takes the list to its top.
    if (built_)
        emit scrollRequested(targetFor(std::max(currentIndex_, 0)), !reducedMotion_);
}

bool LyricsListModel::resumePending() const noexcept {
    return resumeTimer_ && resumeTimer_->isActive();
}

void LyricsListModel::stopResumeTimer() {
    if (resumeTimer_)
        resumeTimer_->stop();
}

// --- seeking ---

milliseconds LyricsListModel::timeOf(int index) const noexcept {
    const Lyrics* lyrics = lines();
    if (!lyrics || index < 0 || index >= lyrics->lines.size())
        return milliseconds(0);
    const milliseconds time = lyrics->lines[index].time.value_or(milliseconds(0));
    // A line at 10 s with a tag offset of 200 ms and a user offset of 300 ms plays from 9.5 s.
    // Offsets larger than the line's time give 0.
    return std::max(milliseconds(0), time - milliseconds(lyrics->tagOffsetMs + offsetMs_));
}

void LyricsListModel::seekTo(int index) {
    const Lyrics* lyrics = lines();
    // synced() comes first because it also proves there is a document, so lyrics is not null in
    // the later tests.
    if (!synced() || index < 0 || index >= lyrics->lines.size() || !lyrics->lines[index].time)
        return;
    const milliseconds time = timeOf(index);
    if (commands_)
        commands_->seek(static_cast<double>(time.count()));
    // The clock moves to the target at once, so the estimate does not wait for the player's next
    // report.
    restartClock(time);
    stopResumeTimer();
    setFollowing(true);
    // The line is looked up from the time instead of taken from index, so it agrees with what
    // later position updates find, even where the time was raised to 0.
    setCurrentIndex(lyrics->indexAt(time, offsetMs_));
    followCurrent();
}

void LyricsListModel::playFromCenter() {
    const Lyrics* lyrics = lines();
    if (!lyrics || lyrics->lines.isEmpty())
        return;
    // seekTo() ignores a line without a time, so playing from such a line does nothing.
    seekTo(std::clamp(centerIndex_, 0, static_cast<int>(lyrics->lines.size()) - 1));
}

QFont LyricsListModel::guideFont() const {
    QFont font;
    if (!fontFamily_.isEmpty())
        font.setFamilies({fontFamily_});
    // QFont takes whole pixel sizes; qRound(12.5) gives 13.
    font.setPixelSize(qRound(12.5));
    font.setWeight(QFont::DemiBold);
    return font;
}

QColor LyricsListModel::translationColor(const QColor& accent, const QColor& text) const {
    return ui::mix(accent, text, 0.5);
}

// --- frames ---

bool LyricsListModel::wantsFrames() const noexcept {
    return synced() && tickerEnabled_ && resumed_ && playing_;
}

// The one place that changes running_, so whatever alters a condition in wantsFrames() must call
// it afterwards. Without a frame clock the ticker stays off.
void LyricsListModel::syncTicker() {
    if (!frames_)
        return;
    const bool wanted = wantsFrames();
    if (wanted == running_)
        return;
    running_ = wanted;
    emit shouldRunChanged();
}

void LyricsListModel::tick() {
    // A frame that still arrives after the ticker was switched off is ignored.
    if (!running_)
        return;
    updateIndex(false);
    syncTicker();
}

}  // namespace lumora::lyrics
