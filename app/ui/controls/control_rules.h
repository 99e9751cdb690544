#pragma once

#include "ui/formats/audio_badges.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QQuickItem;

namespace lumora::ui {

// The height of a media card of the given width: the artwork square, a 6 px gap and the
// two text lines at the text scale (not limited).
double mediaCardHeight(double size, double textScale) noexcept;

// A shelf's horizontal list: padding at both ends and space between cards, so that the
// visible cards keep a 16 px margin and a 12 px gap when each is padded by inset.
double shelfListPadding(double inset) noexcept;
double shelfItemSpacing(double inset) noexcept;
double shelfListHeight(double cardSize, double inset, double textScale) noexcept;

// What a tap on a chip asks for: selection when it is not selected, deselection when it
// is and may be deselected, nothing otherwise.
std::optional<bool> chipTapRequest(bool selected, bool deselectable) noexcept;

// The keys that activate a focused control: Enter, numeric-pad Enter and Space.
bool isActivationKey(int key) noexcept;

// The keys that open a focused row's menu: the Menu key, or Shift+F10.
bool isMenuKey(int key, Qt::KeyboardModifiers modifiers) noexcept;

// The step an unmodified arrow key asks of a focused slider: +1 for Right and Up, -1 for
// Left and Down (Left and Right swapped right to left), 0 for any other key.
int sliderKeyStep(int key, Qt::KeyboardModifiers modifiers, bool rightToLeft) noexcept;

// The Material icon of the mute button: crossed out when muted or silent, then no wave
// below 0.34, one wave below 0.67, two waves from 0.67 on.
QString volumeIconName(double volume, bool muted);

// A fraction as a whole percentage, halves away from zero: 0.125 → "13%".
QString percentText(double fraction);

// What assistive technology calls a control that shows several texts: the shown ones in
// order, joined by ", " ("Language, Tiếng Việt"; a row's title and subtitle).
QString spokenName(const QStringList& parts);

// Text ids of the play button's label and tooltip.
const char* playButtonLabelId(bool playing) noexcept;

// How far the ink of text reaches above the font's ascent and below its descent, in
// whole pixels with two pixels of air (0 when it stays inside): the marks over Vietnamese
// capitals ("CÙNG TẦN SỐ") rise above the ascent of a small bold font. Badges pad their
// text by these, so that their outline runs clear of the marks.
struct InkOverflow {
    double above = 0;
    double below = 0;
};
InkOverflow inkOverflow(const QFont& font, const QString& text);

// The width of a column of track times in font: the widest text formatDuration gives for a
// duration a track can have (kLongestTrackDuration reads "999:59:59"; every shorter one
// has no more digits), as TabularText draws it, in whole pixels; least when that is wider.
double trackDurationWidth(const QFont& font, double least = 0);

// The stateless decisions of the shared controls, for QML (the singleton `ControlRules`).
class ControlRules : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE double mediaCardHeight(double size, double textScale) const noexcept {
        return ui::mediaCardHeight(size, textScale);
    }
    Q_INVOKABLE double shelfListPadding(double inset) const noexcept {
        return ui::shelfListPadding(inset);
    }
    Q_INVOKABLE double shelfItemSpacing(double inset) const noexcept {
        return ui::shelfItemSpacing(inset);
    }
    Q_INVOKABLE double shelfListHeight(double cardSize, double inset,
                                       double textScale) const noexcept {
        return ui::shelfListHeight(cardSize, inset, textScale);
    }
    // 1: ask for selection, 0: ask for deselection, -1: nothing.
    Q_INVOKABLE int chipTap(bool selected, bool deselectable) const noexcept;
    Q_INVOKABLE bool isActivationKey(int key) const noexcept { return ui::isActivationKey(key); }
    Q_INVOKABLE bool isMenuKey(int key, int modifiers) const noexcept {
        return ui::isMenuKey(key, Qt::KeyboardModifiers(modifiers));
    }
    Q_INVOKABLE int sliderStep(int key, int modifiers, bool rightToLeft) const noexcept {
        return ui::sliderKeyStep(key, Qt::KeyboardModifiers(modifiers), rightToLeft);
    }
    Q_INVOKABLE QString playLabelId(bool playing) const {
        return QString::fromLatin1(playButtonLabelId(playing));
    }
    Q_INVOKABLE double inkAbove(const QFont& font, const QString& text) const {
        return inkOverflow(font, text).above;
    }
    Q_INVOKABLE double inkBelow(const QFont& font, const QString& text) const {
        return inkOverflow(font, text).below;
    }
    Q_INVOKABLE double trackDurationWidth(const QFont& font, double least = 0) const {
        return ui::trackDurationWidth(font, least);
    }
    Q_INVOKABLE QString spokenName(const QStringList& parts) const {
        return ui::spokenName(parts);
    }
    // Whether a track row this wide shows its album and duration columns.
    Q_INVOKABLE bool trackRowShowsColumns(double rowWidth) const noexcept;
    // What a click on an enabled button does, for assistive technology's press action: a
    // checkable button toggles first, then it reports clicked().
    Q_INVOKABLE void click(QObject* button) const;
    // Closes the popup that item lies in (a menu, by its row); nothing outside popups.
    Q_INVOKABLE void closePopup(QQuickItem* item) const;
};

// Text forms for QML (the singleton `Format`).
class Formats : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // formatDuration of a time in milliseconds.
    Q_INVOKABLE QString duration(double ms) const;
    // percentText
    Q_INVOKABLE QString percent(double fraction) const { return percentText(fraction); }
    // A format by the codec's stored name ("flac", "dsd" …); -1 for an unknown bit depth,
    // DSD multiple or bit rate. An unknown codec name gives an invalid value.
    Q_INVOKABLE lumora::ui::AudioFormatValue audioFormat(const QString& codec, int sampleRate,
                                                         int bitDepth, int dsdMultiple,
                                                         int bitrateKbps) const;
};

}  // namespace lumora::ui
