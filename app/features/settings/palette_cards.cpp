/*
 * Computes a card grid from a width and offers the brand palettes as cards for QML. The model
 * splits its changes in two: setWidth() emits gridChanged() for the column count and card width,
 * while the stored palette, language and brightness lead to cardsChanged(), so a resize does not
 * rebuild the card list. The selection is not held here but read from the settings, and pick()
 * only writes there. bind() must run before there are cards to show or pick.
 */
#include "features/settings/palette_cards.h"

#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/theme/brand_palette.h"
#include "ui/theme/theme.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace lumora::settings_views {

namespace {

constexpr double kPaletteGap = 12;
constexpr double kPaletteCardMax = 104;

}  // namespace

// n cards need only n - 1 gaps, so one gap is added to the width before dividing by the 116 px
// step. A width of 452 gives 464 / 116 = 4 columns of (452 - 36) / 4 = 104 px. A width of 300
// would fit two steps but is raised to 3 columns, and the cards shrink to (300 - 24) / 3 = 92 px.
PaletteGrid paletteGrid(double width) noexcept {
    const double w = std::max(0.0, width);
    const int columns = std::max(3, static_cast<int>(std::floor((w + kPaletteGap) /
                                                                (kPaletteCardMax + kPaletteGap))));
    const double card = std::min(kPaletteCardMax, (w - kPaletteGap * (columns - 1)) / columns);
    // With three columns, a width below the two gaps (24 px) makes the card width negative: 0
    // gives -24 / 3 = -8, returned as 0.
    return {columns, std::max(0.0, card)};
}

PaletteSelectorModel::PaletteSelectorModel(QObject* parent) : QObject(parent) {}

void PaletteSelectorModel::bind(ServiceContainer& services) {
    services_ = &services;
    auto& state = services.get<settings::SettingsState>();
    connect(&state.notifier(settings::SettingRow::palette), &settings::SettingNotifier::valueChanged,
            this, &PaletteSelectorModel::cardsChanged);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &PaletteSelectorModel::cardsChanged);
    connect(&services.get<ui::Theme>(), &ui::Theme::darkChanged, this,
            &PaletteSelectorModel::cardsChanged);
    emit cardsChanged();
}

void PaletteSelectorModel::setWidth(double width) {
    if (width == width_)
        return;
    width_ = width;
    emit gridChanged();
}

// A stored value that does not read as a string gives an empty id instead of an error.
QString PaletteSelectorModel::selectedId() const {
    if (!services_)
        return {};
    return settings::asString(services_->get<settings::SettingsState>()
                                  .notifier(settings::SettingRow::palette)
                                  .value())
        .value_or(QString());
}

QVariantList PaletteSelectorModel::cards() const {
    if (!services_)
        return {};
    // Language, brightness and selection are read once before the loop, so the cards of one list
    // agree with each other.
    const QString language = services_->get<l10n::LanguageController>().language();
    const bool dark = services_->get<ui::Theme>().dark();
    const QString selected = selectedId();
    QVariantList out;
    for (const ui::BrandPaletteSet& set : ui::brandPaletteSets()) {
        const ui::BrandPalette& colors = dark ? set.dark : set.light;
        out << QVariantMap{{QStringLiteral("id"), set.id()},
                           {QStringLiteral("name"), set.nameFor(language)},
                           {QStringLiteral("selected"), set.id() == selected},
                           {QStringLiteral("background"), colors.background},
                           {QStringLiteral("surfaceHigh"), colors.surfaceHigh},
                           {QStringLiteral("primary"), colors.primary}};
    }
    return out;
}

// Nothing is emitted here: the setting's notifier reports the new value, and the connection made
// in bind() turns that into cardsChanged(). Picking the selected palette again writes nothing.
void PaletteSelectorModel::pick(const QString& id) {
    if (!services_ || id == selectedId())
        return;
    (void)services_->get<settings::SettingsState>().notifier(settings::SettingRow::palette).set(id);
}

void PaletteSelectorModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
