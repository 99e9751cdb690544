/*
 * Declares a QML model that stores only the artist's id and fetches the rest on each read. All its
 * properties share one notify signal, so a single emit refreshes the whole card.
 */
#pragma once

// An artist card's label and play action: plays every track crediting the artist, from
// the first, with the artist's context; nothing when there is none.

#include "data/providers/data_entries.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::artist {

class ArtistCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString artistId READ artistId WRITE setArtistId NOTIFY changed FINAL)
    Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
    // "Artist" / "Ca sĩ"
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY changed FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY changed FINAL)

public:
    explicit ArtistCardModel(QObject* parent = nullptr);
    // Takes effect once; later calls return at once. The services are kept by pointer and must
    // outlive the card.
    void bind(ServiceContainer& services);

    QString artistId() const { return artistId_; }
    // Setting the same id again emits nothing.
    void setArtistId(const QString& id);
    QString name() const { return artist().name; }
    QString subtitleText() const;
    QString accessibleLabel() const;
    QString artworkSeed() const { return artist().artwork.seed; }
    QString artworkPath() const { return artist().artwork.uri.value_or(QString()); }

    Q_INVOKABLE void play();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    // Returned by value, so a getter never holds a reference into the map while it changes.
    Artist artist() const;

    // Null until bind(), which is also how a bound card is told apart.
    ServiceContainer* services_ = nullptr;
    ArtistsByIdEntry* artists_ = nullptr;
    // Turns null if the controller is destroyed; texts then use default localizations.
    QPointer<l10n::LanguageController> language_;
    QString artistId_;
};

}  // namespace lumora::artist
