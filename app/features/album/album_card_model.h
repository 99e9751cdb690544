#pragma once

// What an album card shows beside its artwork and names, and its play action:
//
//   AlbumCardModel { id: card; albumId: model.albumId; subtitleKind: AlbumCardModel.YearAndType }
//   MediaCard { subtitle: card.subtitleText; accessibleLabel: card.accessibleLabel
//               onPlayed: card.play() }

#include "data/providers/data_entries.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>

namespace lumora::player {
class QueueingPlayerController;
}

namespace lumora::l10n {
class LanguageController;
}

namespace lumora::album {

// Reads the album's tracks and plays them from the first with the album's context;
// nothing when it has none (or the read fails). Callers do not wait.
void playAlbum(CatalogRepository& catalog, player::QueueingPlayerController& player,
               const Album& album, QObject* receiver);

class AlbumCardModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString albumId READ albumId WRITE setAlbumId NOTIFY changed FINAL)
    Q_PROPERTY(
        SubtitleKind subtitleKind READ subtitleKind WRITE setSubtitleKind NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QStringList artistIds READ artistIds NOTIFY changed FINAL)
    // yearAndType: "2019 · Album" or "Album"; typeAndArtists: "Album · " before the names.
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY changed FINAL)
    Q_PROPERTY(QString typePrefix READ typePrefix NOTIFY changed FINAL)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkSeed READ artworkSeed NOTIFY changed FINAL)
    Q_PROPERTY(QString artworkPath READ artworkPath NOTIFY changed FINAL)

public:
    enum SubtitleKind { Artists, TypeAndArtists, YearAndType };
    Q_ENUM(SubtitleKind)

    explicit AlbumCardModel(QObject* parent = nullptr);
    void bind(ServiceContainer& services);

    QString albumId() const { return albumId_; }
    void setAlbumId(const QString& id);
    SubtitleKind subtitleKind() const noexcept { return kind_; }
    void setSubtitleKind(SubtitleKind kind);

    QString title() const { return album().title; }
    QStringList artistIds() const;
    QString subtitleText() const;
    QString typePrefix() const;
    QString accessibleLabel() const;
    QString artworkSeed() const { return album().artwork.seed; }
    QString artworkPath() const { return album().artwork.uri.value_or(QString()); }

    Q_INVOKABLE void play();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    Album album() const;

    ServiceContainer* services_ = nullptr;
    AlbumsByIdEntry* albums_ = nullptr;
    ArtistsByIdEntry* artists_ = nullptr;
    QPointer<l10n::LanguageController> language_;
    QString albumId_;
    SubtitleKind kind_ = TypeAndArtists;
};

}  // namespace lumora::album
