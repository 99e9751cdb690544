/*
 * Builds the application's text theme from a fixed table of sizes, weights and colour roles,
 * filling in the colours and font family it is given. Names are read from the same table.
 */
#include "ui/theme/app_typography.h"

#include "ui/theme/app_colors.h"

namespace lumora::ui {

namespace {

// Names a colour token instead of a colour, so one constant table serves every theme.
enum class Role { textPrimary, textSecondary };

struct StyleSpec {
    const char* name;
    double size;
    int weight;
    Role role;
};

// Indexed by TextStyleId.
constexpr StyleSpec kStyles[kTextStyleCount] = {
    {"displayLarge", 32, 800, Role::textPrimary},   {"displayMedium", 32, 800, Role::textPrimary},
    {"displaySmall", 28, 800, Role::textPrimary},   {"headlineLarge", 26, 800, Role::textPrimary},
    {"headlineMedium", 22, 800, Role::textPrimary}, {"headlineSmall", 20, 700, Role::textPrimary},
    {"titleLarge", 18, 800, Role::textPrimary},     {"titleMedium", 14.5, 600, Role::textPrimary},
    {"titleSmall", 14, 700, Role::textPrimary},     {"bodyLarge", 16, 400, Role::textPrimary},
    {"bodyMedium", 14.5, 400, Role::textPrimary},   {"bodySmall", 12.5, 400, Role::textSecondary},
    {"labelLarge", 14, 700, Role::textPrimary},     {"labelMedium", 12, 500, Role::textSecondary},
    {"labelSmall", 11.5, 500, Role::textSecondary},
};

}  // namespace

const char* textStyleName(TextStyleId id) noexcept {
    // The enum value is the row number, so a style added or moved in TextStyleId needs the same
    // change in kStyles.
    return kStyles[static_cast<int>(id)].name;
}

AppTextTheme AppTypography::textTheme(const AppColors& colors,
                                      const std::optional<QString>& family) {
    AppTextTheme theme;
    for (int i = 0; i < kTextStyleCount; ++i) {
        const StyleSpec& spec = kStyles[i];
        // For example, row 11 (bodySmall) gives size 12.5, weight 400 and the secondary text
        // colour; its line height of 1.3 makes 16.25 pixels.
        theme.styles[static_cast<std::size_t>(i)] = AppTextStyle{
            .size = spec.size,
            .weight = spec.weight,
            .color = spec.role == Role::textPrimary ? colors.textPrimary : colors.textSecondary,
            .height = kLineHeight,
            .family = family,
        };
    }
    return theme;
}

}  // namespace lumora::ui
