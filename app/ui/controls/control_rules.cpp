#include "ui/controls/control_rules.h"

#include "domain/track_duration.h"
#include "ui/controls/focus_group.h"
#include "ui/controls/tabular_text.h"
#include "ui/formats/format_duration.h"
#include "ui/tracks/track_list_model.h"

#include <QFontMetricsF>
#include <QQuickItem>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace lumora::ui {

namespace {

constexpr double kCardGap = 6.0;
// The card's two text lines at a text scale of 1.
constexpr double kCardTextExtent = 49.45;
constexpr double kShelfMargin = 16.0;
constexpr double kShelfGap = 12.0;

std::optional<int> known(int value) {
    return value < 0 ? std::nullopt : std::optional<int>(value);
}

}  // namespace

double mediaCardHeight(double size, double textScale) noexcept {
    return size + kCardGap + textScale * kCardTextExtent;
}

double shelfListPadding(double inset) noexcept {
    return kShelfMargin - inset;
}

double shelfItemSpacing(double inset) noexcept {
    return std::max(0.0, kShelfGap - 2 * inset);
}

double shelfListHeight(double cardSize, double inset, double textScale) noexcept {
    return mediaCardHeight(cardSize, textScale) + 2 * inset;
}

std::optional<bool> chipTapRequest(bool selected, bool deselectable) noexcept {
    if (!selected)
        return true;
    if (deselectable)
        return false;
    return std::nullopt;
}

QString spokenName(const QStringList& parts) {
    QStringList shown;
    for (const QString& part : parts) {
        const QString trimmed = part.simplified();
        if (!trimmed.isEmpty())
            shown << trimmed;
    }
    return shown.join(QStringLiteral(", "));
}

bool isActivationKey(int key) noexcept {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool isMenuKey(int key, Qt::KeyboardModifiers modifiers) noexcept {
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (key == Qt::Key_Menu)
        return held == Qt::NoModifier;
    return key == Qt::Key_F10 && held == Qt::ShiftModifier;
}

int sliderKeyStep(int key, Qt::KeyboardModifiers modifiers, bool rightToLeft) noexcept {
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (key) {
        case Qt::Key_Up:
            return 1;
        case Qt::Key_Down:
            return -1;
        case Qt::Key_Right:
            return rightToLeft ? -1 : 1;
        case Qt::Key_Left:
            return rightToLeft ? 1 : -1;
        default:
            return 0;
    }
}

QString volumeIconName(double volume, bool muted) {
    if (muted || volume <= 0)
        return QStringLiteral("volume_off");
    if (volume < 0.34)
        return QStringLiteral("volume_mute");
    if (volume < 0.67)
        return QStringLiteral("volume_down");
    return QStringLiteral("volume_up");
}

QString percentText(double fraction) {
    return QStringLiteral("%1%").arg(std::llround(fraction * 100));
}

const char* playButtonLabelId(bool playing) noexcept {
    return playing ? QT_TRID_NOOP("controls.pause") : QT_TRID_NOOP("controls.play");
}

InkOverflow inkOverflow(const QFont& font, const QString& text) {
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(font);
    // Relative to the baseline: the top is negative, the bottom positive.
    const QRectF ink = metrics.tightBoundingRect(text);
    // Two pixels of air beside ink that reaches out, so that a clear row of pixels stays
    // between it and an outline of a pixel and a half.
    const auto reach = [](double past) { return past > 0 ? std::ceil(past) + 2 : 0.0; };
    return {reach(-ink.top() - metrics.ascent()), reach(ink.bottom() - metrics.descent())};
}

int ControlRules::chipTap(bool selected, bool deselectable) const noexcept {
    const auto request = chipTapRequest(selected, deselectable);
    return request ? (*request ? 1 : 0) : -1;
}

void ControlRules::click(QObject* button) const {
    if (!button || !button->property("enabled").toBool())
        return;
    if (button->property("checkable").toBool()) {
        QMetaObject::invokeMethod(button, "toggle");
        QMetaObject::invokeMethod(button, "toggled");
    }
    QMetaObject::invokeMethod(button, "clicked");
}

void ControlRules::closePopup(QQuickItem* item) const {
    // A popup's item belongs to the popup, the object QML knows.
    QQuickItem* body = focus::enclosingPopup(item);
    QObject* popup = body ? body->parent() : nullptr;
    if (popup && popup->inherits("QQuickPopup"))
        QMetaObject::invokeMethod(popup, "close");
}

double trackDurationWidth(const QFont& font, double least) {
    // Asked by every track row a list makes: the font rarely changes. Kept by the font's
    // key, not a copy of the font, which would outlive the application's font cache.
    thread_local QString lastKey;
    thread_local double lastWidth = 0;
    const QString key = font.key();
    if (key != lastKey) {
        const QString widest = formatDuration(kLongestTrackDuration);
        lastWidth = std::ceil(layoutTabular(widest, QFontMetricsF(font)).width);
        lastKey = key;
    }
    return std::max(least, lastWidth);
}

QString Formats::duration(double ms) const {
    if (!std::isfinite(ms))
        return formatDuration({});
    return formatDuration(std::chrono::microseconds(std::llround(ms * 1000)));
}

AudioFormatValue Formats::audioFormat(const QString& codec, int sampleRate, int bitDepth,
                                      int dsdMultiple, int bitrateKbps) const {
    const auto parsed = codecFromName(codec);
    if (!parsed)
        return {};
    AudioFormat format;
    format.codec = *parsed;
    format.sampleRate = std::max(0, sampleRate);
    format.bitDepth = known(bitDepth);
    format.dsdMultiple = known(dsdMultiple);
    format.bitrateKbps = known(bitrateKbps);
    return AudioFormatValue(format);
}

bool ControlRules::trackRowShowsColumns(double rowWidth) const noexcept {
    return TrackListModel::showsColumns(rowWidth);
}

}  // namespace lumora::ui
