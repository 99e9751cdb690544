#pragma once

#include "domain/display_name.h"
#include "ui/theme/app_colors.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>

namespace lumora::settings_views {

// The sample track of the display-mode sheet laid out for one mode: a title written in
// Han characters with the user's Vietnamese name, by an artist whose automatic Han-Viet
// reading shows only when showAutoHanViet is on.
RowNameLayout nameModeSample(DisplayNameMode mode, bool showAutoHanViet);

// "altFirst" → altFirst; anything unknown reads as originalFirst.
DisplayNameMode displayNameModeNamed(const QString& name);

// QML: NameModePreviewModel. The sample's two lines as styled text in the theme's
// colours, for `mode` (a stored mode name) and `showAutoHanViet`.
class NameModePreviewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed FINAL)
    Q_PROPERTY(bool showAutoHanViet READ showAutoHanViet WRITE setShowAutoHanViet NOTIFY changed
                   FINAL)
    Q_PROPERTY(QString titleLine READ titleLine NOTIFY changed FINAL)
    Q_PROPERTY(QString artistLine READ artistLine NOTIFY changed FINAL)

public:
    explicit NameModePreviewModel(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    bool showAutoHanViet() const noexcept { return showAutoHanViet_; }
    void setShowAutoHanViet(bool show);
    QString titleLine() const;
    QString artistLine() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    QString mode_;
    bool showAutoHanViet_ = false;
    ui::AppColors colors_;
};

}  // namespace lumora::settings_views
