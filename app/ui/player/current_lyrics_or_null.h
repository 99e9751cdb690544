#pragma once

// currentLyricsOrNullProvider: the current track's lyrics when they have loaded and hold
// at least one line; none while they load, when none were found or they are empty. The
// lyrics button, card, screen and options read this rather than the loading value.

#include "domain/lyrics.h"

#include <QObject>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora {
class CurrentLyrics;
}

namespace lumora::ui {

// The rule alone.
std::optional<Lyrics> lyricsOrNull(bool loading, const std::optional<Lyrics>& lyrics);

// Follows CurrentLyrics (QML: the singleton `CurrentLyricsOrNull`). Lyrics have no value
// equality, so every new load of lyrics is a change; none after none is not.
class CurrentLyricsOrNull final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasLyrics READ hasLyrics NOTIFY changed FINAL)
    Q_PROPERTY(bool synced READ synced NOTIFY changed FINAL)

public:
    explicit CurrentLyricsOrNull(CurrentLyrics& source, QObject* parent = nullptr);

    static CurrentLyricsOrNull* create(QQmlEngine* engine, QJSEngine*);

    const std::optional<Lyrics>& value() const noexcept { return value_; }
    bool hasLyrics() const noexcept { return value_.has_value(); }
    bool synced() const noexcept { return value_ && value_->synced; }

signals:
    void changed();

private:
    void refresh();

    CurrentLyrics& source_;
    std::optional<Lyrics> value_;
};

}  // namespace lumora::ui
