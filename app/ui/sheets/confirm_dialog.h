/*
 * Holds a question's fixed texts and its outcome. Both buttons merely emit closeRequested(); the
 * outcome travels in confirmed_, which answer() later hands to the callback.
 */
#pragma once

#include "ui/sheets/library_dialogs.h"

#include <QString>

#include <functional>

namespace lumora::ui {

// A question with a cancel and a confirm button; true only when confirmed.
class ConfirmDialog final : public DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    Q_PROPERTY(QString cancelLabel READ cancelLabel CONSTANT FINAL)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT FINAL)

public:
    ConfirmDialog(QString title, QString message, QString cancelLabel, QString confirmLabel,
                  std::function<void(bool)> done);

    QString title() const { return title_; }
    QString message() const { return message_; }
    QString cancelLabel() const { return cancelLabel_; }
    QString confirmLabel() const { return confirmLabel_; }

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel() { emit closeRequested(); }

protected:
    void answer() override;

private:
    QString title_, message_, cancelLabel_, confirmLabel_;
    // Starts false, so cancel() has nothing to write and a close without confirm() counts as a no.
    bool confirmed_ = false;
    // May be empty; answer() then calls nothing.
    std::function<void(bool)> done_;
};

}  // namespace lumora::ui
