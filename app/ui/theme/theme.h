#pragma once

#include "core/settings/value_types.h"
#include "lumora/desktop_settings.h"
#include "ui/context/frame_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/brand_palette.h"
#include "ui/theme/text_styles.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace lumora::settings {
class SelectedPalette;
class SettingNotifier;
class SettingsState;
}  // namespace lumora::settings

namespace lumora::ui {

// What the theme is built from: the appearance settings and the desktop's preferences.
struct ThemeInputs {
    QString paletteId;
    double transparency = 0.0;
    settings::AppFont font = settings::AppFont::brand;
    settings::ThemeMode mode = settings::ThemeMode::dark;
    DesktopAppearance desktop;
};

// The theme the inputs ask for.
struct ThemeLook {
    const BrandPaletteSet* palette = nullptr;
    Brightness brightness = Brightness::dark;
    AppColors colors;
    std::optional<QString> family;  // none: the system font
};

// Dark and light as set; the system mode follows the desktop (prefer-dark: dark,
// anything else: light).
Brightness brightnessFor(settings::ThemeMode mode, const DesktopAppearance& desktop) noexcept;

ThemeLook resolveLook(const ThemeInputs& inputs);

// Every token views read: colours, text styles, metrics, durations and the desktop's
// text scale and motion preference. One per service container; QML reaches it as the
// singleton `Theme` of the engine the container is attached to (AppContext).
//
// A change of palette, transparency or theme mode moves every colour linearly from
// where it stands to the new theme over 200 ms, frame by frame, or at once while the
// desktop asks for reduced motion. `dark`, the palette's id, the font and the text
// scale name the theme changed to at once.
//
// Qt Quick Controls' Material style takes its colours from it (in the root window):
//   Material.theme: Theme.dark ? Material.Dark : Material.Light
//   Material.primary: Theme.primary;   Material.accent: Theme.primary
//   Material.background: Theme.background;   Material.foreground: Theme.textPrimary
//   font: Theme.text.bodyMedium.font
class Theme final : public QObject {
    Q_OBJECT

    // Colour tokens; they move together while the theme changes.
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHigh READ surfaceHigh NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHighest READ surfaceHighest NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor accent READ accent NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor divider READ divider NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged FINAL)
    // The ring around what has the keyboard focus.
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor hoverOverlay READ hoverOverlay NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor pressedOverlay READ pressedOverlay NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor backgroundOpaque READ backgroundOpaque NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceHighOpaque READ surfaceHighOpaque NOTIFY colorsChanged FINAL)
    Q_PROPERTY(qreal transparency READ transparency NOTIFY colorsChanged FINAL)
    // Colours of the shared controls, derived from the tokens.
    Q_PROPERTY(QColor sliderInactive READ sliderInactive NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor scrollBarThumb READ scrollBarThumb NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor navigationIndicator READ navigationIndicator NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor dragHandle READ dragHandle NOTIFY colorsChanged FINAL)
    // The veil under a floating panel, the fill of the top bar's history buttons, the
    // sidebar's selected destination, and the surface faded out (a fade's far end).
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor historyButton READ historyButton NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor sidebarSelection READ sidebarSelection NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor surfaceFaded READ surfaceFaded NOTIFY colorsChanged FINAL)
    // The strip of a folder-linked playlist, tinted with the primary colour.
    Q_PROPERTY(QColor folderLinkBanner READ folderLinkBanner NOTIFY colorsChanged FINAL)
    Q_PROPERTY(QColor barrier READ barrier CONSTANT FINAL)
    // The queue's pinned current row, tinted with the primary colour.
    Q_PROPERTY(QColor queueCurrentRow READ queueCurrentRow NOTIFY colorsChanged FINAL)
    // The meters' mode dots other than the current one.
    Q_PROPERTY(QColor meterDotInactive READ meterDotInactive NOTIFY colorsChanged FINAL)

    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged FINAL)
    Q_PROPERTY(QString paletteId READ paletteId NOTIFY paletteChanged FINAL)

    // Text: the fifteen styles at the desktop's text scale, and at the list scale.
    Q_PROPERTY(lumora::ui::TextStyles* text READ text CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::TextStyles* listText READ listText CONSTANT FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY fontChanged FINAL)
    Q_PROPERTY(QString brandFontFamily READ brandFontFamily CONSTANT FINAL)
    // Icons are drawn as text in these families, by name through the fonts' ligatures.
    Q_PROPERTY(QString iconFamily READ iconFamily CONSTANT FINAL)
    Q_PROPERTY(QString iconOutlinedFamily READ iconOutlinedFamily CONSTANT FINAL)

    Q_PROPERTY(qreal textScale READ textScale NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal listTextScaler READ listTextScaler NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal listRowExtent READ listRowExtent NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal searchFieldHeight READ searchFieldHeight NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal libraryRowExtent READ libraryRowExtent NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal miniPlayerExtent READ miniPlayerExtent NOTIFY textScaleChanged FINAL)
    Q_PROPERTY(qreal sidebarItemExtent READ sidebarItemExtent NOTIFY textScaleChanged FINAL)
    // The album table's rows, which grow with the list scale and never shrink.
    Q_PROPERTY(qreal albumRowExtent READ albumRowExtent NOTIFY textScaleChanged FINAL)
    // The sleep timer chip's label, whole pixels at the list scale.
    Q_PROPERTY(qreal sleepTimerChipTextSize READ sleepTimerChipTextSize NOTIFY textScaleChanged FINAL)
    // The queue panel's section titles, at the list scale.
    Q_PROPERTY(qreal queueSectionTitleSize READ queueSectionTitleSize NOTIFY textScaleChanged FINAL)

    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged FINAL)
    // Durations in milliseconds; those of animations are 0 under reduced motion.
    Q_PROPERTY(int themeDuration READ themeDuration CONSTANT FINAL)
    Q_PROPERTY(int crossFadeDuration READ crossFadeDuration NOTIFY reducedMotionChanged FINAL)
    // The quicker fade of a view swapping its content in place (the player's stage).
    Q_PROPERTY(int fadeDuration READ fadeDuration NOTIFY reducedMotionChanged FINAL)
    Q_PROPERTY(int tooltipDelay READ tooltipDelay CONSTANT FINAL)

    // Corner radii (a pill's radius is clamped by Rectangle to half its height).
    Q_PROPERTY(qreal radiusBadge READ radiusBadge CONSTANT FINAL)
    Q_PROPERTY(qreal radiusSmall READ radiusSmall CONSTANT FINAL)
    Q_PROPERTY(qreal radiusCard READ radiusCard CONSTANT FINAL)
    Q_PROPERTY(qreal radiusMedium READ radiusMedium CONSTANT FINAL)
    Q_PROPERTY(qreal radiusLarge READ radiusLarge CONSTANT FINAL)
    Q_PROPERTY(qreal radiusDialog READ radiusDialog CONSTANT FINAL)
    Q_PROPERTY(qreal radiusSheet READ radiusSheet CONSTANT FINAL)
    Q_PROPERTY(qreal radiusPill READ radiusPill CONSTANT FINAL)
    // Spacing steps.
    Q_PROPERTY(qreal spacingXxs READ spacingXxs CONSTANT FINAL)
    Q_PROPERTY(qreal spacingXs READ spacingXs CONSTANT FINAL)
    Q_PROPERTY(qreal spacingS READ spacingS CONSTANT FINAL)
    Q_PROPERTY(qreal spacingM READ spacingM CONSTANT FINAL)
    Q_PROPERTY(qreal spacingL READ spacingL CONSTANT FINAL)
    Q_PROPERTY(qreal spacingXl READ spacingXl CONSTANT FINAL)
    Q_PROPERTY(qreal spacingXxl READ spacingXxl CONSTANT FINAL)
    // Gaps and paddings of particular parts: an inline icon or badge and its text, the
    // padding inside compact controls (the player's small icon buttons, panel tabs, fact
    // rows), a card's artwork and its caption, a panel tab's sides, a section title's
    // space above, the bottom sheet's drag handle above and below, a signal badge's sides.
    Q_PROPERTY(qreal inlineGap READ inlineGap CONSTANT FINAL)
    Q_PROPERTY(qreal compactPadding READ compactPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardCaptionGap READ cardCaptionGap CONSTANT FINAL)
    Q_PROPERTY(qreal panelTabPadding READ panelTabPadding CONSTANT FINAL)
    Q_PROPERTY(qreal sectionTitleSpacing READ sectionTitleSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal dragHandleMargin READ dragHandleMargin CONSTANT FINAL)
    Q_PROPERTY(qreal badgePadding READ badgePadding CONSTANT FINAL)
    // Icon sizes: iconSize is the usual one; the others step down to the icons inside a
    // line of small text and up to an empty state's. The transport row's icons have
    // their own.
    Q_PROPERTY(qreal iconSizeInline READ iconSizeInline CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeXxs READ iconSizeXxs CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeXs READ iconSizeXs CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeS READ iconSizeS CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeM READ iconSizeM CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeL READ iconSizeL CONSTANT FINAL)
    Q_PROPERTY(qreal iconSizeXl READ iconSizeXl CONSTANT FINAL)
    Q_PROPERTY(qreal transportIconSize READ transportIconSize CONSTANT FINAL)
    // Sizes of the shared controls and the shell.
    Q_PROPERTY(qreal iconSize READ iconSize CONSTANT FINAL)
    Q_PROPERTY(qreal leadingSize READ leadingSize CONSTANT FINAL)
    Q_PROPERTY(qreal buttonHeight READ buttonHeight CONSTANT FINAL)
    Q_PROPERTY(qreal compactButtonHeight READ compactButtonHeight CONSTANT FINAL)
    Q_PROPERTY(qreal pillBorderWidth READ pillBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPadding READ buttonPadding CONSTANT FINAL)
    Q_PROPERTY(qreal inputMinHeight READ inputMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal inputPadding READ inputPadding CONSTANT FINAL)
    Q_PROPERTY(qreal focusBorderWidth READ focusBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dividerThickness READ dividerThickness CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarThickness READ scrollBarThickness CONSTANT FINAL)
    Q_PROPERTY(qreal sliderTrackHeight READ sliderTrackHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sliderThumbRadius READ sliderThumbRadius CONSTANT FINAL)
    Q_PROPERTY(qreal sliderOverlayRadius READ sliderOverlayRadius CONSTANT FINAL)
    Q_PROPERTY(qreal switchOutlineWidth READ switchOutlineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal actionRowHeight READ actionRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sheetElevation READ sheetElevation CONSTANT FINAL)
    Q_PROPERTY(qreal dragHandleWidth READ dragHandleWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dragHandleHeight READ dragHandleHeight CONSTANT FINAL)
    Q_PROPERTY(qreal topBarHeight READ topBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCollapsedWidth READ sidebarCollapsedWidth CONSTANT FINAL)
    Q_PROPERTY(qreal navigationBarHeight READ navigationBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal navigationIconSize READ navigationIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal navigationLabelSize READ navigationLabelSize CONSTANT FINAL)
    Q_PROPERTY(qreal navigationIndicatorWidth READ navigationIndicatorWidth CONSTANT FINAL)
    Q_PROPERTY(qreal navigationIndicatorHeight READ navigationIndicatorHeight CONSTANT FINAL)
    // A square a finger hits (a track row's more button and drag handle, the full
    // player's buttons, the header logo's box).
    Q_PROPERTY(qreal touchTargetSize READ touchTargetSize CONSTANT FINAL)
    Q_PROPERTY(qreal chipHeight READ chipHeight CONSTANT FINAL)
    Q_PROPERTY(qreal switchWidth READ switchWidth CONSTANT FINAL)
    Q_PROPERTY(qreal switchHeight READ switchHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sliderHeight READ sliderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sortRowHeight READ sortRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal viewToggleSize READ viewToggleSize CONSTANT FINAL)
    // The album table's small icon button, and its round ink.
    Q_PROPERTY(qreal iconTapSize READ iconTapSize CONSTANT FINAL)
    Q_PROPERTY(qreal iconTapInkSize READ iconTapInkSize CONSTANT FINAL)
    // The tile behind an icon that stands for a folder or a device.
    Q_PROPERTY(qreal iconTileSize READ iconTileSize CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemHeight READ menuItemHeight CONSTANT FINAL)
    Q_PROPERTY(qreal menuWidth READ menuWidth CONSTANT FINAL)
    // A menu of a few short choices (a sort order).
    Q_PROPERTY(qreal choiceMenuWidth READ choiceMenuWidth CONSTANT FINAL)
    // The width rows ask for before their parent gives them one.
    Q_PROPERTY(qreal rowImplicitWidth READ rowImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal settingsRowHeight READ settingsRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sectionHeaderHeight READ sectionHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal noticeMinHeight READ noticeMinHeight CONSTANT FINAL)
    // The widest a centred message runs: a notice, the not-found page's text.
    Q_PROPERTY(qreal messageMaxWidth READ messageMaxWidth CONSTANT FINAL)
    // Signal and quality badges: their height and outline.
    Q_PROPERTY(qreal badgeHeight READ badgeHeight CONSTANT FINAL)
    Q_PROPERTY(qreal badgeOutlineWidth READ badgeOutlineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal progressLineHeight READ progressLineHeight CONSTANT FINAL)
    Q_PROPERTY(qreal resizeHandleWidth READ resizeHandleWidth CONSTANT FINAL)
    Q_PROPERTY(qreal historyButtonSize READ historyButtonSize CONSTANT FINAL)
    // Play buttons: the usual one, a card's hover button, and the compact one of tiles
    // and bars.
    Q_PROPERTY(qreal playButtonSize READ playButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal hoverPlayButtonSize READ hoverPlayButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal compactPlayButtonSize READ compactPlayButtonSize CONSTANT FINAL)
    // Artwork, cards and the logo.
    Q_PROPERTY(qreal artworkSizeSmall READ artworkSizeSmall CONSTANT FINAL)
    Q_PROPERTY(qreal headerArtworkSize READ headerArtworkSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardSize READ cardSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardSizeMedium READ cardSizeMedium CONSTANT FINAL)
    Q_PROPERTY(qreal cardSizeSmall READ cardSizeSmall CONSTANT FINAL)
    Q_PROPERTY(qreal gridCardMaxWidth READ gridCardMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal quickAccessTileHeight READ quickAccessTileHeight CONSTANT FINAL)
    Q_PROPERTY(qreal logoSize READ logoSize CONSTANT FINAL)
    Q_PROPERTY(qreal logoSizeSmall READ logoSizeSmall CONSTANT FINAL)
    Q_PROPERTY(qreal logoSizeLarge READ logoSizeLarge CONSTANT FINAL)
    // Sheets, dialogs and the onboarding cards.
    Q_PROPERTY(qreal sheetMaxWidth READ sheetMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dialogWidth READ dialogWidth CONSTANT FINAL)
    Q_PROPERTY(qreal dialogWidthLarge READ dialogWidthLarge CONSTANT FINAL)
    Q_PROPERTY(qreal dialogMaxHeight READ dialogMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal onboardingCardWidth READ onboardingCardWidth CONSTANT FINAL)
    // The shell's bars: a page's or panel's title bar, the library pane's header, the
    // sidebar's header and rail, the top bar's search field, the player bar.
    Q_PROPERTY(qreal headerBarHeight READ headerBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal libraryHeaderHeight READ libraryHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarHeaderHeight READ sidebarHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal railItemWidth READ railItemWidth CONSTANT FINAL)
    Q_PROPERTY(qreal searchFieldMaxWidth READ searchFieldMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal playerBarHeight READ playerBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal playerBarArtworkSize READ playerBarArtworkSize CONSTANT FINAL)
    Q_PROPERTY(qreal transportMaxWidth READ transportMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal volumeSliderWidth READ volumeSliderWidth CONSTANT FINAL)
    // The album table's caption row and its columns (number, a row's icon button, time).
    Q_PROPERTY(qreal albumTableHeaderHeight READ albumTableHeaderHeight CONSTANT FINAL)
    Q_PROPERTY(qreal albumTableNumberWidth READ albumTableNumberWidth CONSTANT FINAL)
    Q_PROPERTY(qreal albumTableActionWidth READ albumTableActionWidth CONSTANT FINAL)
    Q_PROPERTY(qreal albumTableDurationWidth READ albumTableDurationWidth CONSTANT FINAL)
    // The wide album header: its artwork, its title's size, and the toolbar under it with
    // its icons and play button.
    Q_PROPERTY(qreal wideHeaderArtworkSize READ wideHeaderArtworkSize CONSTANT FINAL)
    Q_PROPERTY(qreal wideHeaderTitleSize READ wideHeaderTitleSize CONSTANT FINAL)
    Q_PROPERTY(qreal albumToolbarHeight READ albumToolbarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal albumToolbarIconSize READ albumToolbarIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal widePlayButtonSize READ widePlayButtonSize CONSTANT FINAL)
    // An album's disc heading, in the narrow list and in the wide table.
    Q_PROPERTY(qreal discHeadingHeight READ discHeadingHeight CONSTANT FINAL)
    Q_PROPERTY(qreal discHeadingHeightWide READ discHeadingHeightWide CONSTANT FINAL)
    // The play button under a collection's header, and the artist header's round artwork
    // in a narrow window.
    Q_PROPERTY(qreal collectionPlayButtonSize READ collectionPlayButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal artistArtworkSize READ artistArtworkSize CONSTANT FINAL)
    // A track row: the width it asks for, its position column, and the playing bars that
    // rows show.
    Q_PROPERTY(qreal trackRowImplicitWidth READ trackRowImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal trackPositionWidth READ trackPositionWidth CONSTANT FINAL)
    Q_PROPERTY(qreal rowPlayingBarsSize READ rowPlayingBarsSize CONSTANT FINAL)
    // The least height of a list's empty state, the search page's own field and a text
    // field's cursor.
    Q_PROPERTY(qreal emptyStateMinHeight READ emptyStateMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal searchPageFieldHeight READ searchPageFieldHeight CONSTANT FINAL)
    Q_PROPERTY(qreal textCursorWidth READ textCursorWidth CONSTANT FINAL)
    // The queue: the size it asks for, its title and caption text, and the room its last
    // row keeps above the queue bar.
    Q_PROPERTY(qreal queueImplicitWidth READ queueImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal queueImplicitHeight READ queueImplicitHeight CONSTANT FINAL)
    Q_PROPERTY(qreal queueTitleSize READ queueTitleSize CONSTANT FINAL)
    Q_PROPERTY(qreal queueCaptionSize READ queueCaptionSize CONSTANT FINAL)
    Q_PROPERTY(qreal queueBarClearance READ queueBarClearance CONSTANT FINAL)
    // The queue bar's room above its actions and its least room below them.
    Q_PROPERTY(qreal queueBarPadding READ queueBarPadding CONSTANT FINAL)
    Q_PROPERTY(qreal queueBarMinBottom READ queueBarMinBottom CONSTANT FINAL)
    // The sleep timer: its rows and stepper buttons, the custom value's least width and the
    // clock; a chip's gap between icon and label.
    Q_PROPERTY(qreal sleepTimerRowHeight READ sleepTimerRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal sleepTimerValueWidth READ sleepTimerValueWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sleepTimerClockSize READ sleepTimerClockSize CONSTANT FINAL)
    Q_PROPERTY(qreal chipContentGap READ chipContentGap CONSTANT FINAL)
    // A round step button, the lyrics stepper's value's least width, the lyrics guide's pill
    // and an options sheet's title.
    Q_PROPERTY(qreal stepButtonSize READ stepButtonSize CONSTANT FINAL)
    Q_PROPERTY(qreal lyricsStepValueWidth READ lyricsStepValueWidth CONSTANT FINAL)
    Q_PROPERTY(qreal stepperRowPadding READ stepperRowPadding CONSTANT FINAL)
    Q_PROPERTY(qreal lyricsGuidePillHeight READ lyricsGuidePillHeight CONSTANT FINAL)
    Q_PROPERTY(qreal optionsSheetTitleSize READ optionsSheetTitleSize CONSTANT FINAL)
    // The widths the shared controls and player parts ask for, and their small marks; a seek
    // preview's lift above the bar and a time label's least width.
    Q_PROPERTY(qreal previewBubbleWidth READ previewBubbleWidth CONSTANT FINAL)
    Q_PROPERTY(qreal previewBubbleLift READ previewBubbleLift CONSTANT FINAL)
    Q_PROPERTY(qreal seekBarImplicitWidth READ seekBarImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal seekTimeMinWidth READ seekTimeMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal thinSliderImplicitWidth READ thinSliderImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal quickAccessTileWidth READ quickAccessTileWidth CONSTANT FINAL)
    Q_PROPERTY(qreal playerControlsImplicitWidth READ playerControlsImplicitWidth CONSTANT FINAL)
    Q_PROPERTY(qreal volumePopupWidth READ volumePopupWidth CONSTANT FINAL)
    Q_PROPERTY(qreal volumePopupHeight READ volumePopupHeight CONSTANT FINAL)
    Q_PROPERTY(qreal likeButtonInkSize READ likeButtonInkSize CONSTANT FINAL)
    Q_PROPERTY(qreal likeIconSize READ likeIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal toggleDotSize READ toggleDotSize CONSTANT FINAL)
    // The meters: the mode dots, the active one wider, the gap between meter rows and how far
    // the stage's dots hang below it.
    Q_PROPERTY(qreal meterDotSize READ meterDotSize CONSTANT FINAL)
    Q_PROPERTY(qreal meterDotActiveWidth READ meterDotActiveWidth CONSTANT FINAL)
    Q_PROPERTY(qreal meterRowSpacing READ meterRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal meterDotsDrop READ meterDotsDrop CONSTANT FINAL)
    // The shell: a sidebar label's gap after its icon, the collapsed sidebar's divider and its
    // room, the resize handle's line and an overlay panel's soft edge.
    Q_PROPERTY(qreal sidebarLabelGap READ sidebarLabelGap CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCollapsedDividerWidth READ sidebarCollapsedDividerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarRailSeparatorHeight READ sidebarRailSeparatorHeight CONSTANT FINAL)
    Q_PROPERTY(qreal resizeHandleLineWidth READ resizeHandleLineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal overlayShadowRadius READ overlayShadowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal overlayShadowSpread READ overlayShadowSpread CONSTANT FINAL)
    Q_PROPERTY(qreal overlayShadowDrop READ overlayShadowDrop CONSTANT FINAL)

public:
    static constexpr std::chrono::milliseconds kTransitionDuration{200};

    // The window-size classes, as QML compares them: Theme.screenSizeFor(width) === Theme.Desktop.
    enum WindowClass { Mobile, Tablet, Desktop };
    Q_ENUM(WindowClass)

    Theme(settings::SettingsState& settings, settings::SelectedPalette& palette,
          DesktopSettings& desktop, FrameClock& frames, QObject* parent = nullptr);
    ~Theme() override;

    // The QML singleton: the theme of the container attached to engine, owned by the
    // container. Without an attached container, or one that lacks the theme, QML
    // gets none and says why.
    static Theme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE lumora::ui::Theme::WindowClass screenSizeFor(qreal width) const noexcept;

    // The colours on screen (between two themes while one changes) and the theme they
    // move toward.
    const AppColors& colors() const noexcept { return colors_; }
    const ThemeLook& look() const noexcept { return look_; }
    bool transitioning() const noexcept { return frame_.active(); }

    QColor primary() const { return colors_.primary; }
    QColor onPrimary() const { return colors_.onPrimary; }
    QColor background() const { return colors_.background; }
    QColor surface() const { return colors_.surface; }
    QColor surfaceHigh() const { return colors_.surfaceHigh; }
    QColor surfaceHighest() const { return colors_.surfaceHighest; }
    QColor textPrimary() const { return colors_.textPrimary; }
    QColor textSecondary() const { return colors_.textSecondary; }
    QColor accent() const { return colors_.accent; }
    QColor divider() const { return colors_.divider; }
    QColor error() const { return colors_.error; }
    QColor focusRing() const { return colors_.primary; }
    QColor hoverOverlay() const { return colors_.hoverOverlay; }
    QColor pressedOverlay() const { return colors_.pressedOverlay; }
    QColor backgroundOpaque() const { return colors_.backgroundOpaque; }
    QColor surfaceHighOpaque() const { return colors_.surfaceHighOpaque; }
    qreal transparency() const { return colors_.transparency; }
    QColor sliderInactive() const { return withAlpha(colors_.textPrimary, 0.22); }
    QColor scrollBarThumb() const { return withAlpha(colors_.textSecondary, 0.4); }
    QColor navigationIndicator() const { return withAlpha(colors_.primary, 0.22); }
    QColor dragHandle() const { return withAlpha(colors_.textSecondary, 0.6); }
    QColor barrier() const { return QColor::fromRgbF(0, 0, 0, 0.45f); }
    QColor scrim() const { return withAlpha(colors_.background, 0.5); }
    QColor historyButton() const { return withAlpha(colors_.background, 0.7); }
    QColor sidebarSelection() const { return withAlpha(colors_.primary, 0.16); }
    QColor surfaceFaded() const { return withAlpha(colors_.surface, 0.0); }
    QColor folderLinkBanner() const { return withAlpha(colors_.primary, 0.12); }
    QColor queueCurrentRow() const { return withAlpha(colors_.primary, 0.14); }
    QColor meterDotInactive() const { return withAlpha(colors_.textSecondary, 0.5); }

    bool dark() const noexcept { return look_.brightness == Brightness::dark; }
    QString paletteId() const { return look_.palette->id(); }

    TextStyles* text() const noexcept { return text_; }
    TextStyles* listText() const noexcept { return listText_; }
    QString fontFamily() const;
    QString brandFontFamily() const;
    QString iconFamily() const;
    QString iconOutlinedFamily() const;

    qreal textScale() const noexcept { return textScale_; }
    qreal listTextScaler() const noexcept;
    qreal listRowExtent() const noexcept;
    qreal searchFieldHeight() const noexcept;
    qreal libraryRowExtent() const noexcept;
    qreal miniPlayerExtent() const noexcept;
    qreal sidebarItemExtent() const noexcept;
    qreal albumRowExtent() const noexcept;
    qreal sleepTimerChipTextSize() const noexcept;
    qreal queueSectionTitleSize() const noexcept;

    bool reducedMotion() const noexcept { return reducedMotion_; }
    int themeDuration() const noexcept { return static_cast<int>(kTransitionDuration.count()); }
    int crossFadeDuration() const noexcept { return reducedMotion_ ? 0 : 250; }
    int fadeDuration() const noexcept { return reducedMotion_ ? 0 : 200; }
    int tooltipDelay() const noexcept { return 500; }

    qreal radiusBadge() const noexcept { return 3; }
    qreal radiusSmall() const noexcept { return 4; }
    qreal radiusCard() const noexcept { return 6; }
    qreal radiusMedium() const noexcept { return 8; }
    qreal radiusLarge() const noexcept { return 12; }
    qreal radiusDialog() const noexcept { return 18; }
    qreal radiusSheet() const noexcept { return 18; }
    qreal radiusPill() const noexcept { return 1000; }
    qreal spacingXxs() const noexcept { return 2; }
    qreal spacingXs() const noexcept { return 4; }
    qreal spacingS() const noexcept { return 8; }
    qreal spacingM() const noexcept { return 12; }
    qreal spacingL() const noexcept { return 16; }
    qreal spacingXl() const noexcept { return 24; }
    qreal spacingXxl() const noexcept { return 32; }
    qreal inlineGap() const noexcept { return 6; }
    qreal compactPadding() const noexcept { return 6; }
    qreal cardCaptionGap() const noexcept { return 6; }
    qreal panelTabPadding() const noexcept { return 14; }
    qreal sectionTitleSpacing() const noexcept { return 22; }
    qreal dragHandleMargin() const noexcept { return 10; }
    qreal badgePadding() const noexcept { return 5; }
    qreal iconSizeInline() const noexcept { return 13; }
    qreal iconSizeXxs() const noexcept { return 16; }
    qreal iconSizeXs() const noexcept { return 18; }
    qreal iconSizeS() const noexcept { return 20; }
    qreal iconSizeM() const noexcept { return 22; }
    qreal iconSizeL() const noexcept { return 36; }
    qreal iconSizeXl() const noexcept { return 48; }
    qreal transportIconSize() const noexcept { return 23; }
    qreal iconSize() const noexcept { return 24; }
    qreal leadingSize() const noexcept { return 48; }
    qreal buttonHeight() const noexcept { return 40; }
    qreal compactButtonHeight() const noexcept { return 32; }
    // The border of an outlined stadium button (the pill).
    qreal pillBorderWidth() const noexcept { return 1.5; }
    qreal buttonPadding() const noexcept { return 24; }
    qreal inputMinHeight() const noexcept { return 48; }
    qreal inputPadding() const noexcept { return 12; }
    qreal focusBorderWidth() const noexcept { return 2; }
    qreal dividerThickness() const noexcept { return 1; }
    qreal scrollBarThickness() const noexcept { return 6; }
    qreal sliderTrackHeight() const noexcept { return 4; }
    qreal sliderThumbRadius() const noexcept { return 6; }
    qreal sliderOverlayRadius() const noexcept { return 14; }
    qreal switchOutlineWidth() const noexcept { return 2; }
    qreal actionRowHeight() const noexcept { return 52; }
    qreal sheetElevation() const noexcept { return 16; }
    qreal dragHandleWidth() const noexcept { return 36; }
    qreal dragHandleHeight() const noexcept { return 4; }
    qreal topBarHeight() const noexcept { return 64; }
    qreal sidebarCollapsedWidth() const noexcept { return 72; }
    qreal navigationBarHeight() const noexcept { return 56; }
    qreal navigationIconSize() const noexcept { return 23; }
    qreal navigationLabelSize() const noexcept { return 10.5; }
    qreal navigationIndicatorWidth() const noexcept { return 56; }
    qreal navigationIndicatorHeight() const noexcept { return 28; }
    qreal touchTargetSize() const noexcept { return 48; }
    qreal chipHeight() const noexcept { return 32; }
    qreal switchWidth() const noexcept { return 52; }
    qreal switchHeight() const noexcept { return 32; }
    qreal sliderHeight() const noexcept { return 20; }
    qreal sortRowHeight() const noexcept { return 40; }
    qreal viewToggleSize() const noexcept { return 30; }
    qreal iconTapSize() const noexcept { return 28; }
    qreal iconTapInkSize() const noexcept { return 32; }
    qreal iconTileSize() const noexcept { return 44; }
    qreal menuItemHeight() const noexcept { return 48; }
    qreal menuWidth() const noexcept { return 288; }
    qreal choiceMenuWidth() const noexcept { return 200; }
    qreal rowImplicitWidth() const noexcept { return 320; }
    qreal settingsRowHeight() const noexcept { return 56; }
    qreal sectionHeaderHeight() const noexcept { return 40; }
    qreal noticeMinHeight() const noexcept { return 48; }
    qreal messageMaxWidth() const noexcept { return 560; }
    qreal badgeHeight() const noexcept { return 17; }
    qreal badgeOutlineWidth() const noexcept { return 1.5; }
    qreal progressLineHeight() const noexcept { return 2; }
    qreal resizeHandleWidth() const noexcept { return 8; }
    qreal historyButtonSize() const noexcept { return 32; }
    qreal playButtonSize() const noexcept { return 48; }
    qreal hoverPlayButtonSize() const noexcept { return 40; }
    qreal compactPlayButtonSize() const noexcept { return 36; }
    qreal artworkSizeSmall() const noexcept { return 40; }
    qreal headerArtworkSize() const noexcept { return 220; }
    qreal cardSize() const noexcept { return 160; }
    qreal cardSizeMedium() const noexcept { return 144; }
    qreal cardSizeSmall() const noexcept { return 118; }
    qreal gridCardMaxWidth() const noexcept { return 150; }
    qreal quickAccessTileHeight() const noexcept { return 56; }
    qreal logoSize() const noexcept { return 46; }
    qreal logoSizeSmall() const noexcept { return 34; }
    qreal logoSizeLarge() const noexcept { return 64; }
    qreal sheetMaxWidth() const noexcept { return 640; }
    qreal dialogWidth() const noexcept { return 420; }
    qreal dialogWidthLarge() const noexcept { return 480; }
    qreal dialogMaxHeight() const noexcept { return 560; }
    qreal onboardingCardWidth() const noexcept { return 440; }
    qreal headerBarHeight() const noexcept { return 56; }
    qreal libraryHeaderHeight() const noexcept { return 52; }
    qreal sidebarHeaderHeight() const noexcept { return 58; }
    qreal railItemWidth() const noexcept { return 52; }
    qreal searchFieldMaxWidth() const noexcept { return 420; }
    qreal playerBarHeight() const noexcept { return 72; }
    qreal playerBarArtworkSize() const noexcept { return 56; }
    qreal transportMaxWidth() const noexcept { return 640; }
    qreal volumeSliderWidth() const noexcept { return 96; }
    qreal albumTableHeaderHeight() const noexcept { return 34; }
    qreal albumTableNumberWidth() const noexcept { return 40; }
    qreal albumTableActionWidth() const noexcept { return 32; }
    qreal albumTableDurationWidth() const noexcept { return 52; }
    qreal wideHeaderArtworkSize() const noexcept { return 192; }
    qreal wideHeaderTitleSize() const noexcept { return 52; }
    qreal albumToolbarHeight() const noexcept { return 70; }
    qreal albumToolbarIconSize() const noexcept { return 26; }
    qreal widePlayButtonSize() const noexcept { return 54; }
    qreal discHeadingHeight() const noexcept { return 36; }
    qreal discHeadingHeightWide() const noexcept { return 40; }
    qreal collectionPlayButtonSize() const noexcept { return 52; }
    qreal artistArtworkSize() const noexcept { return 160; }
    qreal trackRowImplicitWidth() const noexcept { return 360; }
    qreal trackPositionWidth() const noexcept { return 20; }
    qreal rowPlayingBarsSize() const noexcept { return 14; }
    qreal emptyStateMinHeight() const noexcept { return 200; }
    qreal searchPageFieldHeight() const noexcept { return 44; }
    qreal textCursorWidth() const noexcept { return 2; }
    qreal queueImplicitWidth() const noexcept { return 400; }
    qreal queueImplicitHeight() const noexcept { return 600; }
    qreal queueTitleSize() const noexcept { return 17; }
    qreal queueCaptionSize() const noexcept { return 12; }
    qreal queueBarClearance() const noexcept { return 70; }
    qreal queueBarPadding() const noexcept { return 10; }
    qreal queueBarMinBottom() const noexcept { return 18; }
    qreal sleepTimerRowHeight() const noexcept { return 44; }
    qreal sleepTimerValueWidth() const noexcept { return 62; }
    qreal sleepTimerClockSize() const noexcept { return 46; }
    qreal chipContentGap() const noexcept { return 5; }
    qreal stepButtonSize() const noexcept { return 36; }
    qreal lyricsStepValueWidth() const noexcept { return 58; }
    qreal stepperRowPadding() const noexcept { return 10; }
    qreal lyricsGuidePillHeight() const noexcept { return 28; }
    qreal optionsSheetTitleSize() const noexcept { return 16; }
    qreal previewBubbleWidth() const noexcept { return 56; }
    qreal previewBubbleLift() const noexcept { return 28; }
    qreal seekBarImplicitWidth() const noexcept { return 320; }
    qreal seekTimeMinWidth() const noexcept { return 44; }
    qreal thinSliderImplicitWidth() const noexcept { return 200; }
    qreal quickAccessTileWidth() const noexcept { return 280; }
    qreal playerControlsImplicitWidth() const noexcept { return 360; }
    qreal volumePopupWidth() const noexcept { return 180; }
    qreal volumePopupHeight() const noexcept { return 44; }
    qreal likeButtonInkSize() const noexcept { return 24; }
    qreal likeIconSize() const noexcept { return 32; }
    qreal toggleDotSize() const noexcept { return 4; }
    qreal meterDotSize() const noexcept { return 6; }
    qreal meterDotActiveWidth() const noexcept { return 16; }
    qreal meterRowSpacing() const noexcept { return 10; }
    qreal meterDotsDrop() const noexcept { return 11; }
    qreal sidebarLabelGap() const noexcept { return 14; }
    qreal sidebarCollapsedDividerWidth() const noexcept { return 40; }
    qreal sidebarRailSeparatorHeight() const noexcept { return 17; }
    qreal resizeHandleLineWidth() const noexcept { return 2; }
    qreal overlayShadowRadius() const noexcept { return 14; }
    qreal overlayShadowSpread() const noexcept { return 2; }
    qreal overlayShadowDrop() const noexcept { return 6; }

signals:
    void colorsChanged();
    void darkChanged();
    void paletteChanged();
    void fontChanged();
    void textScaleChanged();
    void reducedMotionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemeInputs inputs() const;
    void refresh();
    void onFrame(std::chrono::microseconds now);
    void showColors(const AppColors& colors);
    void updateTextStyles();

    settings::SelectedPalette& palette_;
    settings::SettingNotifier& transparencySetting_;
    settings::SettingNotifier& fontSetting_;
    settings::SettingNotifier& modeSetting_;
    DesktopSettings& desktop_;
    FrameClock& frames_;

    ThemeLook look_;
    AppColors colors_;
    AppColors from_;
    std::chrono::microseconds start_{0};
    FrameClock::Subscription frame_;
    double textScale_ = 1.0;
    bool reducedMotion_ = false;
    QFont systemFont_;
    TextStyles* text_;
    TextStyles* listText_;
};

}  // namespace lumora::ui
