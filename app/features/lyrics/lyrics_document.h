#pragma once

#include "domain/lyrics.h"

#include <QObject>

namespace lumora::lyrics {

// One load of a track's lyrics as views pass it around (QML: LyricsDocument, made in
// C++). Lyrics have no identity of their own, so the object is it: a new load is a new
// document even when its lines are equal, and the list measures its lines again.
class LyricsDocument : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool synced READ synced CONSTANT FINAL)
    Q_PROPERTY(bool hasTranslation READ hasTranslation CONSTANT FINAL)
    Q_PROPERTY(int lineCount READ lineCount CONSTANT FINAL)

public:
    explicit LyricsDocument(Lyrics lyrics, QObject* parent = nullptr)
        : QObject(parent), lyrics_(std::move(lyrics)) {}

    const Lyrics& lyrics() const noexcept { return lyrics_; }
    bool synced() const noexcept { return lyrics_.synced; }
    bool hasTranslation() const noexcept { return lyrics_.hasTranslation; }
    int lineCount() const noexcept { return static_cast<int>(lyrics_.lines.size()); }

private:
    const Lyrics lyrics_;
};

}  // namespace lumora::lyrics
