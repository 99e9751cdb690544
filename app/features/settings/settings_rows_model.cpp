/*
 * Turns the setting definitions of one page into a flat list of rows ready to draw, and carries
 * the user's changes back to the stored values. Definitions are filtered by the environment,
 * localized, joined with their current values and put in rows_, from which the model's roles
 * answer. After each build the model watches the notifiers behind the rows it now shows, so a
 * changed value leads to a new build. The calls that change a setting leave rows_ alone: they
 * write through a notifier, and its signal brings the rows up to date. Building needs the
 * services, so no row exists before bind().
 */
#include "features/settings/settings_rows_model.h"

#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "features/settings/settings_environment.h"
#include "features/settings/settings_layout.h"
#include "l10n/language_controller.h"
#include "shell/app_router.h"
#include "ui/context/app_context.h"
#include "ui/sheets/sheet_host.h"

namespace lumora::settings_views {

using settings::SettingDef;
using settings::SettingKind;
using settings::ViewBlock;

namespace {

// Gives the first option equal to the value, or -1 when the stored value is not among the options.
// Callers must test for -1 before they index with the result.
int optionIndexOf(const SettingDef& def, const settings::SettingValue& value) {
    for (std::size_t i = 0; i < def.options.size(); ++i)
        if (def.options[i].value == value)
            return static_cast<int>(i);
    return -1;
}

// Fills the fields common to all kinds, then just those the row's own kind uses; the rest keep the
// struct's defaults. Only a switch asks the state whether it is enabled, so every other kind
// reports enabled as true.
SettingsRowView rowViewOf(const SettingDef& def, const settings::Localizer& l10n,
                          settings::SettingsState& state) {
    SettingsRowView row{.key = def.id,
                        .title = l10n.text(def.title),
                        .description = def.subtitle.isEmpty() ? QString() : l10n.text(def.subtitle),
                        .elementKey = def.anchor};
    // A custom row draws a block and not a single value, so its notifier is never asked for.
    const settings::SettingValue value =
        def.kind == SettingKind::custom ? settings::SettingValue{} : state.notifier(def).value();
    switch (def.kind) {
        case SettingKind::switchRow:
            row.kind = QStringLiteral("switch");
            row.checked = settings::asBool(value).value_or(false);
            row.enabled = state.enabled(def).value();
            break;
        case SettingKind::chips:
        case SettingKind::sheet:
            row.kind = def.kind == SettingKind::chips ? QStringLiteral("chips") : QStringLiteral("sheet");
            for (const settings::SettingOption& option : def.options)
                row.optionLabels << option.labelText(l10n);
            // Labels were added in option order, so one index serves both lists: a value equal to
            // the third option gives selectedOption 2 and the third label as text. Without a match
            // the text stays empty.
            row.selectedOption = optionIndexOf(def, value);
            if (row.selectedOption >= 0)
                row.valueText = row.optionLabels[row.selectedOption].toString();
            break;
        case SettingKind::slider:
            row.kind = QStringLiteral("slider");
            row.sliderValue = settings::asDouble(value).value_or(0.0);
            // Without a slider definition the range stays at the default 0.0 to 1.0 and there is
            // no value text. The label function is optional too, hence its own test.
            if (def.slider) {
                row.sliderMin = def.slider->min;
                row.sliderMax = def.slider->max;
                if (def.slider->valueLabel)
                    row.valueText = def.slider->valueLabel(l10n, row.sliderValue);
            }
            break;
        case SettingKind::custom:
            // The view's name becomes the row's kind, so a settingsNavRow block turns into a "nav"
            // row.
            row.kind = blockViewName(def.builder);
            break;
    }
    return row;
}

}  // namespace

// The leading view is tested first, so an option that has both a cover style leading view and a
// name mode preview gets only the style. An option with neither gets an empty map, and a value
// that is not a string is passed on as an empty one.
QVariantMap choiceViewArgs(const settings::SettingOption& option, settings::SettingsState& state) {
    const QString value = settings::asString(option.value).value_or(QString());
    if (option.leading == ViewBlock::coverStylePreview)
        return {{QStringLiteral("style"), value}};
    if (option.preview == ViewBlock::nameModePreview) {
        const bool showAutoHanViet =
            settings::asBool(state.notifier(settings::SettingRow::showAutoHanViet).value())
                .value_or(false);
        return {{QStringLiteral("mode"), value},
                {QStringLiteral("showAutoHanViet"), showAutoHanViet}};
    }
    return {};
}

// A block without a case here ends as "none". Because of the default label compilers do not
// usually warn about a missing case, so a new block that draws something has to be added by hand.
QString blockViewName(ViewBlock block) {
    switch (block) {
        case ViewBlock::settingsNavRow:
            return QStringLiteral("nav");
        case ViewBlock::libraryFolders:
            return QStringLiteral("LibraryFolders");
        case ViewBlock::libraryActions:
            return QStringLiteral("LibraryActions");
        case ViewBlock::libraryScanProgress:
            return QStringLiteral("LibraryScanProgress");
        case ViewBlock::libraryLastScanned:
            return QStringLiteral("LibraryLastScanned");
        case ViewBlock::windowsOutputCard:
            return QStringLiteral("WindowsOutputCard");
        case ViewBlock::audioExclusiveRow:
            return QStringLiteral("AudioExclusiveRow");
        case ViewBlock::windowsVolumeInfoRow:
            return QStringLiteral("WindowsVolumeInfoRow");
        case ViewBlock::windowsEqSoonRow:
            return QStringLiteral("WindowsEqSoonRow");
        case ViewBlock::windowsDsdRow:
            return QStringLiteral("WindowsDsdRow");
        case ViewBlock::audioNotes:
            return QStringLiteral("AudioNotes");
        case ViewBlock::replayGainEntryRow:
            return QStringLiteral("ReplayGainEntryRow");
        case ViewBlock::aboutHeader:
            return QStringLiteral("AboutHeader");
        case ViewBlock::aboutLicensesRow:
            return QStringLiteral("AboutLicensesRow");
        case ViewBlock::paletteBlock:
            return QStringLiteral("PaletteBlock");
        default:
            return QStringLiteral("none");
    }
}

std::vector<SettingsRowView> settingsPageRows(const settings::SettingsRegistry& registry,
                                              settings::SettingsPageId page,
                                              const settings::SettingsEnv& env,
                                              const settings::Localizer& l10n,
                                              settings::SettingsState& state) {
    std::vector<SettingsRowView> out;
    for (const settings::SettingsSectionDef* section : registry.sectionsOf(page)) {
        // The section's rows are gathered apart from the output because its title has to come
        // before them, yet may only be added once at least one row is known to be visible.
        std::vector<SettingsRowView> rows;
        for (const SettingDef* def : registry.defsOfSection(QString::fromLatin1(section->id)))
            if (settings::SettingsRegistry::isVisible(*def, env))
                rows.push_back(rowViewOf(*def, l10n, state));
        if (rows.empty())
            continue;
        // The prefix keeps a heading's key apart from a setting's id: a section with the id
        // "library" gets the key "section-library".
        if (!section->title.isEmpty())
            out.push_back({.kind = QStringLiteral("title"),
                           .key = QStringLiteral("section-") + QString::fromLatin1(section->id),
                           .title = l10n.text(section->title)});
        out.insert(out.end(), rows.begin(), rows.end());
    }
    const settings::SettingsPageDef& def = registry.pageOf(page);
    // The test is on the finished list, so the empty text never appears next to other rows.
    if (out.empty() && !def.emptyText.isEmpty())
        out.push_back({.kind = QStringLiteral("empty"),
                       .key = QStringLiteral("empty"),
                       .title = l10n.text(def.emptyText)});
    return out;
}

SettingsRowsModel::SettingsRowsModel(QObject* parent) : KeyedListModel(parent) {}

SettingsRowsModel::~SettingsRowsModel() = default;

// The environment has to exist before the first rebuild(), which reads it; as a child of the model
// it is deleted with it. Environment and language changes rebuild the whole page, since either can
// alter which rows show or what they say.
void SettingsRowsModel::bind(ServiceContainer& services) {
    services_ = &services;
    environment_ = new SettingsEnvironment(services, this);
    connect(environment_, &SettingsEnvironment::changed, this, &SettingsRowsModel::rebuild);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &SettingsRowsModel::rebuild);
    rebuild();
}

// Before bind() the name is only stored, and bind() then builds the page from it. Afterwards
// pageNameChanged goes out before the rebuild, so a handler of that signal still sees the former
// page's rows.
void SettingsRowsModel::setPageName(const QString& name) {
    if (pageName_ == name)
        return;
    pageName_ = name;
    emit pageNameChanged();
    if (services_)
        rebuild();
}

// Makes the complete list anew and hands it to replaceRows() instead of editing single rows. A
// name that matches no page leaves the new list empty, which clears the model. The localizer is
// fetched on each run so that a language change takes effect.
void SettingsRowsModel::rebuild() {
    const std::optional<settings::SettingsPageId> page = pageIdOfName(pageName_);
    std::vector<SettingsRowView> next;
    if (page) {
        auto& state = services_->get<settings::SettingsState>();
        const settings::Localizer l10n =
            services_->get<l10n::LanguageController>().localizations().settingsLocalizer();
        next = settingsPageRows(settings::defaultSettingsRegistry(), *page, environment_->env(),
                                l10n, state);
    }
    // Kind and key together identify a row, so a row whose kind changes counts as a different one,
    // not as an update of the old.
    replaceRows(rows_, next, [](const SettingsRowView& r) { return r.kind + r.key; });
    // Has to follow replaceRows(), because the watches are set from the rows now in rows_.
    watch();
}

// Every shown row's value and enabled state; a change redraws what differs.
void SettingsRowsModel::watch() {
    // The old connections are dropped first; otherwise settings of a page no longer shown would go
    // on causing rebuilds.
    for (const QMetaObject::Connection& c : watches_)
        disconnect(c);
    watches_.clear();
    auto& state = services_->get<settings::SettingsState>();
    for (const SettingsRowView& row : rows_) {
        const SettingDef* def = settings::findSetting(row.key);
        // Headings and the empty text have no setting behind their key, and custom rows take no
        // value from a notifier, so there is nothing to follow for them.
        if (!def || def->kind == SettingKind::custom)
            continue;
        watches_ << connect(&state.notifier(*def), &settings::SettingNotifier::valueChanged, this,
                            &SettingsRowsModel::rebuild, Qt::UniqueConnection);
        // Matches rowViewOf(), which reads the enabled state for switches only. If another kind
        // starts to use it, it has to be watched here as well.
        if (def->kind == SettingKind::switchRow)
            watches_ << connect(&state.enabled(*def), &settings::SettingEnabled::changed, this,
                                &SettingsRowsModel::rebuild, Qt::UniqueConnection);
    }
}

// The enabled state is asked again at the moment of the call, so a switch disabled since it was
// drawn is not changed. The row's checked field follows later, through the notifier's signal and
// rebuild().
void SettingsRowsModel::toggle(const QString& id, bool checked) {
    const SettingDef* def = settings::findSetting(id);
    if (!services_ || !def || def->kind != SettingKind::switchRow)
        return;
    auto& state = services_->get<settings::SettingsState>();
    if (state.enabled(*def).value())
        (void)state.notifier(*def).set(checked);
}

// Accepts positions from 0 to one below the number of options: with three options 2 is taken,
// while 3 and -1 are ignored. The kind is not tested, since chips and the sheet's callback both
// come through here.
void SettingsRowsModel::pick(const QString& id, int option) {
    const SettingDef* def = settings::findSetting(id);
    if (!services_ || !def || option < 0 || option >= static_cast<int>(def->options.size()))
        return;
    settings::SettingNotifier& notifier = services_->get<settings::SettingsState>().notifier(*def);
    const settings::SettingValue& value = def->options[static_cast<std::size_t>(option)].value;
    // Picking the option that is already set writes nothing.
    if (!(notifier.value() == value))
        (void)notifier.set(value);
}

// Meant for the many values of one drag: the notifier delays the write until they pause, and
// release() ends the delay.
void SettingsRowsModel::slide(const QString& id, double value) {
    if (const SettingDef* def = settings::findSetting(id); services_ && def)
        services_->get<settings::SettingsState>().notifier(*def).setDebounced(value);
}

// Takes no value of its own; it commits what earlier slide() calls left with the notifier.
void SettingsRowsModel::release(const QString& id) {
    if (const SettingDef* def = settings::findSetting(id); services_ && def)
        services_->get<settings::SettingsState>().notifier(*def).commit();
}

// Labels and preview arguments are worked out once, at opening, so a sheet already open does not
// follow later changes.
void SettingsRowsModel::openSheet(const QString& id) {
    const SettingDef* def = settings::findSetting(id);
    if (!services_ || !def || def->kind != SettingKind::sheet)
        return;
    const settings::Localizer l10n =
        services_->get<l10n::LanguageController>().localizations().settingsLocalizer();
    auto& state = services_->get<settings::SettingsState>();
    QList<ui::ChoiceOption> options;
    for (std::size_t i = 0; i < def->options.size(); ++i) {
        const settings::SettingOption& source = def->options[i];
        ui::ChoiceOption option;
        // The sheet deals in positions, not setting values: the second option carries 1, which
        // comes back through the callback and is what pick() expects.
        option.value = static_cast<int>(i);
        option.label = source.labelText(l10n);
        option.leading = source.leading;
        option.preview = source.preview;
        option.viewArgs = choiceViewArgs(source, state);
        options.push_back(std::move(option));
    }
    // A stored value that matches no option gives -1, which is passed on as no selection.
    const int selected = optionIndexOf(*def, services_->get<settings::SettingsState>().notifier(*def).value());
    // The callback may run long after this call, when the model could be gone, so it holds a
    // guarded pointer and its own copy of the id. An empty result changes nothing.
    QPointer<SettingsRowsModel> self(this);
    const QString rowId = def->id;
    services_->get<ui::SheetHost>().showChoiceSheet(
        l10n.text(def->title), options, selected >= 0 ? std::optional<QVariant>(selected) : std::nullopt,
        this, [self, rowId](std::optional<QVariant> picked) {
            if (self && picked)
                self->pick(rowId, picked->toInt());
        });
}

// Any setting with a location can be opened, whatever its kind; one without is ignored.
void SettingsRowsModel::openLocation(const QString& id) {
    const SettingDef* def = settings::findSetting(id);
    if (services_ && def && !def->location.isEmpty())
        services_->get<shell::AppRouter>().push(def->location);
}

// The list is flat, so an index that is itself a row has no children.
int SettingsRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SettingsRowsModel::data(const QModelIndex& index, int role) const {
    // Rejects invalid and nested indexes before the row number is used to index rows_.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SettingsRowView& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KindRole:
            return row.kind;
        case KeyRole:
            return row.key;
        case TitleRole:
            return row.title;
        case DescriptionRole:
            return row.description;
        case ValueTextRole:
            return row.valueText;
        case ElementKeyRole:
            return row.elementKey;
        case CheckedRole:
            return row.checked;
        case EnabledRole:
            return row.enabled;
        case SelectedOptionRole:
            return row.selectedOption;
        case OptionLabelsRole:
            return row.optionLabels;
        case SliderValueRole:
            return row.sliderValue;
        case SliderMinRole:
            return row.sliderMin;
        case SliderMaxRole:
            return row.sliderMax;
        default:
            return {};
    }
}

// QML delegates bind to these strings, so renaming one breaks them without a compile error. Two
// differ from their fields: key is exposed as rowId and enabled as rowEnabled.
QHash<int, QByteArray> SettingsRowsModel::roleNames() const {
    return {{KindRole, "kind"},
            {KeyRole, "rowId"},
            {TitleRole, "title"},
            {DescriptionRole, "description"},
            {ValueTextRole, "valueText"},
            {ElementKeyRole, "elementKey"},
            {CheckedRole, "checked"},
            {EnabledRole, "rowEnabled"},
            {SelectedOptionRole, "selectedOption"},
            {OptionLabelsRole, "optionLabels"},
            {SliderValueRole, "sliderValue"},
            {SliderMinRole, "sliderMin"},
            {SliderMaxRole, "sliderMax"}};
}

// QML calls this once the initial properties are set, so the first build already knows pageName. A
// model bound from C++ is left as it is, and one without a context stays unbound and empty.
void SettingsRowsModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
