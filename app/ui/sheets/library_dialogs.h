#pragma once

// The dialogs and sheets the screens' flows ask through. A flow makes the model of what it asks,
// hands it to LibraryDialogs, and gets its answer once the view has closed: the model
// asks its view to close (closeRequested), the view reports it gone (closed()), and only
// then does the model answer, once. A model that no view shows never answers.

#include "ui/sheets/sheet_models.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace lumora::ui {

class DialogModel : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The view has closed; the answer follows, once.
    Q_INVOKABLE void closed();
    // The view is going: the model goes too (after its answer).
    Q_INVOKABLE void release() { deleteLater(); }
    bool isClosed() const noexcept { return closed_; }

signals:
    void closeRequested();

protected:
    virtual void answer() = 0;

private:
    bool closed_ = false;
};

// An action menu: a sheet with a header, or a popup at a position (window coordinates).
// The picked action runs after the menu has closed, while the opener lives.
class ActionMenu final : public DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT FINAL)
    // The icon before the sheet's title (the folder menu's folder); empty for none.
    Q_PROPERTY(QString headerIcon READ headerIcon CONSTANT FINAL)
    Q_PROPERTY(bool popup READ popup CONSTANT FINAL)
    Q_PROPERTY(QPointF position READ position CONSTANT FINAL)
    Q_PROPERTY(lumora::ui::ActionSheetModel* actions READ actions CONSTANT FINAL)

public:
    ActionMenu(QString title, QString subtitle, std::optional<QPointF> position,
               QList<ActionItem> items, QObject* opener);

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }
    QString headerIcon() const { return headerIcon_; }
    void setHeaderIcon(const QString& icon) { headerIcon_ = icon; }
    bool popup() const noexcept { return position_.has_value(); }
    QPointF position() const { return position_.value_or(QPointF()); }
    ActionSheetModel* actions() const { return actions_; }

protected:
    void answer() override;

private:
    QString title_;
    QString subtitle_;
    QString headerIcon_;
    std::optional<QPointF> position_;
    ActionSheetModel* actions_;
};

// Shows the flows' dialogs through the view layer (QML: the singleton `LibraryDialogs`,
// followed by LibraryDialogLayer at the window's root). Each request names its kind, so
// the layer picks the view: "playlistName", "confirm", "playlistPicker",
// "folderPlaylist", "folderDialog", "nameEdit", "actionMenu", "lyricsOptions", "sleepTimer",
// "queue", "lyricsFileDialog".
class LibraryDialogs final : public QObject {
    Q_OBJECT
    // The width of the window the views show in; the layer keeps it current.
    Q_PROPERTY(
        qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged FINAL)
    // Narrower than 600: sheets rather than dialogs.
    Q_PROPERTY(bool mobile READ mobile NOTIFY windowWidthChanged FINAL)

public:
    using QObject::QObject;

    qreal windowWidth() const noexcept { return windowWidth_; }
    void setWindowWidth(qreal width);
    bool mobile() const noexcept { return windowWidth_ < 600; }

    // Takes model; false (and the model deleted) when no view follows the requests.
    bool present(const QString& kind, DialogModel* model);

signals:
    void windowWidthChanged();
    void requested(const QString& kind, lumora::ui::DialogModel* model);

private:
    qreal windowWidth_ = 1280;
};

}  // namespace lumora::ui
