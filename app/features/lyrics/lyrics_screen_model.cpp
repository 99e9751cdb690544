/*
 * Feeds the lyrics screen and the player's lyrics button from the container's shared state. A
 * model starts unbound, when its getters give defaults and its actions do nothing; completion in
 * QML binds it, which looks up the services and connects to their changes. A change of track,
 * lyrics or keep-awake setting then runs a handler that updates the model's own state (track,
 * document, spinner, hold) before it emits the notify signal, so QML reads the new values. The
 * offset and the other settings are read straight from their sources, and their changes are just
 * passed on.
 */
#include "features/lyrics/lyrics_screen_model.h"

#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_notifier.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_file_access.h"
#include "data/lyrics/lyrics_providers.h"
#include "features/lyrics/lyrics_openers.h"
#include "ui/context/app_context.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/sheets/screen_host.h"
#include "ui/sheets/track_actions.h"

#include <QFileInfo>

namespace lumora::lyrics {

namespace {

bool settingFlag(const settings::SettingNotifier* notifier, bool fallback) {
    // A missing notifier (the model is not bound yet) and a value that does not read as a bool
    // both give the fallback.
    return notifier ? settings::asBool(notifier->value()).value_or(fallback) : fallback;
}

template <class Model>
void bindFromContext(Model& model, const char* what) {
    ui::AppContext* context = ui::AppContext::of(&model);
    if (!context)
        return;
    // QML calls this while it completes the object, and Qt does not support exceptions passing
    // through its own code, so a service that cannot be made ends as a log entry here.
    try {
        model.bind(context->services());
    } catch (const std::exception& e) {
        appLogger().error(QString::fromLatin1(what), QString::fromUtf8(e.what()));
    }
}

}  // namespace

QString lyricsHintName(const Track& track) {
    const std::optional<QString> path = localAudioPath(track.location());
    if (!path)
        return track.title;
    const QString name = withoutExtension(QFileInfo(*path).fileName());
    // An empty name would leave the hint with nothing to show, so the title stands in for it as
    // well.
    return name.isEmpty() ? track.title : name;
}

// --- LyricsScreenModel ---

LyricsScreenModel::LyricsScreenModel(QObject* parent) : QObject(parent) {}

LyricsScreenModel::~LyricsScreenModel() = default;

void LyricsScreenModel::bind(ServiceContainer& services) {
    // Binding twice would double the connections and run the handlers twice for one change.
    if (services_)
        return;
    services_ = &services;
    trackEntry_ = &services.get<ui::CurrentTrackInfoEntry>();
    lyrics_ = &services.get<CurrentLyrics>();
    lyricsOrNull_ = &services.get<ui::CurrentLyricsOrNull>();
    offset_ = &services.get<CurrentLyricsOffset>();
    auto& state = services.get<settings::SettingsState>();
    using settings::SettingRow;
    showTranslation_ = &state.notifier(SettingRow::lyricsShowTranslation);
    textScale_ = &state.notifier(SettingRow::lyricsTextScale);
    keepScreenOn_ = &state.notifier(SettingRow::lyricsKeepScreenOn);
    colorFromArtwork_ = &state.notifier(SettingRow::colorFromArtwork);
    // Optional: where no ScreenAwake is declared this stays null, and onKeepScreenOn then never
    // wants a hold.
    awake_ = services.isDeclared<ScreenAwake>() ? &services.get<ScreenAwake>() : nullptr;
    // The timer has to exist before onLyrics first runs below, as that uses it without a check.
    spinnerTimer_ = services.get<player::Clock>().createTimer();

    connect(&trackEntry_->holder(), &ValueHolderBase::changed, this, &LyricsScreenModel::onTrack);
    connect(lyrics_, &CurrentLyrics::changed, this, &LyricsScreenModel::onLyrics);
    connect(lyricsOrNull_, &ui::CurrentLyricsOrNull::changed, this,
            &LyricsScreenModel::onLyricsOrNull);
    connect(offset_, &CurrentLyricsOffset::changed, this, &LyricsScreenModel::offsetChanged);
    // The setting feeds showTranslation, whose notify signal is lyricsChanged and not
    // settingsChanged.
    connect(showTranslation_, &settings::SettingNotifier::valueChanged, this,
            &LyricsScreenModel::lyricsChanged);
    for (settings::SettingNotifier* notifier : {textScale_, colorFromArtwork_})
        connect(notifier, &settings::SettingNotifier::valueChanged, this,
                &LyricsScreenModel::settingsChanged);
    connect(keepScreenOn_, &settings::SettingNotifier::valueChanged, this,
            &LyricsScreenModel::onKeepScreenOn);

    // The connections report later changes only, so the handlers run once by hand to take in what
    // is already there. onKeepScreenOn stays silent when the hold does not change, hence the
    // explicit settingsChanged for the text scale and the backdrop.
    onTrack();
    onLyrics();
    onLyricsOrNull();
    onKeepScreenOn();
    emit settingsChanged();
    emit offsetChanged();
}

void LyricsScreenModel::componentComplete() {
    bindFromContext(*this, "Lyrics screen services unavailable");
}

QString LyricsScreenModel::hintName() const {
    return track_ ? lyricsHintName(track_->track) : QString();
}

bool LyricsScreenModel::loading() const noexcept {
    return lyrics_ && lyrics_->loading();
}

bool LyricsScreenModel::hasLyrics() const noexcept {
    return lyricsOrNull_ && lyricsOrNull_->hasLyrics();
}

bool LyricsScreenModel::showTranslation() const noexcept {
    // hasLyrics has to be asked first: it is false on an unbound model, and the value is
    // dereferenced right after it.
    return hasLyrics() && lyricsOrNull_->value()->hasTranslation &&
           settingFlag(showTranslation_, false);
}

double LyricsScreenModel::textScale() const noexcept {
    const double scale =
        textScale_ ? settings::asDouble(textScale_->value()).value_or(1.0) : 1.0;
    return snapLyricsTextScale(scale);
}

int LyricsScreenModel::offsetMs() const noexcept {
    return offset_ && !offset_->loading() ? offset_->value() : 0;
}

bool LyricsScreenModel::colorFromArtwork() const noexcept {
    return settingFlag(colorFromArtwork_, true);
}

void LyricsScreenModel::onTrack() {
    // Stored before the signal goes out, because hasTrack and hintName read track_ when QML reacts
    // to it.
    track_ = trackEntry_->value();
    emit trackChanged();
}

void LyricsScreenModel::onLyrics() {
    // Every new load starts the delay afresh; a load that ends before it shows nothing.
    if (loading()) {
        // A further change signalled during the same load leaves a running delay or a visible
        // spinner alone. With signals at 0 and 200 ms the spinner still comes at 300 ms, not at
        // 500.
        if (!spinnerShown_ && !spinnerTimer_->isActive())
            spinnerTimer_->start(kLyricsSpinnerDelay, false, [this] { setSpinnerShown(true); });
    } else {
        spinnerTimer_->stop();
        setSpinnerShown(false);
    }
    emit lyricsChanged();
}

void LyricsScreenModel::onLyricsOrNull() {
    // The old document outlives the change, so the list lets go of it before it goes.
    std::unique_ptr<LyricsDocument> old = std::move(document_);
    // Without a value document_ stays null, as the move above emptied it. Otherwise the new
    // document is made while the old one still exists, so the two never share an address and the
    // list sees a different pointer.
    if (const std::optional<Lyrics>& value = lyricsOrNull_->value())
        document_ = std::make_unique<LyricsDocument>(*value, this);
    // QML switches to the new document during this signal; the old one is destroyed only when the
    // function returns.
    emit documentChanged();
    emit lyricsChanged();
}

void LyricsScreenModel::setSpinnerShown(bool shown) {
    if (shown == spinnerShown_)
        return;
    spinnerShown_ = shown;
    emit spinnerShownChanged();
}

void LyricsScreenModel::onKeepScreenOn() {
    // With no keep-awake service the result is false whatever the setting says; a setting without
    // a usable value counts as on.
    const bool wanted = awake_ && settingFlag(keepScreenOn_, true);
    // Equal states end here, so a repeated signal neither takes a second hold nor announces a
    // change.
    if (wanted == hold_.active())
        return;
    if (wanted)
        hold_ = awake_->hold();
    else
        hold_.reset();
    emit settingsChanged();
}

void LyricsScreenModel::pickFile() {
    if (!services_ || !track_)
        return;
    // Neither the container nor the track is touched by the callback, which captures nothing and
    // so does not depend on this model still being there when the pick ends.
    services_->get<LyricsActions>().pickFile(track_->track, this, [](Result<bool> picked) {
        if (!picked)
            appLogger().warning(QStringLiteral("Lyrics file pick failed"),
                                picked.error().message);
    });
}

void LyricsScreenModel::openOptions() {
    if (services_ && services_->isDeclared<ui::LyricsOptionsSheetOpener>())
        services_->get<ui::LyricsOptionsSheetOpener>().open(this);
}

// --- LyricsButtonModel ---

LyricsButtonModel::LyricsButtonModel(QObject* parent) : QObject(parent) {}

void LyricsButtonModel::bind(ServiceContainer& services) {
    if (services_)
        return;
    services_ = &services;
    lyricsOrNull_ = &services.get<ui::CurrentLyricsOrNull>();
    connect(lyricsOrNull_, &ui::CurrentLyricsOrNull::changed, this,
            &LyricsButtonModel::hasLyricsChanged);
    // Lyrics may have been loaded before the button was bound, and no change signal would tell of
    // them.
    emit hasLyricsChanged();
}

void LyricsButtonModel::componentComplete() {
    bindFromContext(*this, "Lyrics button services unavailable");
}

bool LyricsButtonModel::hasLyrics() const noexcept {
    return lyricsOrNull_ && lyricsOrNull_->hasLyrics();
}

void LyricsButtonModel::open(QQuickItem* opener) {
    // There is no check for lyrics here: the button opens the screen without them too, and only an
    // unbound model ignores the press.
    if (services_)
        showLyricsScreen(services_->get<ui::ScreenHost>(), {}, opener);
}

}  // namespace lumora::lyrics
