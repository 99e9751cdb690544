#pragma once

#include "ui/theme/app_colors.h"
#include "ui/theme/text_styles.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace lumora {
class ServiceContainer;
}
namespace lumora::settings {
class SelectedPalette;
}
namespace lumora::ui {
struct BrandPaletteSet;
class Theme;
}  // namespace lumora::ui

namespace lumora::dev {

// The theme of one design tokens preview (QML: PreviewTheme): the chosen palette at one
// brightness, opaque and in the brand font, whatever the user's theme mode, font and
// transparency are. Its text styles carry its own colours.
class PreviewTheme final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark CONSTANT FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHigh READ surfaceHigh NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor selectedRow READ selectedRow NOTIFY colorsChanged FINAL)
    // The swatches' tokens, by name, and their colours in the same order.
    Q_PROPERTY(QStringList swatchNames READ swatchNames CONSTANT FINAL)
    Q_PROPERTY(QVariantList swatchColors READ swatchColors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyles* text READ text CONSTANT FINAL)

public:
    PreviewTheme(ui::Brightness brightness, QObject* parent);

    // Rebuilds the preview from palette; colorsChanged() only when a colour differs.
    void show(const ui::BrandPaletteSet& palette, double textScale);

    bool dark() const noexcept { return brightness_ == ui::Brightness::dark; }
    QString title() const;
    const ui::AppColors& colors() const noexcept { return colors_; }
    QColor primary() const { return colors_.primary; }
    QColor onPrimary() const { return colors_.onPrimary; }
    QColor background() const { return colors_.background; }
    QColor surface() const { return colors_.surface; }
    QColor surfaceHigh() const { return colors_.surfaceHigh; }
    QColor textPrimary() const { return colors_.textPrimary; }
    QColor textSecondary() const { return colors_.textSecondary; }
    QColor divider() const { return colors_.divider; }
    QColor selectedRow() const { return ui::withAlpha(colors_.primary, 0.12); }
    static QStringList swatchNames();
    QVariantList swatchColors() const;
    ui::TextStyles* text() const noexcept { return text_; }

signals:
    void colorsChanged();

private:
    ui::Brightness brightness_;
    ui::AppColors colors_;
    bool shown_ = false;
    ui::TextStyles* text_;
};

// The design tokens page (QML: TokensDemoModel): a light and a dark preview of the
// palette the appearance settings chose. Only the palette and the desktop's text scale
// reach them; the Theme stays the user's.
class TokensDemoModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(lumora::dev::PreviewTheme* light READ light CONSTANT FINAL)
    Q_PROPERTY(lumora::dev::PreviewTheme* dark READ dark CONSTANT FINAL)
    Q_PROPERTY(QString paletteId READ paletteId NOTIFY paletteChanged FINAL)
    // The spacing and corner-radius scales: maps of "name" and "size".
    Q_PROPERTY(QVariantList spacingSteps READ spacingSteps CONSTANT FINAL)
    Q_PROPERTY(QVariantList radiusSteps READ radiusSteps CONSTANT FINAL)

public:
    static constexpr qreal kSideBySideWidth = 800;

    explicit TokensDemoModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);
    void bind(settings::SelectedPalette& palette, ui::Theme* theme);

    PreviewTheme* light() const noexcept { return light_; }
    PreviewTheme* dark() const noexcept { return dark_; }
    QString paletteId() const;
    static QVariantList spacingSteps();
    static QVariantList radiusSteps();

    // The previews stand side by side from 800 px on, else the light one above.
    Q_INVOKABLE static bool sideBySide(qreal width) noexcept { return width >= kSideBySideWidth; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paletteChanged();

private:
    void refresh();

    QPointer<settings::SelectedPalette> palette_;
    QPointer<ui::Theme> theme_;
    PreviewTheme* light_;
    PreviewTheme* dark_;
};

}  // namespace lumora::dev
