#pragma once

// The view models of the two modal pickers shared by every screen: the choice sheet (one
// value out of a list) and the action sheet (run the item picked). Both close first and
// act after: a picked action, and a long-press callback, run only once the view reports
// the sheet closed.

#include "core/settings/setting_def.h"
#include "ui/sheets/track_actions.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace lumora::ui {

struct ActionItem {
    ActionIcon icon;
    QString label;
    std::function<void()> onTap;
    bool highlighted = false;
    QString key;  // the row's element key
};

// The rows of an action sheet. pick() asks the view to close; closed() then runs the
// picked item's onTap, once, while the opener (when given) still lives. A sheet closed
// without a pick runs nothing.
class ActionSheetModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        IconRole,
        IconOutlinedRole,
        HighlightedRole,
        KeyRole
    };
    Q_ENUM(Role)

    explicit ActionSheetModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(items_.size()); }

    // Replaces the items; opener, when given, bounds when a picked item may still run.
    void setItems(QList<ActionItem> items, QObject* opener = nullptr);

    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void closed();

signals:
    void countChanged();
    void closeRequested();
    // After closed(), the picked item (if any) having run.
    void finished();

private:
    QList<ActionItem> items_;
    QPointer<QObject> opener_;
    bool hasOpener_ = false;
    std::optional<int> picked_;
};

struct ChoiceOption {
    QVariant value;
    QString label;
    QString note;          // after the label on the same line
    QString sectionTitle;  // a section heading above this option
    QString sectionNote;   // at the end of that heading
    std::function<void()> onLongPress;
    settings::ViewBlock leading = settings::ViewBlock::none;  // before the label
    settings::ViewBlock preview = settings::ViewBlock::none;  // under the label
    QString previewText{};   // under the label when there is no preview view
    QVariantMap viewArgs{};  // the properties both views are made with
};

// The QML view that draws a block in a choice sheet; empty for none.
QString choiceViewName(settings::ViewBlock block);

// The rows of a choice sheet. An option is selected when its value equals the selected
// value (several may be when values repeat). pick() ends with that value; a long press
// on an option that has a long-press action, or closing without a pick, ends with none,
// and the long-press action runs after the sheet has closed. A sheet that yields at the
// pick gives the picked value at once, while it closes (a choice whose effect should not
// wait for the sheet to slide away, such as a list's order).
class ChoiceSheetModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        LabelRole = Qt::UserRole + 1,
        NoteRole,
        SectionTitleRole,
        SectionNoteRole,
        SelectedRole,
        HasLongPressRole,
        LeadingViewRole,
        PreviewViewRole,
        PreviewTextRole,
        ViewArgsRole,
    };
    Q_ENUM(Role)

    explicit ChoiceSheetModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(options_.size()); }
    QString title() const { return title_; }

    void setChoices(const QString& title, QList<ChoiceOption> options,
                    std::optional<QVariant> selected = std::nullopt);
    // Called with the outcome once the sheet has closed (a pick's at the pick, when the
    // sheet yields there).
    void setOnDone(std::function<void(std::optional<QVariant>)> done) { done_ = std::move(done); }
    void setYieldsAtPick(bool atPick) { yieldsAtPick_ = atPick; }

    Q_INVOKABLE void pick(int row);
    Q_INVOKABLE void longPress(int row);
    Q_INVOKABLE void closed();

signals:
    void titleChanged();
    void countChanged();
    void closeRequested();
    // The picked value once the sheet has closed (or at the pick); not emitted when it
    // yields nothing.
    void chosen(const QVariant& value);
    // The sheet has closed, after what it yields.
    void finished();

private:
    QString title_;
    QList<ChoiceOption> options_;
    std::optional<QVariant> selected_;
    std::optional<QVariant> result_;
    std::function<void()> afterClose_;
    std::function<void(std::optional<QVariant>)> done_;
    bool closing_ = false;
    bool yieldsAtPick_ = false;
    bool yielded_ = false;  // at the pick, while the sheet closes
};

}  // namespace lumora::ui
