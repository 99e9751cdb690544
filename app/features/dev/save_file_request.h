#pragma once

#include "ui/sheets/library_dialogs.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace lumora::dev {

// Asks the save-file dialog for where to write (LibraryDialogs kind "saveFileDialog"):
// the answer is the chosen file's path, none when the dialog was cancelled.
class SaveFileRequest final : public lumora::ui::DialogModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QUrl suggestedFile READ suggestedFile CONSTANT FINAL)

public:
    SaveFileRequest(QString title, QString suggestedName,
                    std::function<void(std::optional<QString>)> done);

    QString title() const { return title_; }
    // The suggested name in the user's documents folder.
    QUrl suggestedFile() const;
    Q_INVOKABLE void accept(const QUrl& file);

protected:
    void answer() override;

private:
    QString title_;
    QString suggestedName_;
    std::optional<QString> path_;
    std::function<void(std::optional<QString>)> done_;
};

}  // namespace lumora::dev
