#pragma once

// The sentence of a folder-linked playlist's banner, in the current language, as styled
// text with the folder's name set off in bold and in nameColor:
//
//   FolderLinkBannerModel { id: sentence; folderName: "Mix"; nameColor: Theme.textPrimary }
//   Text { textFormat: Text.StyledText; text: sentence.text }
//   // Linked to folder <b><font color="#e6e1e5">Mix</font></b> · adds new songs when rescanned
//
// The name is escaped here, so that any name reads as it is written.

#include "l10n/app_localizations.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::features {

QString folderLinkSentence(const l10n::AppLocalizations& l10n, const QString& folderName,
                           const QColor& nameColor);

class FolderLinkBannerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        QString folderName READ folderName WRITE setFolderName NOTIFY folderNameChanged FINAL)
    Q_PROPERTY(QColor nameColor READ nameColor WRITE setNameColor NOTIFY nameColorChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)

public:
    explicit FolderLinkBannerModel(QObject* parent = nullptr);
    ~FolderLinkBannerModel() override;

    void bind(l10n::LanguageController& language);

    QString folderName() const { return folderName_; }
    void setFolderName(const QString& name);
    QColor nameColor() const { return nameColor_; }
    void setNameColor(const QColor& color);
    QString text() const { return text_; }

    // Binds before its properties are set, so that the first sentence is in the language
    // shown.
    void classBegin() override;
    void componentComplete() override {}

signals:
    void folderNameChanged();
    void nameColorChanged();
    void textChanged();

private:
    void recompute();

    QPointer<l10n::LanguageController> language_;
    QString folderName_;
    QColor nameColor_{Qt::black};
    QString text_;
};

}  // namespace lumora::features
