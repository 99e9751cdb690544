/*
 * Lets tests compare colours within a tolerance, measure the contrast between two of them, and
 * print colours and strings legibly when an expectation fails. Comparison and contrast both
 * convert to RGB first, so a colour given as HSV is treated like the same colour given as RGB.
 */
#pragma once

// Colour comparisons and readable colours in failure messages.

#include <QColor>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of QColor, the global one.
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name(QColor::HexArgb).toStdString() << " (a=" << c.alphaF() << ')';
}

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lumora::test {

// Equal channel by channel, alpha included, within tolerance (0..1 scale).
inline ::testing::AssertionResult sameColor(const QColor& actual, const QColor& expected,
                                            double tolerance = 1.0 / 512) {
    const QColor a = actual.toRgb();
    const QColor e = expected.toRgb();
    // The default of 1 / 512 is about half an 8-bit step: rounding passes, one full step of 1 /
    // 255 fails.
    const bool close = std::abs(a.redF() - e.redF()) <= tolerance &&
                       std::abs(a.greenF() - e.greenF()) <= tolerance &&
                       std::abs(a.blueF() - e.blueF()) <= tolerance &&
                       std::abs(a.alphaF() - e.alphaF()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a.name(QColor::HexArgb).toStdString() << " (a=" << a.alphaF() << ") is not "
           << e.name(QColor::HexArgb).toStdString() << " (a=" << e.alphaF() << ')';
}

// WCAG relative luminance and contrast ratio.
inline double luminance(const QColor& color) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor c = color.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

inline double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour is divided by the darker, so the order of arguments does not matter.
    // Black and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace lumora::test
