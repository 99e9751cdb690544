#pragma once

// Opens the shared modal pickers and the track menu for every view: the action sheet,
// the choice sheet, the track information sheet, and the track menu, which is an action
// sheet on narrow windows and a popup menu at a point on wider ones. The views that show
// them (SheetLayer, in the window's root overlay) follow the request signals; C++ callers
// and QML pages (the singleton `Sheets`) call the same host.
//
// Every request names its opener, the view that asked. What a sheet or menu runs after it
// has closed runs only while the opener still lives.

#include "domain/track.h"
#include "ui/formats/audio_badges.h"
#include "ui/sheets/sheet_models.h"
#include "ui/sheets/track_actions.h"

#include <QJSValue>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace lumora {
class ServiceContainer;
}

namespace lumora::ui {

class Notices;
class TrackMenuModel;

// What stands above an action sheet's rows: a track's two-line name with its quality
// badge (trackId), else the title over the optional subtitle; with artwork when it has
// one. (QML: the value type sheetHeader.)
class SheetHeader {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle FINAL)
    Q_PROPERTY(QString trackId MEMBER trackId FINAL)
    Q_PROPERTY(bool hasArtwork MEMBER hasArtwork FINAL)
    Q_PROPERTY(QString artworkSeed MEMBER artworkSeed FINAL)
    Q_PROPERTY(QString artworkPath MEMBER artworkPath FINAL)
    Q_PROPERTY(bool circle MEMBER circle FINAL)
    Q_PROPERTY(lumora::ui::AudioFormatValue format MEMBER format FINAL)

public:
    QString title;
    QString subtitle;
    QString trackId;
    bool hasArtwork = false;
    QString artworkSeed;
    QString artworkPath;
    bool circle = false;
    AudioFormatValue format;

    friend bool operator==(const SheetHeader&, const SheetHeader&) = default;
};

// Where and how a track menu opens.
struct TrackMenuRequest {
    std::optional<TrackMenuOrigin> origin;  // none: playlist with a playlist id, else list
    std::optional<QString> playlistId;
    std::optional<int> playlistIndex;
    // In the window's coordinates; none: the centre of the window.
    std::optional<QPointF> position;
    // Called before an action navigates elsewhere (a full player closes itself).
    std::function<void()> onNavigate;
};

// An action handed from C++ to a sheet's view, which runs it (QML: SheetAction): the
// navigation a full player needs before a sheet's row opens another page.
class SheetAction final : public QObject {
    Q_OBJECT

public:
    explicit SheetAction(std::function<void()> action, QObject* parent = nullptr)
        : QObject(parent), action_(std::move(action)) {}

    Q_INVOKABLE void run() const {
        if (action_)
            action_();
    }
    // From the view that took it, when it goes.
    Q_INVOKABLE void release() { deleteLater(); }

private:
    std::function<void()> action_;
};

class SheetHost final : public QObject {
    Q_OBJECT
    // The width of the window the views show in; the views keep it current.
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged
                   FINAL)

public:
    SheetHost(ServiceContainer& services, Notices& notices, QObject* parent = nullptr);
    ~SheetHost() override;

    static SheetHost* create(QQmlEngine* engine, QJSEngine*);

    qreal windowWidth() const noexcept { return windowWidth_; }
    void setWindowWidth(qreal width);

    // Narrow (mobile) windows show the track menu as an action sheet.
    static bool trackMenuAsSheet(qreal windowWidth) noexcept;

    // The track menu of track, opened by opener. Without views to show it nothing opens.
    void showTrackMenu(QObject* opener, const Track& track, TrackMenuRequest request = {});
    // The action sheet: onDone runs once it has closed and the picked item (if any) has run.
    void showActionSheet(QList<ActionItem> items, const SheetHeader& header, QObject* opener,
                         std::function<void()> onDone = {});
    // The choice sheet: onDone gets the picked value once the sheet has closed (at the
    // pick when atPick); nothing when it was dismissed or closed by a long press (and then
    // not while opener is gone).
    void showChoiceSheet(const QString& title, QList<ChoiceOption> options,
                         std::optional<QVariant> selected, QObject* opener,
                         std::function<void(std::optional<QVariant>)> onDone,
                         bool atPick = false);

    // From QML. options: { position: point, origin: "album" …, playlistId: string,
    // playlistIndex: int, onNavigate: function }, each optional. False, with nothing
    // opened, for a track the library does not hold.
    Q_INVOKABLE bool showTrackMenu(QObject* opener, const QString& trackId,
                                   const QJSValue& options = QJSValue());
    Q_INVOKABLE void showTrackInfoSheet(QObject* opener, const QString& trackId);
    // onNavigate runs before the sheet's lossless check opens the spectrum page.
    void showTrackInfoSheet(QObject* opener, const QString& trackId,
                            std::function<void()> onNavigate);
    // items: [{ icon, outlined, label, highlighted, key, onTap: function }]; header:
    // { title, subtitle, trackId, artworkSeed, artworkPath, circle } (artwork shown when
    // a seed or path is given).
    Q_INVOKABLE void showActionSheet(QObject* opener, const QJSValue& items,
                                     const QJSValue& header = QJSValue());
    // options: [{ value, label, note, sectionTitle, sectionNote, previewText,
    // onLongPress: function }];
    // onPicked(value) is called only when an option was picked: once the sheet has
    // closed, or at the pick when atPick.
    Q_INVOKABLE void showChoiceSheet(QObject* opener, const QString& title,
                                     const QJSValue& options, const QJSValue& selected,
                                     const QJSValue& onPicked, bool atPick = false);

signals:
    void windowWidthChanged();
    // To the views. Each sheet reports its close to its model (closed()), which then
    // runs what was picked; the host lets the model go once it has finished.
    void actionSheetRequested(lumora::ui::ActionSheetModel* sheet,
                              const lumora::ui::SheetHeader& header);
    void choiceSheetRequested(lumora::ui::ChoiceSheetModel* sheet);
    // The popup menu at position (window coordinates) or, without one, the centre.
    void trackMenuRequested(lumora::ui::TrackMenuModel* menu, QPointF position,
                            bool hasPosition);
    // onNavigate: null, or an action the sheet lets go when it goes.
    void trackInfoSheetRequested(const QString& trackId, lumora::ui::SheetAction* onNavigate);

private:
    TrackMenuModel* menuFor(QObject* opener);
    bool hasViews(const QMetaMethod& request) const;

    ServiceContainer& services_;
    Notices& notices_;
    qreal windowWidth_ = 0;
};

}  // namespace lumora::ui
