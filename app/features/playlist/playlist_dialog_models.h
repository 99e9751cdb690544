/*
 * Declares the models that the playlist flows present as dialogs: a name field, and a picker that
 * answers with an existing playlist or with the wish for a new one. Each gets its done callback at
 * construction and passes it an optional outcome, where none means that nothing was chosen. QML
 * reads the properties and calls the invokable methods, but does not see the outcome.
 */
#pragma once

#include "core/value_holder.h"
#include "domain/records.h"
#include "ui/sheets/library_dialogs.h"

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace lumora {
class PlaylistsEntry;
}

namespace lumora::features {

// The playlist name dialog: answers the trimmed name, or none when cancelled.
class PlaylistNameDialog final : public ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY textChanged FINAL)

public:
    using Done = std::function<void(std::optional<QString>)>;

    PlaylistNameDialog(QString title, QString confirmLabel, QString initial, Done done);

    QString title() const { return title_; }
    QString confirmLabel() const { return confirmLabel_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    // Trims as submit() does, so the confirm button and the done key agree on what is blank. It
    // derives from the text and therefore shares textChanged.
    bool canConfirm() const { return !text_.trimmed().isEmpty(); }

    // The confirm button and the done key: closes with the trimmed text unless blank.
    Q_INVOKABLE void submit();
    // Leaves result_ untouched, so the callback receives none.
    Q_INVOKABLE void cancel() { emit closeRequested(); }

signals:
    void textChanged();

protected:
    void answer() override;

private:
    QString title_;
    QString confirmLabel_;
    QString text_;
    // Empty until submit() accepts a name.
    std::optional<QString> result_;
    Done done_;
};

// Carries no data: the flow asks for the new playlist's name after the picker has answered.
struct PickNew {};
struct PickExisting {
    Playlist playlist;
};
using PlaylistPick = std::variant<PickNew, PickExisting>;

// The playlist picker of the add-to-playlist sheet: every playlist in creation order.
class PlaylistPicker final : public ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QAbstractListModel* playlists READ playlists CONSTANT FINAL)

public:
    using Done = std::function<void(std::optional<PlaylistPick>)>;

    PlaylistPicker(PlaylistsEntry& entry, std::function<QString(int)> countText, Done done);
    ~PlaylistPicker() override;

    QAbstractListModel* playlists() const;

    Q_INVOKABLE void pickNew();
    Q_INVOKABLE void pick(int row);

protected:
    void answer() override;

private:
    class Rows;
    // Owned by the picker as its QObject child. The class is only declared here, which keeps the
    // list model's base out of this header.
    Rows* rows_;
    std::optional<PlaylistPick> result_;
    Done done_;
};

}  // namespace lumora::features
