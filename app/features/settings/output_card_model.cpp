/*
 * Shows which audio output device is in use and lets the user pick another. The getters keep no
 * copy: each asks the services anew, and a change of the device list, the output settings or the
 * language ends in the one changed() signal that makes QML read again. open() hands the options to
 * a choice sheet, whose answer goes through choose() to the output controller, and the
 * controller's own change signal then refreshes the card. Before bind() the getters return empty
 * values and open() and choose() do nothing.
 */
#include "features/settings/output_card_model.h"

#include "audio/engine/audio_output_settings.h"
#include "core/service_container.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/sheets/sheet_host.h"

#include <QPointer>

namespace lumora::settings_views {

namespace {

// One id serves as the filter in devices(), the value of the first option and the sheet's
// preselection, so these cannot drift apart.
const QString& automaticDeviceId() {
    static const QString id = QStringLiteral("auto");
    return id;
}

}  // namespace

OutputCardModel::OutputCardModel(QObject* parent) : QObject(parent) {}

// Call it once: a second call would add a second set of connections and emit changed() twice per
// change. Only a pointer to the container is kept, so it must outlive the use of this model.
void OutputCardModel::bind(ServiceContainer& services) {
    services_ = &services;
    auto& entry = services.get<ui::OutputDevicesEntry>();
    connect(&entry.holder(), &ValueHolderBase::changed, this, &OutputCardModel::changed);
    connect(&services.get<engine::AudioOutputController>().holder(), &ValueHolderBase::changed,
            this, &OutputCardModel::changed);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &OutputCardModel::changed);
    // Watched last: a list already at hand arrives through the connection above.
    watch_ = entry.watch();
    emit changed();
}

QList<engine::OutputDevice> OutputCardModel::devices() const {
    QList<engine::OutputDevice> out;
    if (!services_)
        return out;
    for (const engine::OutputDevice& d : services_->get<ui::OutputDevicesEntry>().value())
        if (d.id != automaticDeviceId())
            out << d;
    return out;
}

// A saved device that is missing from the list gives none, but the saved id stays untouched, so
// the device is current again once the engine lists it.
std::optional<engine::OutputDevice> OutputCardModel::current() const {
    if (!services_)
        return std::nullopt;
    const std::optional<QString>& saved =
        services_->get<engine::AudioOutputController>().settings().deviceId;
    if (!saved)
        return std::nullopt;
    for (const engine::OutputDevice& d : devices())
        if (d.id == *saved)
            return d;
    return std::nullopt;
}

QString OutputCardModel::title() const {
    if (!services_)
        return {};
    if (const auto device = current())
        return device->description;
    return services_->get<l10n::LanguageController>().localizations().text("summary.output.auto");
}

QString OutputCardModel::note() const {
    if (!services_)
        return {};
    const l10n::AppLocalizations texts = services_->get<l10n::LanguageController>().localizations();
    // deviceNote() needs a device, so the automatic choice is passed as one with the "auto" id and
    // no description.
    const engine::OutputDevice device =
        current().value_or(engine::OutputDevice{automaticDeviceId(), QString()});
    return ui::deviceNote(texts, device).value_or(QString());
}

QList<ui::ChoiceOption> OutputCardModel::options() const {
    QList<ui::ChoiceOption> out;
    if (!services_)
        return out;
    const l10n::AppLocalizations texts = services_->get<l10n::LanguageController>().localizations();
    ui::ChoiceOption automatic;
    automatic.value = automaticDeviceId();
    automatic.label = texts.text("summary.output.auto");
    out << automatic;
    for (const engine::OutputDevice& d : devices()) {
        ui::ChoiceOption option;
        option.value = d.id;
        option.label = d.description;
        out << option;
    }
    return out;
}

void OutputCardModel::open() {
    if (!services_)
        return;
    const l10n::AppLocalizations texts = services_->get<l10n::LanguageController>().localizations();
    const auto device = current();
    // The answer comes through a callback that may run after this model is gone; the QPointer is
    // then null and the answer is dropped. A callback without a value leaves the setting as it is.
    QPointer<OutputCardModel> self(this);
    services_->get<ui::SheetHost>().showChoiceSheet(
        texts.text("section.audio_output"), options(),
        QVariant(device ? device->id : automaticDeviceId()), this,
        [self](std::optional<QVariant> picked) {
            if (self && picked)
                self->choose(picked->toString());
        });
}

void OutputCardModel::choose(const QString& id) {
    if (!services_)
        return;
    // "auto" matches nothing, because devices() leaves it out, so the controller gets an empty
    // device. An id that left the list while the sheet was open ends the same way.
    std::optional<engine::OutputDevice> device;
    for (const engine::OutputDevice& d : devices())
        if (d.id == id)
            device = d;
    services_->get<engine::AudioOutputController>().setDevice(device);
}

void OutputCardModel::componentComplete() {
    // A model already bound from C++ keeps its container and is not connected again.
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
