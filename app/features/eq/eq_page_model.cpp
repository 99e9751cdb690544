/*
 * Joins the equaliser's QML page to the stored settings and to an EqEditor that holds the page's
 * edits. Gestures pass through the model to the editor; its live copy comes back through
 * syncBands, which updates the band values, the curve and the preamp properties. The switch and
 * preset row are read from the controller instead and refresh on storedChanged. Until bind has
 * run, the getters return neutral values and edits are dropped.
 */
#include "features/eq/eq_page_model.h"

#include "audio/engine/eq_settings.h"
#include "audio/player/clock.h"
#include "core/service_container.h"
#include "features/eq/eq_band_value.h"
#include "features/eq/eq_editor.h"
#include "features/eq/eq_geometry.h"
#include "features/eq/eq_labels.h"
#include "features/eq/eq_sheets.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/formats/eq_format.h"

#include <algorithm>

namespace lumora::eq {

// The flat curve gives the graph a line at 0 dB before binding. curveBands_ stays empty, so the
// first sync with real bands replaces it.
EqPageModel::EqPageModel(QObject* parent) : QObject(parent) {
    for (int i = 0; i < static_cast<int>(bands_.size()); ++i)
        bands_[static_cast<size_t>(i)] = new EqBandValue(*this, i);
    curve_ = responseCurve(std::vector<double>(bands_.size(), 0.0));
}

// Defined here because unique_ptr needs the complete EqEditor type, which the header only
// declares.
EqPageModel::~EqPageModel() = default;

// Also keeps the container, which the sheets need; a model bound through the other overload opens
// none.
void EqPageModel::bind(ServiceContainer& services) {
    services_ = &services;
    bind(services.get<engine::EqSettingsController>(), services.get<player::Clock>(),
         &services.get<l10n::LanguageController>());
}

// The editor must exist before syncBands, which reads it unchecked. The closing storedChanged
// makes QML read bound, enabled and the texts again, as they had no controller or editor until
// now.
void EqPageModel::bind(engine::EqSettingsController& controller, player::Clock& clock,
                       l10n::LanguageController* language) {
    controller_ = &controller;
    language_ = language;
    editor_ = std::make_unique<EqEditor>(controller, clock);
    editor_->liveHolder().listen(this, [this](const engine::EqSettings&) { syncBands(); });
    connect(&controller.holder(), &ValueHolderBase::changed, this, &EqPageModel::storedChanged);
    connect(&controller.userPresetsHolder(), &ValueHolderBase::changed, this,
            &EqPageModel::storedChanged);
    if (language)
        connect(language, &l10n::LanguageController::languageChanged, this,
                &EqPageModel::retranslate);
    syncBands();
    emit storedChanged();
}

bool EqPageModel::enabled() const noexcept {
    return controller_ && controller_->settings().enabled;
}

QString EqPageModel::presetValue() const {
    if (!controller_)
        return {};
    // Built on each read, so a language change needs only a signal to refresh the text. The
    // settings come from the store, so an edit still pending in the editor does not show here yet.
    const l10n::AppLocalizations l10n(language());
    const engine::EqSettings& stored = controller_->settings();
    return eqPresetRowValue(l10n, ui::eqPresetDisplayName(l10n, stored.preset, controller_->userPresets()),
                            stored.modified);
}

// QML gets null for a bad index, where band() would throw from at().
EqBandValue* EqPageModel::bandAt(int index) const {
    if (index < 0 || index >= static_cast<int>(bands_.size()))
        return nullptr;
    return bands_[static_cast<size_t>(index)];
}

double EqPageModel::preampValue() const noexcept {
    return editor_ ? std::clamp(editor_->live().effectivePreampDb(), -12.0, 0.0) : 0.0;
}

QString EqPageModel::preampText() const {
    return ui::formatEqPreampDb(language(), preampValue()) + QStringLiteral(" dB");
}

bool EqPageModel::autoPreamp() const noexcept {
    return editor_ && editor_->live().autoPreamp;
}

QString EqPageModel::hintText() const {
    const l10n::AppLocalizations l10n(language());
    // The inner arg wraps the emphasised words in bold tags, and the outer one puts the result in
    // the hint's own placeholder.
    return l10n.text("eq.hint").arg(QStringLiteral("<b>%1</b>").arg(l10n.text("eq.hint.usb")));
}

// language_ is a QPointer, so English is used both when no controller was given and after it is
// destroyed.
l10n::Language EqPageModel::language() const noexcept {
    return language_ ? language_->localizations().language() : l10n::Language::english;
}

void EqPageModel::changeBand(int index, double gain) {
    if (editor_)
        editor_->changeBand(index, gain);
}

void EqPageModel::release() {
    if (editor_)
        editor_->release();
}

void EqPageModel::changePreamp(double db) {
    if (editor_)
        editor_->changePreamp(db);
}

void EqPageModel::setEnabled(bool on) {
    if (editor_)
        editor_->setEnabled(on);
}

void EqPageModel::setAutoPreamp(bool on) {
    if (editor_)
        editor_->setAutoPreamp(on);
}

void EqPageModel::reset() {
    if (editor_)
        editor_->reset();
}

void EqPageModel::openPresetSheet() {
    if (services_)
        showEqPresetSheet(*services_, this);
}

void EqPageModel::openSaveSheet() {
    if (services_)
        showEqSaveSheet(*services_, this);
}

void EqPageModel::componentComplete() {
    // A model already bound by hand keeps its services; without an AppContext it stays unbound.
    if (editor_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

// Runs on every change of the live copy. The curve is computed again only when the bands differ,
// so moving the preamp alone leaves the list shared with the painter, which then skips its redraw.
// liveChanged goes out regardless, because the preamp or Auto may have changed.
void EqPageModel::syncBands() {
    const engine::EqSettings& live = editor_->live();
    for (size_t i = 0; i < bands_.size() && i < live.bands.size(); ++i)
        bands_[i]->follow(live.bands[i]);
    if (live.bands != curveBands_) {
        curveBands_ = live.bands;
        curve_ = responseCurve(curveBands_);
        emit curveChanged();
    }
    emit liveChanged();
}

void EqPageModel::retranslate() {
    for (EqBandValue* band : bands_)
        band->retranslate();
    emit storedChanged();
    emit liveChanged();
}

}  // namespace lumora::eq
