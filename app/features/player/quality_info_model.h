#pragma once

#include "audio/engine/signal_info.h"
#include "core/value_holder.h"
#include "features/player/quality_rules.h"
#include "ui/formats/audio_badges.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <optional>

namespace lumora::settings {
class SettingNotifier;
}
namespace lumora::ui {
class PlayerStateBridge;
}

namespace lumora::player_views {

// The signal badges of the current playback, last one shown by the quality views. Empty
// until the signal path's rules feed it.
class SignalBadgesEntry final {
public:
    ValueHolder<QList<SignalBadgeData>>& holder() noexcept { return holder_; }
    const QList<SignalBadgeData>& value() const noexcept { return holder_.value(); }

private:
    ValueHolder<QList<SignalBadgeData>> holder_;
};

// What QualityLine and PlayerQualityInfo show of a format (QML: QualityInfoModel { format:
// … }): the line's text and tag, and the badge of each view. It follows the current
// signal (keeping the last one while a new one loads, but none once the current track
// failed: no signal of its own will come), the badges and the bit-perfect badge setting;
// created by QML, it takes them from its engine's container.
class QualityInfoModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        lumora::ui::AudioFormatValue format READ format WRITE setFormat NOTIFY formatChanged FINAL)
    Q_PROPERTY(QString shortLabel READ shortLabel NOTIFY formatChanged FINAL)
    Q_PROPERTY(QString lineText READ lineText NOTIFY lineChanged FINAL)
    Q_PROPERTY(QString tag READ tag NOTIFY formatChanged FINAL)
    // "HR" and "DSD" show in the primary colour, "SQ" in the secondary text colour.
    Q_PROPERTY(bool tagHighlighted READ tagHighlighted NOTIFY formatChanged FINAL)
    Q_PROPERTY(bool hasLineBadge READ hasLineBadge NOTIFY lineChanged FINAL)
    Q_PROPERTY(QString lineBadgeLabel READ lineBadgeLabel NOTIFY lineChanged FINAL)
    Q_PROPERTY(int lineBadgeTone READ lineBadgeTone NOTIFY lineChanged FINAL)
    Q_PROPERTY(bool hasBarBadge READ hasBarBadge NOTIFY barChanged FINAL)
    // In upper case, as the bar shows it.
    Q_PROPERTY(QString barBadgeLabel READ barBadgeLabel NOTIFY barChanged FINAL)
    Q_PROPERTY(int barBadgeTone READ barBadgeTone NOTIFY barChanged FINAL)

public:
    explicit QualityInfoModel(QObject* parent = nullptr);

    void bind(ValueHolder<std::optional<engine::SignalInfo>>& signal,
              ValueHolder<QList<SignalBadgeData>>& badges, settings::SettingNotifier& mode,
              ui::PlayerStateBridge* player = nullptr);

    ui::AudioFormatValue format() const { return format_; }
    void setFormat(const ui::AudioFormatValue& format);

    QString shortLabel() const { return format_.shortLabel(); }
    QString lineText() const { return lineText_; }
    QString tag() const;
    bool tagHighlighted() const;
    bool hasLineBadge() const noexcept { return lineBadge_.has_value(); }
    QString lineBadgeLabel() const { return lineBadge_ ? lineBadge_->label : QString(); }
    int lineBadgeTone() const noexcept;
    bool hasBarBadge() const noexcept { return barBadge_.has_value(); }
    QString barBadgeLabel() const { return barBadge_ ? barBadge_->label.toUpper() : QString(); }
    int barBadgeTone() const noexcept;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void formatChanged();
    void lineChanged();
    void barChanged();

private:
    void refresh();

    QPointer<ValueHolder<std::optional<engine::SignalInfo>>> signal_;
    QPointer<ValueHolder<QList<SignalBadgeData>>> badges_;
    QPointer<settings::SettingNotifier> mode_;
    QPointer<ui::PlayerStateBridge> player_;
    std::optional<engine::SignalInfo> lastSignal_;
    ui::AudioFormatValue format_;
    QString lineText_;
    std::optional<SignalBadgeData> lineBadge_;
    std::optional<SignalBadgeData> barBadge_;
};

}  // namespace lumora::player_views
