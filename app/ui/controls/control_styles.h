#pragma once

#include "ui/brand/brand_marks.h"
#include "ui/theme/text_styles.h"

#include <QColor>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace lumora::ui {

class Theme;

// A style made from base at another size (logical pixels before text scaling, scaled
// as base is; 0 keeps base's), weight, line height (a multiple of the size; 0 keeps base's) and
// letter spacing (logical pixels).
TextStyle deriveTextStyle(const TextStyle& base, double scale, double size, int weight,
                          double lineHeight = 0, double letterSpacing = 0);

// What the shared controls take from the theme beyond its tokens (QML: the singleton
// `ControlStyles`): the text styles they name, the logo's colours and their durations,
// following every change of the theme. Text inside rows, badges and player surfaces
// follows the list text scale (at most 1.3); the rest the desktop's.
class ControlStyles final : public QObject {
    Q_OBJECT
    // Cards and tiles.
    Q_PROPERTY(lumora::ui::TextStyle mediaCardTitle READ mediaCardTitle NOTIFY textChanged FINAL)
    Q_PROPERTY(
        lumora::ui::TextStyle mediaCardSubtitle READ mediaCardSubtitle NOTIFY textChanged FINAL)
    Q_PROPERTY(
        lumora::ui::TextStyle quickAccessTitle READ quickAccessTitle NOTIFY textChanged FINAL)
    // Settings rows, chips, sheets.
    Q_PROPERTY(lumora::ui::TextStyle settingsValue READ settingsValue NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle chipLabel READ chipLabel NOTIFY textChanged FINAL)
    Q_PROPERTY(
        lumora::ui::TextStyle chipLabelSelected READ chipLabelSelected NOTIFY textChanged FINAL)
    // A choice sheet's section title, in capitals, and the note beside it.
    Q_PROPERTY(lumora::ui::TextStyle sectionHeader READ sectionHeader NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle sectionNote READ sectionNote NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle actionLabel READ actionLabel NOTIFY textChanged FINAL)
    // Badges and times (list scale).
    Q_PROPERTY(lumora::ui::TextStyle formatBadge READ formatBadge NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle qualityBadge READ qualityBadge NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle time READ time NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle bubble READ bubble NOTIFY textChanged FINAL)
    // The player's format label, and the outlined signal badge and quality tag after it
    // (list scale).
    Q_PROPERTY(lumora::ui::TextStyle qualityLabel READ qualityLabel NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle barBadge READ barBadge NOTIFY textChanged FINAL)
    Q_PROPERTY(lumora::ui::TextStyle qualityTag READ qualityTag NOTIFY textChanged FINAL)
    // A collection header's alternative name and reading under the title; an option's
    // description under its title.
    Q_PROPERTY(lumora::ui::TextStyle headerSubtitle READ headerSubtitle NOTIFY textChanged FINAL)
    Q_PROPERTY(
        lumora::ui::TextStyle optionDescription READ optionDescription NOTIFY textChanged FINAL)
    // The sentence of a folder-linked playlist's strip.
    Q_PROPERTY(lumora::ui::TextStyle bannerText READ bannerText NOTIFY textChanged FINAL)

    Q_PROPERTY(QColor logoDisc READ logoDisc NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor logoLabel READ logoLabel NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor logoInner READ logoInner NOTIFY colorsChanged FINAL)
    // Invalid (no outline) in the light theme.
    Q_PROPERTY(QColor logoOutline READ logoOutline NOTIFY colorsChanged FINAL)

    // Milliseconds; 0 while the desktop asks for reduced motion.
    Q_PROPERTY(int hoverDuration READ hoverDuration NOTIFY motionChanged FINAL)
    Q_PROPERTY(int iconFadeDuration READ iconFadeDuration NOTIFY motionChanged FINAL)
    Q_PROPERTY(int colorDuration READ colorDuration NOTIFY motionChanged FINAL)

public:
    explicit ControlStyles(Theme& theme, QObject* parent = nullptr);

    static ControlStyles* create(QQmlEngine* engine, QJSEngine*);

    TextStyle mediaCardTitle() const;
    TextStyle mediaCardSubtitle() const;
    TextStyle quickAccessTitle() const;
    TextStyle settingsValue() const;
    TextStyle chipLabel() const;
    TextStyle chipLabelSelected() const;
    TextStyle sectionHeader() const;
    TextStyle sectionNote() const;
    TextStyle actionLabel() const;
    TextStyle formatBadge() const;
    TextStyle qualityBadge() const;
    TextStyle time() const;
    TextStyle bubble() const;
    TextStyle qualityLabel() const;
    TextStyle barBadge() const;
    TextStyle qualityTag() const;
    TextStyle headerSubtitle() const;
    TextStyle optionDescription() const;
    TextStyle bannerText() const;

    AppLogoColors logoColors() const;
    QColor logoDisc() const { return logoColors().disc; }
    QColor logoLabel() const { return logoColors().label; }
    QColor logoInner() const { return logoColors().inner; }
    QColor logoOutline() const { return logoColors().outline; }

    int hoverDuration() const noexcept;
    int iconFadeDuration() const noexcept;
    int colorDuration() const noexcept;

signals:
    void textChanged();
    void colorsChanged();
    void motionChanged();

private:
    TextStyle fromText(TextStyleId base, double size, int weight, double lineHeight = 0,
                       double letterSpacing = 0) const;
    TextStyle fromListText(TextStyleId base, double size, int weight, double lineHeight = 0,
                           double letterSpacing = 0) const;

    Theme& theme_;
};

}  // namespace lumora::ui
