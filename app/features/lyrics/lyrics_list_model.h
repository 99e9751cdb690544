#pragma once

#include "features/lyrics/lyrics_layout.h"
#include "features/lyrics/lyrics_rows_model.h"
#include "ui/player/position_stopwatch.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
class AppLifecycle;
}
namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player
namespace lumora::ui {
class FrameClock;
class PlayerCommands;
class PlayerStateBridge;
}  // namespace lumora::ui

namespace lumora::lyrics {

class LyricsDocument;

// The lyrics list's state (QML: LyricsListModel under LyricsListView): which line is
// sung, whether the view follows it, the line under the centre guide, the measured
// layout and the rows near the viewport.
//
// The sung line comes from the player's position reports and, between them, from the
// last report plus a stopwatch on the frame clock, advanced by tick() on every frame
// while shouldRun holds (synced lyrics playing in a shown, resumed application). A
// report within 500 ms of that estimate while playing never moves the line back.
//
// While following, a change of line asks the view to scroll (scrollRequested) so the
// line's top sits a third down; a drag stops following and shows the guide, and
// following resumes 4 s after the last scroll ended, on resumeFollow(), or on a seek.
class LyricsListModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Inputs: what the lyrics screen gives.
    Q_PROPERTY(lumora::lyrics::LyricsDocument* lyrics READ lyrics WRITE setLyrics NOTIFY
                   lyricsChanged FINAL)
    Q_PROPERTY(int offsetMs READ offsetMs WRITE setOffsetMs NOTIFY offsetMsChanged FINAL)
    Q_PROPERTY(bool showTranslation READ showTranslation WRITE setShowTranslation NOTIFY
                   showTranslationChanged FINAL)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged FINAL)
    // Inputs: the view and the theme.
    Q_PROPERTY(double viewportWidth READ viewportWidth WRITE setViewportWidth NOTIFY
                   viewportChanged FINAL)
    Q_PROPERTY(double viewportHeight READ viewportHeight WRITE setViewportHeight NOTIFY
                   viewportChanged FINAL)
    Q_PROPERTY(double systemTextScale READ systemTextScale WRITE setSystemTextScale NOTIFY
                   systemTextScaleChanged FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged
                   FINAL)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)
    Q_PROPERTY(bool tickerEnabled READ tickerEnabled WRITE setTickerEnabled NOTIFY
                   tickerEnabledChanged FINAL)
    // Outputs.
    Q_PROPERTY(bool synced READ synced NOTIFY lyricsChanged FINAL)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle lineStyle READ lineStyle NOTIFY layoutChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle translationStyle READ translationStyle NOTIFY layoutChanged
                   FINAL)
    Q_PROPERTY(lumora::ui::TextStyle dotsStyle READ dotsStyle NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString marker READ marker CONSTANT FINAL)
    // The guide's time: 12.5 px semibold, its digits drawn at a fixed width.
    Q_PROPERTY(QFont guideFont READ guideFont NOTIFY fontFamilyChanged FINAL)
    Q_PROPERTY(double sidePadding READ sidePadding CONSTANT FINAL)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged FINAL)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged FINAL)
    Q_PROPERTY(bool guideShown READ guideShown NOTIFY followingChanged FINAL)
    Q_PROPERTY(int centerIndex READ centerIndex NOTIFY centerIndexChanged FINAL)
    Q_PROPERTY(QString centerTimeText READ centerTimeText NOTIFY centerIndexChanged FINAL)
    Q_PROPERTY(bool shouldRun READ shouldRun NOTIFY shouldRunChanged FINAL)
    Q_PROPERTY(lumora::lyrics::LyricsRowsModel* rows READ rows CONSTANT FINAL)

public:
    static constexpr double kTopPadding = 30;
    static constexpr double kSidePadding = 24;
    static constexpr double kUnsyncedBottomPadding = 24;
    static constexpr std::chrono::milliseconds kKeepForwardWindow{500};
    static constexpr std::chrono::milliseconds kResumeDelay{4000};

    explicit LyricsListModel(QObject* parent = nullptr);
    ~LyricsListModel() override;

    // Starts following the player and the lifecycle (none: always resumed); the resume
    // timer runs on clock. Done from the engine's container when QML creates the model.
    void bind(ui::PlayerStateBridge& player, ui::PlayerCommands& commands,
              AppLifecycle* lifecycle, ui::FrameClock& frames, player::Clock& clock);

    LyricsDocument* lyrics() const noexcept { return document_; }
    void setLyrics(LyricsDocument* document);
    int offsetMs() const noexcept { return offsetMs_; }
    void setOffsetMs(int ms);
    bool showTranslation() const noexcept { return showTranslation_; }
    void setShowTranslation(bool show);
    double textScale() const noexcept { return textScale_; }
    void setTextScale(double scale);
    double viewportWidth() const noexcept { return viewportWidth_; }
    void setViewportWidth(double width);
    double viewportHeight() const noexcept { return viewportHeight_; }
    void setViewportHeight(double height);
    double systemTextScale() const noexcept { return systemTextScale_; }
    void setSystemTextScale(double scale);
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reduced);
    bool tickerEnabled() const noexcept { return tickerEnabled_; }
    void setTickerEnabled(bool enabled);

    bool synced() const noexcept;
    double contentHeight() const noexcept;
    double bottomPadding() const noexcept { return bottomPadding_; }
    ui::TextStyle lineStyle() const { return styles_.line; }
    ui::TextStyle translationStyle() const { return styles_.translation; }
    ui::TextStyle dotsStyle() const { return styles_.dots; }
    QString marker() const { return instrumentalMarker(); }
    double sidePadding() const noexcept { return kSidePadding; }
    QFont guideFont() const;
    int currentIndex() const noexcept { return currentIndex_; }
    bool following() const noexcept { return following_; }
    bool guideShown() const noexcept { return synced() && !following_; }
    int centerIndex() const noexcept { return centerIndex_; }
    QString centerTimeText() const;
    bool shouldRun() const noexcept { return running_; }
    LyricsRowsModel* rows() noexcept { return &rows_; }

    const std::optional<LyricsLayout>& layout() const noexcept { return layout_; }
    const LyricsLayoutKey& layoutKey() const noexcept { return key_; }
    int layoutsComputed() const noexcept { return layoutsComputed_; }
    double scrollOffset() const noexcept { return scrollOffset_; }
    bool resumePending() const noexcept;

    // The estimated playback position now.
    std::chrono::microseconds position() const;
    // The scroll offset that puts line index a third down the view.
    double targetFor(int index) const noexcept;
    // The playback position of a line: its time less both offsets, at least 0.
    std::chrono::milliseconds timeOf(int index) const noexcept;

    // One frame: the line at the estimated position.
    Q_INVOKABLE void tick();
    // The list scrolled to offset, by the user (a drag, a fling, the wheel) or not.
    Q_INVOKABLE void scrolled(double offset, bool byUser);
    // The user's scrolling came to rest.
    Q_INVOKABLE void scrollEnded();
    // A tap on a line: plays from it.
    Q_INVOKABLE void seekTo(int index);
    // "Play from here": plays from the line under the guide.
    Q_INVOKABLE void playFromCenter();
    // "Back to current line", or the resume timer.
    Q_INVOKABLE void resumeFollow();
    // A translation's colour: halfway between the accent and the text colour.
    Q_INVOKABLE QColor translationColor(const QColor& accent, const QColor& text) const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void lyricsChanged();
    void offsetMsChanged();
    void showTranslationChanged();
    void textScaleChanged();
    void viewportChanged();
    void systemTextScaleChanged();
    void fontFamilyChanged();
    void reducedMotionChanged();
    void tickerEnabledChanged();
    void layoutChanged();
    void currentIndexChanged();
    void followingChanged();
    void centerIndexChanged();
    void shouldRunChanged();
    // The view scrolls to offset: animated over 350 ms (ease-out cubic), or at once.
    void scrollRequested(double offset, bool animated);

private:
    const Lyrics* lines() const noexcept;
    bool translationsShown() const noexcept;
    void build();
    void updateWindow();
    void restartClock(std::chrono::microseconds position);
    void onPosition();
    void onPlaying();
    void updateIndex(bool keepForward);
    void setCurrentIndex(int index);
    void setFollowing(bool following);
    void followCurrent();
    void updateCenter();
    void syncTicker();
    bool wantsFrames() const noexcept;
    void stopResumeTimer();
    std::chrono::microseconds now() const;

    QPointer<LyricsDocument> document_;
    int offsetMs_ = 0;
    bool showTranslation_ = false;
    double textScale_ = 1.0;
    double viewportWidth_ = 0;
    double viewportHeight_ = 0;
    double systemTextScale_ = 1.0;
    QString fontFamily_;
    bool reducedMotion_ = false;
    bool tickerEnabled_ = true;

    QPointer<ui::PlayerStateBridge> player_;
    QPointer<ui::PlayerCommands> commands_;
    QPointer<AppLifecycle> lifecycle_;
    ui::FrameClock* frames_ = nullptr;
    std::unique_ptr<player::Timer> resumeTimer_;

    std::optional<LyricsLayout> layout_;
    LyricsLayoutKey key_;
    LyricsStyles styles_;
    int layoutsComputed_ = 0;
    LyricsRowsModel rows_;
    double bottomPadding_ = kUnsyncedBottomPadding;
    bool built_ = false;
    double scrollOffset_ = 0;

    int currentIndex_ = -1;
    bool following_ = true;
    int centerIndex_ = 0;
    // The stopwatch since the last position report: its start, or none while stopped.
    ui::PositionStopwatch stopwatch_;
    bool playing_ = false;
    bool resumed_ = true;
    bool running_ = false;
};

}  // namespace lumora::lyrics
