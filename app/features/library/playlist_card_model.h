#pragma once

// What a playlist's card says below its artwork and to assistive technology, in the
// current language:
//
//   PlaylistCardModel { id: info; name: card.name; trackCount: card.trackCount }
//   MediaCard { subtitle: info.subtitleText; accessibleLabel: info.accessibleLabel }
//
// The texts are plain: a name is shown as it is written, markup and all.

#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::library {

struct PlaylistCardTexts {
    QString subtitle;         // "12 songs" / "12 bài hát"
    QString accessibleLabel;  // "Mix, 12 songs"

    friend bool operator==(const PlaylistCardTexts&, const PlaylistCardTexts&) = default;
};

PlaylistCardTexts playlistCardTexts(const l10n::AppLocalizations& l10n, const QString& name,
                                    long long trackCount);

class PlaylistCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(int trackCount READ trackCount WRITE setTrackCount NOTIFY trackCountChanged FINAL)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY textsChanged FINAL)

public:
    explicit PlaylistCardModel(QObject* parent = nullptr);
    ~PlaylistCardModel() override;

    void bind(l10n::LanguageController& language);

    QString name() const { return name_; }
    void setName(const QString& name);
    int trackCount() const noexcept { return trackCount_; }
    void setTrackCount(int count);

    QString subtitleText() const { return texts_.subtitle; }
    QString accessibleLabel() const { return texts_.accessibleLabel; }

    // Binds before its properties are set, so that the first texts are in the language
    // shown.
    void classBegin() override;
    void componentComplete() override {}

signals:
    void nameChanged();
    void trackCountChanged();
    void textsChanged();

private:
    void recompute();

    QPointer<l10n::LanguageController> language_;
    QString name_;
    int trackCount_ = 0;
    PlaylistCardTexts texts_;
};

}  // namespace lumora::library
