#pragma once

// The lyrics preview of the full player: three lines around the current one, which
// opens the lyrics screen when tapped. The window and the lines' looks are pure rules;
// LyricsCardModel (QML) follows the current lyrics, the user's offset, the position and
// the translation setting, and tells of a change only when the current line does.

#include "domain/lyrics.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <optional>

namespace lumora {
class CurrentLyricsOffset;
}

namespace lumora::settings {
class SettingNotifier;
}

namespace lumora::ui {
class CurrentLyricsOrNull;
class PlayerStateBridge;
}  // namespace lumora::ui

namespace lumora::listening {

// What an empty line shows.
inline constexpr char16_t kLyricsCardEmptyLine[] = u"\u2022 \u2022 \u2022";

// The shown lines: at most three from first, the current one in the middle where it
// can be, first when it is the first line, and never past the end. Unsynced lyrics
// (current -1) show from the start.
struct LyricsCardWindow {
    int first = 0;
    int count = 0;

    friend bool operator==(const LyricsCardWindow&, const LyricsCardWindow&) = default;
};
LyricsCardWindow lyricsCardWindow(int lineCount, bool synced, int current) noexcept;

// One shown line: its text ("• • •" when empty), its translation (only on the current
// line with translations shown), whether it is current, and the opacity of its colour:
// 1 current, 0.75 in unsynced lyrics, 0.45 otherwise.
struct LyricsCardLine {
    int index = 0;
    QString text;
    QString translation;
    bool current = false;
    double alpha = 0;

    friend bool operator==(const LyricsCardLine&, const LyricsCardLine&) = default;
};
QList<LyricsCardLine> lyricsCardLines(const Lyrics& lyrics, int current, bool showTranslation);

class LyricsCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool shown READ shown NOTIFY linesChanged FINAL)
    Q_PROPERTY(int current READ current NOTIFY linesChanged FINAL)
    // Maps of "index", "text", "translation", "current" and "alpha".
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged FINAL)

public:
    explicit LyricsCardModel(QObject* parent = nullptr);

    void bind(ui::CurrentLyricsOrNull& lyrics, CurrentLyricsOffset& offset,
              ui::PlayerStateBridge& player, settings::SettingNotifier& showTranslation);

    bool shown() const noexcept;
    int current() const noexcept { return current_; }
    QVariantList lines() const;
    const QList<LyricsCardLine>& shownLines() const noexcept { return lines_; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void linesChanged();

private:
    int currentIndex() const noexcept;
    void onPosition();
    void rebuild();

    ui::CurrentLyricsOrNull* lyrics_ = nullptr;
    CurrentLyricsOffset* offset_ = nullptr;
    ui::PlayerStateBridge* player_ = nullptr;
    settings::SettingNotifier* showTranslation_ = nullptr;
    int current_ = -1;
    QList<LyricsCardLine> lines_;
};

}  // namespace lumora::listening
