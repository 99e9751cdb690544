#pragma once

#include "features/eq/eq_band_value.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace lumora {
class ServiceContainer;
}
namespace lumora::engine {
class EqSettingsController;
}
namespace lumora::l10n {
class LanguageController;
}
namespace lumora::player {
class Clock;
}

namespace lumora::eq {

class EqEditor;

// The equaliser page (QML: EqPageModel): the switch and preset row follow the stored
// settings; the bands, curve and preamp follow the page's local copy, which writes to the
// store throttled (EqEditor). Created by QML, it takes its services from its engine's
// container; tests bind it by hand.
class EqPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool bound READ bound NOTIFY storedChanged FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY storedChanged FINAL)
    // The preset's name, then " · modified" when the stored settings are modified.
    Q_PROPERTY(QString presetValue READ presetValue NOTIFY storedChanged FINAL)
    // The response in dB at 121 frequencies; a new list only when the bands change.
    Q_PROPERTY(QList<double> curve READ curve NOTIFY curveChanged FINAL)
    Q_PROPERTY(double preampValue READ preampValue NOTIFY liveChanged FINAL)
    Q_PROPERTY(QString preampText READ preampText NOTIFY liveChanged FINAL)
    Q_PROPERTY(bool autoPreamp READ autoPreamp NOTIFY liveChanged FINAL)
    // The closing hint, its bold words marked up for a StyledText.
    Q_PROPERTY(QString hintText READ hintText NOTIFY storedChanged FINAL)

public:
    explicit EqPageModel(QObject* parent = nullptr);
    ~EqPageModel() override;

    void bind(ServiceContainer& services);
    void bind(engine::EqSettingsController& controller, player::Clock& clock,
              l10n::LanguageController* language = nullptr);

    bool bound() const noexcept { return editor_ != nullptr; }
    bool enabled() const noexcept;
    QString presetValue() const;
    EqBandValue& band(int index) const { return *bands_.at(static_cast<size_t>(index)); }
    // The band control's value and gestures; null outside 0..9.
    Q_INVOKABLE lumora::eq::EqBandValue* bandAt(int index) const;
    const QList<double>& curve() const noexcept { return curve_; }
    double preampValue() const noexcept;
    QString preampText() const;
    bool autoPreamp() const noexcept;
    QString hintText() const;
    EqEditor* editor() const noexcept { return editor_.get(); }
    l10n::Language language() const noexcept;

    // Called by the band controls with snapped gains.
    void changeBand(int index, double gain);
    Q_INVOKABLE void release();
    Q_INVOKABLE void changePreamp(double db);
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void setAutoPreamp(bool on);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void openPresetSheet();
    Q_INVOKABLE void openSaveSheet();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void storedChanged();
    void liveChanged();
    void curveChanged();

private:
    void syncBands();
    void retranslate();

    ServiceContainer* services_ = nullptr;
    engine::EqSettingsController* controller_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    std::unique_ptr<EqEditor> editor_;
    std::array<EqBandValue*, 10> bands_{};
    std::vector<double> curveBands_;
    QList<double> curve_;
};

}  // namespace lumora::eq
