/*
 * Backs the ReplayGain settings page: reads and writes four setting rows, turns them into
 * localized texts and counts how much of the library has gain values. bind() ties the setting
 * notifiers, the language and, if declared, the track list to the one changed signal, on which QML
 * reads the properties again. Only the coverage and the value of a running drag are held here; the
 * other getters go back to the settings at each call. Until bind() has run, getters return
 * defaults and setters write no setting.
 */
#include "features/settings/replay_gain_page_model.h"

#include "core/service_container.h"
#include "core/settings/setting_rows.h"
#include "core/settings/settings_state.h"
#include "core/settings/value_types.h"
#include "data/providers/data_entries.h"
#include "l10n/language_controller.h"
#include "l10n/number_format.h"
#include "shell/typed_navigation.h"
#include "ui/context/app_context.h"
#include "ui/formats/replay_gain_format.h"

#include <algorithm>
#include <cmath>

namespace lumora::settings_views {

using settings::SettingRow;

namespace {

// The stored setting values, in the order of the mode index that QML uses: 2 is "album". mode()
// and setMode() work with a literal 4, so a new id means changing both, and each id also ends two
// text keys.
const char* const kModeIds[] = {"off", "track", "album", "auto"};

l10n::AppLocalizations textsOf(ServiceContainer* services) {
    return services ? services->get<l10n::LanguageController>().localizations()
                    : l10n::AppLocalizations();
}

}  // namespace

// The split keeps empty pieces, so a piece's index tells whether it stood between marks: "**a** b"
// gives "", "a" and " b", and "a" at index 1 is bold. A last mark without a partner makes the text
// after it bold.
std::vector<MarkupSpan> boldMarkupSpans(const QString& text) {
    std::vector<MarkupSpan> spans;
    const QStringList pieces = text.split(QStringLiteral("**"));
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (!pieces[i].isEmpty())
            spans.push_back({pieces[i], i % 2 == 1});
    return spans;
}

QString boldMarkupHtml(const QString& text, const QColor& boldColor) {
    QString html;
    for (const MarkupSpan& span : boldMarkupSpans(text)) {
        // Color and text go in through one arg() call, so a "%1" inside the span is not taken for
        // a placeholder. Escaping keeps "<" or "&" in a text from being read as markup.
        if (span.bold)
            html += QStringLiteral("<b><font color=\"%1\">%2</font></b>")
                        .arg(boldColor.name(), span.text.toHtmlEscaped());
        else
            html += span.text.toHtmlEscaped();
    }
    return html;
}

double ReplayGainCoverage::fraction() const noexcept {
    if (total <= 0)
        return 0.0;
    return std::clamp(static_cast<double>(have) / total, 0.0, 1.0);
}

// Rounds to the nearest whole number: 2 of 3 tracks give 66.67, so 67.
int ReplayGainCoverage::percent() const noexcept {
    return static_cast<int>(std::lround(fraction() * 100.0));
}

ReplayGainCoverage replayGainCoverage(const QList<Track>& tracks) {
    ReplayGainCoverage coverage{0, static_cast<int>(tracks.size())};
    // A track with both gains counts once.
    for (const Track& t : tracks)
        if (t.replayGain && (t.replayGain->trackGain || t.replayGain->albumGain))
            ++coverage.have;
    return coverage;
}

ReplayGainPageModel::ReplayGainPageModel(QObject* parent) : QObject(parent) {}

// Call it once, since a second call would add the connections again. The container is not owned
// and must stay alive as long as the model uses it.
void ReplayGainPageModel::bind(ServiceContainer& services) {
    services_ = &services;
    auto& state = services.get<settings::SettingsState>();
    for (SettingRow row : {SettingRow::replayGainMode, SettingRow::replayGainPreamp,
                           SettingRow::replayGainFallback, SettingRow::replayGainPreventClipping})
        connect(&state.notifier(row), &settings::SettingNotifier::valueChanged, this,
                &ReplayGainPageModel::changed);
    connect(&services.get<l10n::LanguageController>(), &l10n::LanguageController::languageChanged,
            this, &ReplayGainPageModel::changed);
    // Without a declared track list the coverage stays 0 of 0.
    if (services.isDeclared<TracksEntry>())
        connect(&services.get<TracksEntry>().holder(), &ValueHolderBase::changed, this,
                &ReplayGainPageModel::recomputeCoverage);
    recomputeCoverage();
    emit changed();
}

void ReplayGainPageModel::recomputeCoverage() {
    if (services_ && services_->isDeclared<TracksEntry>())
        coverage_ = replayGainCoverage(services_->get<TracksEntry>().value());
    emit changed();
}

// A missing, non-text or unknown stored value reads as 0, the off mode.
int ReplayGainPageModel::mode() const {
    if (!services_)
        return 0;
    const QString name = settings::asString(services_->get<settings::SettingsState>()
                                                .notifier(SettingRow::replayGainMode)
                                                .value())
                             .value_or(QString());
    for (int i = 0; i < 4; ++i)
        if (name == QLatin1String(kModeIds[i]))
            return i;
    return 0;
}

QStringList ReplayGainPageModel::modeLabels() const {
    const l10n::AppLocalizations texts = textsOf(services_);
    QStringList out;
    for (const char* id : kModeIds)
        out << texts.text(std::string("settingsView.rg.mode.") + id);
    return out;
}

QString ReplayGainPageModel::modeDescription() const {
    return textsOf(services_).text(std::string("settingsView.rg.describe.") + kModeIds[mode()]);
}

QString ReplayGainPageModel::note() const {
    // The desktop output always multiplies the gain into the signal.
    return textsOf(services_).text("settingsView.rg.note.standard");
}

// Limits only the returned value and leaves the setting as it is: with -12 to 12, a stored -20
// reads as -12. A missing or non-numeric value reads as 0.
double ReplayGainPageModel::stored(int row, double min, double max) const {
    if (!services_)
        return 0.0;
    const double value = settings::asDouble(services_->get<settings::SettingsState>()
                                                .notifier(static_cast<SettingRow>(row))
                                                .value())
                             .value_or(0.0);
    return std::clamp(value, min, max);
}

// While a drag runs, its value hides the stored one, so the slider and its text move before
// anything is written.
double ReplayGainPageModel::preamp() const {
    return draggedPreamp_.value_or(stored(static_cast<int>(SettingRow::replayGainPreamp), -12, 12));
}

double ReplayGainPageModel::fallback() const {
    return draggedFallback_.value_or(
        stored(static_cast<int>(SettingRow::replayGainFallback), -12, 0));
}

QString ReplayGainPageModel::dbText(double value) const {
    return ui::formatReplayGainDb(textsOf(services_).language(), value, false) +
           QStringLiteral(" dB");
}

QString ReplayGainPageModel::preampText() const {
    return dbText(preamp());
}

QString ReplayGainPageModel::fallbackText() const {
    return dbText(fallback());
}

// Unbound gives false, but a bound model without a usable stored value gives true.
bool ReplayGainPageModel::preventClipping() const {
    return services_ && settings::asBool(services_->get<settings::SettingsState>()
                                             .notifier(SettingRow::replayGainPreventClipping)
                                             .value())
                            .value_or(true);
}

QString ReplayGainPageModel::entrySummary() const {
    const l10n::AppLocalizations texts = textsOf(services_);
    const int m = mode();
    // Off stands alone, as the path text only matters when a gain is applied.
    if (m == 0)
        return texts.text("settingsView.rg.mode.off");
    return modeLabels()[m] + QStringLiteral(" · ") + texts.text("settingsView.rg.path.standard");
}

QString ReplayGainPageModel::coverageLine() const {
    const l10n::AppLocalizations texts = textsOf(services_);
    return l10n::countText(texts, "settingsView.rg.coverage", coverage_.total)
        .arg(l10n::groupedNumber(coverage_.have, texts.language()));
}

QString ReplayGainPageModel::coveragePercent() const {
    return QString::number(coverage_.percent()) + QLatin1Char('%');
}

// Ignores an index outside 0 to 3. There is no emit here: the notifier's valueChanged brings the
// change back through the connection made in bind().
void ReplayGainPageModel::setMode(int mode) {
    if (services_ && mode >= 0 && mode < 4)
        (void)services_->get<settings::SettingsState>()
            .notifier(SettingRow::replayGainMode)
            .set(QString::fromLatin1(kModeIds[mode]));
}

void ReplayGainPageModel::dragPreamp(double value) {
    draggedPreamp_ = value;
    emit changed();
}

void ReplayGainPageModel::releasePreamp(double value) {
    // The drag value goes first, so that a getter called from the notifier's signal during set()
    // already sees the stored value. The emit at the end covers a set() that changes nothing and
    // an unbound model, where the shown value still jumps back from the dragged one.
    draggedPreamp_.reset();
    if (services_)
        (void)services_->get<settings::SettingsState>()
            .notifier(SettingRow::replayGainPreamp)
            .set(value);
    emit changed();
}

void ReplayGainPageModel::dragFallback(double value) {
    draggedFallback_ = value;
    emit changed();
}

void ReplayGainPageModel::releaseFallback(double value) {
    draggedFallback_.reset();
    if (services_)
        (void)services_->get<settings::SettingsState>()
            .notifier(SettingRow::replayGainFallback)
            .set(value);
    emit changed();
}

void ReplayGainPageModel::setPreventClipping(bool on) {
    if (services_)
        (void)services_->get<settings::SettingsState>()
            .notifier(SettingRow::replayGainPreventClipping)
            .set(on);
}

void ReplayGainPageModel::openPage() {
    if (services_)
        services_->get<shell::TypedNavigation>().openReplayGainPage();
}

// A model already bound from C++ keeps its container. Without an AppContext it stays unbound.
void ReplayGainPageModel::componentComplete() {
    if (services_)
        return;
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

}  // namespace lumora::settings_views
