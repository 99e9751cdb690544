#pragma once

#include "features/devices/devices_entries.h"
#include "ui/formats/audio_badges.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <memory>

namespace lumora {
class ServiceContainer;
}

namespace lumora::devices {

// What SignalPathCard shows for a format (QML: SignalPathCardModel { format: … }): the
// stages of the chain and the header's badges, following the signal report, the route,
// the equaliser, the badge setting and the language. Created by QML, it takes them from
// its engine's container.
class SignalPathCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        lumora::ui::AudioFormatValue format READ format WRITE setFormat NOTIFY formatChanged FINAL)
    // [{ title, lines: [string], eq: bool }] in order.
    Q_PROPERTY(QVariantList stages READ stages NOTIFY stagesChanged FINAL)
    // [{ label, tone, warning }]; empty when the badges show on the artwork only.
    Q_PROPERTY(QVariantList badges READ badges NOTIFY badgesChanged FINAL)

public:
    explicit SignalPathCardModel(QObject* parent = nullptr);
    ~SignalPathCardModel() override;

    // Binds to services at once (C++ callers; QML binds on completion).
    void bind(ServiceContainer& services);

    ui::AudioFormatValue format() const { return format_; }
    void setFormat(const ui::AudioFormatValue& format);
    QVariantList stages() const { return stages_; }
    QVariantList badges() const { return badges_; }

    // The equaliser page, over whatever screen shows the card (the full player closes).
    Q_INVOKABLE void openEq();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void formatChanged();
    void stagesChanged();
    void badgesChanged();

private:
    void refresh();
    void refreshBadges();

    ServiceContainer* services_ = nullptr;
    std::unique_ptr<SignalBadgesWatch> watch_;
    ui::AudioFormatValue format_;
    QVariantList stages_;
    QVariantList badges_;
};

// [{ label, tone, warning }] for QML.
QVariantList badgeVariants(const QList<SignalBadgeData>& badges);

}  // namespace lumora::devices
