#pragma once

// The lyrics options sheet (QML: LyricsOptionsSheet over LyricsOptionsModel): the
// translation switch, the text size, the current track's timing, keep-screen-on and the
// lyrics' source with a way to pick another file. Every value is watched, so the sheet
// follows changes made elsewhere while it is open; no write is waited for.
//
// While the current track's offset loads (after every track change) it reads 0, so the
// timing steps are off until it is in: a step would store 0 ± 100 over the saved offset,
// and a held step would carry on into the next track.

#include "features/lyrics/lyrics_step.h"
#include "l10n/app_localizations.h"
#include "ui/sheets/library_dialogs.h"

#include <QString>

#include <optional>

namespace lumora {
class ServiceContainer;
class CurrentLyrics;
class CurrentLyricsOffset;
class LyricsActions;
struct Lyrics;

namespace l10n {
class LanguageController;
}
namespace settings {
class SettingNotifier;
}
namespace ui {
class CurrentTrackInfoEntry;
}
}  // namespace lumora

namespace lumora::lyrics {

// The base is named in full: QML's type registrar reads it as written.
class LyricsOptionsModel : public lumora::ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString translationLabel READ translationLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString translationDetail READ translationDetail NOTIFY changed FINAL)
    Q_PROPERTY(bool translationOn READ translationOn NOTIFY changed FINAL)
    Q_PROPERTY(bool translationAvailable READ translationAvailable NOTIFY changed FINAL)
    Q_PROPERTY(QString textSizeLabel READ textSizeLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString textSizeValue READ textSizeValue NOTIFY changed FINAL)
    Q_PROPERTY(QString timingLabel READ timingLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString timingValue READ timingValue NOTIFY changed FINAL)
    Q_PROPERTY(QString timingDetail READ timingDetail NOTIFY changed FINAL)
    Q_PROPERTY(QString keepScreenOnLabel READ keepScreenOnLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString keepScreenOnDetail READ keepScreenOnDetail NOTIFY changed FINAL)
    Q_PROPERTY(bool keepScreenOn READ keepScreenOn NOTIFY changed FINAL)
    // The source row shows only while there are current lyrics.
    Q_PROPERTY(bool hasSource READ hasSource NOTIFY changed FINAL)
    Q_PROPERTY(QString sourceTitle READ sourceTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString sourceDetail READ sourceDetail NOTIFY changed FINAL)
    Q_PROPERTY(QString changeFileLabel READ changeFileLabel NOTIFY changed FINAL)
    Q_PROPERTY(lumora::lyrics::LyricsStep* smaller READ smaller CONSTANT FINAL)
    Q_PROPERTY(lumora::lyrics::LyricsStep* larger READ larger CONSTANT FINAL)
    Q_PROPERTY(lumora::lyrics::LyricsStep* later READ later CONSTANT FINAL)
    Q_PROPERTY(lumora::lyrics::LyricsStep* earlier READ earlier CONSTANT FINAL)

public:
    explicit LyricsOptionsModel(ServiceContainer& services, QObject* parent = nullptr);
    ~LyricsOptionsModel() override;

    QString title() const;
    QString translationLabel() const;
    QString translationDetail() const;
    bool translationOn() const;
    bool translationAvailable() const;
    QString textSizeLabel() const;
    QString textSizeValue() const;
    QString timingLabel() const;
    QString timingValue() const;
    QString timingDetail() const;
    QString keepScreenOnLabel() const;
    QString keepScreenOnDetail() const;
    bool keepScreenOn() const;
    bool hasSource() const { return lyrics() != nullptr; }
    QString sourceTitle() const;
    QString sourceDetail() const;
    QString changeFileLabel() const;

    LyricsStep* smaller() const noexcept { return smaller_; }
    LyricsStep* larger() const noexcept { return larger_; }
    LyricsStep* later() const noexcept { return later_; }
    LyricsStep* earlier() const noexcept { return earlier_; }

    double textScale() const;
    int offsetMs() const;

    // Whether a row of this width puts its controls under its label at the list text
    // scale given (QML passes Theme.listTextScaler, so the binding follows it).
    Q_INVOKABLE bool stacked(qreal rowWidth, qreal listTextScaler) const;

    Q_INVOKABLE void setTranslationOn(bool on);
    Q_INVOKABLE void setKeepScreenOn(bool on);
    // Picks another lyrics file for the current track; nothing without one.
    Q_INVOKABLE void changeFile();
    Q_INVOKABLE void dismiss() { emit closeRequested(); }

signals:
    void changed();

protected:
    void answer() override {}

private:
    // The current lyrics when loaded and not empty, else none.
    const Lyrics* lyrics() const;
    l10n::AppLocalizations texts() const;
    void stepTextScale(double delta);
    void stepOffset(int deltaMs);
    void refresh();

    ServiceContainer& services_;
    l10n::LanguageController& language_;
    CurrentLyrics& lyrics_;
    CurrentLyricsOffset& offset_;
    settings::SettingNotifier& showTranslation_;
    settings::SettingNotifier& textScale_;
    settings::SettingNotifier& keepScreenOn_;
    LyricsStep* smaller_;
    LyricsStep* larger_;
    LyricsStep* later_;
    LyricsStep* earlier_;
};

// Shows the lyrics options sheet through the library dialogs; false when no view
// follows them.
bool showLyricsOptionsSheet(ServiceContainer& services);

}  // namespace lumora::lyrics
