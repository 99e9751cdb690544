/*
 * Turns the current lyrics and the playback position into the few lines a preview shows. Two pure
 * functions do the choosing: one picks the window of lines, the other fills in text, highlight and
 * opacity. The model feeds them from four bound sources it does not own. A change of lyrics or of
 * the translation setting rebuilds the lines at once, while a change of position or offset does so
 * only when the current index moves.
 */
#include "features/listening/lyrics_card.h"

#include "audio/player/player_state.h"
#include "core/app_logger.h"
#include "core/service_container.h"
#include "core/settings/setting_value.h"
#include "core/settings/settings_state.h"
#include "data/lyrics/lyrics_providers.h"
#include "ui/context/app_context.h"
#include "ui/player/current_lyrics_or_null.h"
#include "ui/player/player_state_bridge.h"

#include <QVariantMap>

#include <algorithm>
#include <exception>

namespace lumora::listening {

namespace {

constexpr int kLyricsCardLines = 3;

}  // namespace

LyricsCardWindow lyricsCardWindow(int lineCount, bool synced, int current) noexcept {
    const int count = std::clamp(lineCount, 0, kLyricsCardLines);
    const int first = synced ? std::clamp(current - 1, 0, lineCount - count) : 0;
    return {first, count};
}

QList<LyricsCardLine> lyricsCardLines(const Lyrics& lyrics, int current, bool showTranslation) {
    // Forcing -1 for unsynced lyrics means no index can match it in the loop, so no line is
    // highlighted or translated.
    const int shownCurrent = lyrics.synced ? current : -1;
    const LyricsCardWindow window =
        lyricsCardWindow(static_cast<int>(lyrics.lines.size()), lyrics.synced, shownCurrent);
    QList<LyricsCardLine> lines;
    for (int i = window.first; i < window.first + window.count; ++i) {
        const LyricLine& line = lyrics.lines.at(i);
        LyricsCardLine shown;
        shown.index = i;
        shown.text = line.text.isEmpty() ? QString::fromUtf16(kLyricsCardEmptyLine) : line.text;
        shown.current = i == shownCurrent;
        shown.alpha = shown.current ? 1.0 : lyrics.synced ? 0.45 : 0.75;
        if (shown.current && showTranslation && line.translation)
            shown.translation = *line.translation;
        lines.append(shown);
    }
    return lines;
}

LyricsCardModel::LyricsCardModel(QObject* parent) : QObject(parent) {}

void LyricsCardModel::bind(ui::CurrentLyricsOrNull& lyrics, CurrentLyricsOffset& offset,
                           ui::PlayerStateBridge& player,
                           settings::SettingNotifier& showTranslation) {
    lyrics_ = &lyrics;
    offset_ = &offset;
    player_ = &player;
    showTranslation_ = &showTranslation;
    connect(lyrics_, &ui::CurrentLyricsOrNull::changed, this, &LyricsCardModel::rebuild);
    connect(offset_, &CurrentLyricsOffset::changed, this, &LyricsCardModel::onPosition);
    connect(player_, &ui::PlayerStateBridge::positionChanged, this, &LyricsCardModel::onPosition);
    connect(showTranslation_, &settings::SettingNotifier::valueChanged, this,
            &LyricsCardModel::rebuild);
    // The signals tell only of later changes, so the state at binding time is taken in here.
    rebuild();
}

void LyricsCardModel::componentComplete() {
    // A model bound by hand before QML completes it keeps those sources; a second bind would
    // connect each signal twice.
    if (lyrics_)
        return;
    ui::AppContext* context = ui::AppContext::of(this);
    if (!context)
        return;
    ServiceContainer& services = context->services();
    try {
        // All the lookups run before the body of bind, so if one throws, no pointer is set and the
        // model stays unbound and hidden.
        bind(services.get<ui::CurrentLyricsOrNull>(), services.get<CurrentLyricsOffset>(),
             services.get<ui::PlayerStateBridge>(),
             services.get<settings::SettingsState>().notifier(
                 settings::SettingRow::lyricsShowTranslation));
    } catch (const std::exception& e) {
        appLogger().error(QStringLiteral("Lyrics card services unavailable"),
                          QString::fromUtf8(e.what()));
    }
}

bool LyricsCardModel::shown() const noexcept {
    return lyrics_ && lyrics_->hasLyrics();
}

QVariantList LyricsCardModel::lines() const {
    QVariantList list;
    for (const LyricsCardLine& line : lines_) {
        list.append(QVariantMap{
            {QStringLiteral("index"), line.index},
            {QStringLiteral("text"), line.text},
            {QStringLiteral("translation"), line.translation},
            {QStringLiteral("current"), line.current},
            {QStringLiteral("alpha"), line.alpha},
        });
    }
    return list;
}

int LyricsCardModel::currentIndex() const noexcept {
    // bind sets lyrics_ and player_ together, so shown() being true also covers the use of player_
    // below.
    if (!shown() || !lyrics_->synced())
        return -1;
    // The user's offset counts as 0 while it loads.
    const int offset = offset_ && !offset_->loading() ? offset_->value() : 0;
    return lyrics_->value()->indexAt(player_->state().position, offset);
}

void LyricsCardModel::onPosition() {
    // The position can change many times within one line; comparing indexes first keeps those
    // changes from rebuilding the list and notifying QML.
    if (currentIndex() != current_)
        rebuild();
}

void LyricsCardModel::rebuild() {
    // Stored before the lines are built, since they are highlighted by it and the next onPosition
    // compares against it.
    current_ = currentIndex();
    const bool translation =
        showTranslation_ && settings::asBool(showTranslation_->value()).value_or(false);
    lines_ = shown() ? lyricsCardLines(*lyrics_->value(), current_, translation)
                     : QList<LyricsCardLine>();
    emit linesChanged();
}

}  // namespace lumora::listening
