#pragma once

#include "features/queue/queue_split.h"
#include "l10n/app_localizations.h"
#include "ui/library/track_view_sources.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::player {
class Clock;
}

namespace lumora::queue {

class QueueListModel;

// What the queue sheet and the queue panel show of the player (QML: QueueViewModel): the
// current item's row, the upcoming rows (which animate leaving items out), the context's
// label in the headers' texts, shuffle and repeat; and what their controls ask of the
// player. Created by QML, it takes its sources from its engine's container.
class QueueViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::queue::QueueListModel* current READ current NOTIFY boundChanged FINAL)
    Q_PROPERTY(lumora::queue::QueueListModel* upcoming READ upcoming NOTIFY boundChanged FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCurrent READ hasCurrent NOTIFY changed FINAL)
    Q_PROPERTY(bool hasUpcoming READ hasUpcoming NOTIFY changed FINAL)
    Q_PROPERTY(QString currentUid READ currentUid NOTIFY changed FINAL)
    // The sheet's header after "Queue": " · from " and the context's label, or "".
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed FINAL)
    // The panel's title over the upcoming rows.
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool shuffle READ shuffle NOTIFY changed FINAL)
    Q_PROPERTY(bool repeatActive READ repeatActive NOTIFY changed FINAL)
    Q_PROPERTY(bool repeatOne READ repeatOne NOTIFY changed FINAL)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY
                   reducedMotionChanged FINAL)

public:
    explicit QueueViewModel(QObject* parent = nullptr);
    ~QueueViewModel() override;

    void bind(const ui::TrackViewSources& sources, player::Clock& clock,
              l10n::LanguageController* language);

    QueueListModel* current() const noexcept { return current_; }
    QueueListModel* upcoming() const noexcept { return upcoming_; }
    bool empty() const noexcept { return empty_; }
    bool hasCurrent() const noexcept { return split_.current.has_value(); }
    bool hasUpcoming() const noexcept { return split_.upcomingCount() > 0; }
    QString currentUid() const { return split_.current ? split_.current->uid : QString(); }
    QString fromText() const;
    QString nextTitle() const;
    bool shuffle() const noexcept { return shuffle_; }
    bool repeatActive() const noexcept { return repeat_ != player::RepeatMode::Off; }
    bool repeatOne() const noexcept { return repeat_ == player::RepeatMode::One; }
    bool reducedMotion() const noexcept { return reducedMotion_; }
    void setReducedMotion(bool reduced);

    // A drop in the upcoming rows: from and to are upcoming positions, to the item's final
    // one. Ignored while rows are leaving.
    Q_INVOKABLE void move(int from, int to);
    // Whether a row let go after a swipe of distance (towards the start, px) at velocity
    // (px/s, towards the start) goes: past half its width, or flung.
    Q_INVOKABLE static bool swipeDismisses(double distance, double width,
                                           double velocity) noexcept {
        return queueSwipeDismisses(distance, width, velocity);
    }
    // A swipe took the item's row away.
    Q_INVOKABLE void swipeRemove(const QString& uid);
    Q_INVOKABLE void remove(const QString& uid);
    Q_INVOKABLE void jumpTo(const QString& uid);
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void toggleShuffle();
    Q_INVOKABLE void cycleRepeat();
    // "Clear queue": every item after the current one.
    Q_INVOKABLE void clearUpcoming();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void boundChanged();
    void changed();
    void reducedMotionChanged();

private:
    void onPlayer(const player::PlayerState& state);
    l10n::AppLocalizations texts() const;

    player::QueueingPlayerController* player_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QueueListModel* current_ = nullptr;
    QueueListModel* upcoming_ = nullptr;
    QueueSplit split_;
    bool empty_ = true;
    bool shuffle_ = false;
    player::RepeatMode repeat_ = player::RepeatMode::Off;
    std::optional<QString> label_;
    bool reducedMotion_ = false;
};

}  // namespace lumora::queue
