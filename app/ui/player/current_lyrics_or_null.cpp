/*
 * Reduces the lyrics source's loading flag and value to a single optional. Each change signal of
 * the source runs the same rule again, and the result is stored before it is announced.
 */
#include "ui/player/current_lyrics_or_null.h"

#include "data/lyrics/lyrics_providers.h"
#include "ui/context/app_context.h"

namespace lumora::ui {

std::optional<Lyrics> lyricsOrNull(bool loading, const std::optional<Lyrics>& lyrics) {
    if (loading || !lyrics || lyrics->isEmpty())
        return std::nullopt;
    return lyrics;
}

CurrentLyricsOrNull::CurrentLyricsOrNull(CurrentLyrics& source, QObject* parent)
    : QObject(parent), source_(source), value_(lyricsOrNull(source.loading(), source.lyrics())) {
    connect(&source_, &CurrentLyrics::changed, this, &CurrentLyricsOrNull::refresh);
}

CurrentLyricsOrNull* CurrentLyricsOrNull::create(QQmlEngine* engine, QJSEngine*) {
    return AppContext::singleton<CurrentLyricsOrNull>(engine, "CurrentLyricsOrNull");
}

void CurrentLyricsOrNull::refresh() {
    std::optional<Lyrics> next = lyricsOrNull(source_.loading(), source_.lyrics());
    // Compares presence only: lyrics replaced by other lyrics still pass and are announced.
    if (!next && !value_)
        return;
    value_ = std::move(next);
    emit changed();
}

}  // namespace lumora::ui
