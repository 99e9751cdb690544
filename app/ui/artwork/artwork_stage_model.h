#pragma once

#include "ui/artwork/spinning_disc.h"

#include <QObject>
#include <QQmlParserStatus>

namespace lumora {
class AppLifecycle;
namespace settings {
class SettingNotifier;
}
}  // namespace lumora

namespace lumora::ui {

class FrameClock;
class PlayerStateBridge;
class Theme;

// What the player's artwork stage shows: the cover style chosen in the settings and,
// for the two disc styles, the disc's rotation. The disc turns while the player plays
// and "settings.spinArtwork" is on, stops at once under reduced motion or while the
// application cannot be seen, and coasts to rest when playback stops. The view runs a
// frame animation while `ticking` holds and calls frame() on each frame; the time of
// every step comes from the shared frame clock.
class ArtworkStageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Style style READ style NOTIFY styleChanged FINAL)
    Q_PROPERTY(bool spinning READ spinning NOTIFY spinningChanged FINAL)
    Q_PROPERTY(bool ticking READ ticking NOTIFY tickingChanged FINAL)
    // The disc's rotation in degrees, 0 up to 360.
    Q_PROPERTY(qreal angle READ angle NOTIFY angleChanged FINAL)
    // The darkness of the shadow under the disc (a CD's is lighter).
    Q_PROPERTY(qreal shadowStrength READ shadowStrength NOTIFY styleChanged FINAL)

public:
    enum Style { Square, Vinyl, Cd };
    Q_ENUM(Style)

    explicit ArtworkStageModel(QObject* parent = nullptr);
    ~ArtworkStageModel() override;

    Style style() const noexcept { return style_; }
    bool spinning() const noexcept { return disc_.inputs().spinning; }
    bool ticking() const noexcept { return disc_.ticking(); }
    qreal angle() const noexcept { return disc_.turn() * 360.0; }
    qreal shadowStrength() const noexcept;
    const SpinningDisc& disc() const noexcept { return disc_; }

    // One frame of the disc at the frame clock's time.
    Q_INVOKABLE void frame();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void styleChanged();
    void spinningChanged();
    void tickingChanged();
    void angleChanged();

private:
    void refresh();
    void apply(const SpinningDisc::Inputs& inputs);
    void publish(bool wasTicking, double wasTurn);

    settings::SettingNotifier* styleSetting_ = nullptr;
    settings::SettingNotifier* spinSetting_ = nullptr;
    PlayerStateBridge* playing_ = nullptr;
    AppLifecycle* lifecycle_ = nullptr;
    Theme* theme_ = nullptr;
    FrameClock* frames_ = nullptr;
    Style style_ = Vinyl;
    SpinningDisc disc_;
};

}  // namespace lumora::ui
