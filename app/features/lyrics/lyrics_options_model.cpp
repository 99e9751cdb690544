/*
 * Backs the lyrics options sheet by reading settings, the current lyrics and the track's offset
 * live, keeping no copy of their values. Each watched source leads to refresh(), which updates the
 * four step buttons and emits the one changed() signal shared by the notifying properties, so that
 * bindings read the getters again. Writes run the other way: a setter or step stores through the
 * setting or offset object and leaves the display to that object's own signal. A failed write is
 * logged and goes no further.
 */
#include "features/lyrics/lyrics_options_model.h"

#include "audio/player/clock.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_providers.h"
#include "features/lyrics/lyrics_options_rules.h"
#include "l10n/language_controller.h"
#include "ui/formats/replay_gain_format.h"
#include "ui/player/current_track_info.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace lumora::lyrics {

namespace {

// Handed to the steps as a function rather than a number, so the platform's interval can be asked
// for when needed instead of being fixed at construction.
std::chrono::milliseconds platformHoldDelay() {
    return std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

// The model keeps the returned references as fields, so the settings state has to outlive the
// model.
settings::SettingNotifier& lyricsSetting(ServiceContainer& services, settings::SettingRow row) {
    return services.get<settings::SettingsState>().notifier(row);
}

}  // namespace

// The step pointers are not set in the initialiser list, so all four must be created before
// refresh() runs at the end, which dereferences them.
LyricsOptionsModel::LyricsOptionsModel(ServiceContainer& services, QObject* parent)
    : services_(services),
      language_(services.get<l10n::LanguageController>()),
      lyrics_(services.get<CurrentLyrics>()),
      offset_(services.get<CurrentLyricsOffset>()),
      showTranslation_(lyricsSetting(services, settings::SettingRow::lyricsShowTranslation)),
      textScale_(lyricsSetting(services, settings::SettingRow::lyricsTextScale)),
      keepScreenOn_(lyricsSetting(services, settings::SettingRow::lyricsKeepScreenOn)) {
    setParent(parent);
    auto& clock = services.get<player::Clock>();
    // Labels go through fromUtf8 because two of them hold the minus sign U+2212, which Latin-1
    // lacks.
    auto step = [this, &clock](const char* label, bool repeats, std::function<void()> action) {
        return new LyricsStep({QString::fromUtf8(label), repeats, std::move(action),
                               &platformHoldDelay},
                              clock, this);
    };
    // The boolean is the repeats flag: off for the text size, on for the timing, where 100 ms
    // steps may need many repeats to get anywhere.
    smaller_ = step("A\u2212", false, [this] { stepTextScale(-kLyricsTextScaleStep); });
    larger_ = step("A+", false, [this] { stepTextScale(kLyricsTextScaleStep); });
    // A negative offset means late lyrics, so the "later" step subtracts and the "earlier" step
    // adds.
    later_ = step("\u2212", true, [this] { stepOffset(-kLyricsOffsetStepMs); });
    earlier_ = step("+", true, [this] { stepOffset(kLyricsOffsetStepMs); });

    connect(&language_, &l10n::LanguageController::languageChanged, this,
            &LyricsOptionsModel::refresh);
    connect(&lyrics_, &CurrentLyrics::changed, this, &LyricsOptionsModel::refresh);
    connect(&offset_, &CurrentLyricsOffset::changed, this, &LyricsOptionsModel::refresh);
    for (auto* setting : {&showTranslation_, &textScale_, &keepScreenOn_})
        connect(setting, &settings::SettingNotifier::valueChanged, this,
                &LyricsOptionsModel::refresh);
    // Gives the steps their first enabled state and tooltips, as no signal has arrived yet.
    refresh();
}

LyricsOptionsModel::~LyricsOptionsModel() = default;

l10n::AppLocalizations LyricsOptionsModel::texts() const {
    return language_.localizations();
}

// Loading counts as having no lyrics, whatever is still held. The pointer leads into what
// CurrentLyrics holds, so use it within the call and do not keep it across a change.
const Lyrics* LyricsOptionsModel::lyrics() const {
    if (lyrics_.loading() || !lyrics_.lyrics() || lyrics_.lyrics()->isEmpty())
        return nullptr;
    return &*lyrics_.lyrics();
}

// A stored value that does not read as a number counts as 1.0, shown as 100%.
double LyricsOptionsModel::textScale() const {
    return settings::asDouble(textScale_.value()).value_or(1.0);
}

int LyricsOptionsModel::offsetMs() const {
    return offset_.value();
}

QString LyricsOptionsModel::title() const {
    return texts().text("player.lyricsOptions.title");
}

QString LyricsOptionsModel::translationLabel() const {
    return texts().text("player.lyricsOptions.translation");
}

QString LyricsOptionsModel::translationDetail() const {
    return texts().text("player.lyricsOptions.translationDetail");
}

// Reads off for lyrics without a translation even when the stored setting is on; the setting
// itself stays as it was.
bool LyricsOptionsModel::translationOn() const {
    return translationAvailable() && settings::asBool(showTranslation_.value()).value_or(false);
}

bool LyricsOptionsModel::translationAvailable() const {
    const Lyrics* current = lyrics();
    return current && current->hasTranslation;
}

QString LyricsOptionsModel::textSizeLabel() const {
    return texts().text("player.lyricsOptions.textSize");
}

QString LyricsOptionsModel::textSizeValue() const {
    return lyricsTextScaleText(textScale());
}

QString LyricsOptionsModel::timingLabel() const {
    return texts().text("player.lyricsOptions.timing");
}

// The number locale comes from the app's language, so the decimal sign matches the surrounding
// texts.
QString LyricsOptionsModel::timingValue() const {
    return lyricsOffsetValueText(ui::numberLocale(texts().language()), offsetMs());
}

QString LyricsOptionsModel::timingDetail() const {
    return lyricsOffsetDetail(texts(), offsetMs());
}

QString LyricsOptionsModel::keepScreenOnLabel() const {
    return texts().text("player.lyricsOptions.keepScreenOn");
}

QString LyricsOptionsModel::keepScreenOnDetail() const {
    return texts().text("player.lyricsOptions.keepScreenOnDetail");
}

// Unlike the translation switch, this one counts as on when the stored value does not read as a
// boolean.
bool LyricsOptionsModel::keepScreenOn() const {
    return settings::asBool(keepScreenOn_.value()).value_or(true);
}

// Empty without usable lyrics, which is also when hasSource() is false.
QString LyricsOptionsModel::sourceTitle() const {
    const Lyrics* current = lyrics();
    return current ? lyricsSourceTitle(texts(), *current) : QString();
}

QString LyricsOptionsModel::sourceDetail() const {
    const Lyrics* current = lyrics();
    return current ? lyricsSourceDetail(texts(), *current) : QString();
}

QString LyricsOptionsModel::changeFileLabel() const {
    return texts().text("player.lyricsOptions.changeFile");
}

bool LyricsOptionsModel::stacked(qreal rowWidth, qreal listTextScaler) const {
    return lyricsOptionsStacked(rowWidth, listTextScaler);
}

// Ignored without a translation: the switch reads off then, and a write would replace the user's
// stored choice for other tracks.
void LyricsOptionsModel::setTranslationOn(bool on) {
    if (!translationAvailable())
        return;
    if (auto stored = showTranslation_.set(settings::SettingValue(on)); !stored)
        appLogger().warning(QStringLiteral("Lyrics translation setting not stored"),
                            stored.error().message);
}

void LyricsOptionsModel::setKeepScreenOn(bool on) {
    if (auto stored = keepScreenOn_.set(settings::SettingValue(on)); !stored)
        appLogger().warning(QStringLiteral("Keep screen on setting not stored"),
                            stored.error().message);
}

void LyricsOptionsModel::changeFile() {
    const auto& info = services_.get<ui::CurrentTrackInfoEntry>().value();
    if (!info)
        return;
    // Only an error is logged; a successful result is accepted whether it holds true or false.
    services_.get<LyricsActions>().pickFile(info->track, this, [](Result<bool> picked) {
        if (!picked)
            appLogger().warning(QStringLiteral("Lyrics file not picked"), picked.error().message);
    });
}

// Adds to the scale as stored now, so 1.2 with a step of 0.1 asks for 1.3. No bound is applied
// here; refresh() disables the steps at the ends.
void LyricsOptionsModel::stepTextScale(double delta) {
    if (auto stored = setLyricsTextScale(textScale_, textScale() + delta); !stored)
        appLogger().warning(QStringLiteral("Lyrics text size not stored"), stored.error().message);
}

void LyricsOptionsModel::stepOffset(int deltaMs) {
    // Read afresh: held steps accumulate on what the last one published.
    if (offset_.loading())
        return;
    offset_.set(steppedLyricsOffset(offset_.value(), deltaMs), this, [](Result<void> stored) {
        if (!stored)
            appLogger().warning(QStringLiteral("Lyrics offset not stored"), stored.error().message);
    });
}

// Updates the steps before emitting changed(), so whoever handles that signal finds them already
// matching the new values.
void LyricsOptionsModel::refresh() {
    const double scale = textScale();
    // Bounds sit just inside 0.8 and 1.6, so rounding in repeated tenths does not matter: at
    // 0.8000001 "smaller" is already off, while at 0.9 it is on.
    smaller_->setEnabled(scale > kLyricsTextScaleLowest);
    larger_->setEnabled(scale < kLyricsTextScaleHighest);
    const bool offsetKnown = !offset_.loading();
    const int offset = offsetMs();
    // Both timing steps are off while the offset loads. Otherwise only the one pointing past the
    // limit is: at -10000 "later" is off and "earlier" still works.
    later_->setEnabled(offsetKnown && offset > -kLyricsOffsetLimitMs);
    earlier_->setEnabled(offsetKnown && offset < kLyricsOffsetLimitMs);
    const auto l10n = texts();
    smaller_->setTooltip(l10n.text("player.lyricsOptions.smaller"));
    larger_->setTooltip(l10n.text("player.lyricsOptions.larger"));
    later_->setTooltip(l10n.text("player.lyricsOptions.later"));
    earlier_->setTooltip(l10n.text("player.lyricsOptions.earlier"));
    emit changed();
}

// Each call builds a fresh model without a parent and hands it to the dialogs; nothing here keeps
// the pointer.
bool showLyricsOptionsSheet(ServiceContainer& services) {
    return services.get<ui::LibraryDialogs>().present(QStringLiteral("lyricsOptions"),
                                                      new LyricsOptionsModel(services));
}

}  // namespace lumora::lyrics
