/*
 * Keeps the outcome in a flag that confirm() sets before it requests the close, so answer()
 * reports false for a dialog closed any other way.
 */
#include "ui/sheets/confirm_dialog.h"

namespace lumora::ui {

ConfirmDialog::ConfirmDialog(QString title, QString message, QString cancelLabel,
                             QString confirmLabel, std::function<void(bool)> done)
    : title_(std::move(title)),
      message_(std::move(message)),
      cancelLabel_(std::move(cancelLabel)),
      confirmLabel_(std::move(confirmLabel)),
      done_(std::move(done)) {}

void ConfirmDialog::confirm() {
    confirmed_ = true;
    emit closeRequested();
}

void ConfirmDialog::answer() {
    if (done_)
        done_(confirmed_);
}

}  // namespace lumora::ui
