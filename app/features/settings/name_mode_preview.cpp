/*
 * Lays out one fixed sample track under a display-name mode and renders its two lines as styled
 * text for a settings preview. The model holds three inputs: the mode name, the Han-Viet switch
 * and a copy of the theme's colours. It caches no result, so reading titleLine or artistLine lays
 * the sample out afresh, and changed() is what makes QML read again. Colours arrive in
 * componentComplete(); until then the lines use default-built ones.
 */
#include "features/settings/name_mode_preview.h"

#include "core/service_container.h"
#include "core/settings/value_types.h"
#include "ui/context/app_context.h"
#include "ui/names/name_segments.h"
#include "ui/theme/theme.h"

namespace lumora::settings_views {

RowNameLayout nameModeSample(DisplayNameMode mode, bool showAutoHanViet) {
    const DisplayNameSettings settings{.mode = mode, .showAutoHanViet = showAutoHanViet};
    NameOverride title{.entityType = NameEntityType::track,
                       .entityKey = QStringLiteral("sample-title"),
                       .altName = QStringLiteral("Ánh trăng nói hộ lòng em"),
                       .hanViet = std::nullopt,
                       .hanVietEdited = false,
                       .updatedAt = {}};
    NameOverride artist{.entityType = NameEntityType::artist,
                        .entityKey = QStringLiteral("sample-artist"),
                        .altName = std::nullopt,
                        .hanViet = QStringLiteral("Đặng Lệ Quân"),
                        .hanVietEdited = false,
                        .updatedAt = {}};
    return layoutTrackRow(resolveName(QStringLiteral("月亮代表我的心"), title, settings),
                          {resolveName(QStringLiteral("鄧麗君"), artist, settings)}, settings);
}

// A name's index in the table is cast straight to the enum, so the table must keep the order of
// the DisplayNameMode enumerators. The match is exact, letter case included.
DisplayNameMode displayNameModeNamed(const QString& name) {
    const auto& names = settings::kDisplayNameModeNames;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<DisplayNameMode>(i);
    return DisplayNameMode::originalFirst;
}

NameModePreviewModel::NameModePreviewModel(QObject* parent) : QObject(parent) {}

void NameModePreviewModel::setMode(const QString& mode) {
    if (mode == mode_)
        return;
    mode_ = mode;
    emit changed();
}

void NameModePreviewModel::setShowAutoHanViet(bool show) {
    if (show == showAutoHanViet_)
        return;
    showAutoHanViet_ = show;
    emit changed();
}

QString NameModePreviewModel::titleLine() const {
    return ui::segmentsSpan(colors_,
                            nameModeSample(displayNameModeNamed(mode_), showAutoHanViet_).line1);
}

QString NameModePreviewModel::artistLine() const {
    return ui::segmentsSpan(colors_,
                            nameModeSample(displayNameModeNamed(mode_), showAutoHanViet_).line2,
                            ui::SpanOptions::asSubtitle());
}

void NameModePreviewModel::componentComplete() {
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    auto& theme = context->services().get<ui::Theme>();
    colors_ = theme.colors();
    // The model is the connection's context object, so Qt drops the connection when the model
    // dies. The captured theme is itself the sender.
    connect(&theme, &ui::Theme::colorsChanged, this, [this, &theme] {
        colors_ = theme.colors();
        emit changed();
    });
    // QML may already have read the lines with the default-built colours.
    emit changed();
}

}  // namespace lumora::settings_views
