/*
 * Backs the about page's header, the licence page and the row that opens it. QML creates each
 * model and componentComplete() binds it to the container of its AppContext, unless bind() was
 * called before. The models keep a plain pointer to the container, null until then. The header and
 * the licence page build their version line afresh on each read, so after a version or language
 * change they just emit changed() and QML reads the line again.
 */
#include "features/settings/about_models.h"

#include "core/licenses/license_registry.h"
#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "features/settings/app_info.h"
#include "l10n/language_controller.h"
#include "ui/context/app_context.h"
#include "ui/sheets/notices.h"
#include "ui/sheets/screen_host.h"

namespace lumora::settings_views {

namespace {

// Null services stand for a model not bound yet, so its properties can be read before bind(). An
// undeclared entry and an entry that holds no version both give nullopt.
std::optional<QString> versionIn(ServiceContainer* services) {
    if (!services || !services->isDeclared<AppVersionEntry>())
        return std::nullopt;
    return services->get<AppVersionEntry>().value();
}

QString versionLineIn(ServiceContainer* services) {
    const std::optional<QString> version = versionIn(services);
    if (!version)
        return {};
    // Nothing is put between the label and the version, so the translated label must bring its own
    // trailing space.
    return services->get<l10n::LanguageController>().localizations().text("summary.version") +
           *version;
}

// The version line joins a translated label and the version, so either change makes it stale. The
// receiver is the context of both connections, which end when it is destroyed.
void followVersionAndLanguage(QObject* receiver, ServiceContainer& services,
                              std::function<void()> changed) {
    QObject::connect(&services.get<l10n::LanguageController>(),
                     &l10n::LanguageController::languageChanged, receiver, changed);
    if (services.isDeclared<AppVersionEntry>())
        QObject::connect(&services.get<AppVersionEntry>().holder(), &ValueHolderBase::changed,
                         receiver, changed);
}

}  // namespace

AboutHeaderModel::AboutHeaderModel(QObject* parent) : QObject(parent) {}

AboutHeaderModel::~AboutHeaderModel() = default;

void AboutHeaderModel::bind(ServiceContainer& services, settings::TimerFactory timers) {
    services_ = &services;
    reset_ = timers();
    followVersionAndLanguage(this, services, [this] { emit changed(); });
    emit changed();
}

bool AboutHeaderModel::versionKnown() const {
    return versionIn(services_).has_value();
}

QString AboutHeaderModel::versionLine() const {
    return versionLineIn(services_);
}

QString AboutHeaderModel::copyright() const {
    return copyrightLine();
}

void AboutHeaderModel::tapVersion() {
    // bind() sets reset_ together with services_, so this check also covers the timer used below.
    if (!services_)
        return;
    ++taps_;
    // Each tap starts the pause anew. Taps at 0, 1.5 and 3 s count 1, 2 and 3; with no tap until
    // 5.5 s the timer has cleared the count, and that tap counts 1.
    reset_->start(kTapPause, [this] { taps_ = 0; });
    if (taps_ < kTapsToDeveloperMode)
        return;
    // Cleared here and not left to the timer, or an eighth tap within the pause would pass the
    // check above and switch again.
    taps_ = 0;
    (void)services_->get<settings::SettingsState>()
        .notifier(settings::SettingRow::developerMode)
        .set(true);
    // The mode is already set at this point; a container without Notices goes without the message.
    if (services_->isDeclared<ui::Notices>())
        services_->get<ui::Notices>().show(
            services_->get<l10n::LanguageController>().localizations().text("developer-mode.on"));
}

void AboutHeaderModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

LicensePageModel::LicensePageModel(QObject* parent) : KeyedListModel(parent) {}

void LicensePageModel::bind(ServiceContainer& services) {
    services_ = &services;
    followVersionAndLanguage(this, services, [this] { emit changed(); });
    std::vector<LicenseView> next;
    if (services.isDeclared<LicenseRegistry>()) {
        int n = 0;
        // The position is the key ("0", "1", ...), since nothing here makes the package names
        // unique. Later version and language signals leave these rows alone.
        for (const LicenseEntry& entry : services.get<LicenseRegistry>().entries())
            next.push_back({QString::number(n++), entry.packages.join(QStringLiteral(", ")),
                            entry.text});
    }
    replaceRows(rows_, next, [](const LicenseView& v) { return v.key; });
    emit changed();
}

QString LicensePageModel::versionLine() const {
    return versionLineIn(services_);
}

QString LicensePageModel::legalese() const {
    return copyrightLine();
}

int LicensePageModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LicensePageModel::data(const QModelIndex& index, int role) const {
    // Past this check the index is a top-level one within rowCount(), so its row can index rows_
    // directly.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LicenseView& row = rows_[static_cast<std::size_t>(index.row())];
    if (role == PackagesRole)
        return row.packages;
    if (role == TextRole)
        return row.text;
    return {};
}

QHash<int, QByteArray> LicensePageModel::roleNames() const {
    return {{PackagesRole, "packages"}, {TextRole, "licenseText"}};
}

void LicensePageModel::open(ServiceContainer& services) {
    if (services.isDeclared<ui::ScreenHost>())
        services.get<ui::ScreenHost>().open(QStringLiteral("LicensePage"));
}

void LicensePageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

AboutLicensesRowModel::AboutLicensesRowModel(QObject* parent) : QObject(parent) {}

void AboutLicensesRowModel::open() {
    if (services_)
        LicensePageModel::open(*services_);
}

void AboutLicensesRowModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
