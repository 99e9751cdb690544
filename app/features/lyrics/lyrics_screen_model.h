#pragma once

// What the lyrics screen shows, decided: whether a track is current, whether its lyrics
// load (and, only once that has taken 300 ms, the spinner), whether there are lyrics,
// the file name the no-lyrics hint gives, the lyrics the list shows and what it takes
// from the settings, and the backdrop's switch. While it lives with the keep-screen-on
// setting on, the screen stays awake. QML: LyricsScreenModel, one per open lyrics screen.

#include "audio/player/clock.h"
#include "features/lyrics/lyrics_document.h"
#include "features/lyrics/screen_awake.h"
#include "ui/player/current_track_info.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora {
class CurrentLyrics;
class CurrentLyricsOffset;
class ServiceContainer;
struct Track;
namespace settings {
class SettingNotifier;
}
}  // namespace lumora

namespace lumora::ui {
class CurrentLyricsOrNull;
}

namespace lumora::lyrics {

// How long a load goes on before the spinner shows, so quick loads never flash one.
inline constexpr std::chrono::milliseconds kLyricsSpinnerDelay{300};

// The name the no-lyrics hint suggests for a .lrc file: the audio file's name without
// its folder and extension, or the title when the track has no file.
QString lyricsHintName(const Track& track);

class LyricsScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged FINAL)
    Q_PROPERTY(QString hintName READ hintName NOTIFY trackChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY lyricsChanged FINAL)
    Q_PROPERTY(bool spinnerShown READ spinnerShown NOTIFY spinnerShownChanged FINAL)
    Q_PROPERTY(bool hasLyrics READ hasLyrics NOTIFY lyricsChanged FINAL)
    // The loaded lyrics for the list: a new document for every load, so the list reopens
    // at the current line; none while they load or when there are none.
    Q_PROPERTY(lumora::lyrics::LyricsDocument* document READ document NOTIFY documentChanged FINAL)
    // For the list of lines: translations shown (the setting, and the lyrics have one),
    // the user's text scale and timing offset (0 while it loads).
    Q_PROPERTY(bool showTranslation READ showTranslation NOTIFY lyricsChanged FINAL)
    Q_PROPERTY(double textScale READ textScale NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int offsetMs READ offsetMs NOTIFY offsetChanged FINAL)
    Q_PROPERTY(bool colorFromArtwork READ colorFromArtwork NOTIFY settingsChanged FINAL)
    Q_PROPERTY(bool keepingScreenOn READ keepingScreenOn NOTIFY settingsChanged FINAL)

public:
    explicit LyricsScreenModel(QObject* parent = nullptr);
    ~LyricsScreenModel() override;

    // Binds to the container (QML: done on completion from the engine's context).
    void bind(ServiceContainer& services);

    bool hasTrack() const noexcept { return track_ != nullptr; }
    QString hintName() const;
    bool loading() const noexcept;
    bool spinnerShown() const noexcept { return spinnerShown_; }
    bool hasLyrics() const noexcept;
    LyricsDocument* document() const noexcept { return document_.get(); }
    bool showTranslation() const noexcept;
    double textScale() const noexcept;
    int offsetMs() const noexcept;
    bool colorFromArtwork() const noexcept;
    bool keepingScreenOn() const noexcept { return hold_.active(); }

    // Lets the user pick a lyrics file for the current track; the lyrics reload once it
    // is stored. Not waited for; a failure is logged as a warning.
    Q_INVOKABLE void pickFile();
    // The lyrics options sheet, when one is declared.
    Q_INVOKABLE void openOptions();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackChanged();
    void lyricsChanged();
    void documentChanged();
    void spinnerShownChanged();
    void settingsChanged();
    void offsetChanged();

private:
    void onTrack();
    void onLyrics();
    void onLyricsOrNull();
    void onKeepScreenOn();
    void setSpinnerShown(bool shown);

    ServiceContainer* services_ = nullptr;
    ui::CurrentTrackInfoEntry* trackEntry_ = nullptr;
    CurrentLyrics* lyrics_ = nullptr;
    ui::CurrentLyricsOrNull* lyricsOrNull_ = nullptr;
    CurrentLyricsOffset* offset_ = nullptr;
    settings::SettingNotifier* showTranslation_ = nullptr;
    settings::SettingNotifier* textScale_ = nullptr;
    settings::SettingNotifier* keepScreenOn_ = nullptr;
    settings::SettingNotifier* colorFromArtwork_ = nullptr;
    ScreenAwake* awake_ = nullptr;
    ui::CurrentTrackInfoEntry::Value track_;
    std::unique_ptr<LyricsDocument> document_;
    std::unique_ptr<player::Timer> spinnerTimer_;
    bool spinnerShown_ = false;
    ScreenAwake::Hold hold_;
};

// The lyrics button of the full player: dimmed without lyrics, and always opening the
// lyrics screen. QML: LyricsButtonModel.
class LyricsButtonModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool hasLyrics READ hasLyrics NOTIFY hasLyricsChanged FINAL)

public:
    explicit LyricsButtonModel(QObject* parent = nullptr);

    void bind(ServiceContainer& services);
    bool hasLyrics() const noexcept;
    // Opens the lyrics screen; the opener (the pressed control) has the keyboard focus
    // back once it has closed.
    Q_INVOKABLE void open(QQuickItem* opener = nullptr);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void hasLyricsChanged();

private:
    ServiceContainer* services_ = nullptr;
    ui::CurrentLyricsOrNull* lyricsOrNull_ = nullptr;
};

}  // namespace lumora::lyrics
