#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace lumora::ui {

struct AppColors;

// The fifteen text styles of the type scale, in the scale's order.
enum class TextStyleId {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};

inline constexpr int kTextStyleCount = static_cast<int>(TextStyleId::labelSmall) + 1;

// The style's name as views know it ("bodyMedium").
const char* textStyleName(TextStyleId id) noexcept;

// One text style: size in logical pixels before any text scaling, weight (100..900),
// colour, line height as a multiple of the size, and the font family (none: the
// platform's default font).
struct AppTextStyle {
    double size = 14.0;
    int weight = 400;
    QColor color;
    double height = 1.3;
    std::optional<QString> family;

    friend bool operator==(const AppTextStyle&, const AppTextStyle&) = default;
};

struct AppTextTheme {
    std::array<AppTextStyle, kTextStyleCount> styles;

    const AppTextStyle& operator[](TextStyleId id) const noexcept {
        return styles[static_cast<std::size_t>(id)];
    }
};

// The family of the brand font, shipped with the application.
inline constexpr char kBrandFontFamily[] = "Be Vietnam Pro";

struct AppTypography {
    static constexpr double kLineHeight = 1.3;

    static AppTextTheme textTheme(const AppColors& colors, const std::optional<QString>& family);
};

}  // namespace lumora::ui
