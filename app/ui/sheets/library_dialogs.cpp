/*
 * Hands a dialog model from a flow to a view by signal, then leaves it to the view to call
 * closed(), which triggers the model's single answer.
 */
#include "ui/sheets/library_dialogs.h"

#include <QMetaMethod>

namespace lumora::ui {

void DialogModel::closed() {
    if (closed_)
        return;
    // Set before answer(), so a second closed() arriving from within the answer does nothing.
    closed_ = true;
    answer();
}

ActionMenu::ActionMenu(QString title, QString subtitle, std::optional<QPointF> position,
                       QList<ActionItem> items, QObject* opener)
    : title_(std::move(title)),
      subtitle_(std::move(subtitle)),
      position_(position),
      actions_(new ActionSheetModel(this)) {
    actions_->setItems(std::move(items), opener);
    connect(actions_, &ActionSheetModel::closeRequested, this, &DialogModel::closeRequested);
}

void ActionMenu::answer() {
    actions_->closed();
}

void LibraryDialogs::setWindowWidth(qreal width) {
    if (qFuzzyCompare(width, windowWidth_))
        return;
    windowWidth_ = width;
    emit windowWidthChanged();
}

bool LibraryDialogs::present(const QString& kind, DialogModel* model) {
    model->setParent(this);
    // With no receiver nobody would call closed(), so the model goes without answering.
    if (!isSignalConnected(QMetaMethod::fromSignal(&LibraryDialogs::requested))) {
        model->deleteLater();
        return false;
    }
    emit requested(kind, model);
    return true;
}

}  // namespace lumora::ui
