#pragma once

// Which card shows a library entry in the library's grids and the home shelves
// (QML: LibraryEntryCardChoice, beside LibraryEntryCard):
//   LibraryEntryCardChoice { entryKind: "album"; entryId: "al_1" }  // card: Album
// An artist or an album the library still holds gets its own card, a playlist the
// playlists list holds the playlist card; the liked songs, and an entity that has just
// gone, the entry's own card.

#include "data/providers/data_entries.h"
#include "ui/library/library_entries.h"

#include <QObject>
#include <QQmlParserStatus>

namespace lumora::library {

enum class EntryCard { artist, album, playlist, entry };

EntryCard entryCardFor(ui::LibraryEntryKind kind, const QString& id,
                       const QHash<QString, Artist>& artists, const QHash<QString, Album>& albums,
                       const QList<Playlist>& playlists);

class LibraryEntryCardChoice : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // "liked", "playlist", "album" or "artist", as LibraryEntriesModel's role.
    Q_PROPERTY(QString entryKind READ entryKind WRITE setEntryKind NOTIFY entryChanged FINAL)
    Q_PROPERTY(QString entryId READ entryId WRITE setEntryId NOTIFY entryChanged FINAL)
    Q_PROPERTY(Card card READ card NOTIFY cardChanged FINAL)

public:
    enum Card { Artist, Album, Playlist, Entry };
    Q_ENUM(Card)

    explicit LibraryEntryCardChoice(QObject* parent = nullptr);
    void bind(ServiceContainer& services);

    QString entryKind() const { return kind_; }
    void setEntryKind(const QString& kind);
    QString entryId() const { return id_; }
    void setEntryId(const QString& id);
    Card card() const noexcept { return card_; }

    // Binds before its properties are set, so that the card is known before the views
    // that follow it are made.
    void classBegin() override;
    void componentComplete() override {}

signals:
    void entryChanged();
    void cardChanged();

private:
    void update();

    ArtistsByIdEntry* artists_ = nullptr;
    AlbumsByIdEntry* albums_ = nullptr;
    PlaylistsEntry* playlists_ = nullptr;
    QString kind_;
    QString id_;
    Card card_ = Entry;
};

}  // namespace lumora::library
