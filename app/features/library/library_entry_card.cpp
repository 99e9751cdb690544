/*
 * Decides which card a library entry gets and keeps that choice current. entryCardFor() makes the
 * decision from the kind, the id and the collections passed to it, and
 * LibraryEntryCardChoice::update() runs it again when the kind, the id or one of the three
 * observed entries changes. The result is stored in card_, and cardChanged goes out only when it
 * differs from the one before.
 */
#include "features/library/library_entry_card.h"

#include "core/service_container.h"
#include "ui/context/app_context.h"

#include <algorithm>

namespace lumora::library {

EntryCard entryCardFor(ui::LibraryEntryKind kind, const QString& id,
                       const QHash<QString, Artist>& artists, const QHash<QString, Album>& albums,
                       const QList<Playlist>& playlists) {
    switch (kind) {
        case ui::LibraryEntryKind::artist:
            return artists.contains(id) ? EntryCard::artist : EntryCard::entry;
        case ui::LibraryEntryKind::album:
            return albums.contains(id) ? EntryCard::album : EntryCard::entry;
        case ui::LibraryEntryKind::playlist:
            return std::any_of(playlists.begin(), playlists.end(),
                               [&](const Playlist& p) { return p.id == id; })
                       ? EntryCard::playlist
                       : EntryCard::entry;
        // Liked songs have no record to look up, so they take the fallback below.
        case ui::LibraryEntryKind::liked:
            break;
    }
    return EntryCard::entry;
}

namespace {

// The inverse of ui::libraryEntryKindName(), found by trying the kinds listed here. A kind left
// out of the list is never recognised, and update() then settles on Entry.
std::optional<ui::LibraryEntryKind> cardEntryKindNamed(const QString& name) {
    for (auto kind : {ui::LibraryEntryKind::liked, ui::LibraryEntryKind::playlist,
                      ui::LibraryEntryKind::album, ui::LibraryEntryKind::artist}) {
        if (ui::libraryEntryKindName(kind) == name)
            return kind;
    }
    return std::nullopt;
}

}  // namespace

LibraryEntryCardChoice::LibraryEntryCardChoice(QObject* parent) : QObject(parent) {}

void LibraryEntryCardChoice::classBegin() {
    if (ui::AppContext* context = ui::AppContext::of(this))
        bind(context->services());
}

void LibraryEntryCardChoice::bind(ServiceContainer& services) {
    // artists_ also marks the object as bound: a second pass would register the three listeners
    // again.
    if (artists_)
        return;
    artists_ = &services.get<ArtistsByIdEntry>();
    albums_ = &services.get<AlbumsByIdEntry>();
    playlists_ = &services.get<PlaylistsEntry>();
    artists_->holder().listen(this, [this](const auto&) { update(); });
    albums_->holder().listen(this, [this](const auto&) { update(); });
    playlists_->holder().listen(this, [this](const auto&) { update(); });
    update();
}

void LibraryEntryCardChoice::setEntryKind(const QString& kind) {
    if (kind == kind_)
        return;
    kind_ = kind;
    emit entryChanged();
    // Kind and id arrive one at a time, so update() can briefly see a mixed pair. Going from
    // artist ar_1 to album al_1, kind first, looks for an album ar_1, and the card can pass
    // through Entry before the id follows.
    update();
}

void LibraryEntryCardChoice::setEntryId(const QString& id) {
    if (id == id_)
        return;
    id_ = id;
    emit entryChanged();
    update();
}

void LibraryEntryCardChoice::update() {
    // Entry remains the choice before bind() and for a kind name that is not recognised.
    Card next = Entry;
    const std::optional<ui::LibraryEntryKind> kind = cardEntryKindNamed(kind_);
    if (artists_ && kind) {
        switch (
            entryCardFor(*kind, id_, artists_->value(), albums_->value(), playlists_->value())) {
            case EntryCard::artist:
                next = Artist;
                break;
            case EntryCard::album:
                next = Album;
                break;
            case EntryCard::playlist:
                next = Playlist;
                break;
            case EntryCard::entry:
                break;
        }
    }
    if (next == card_)
        return;
    card_ = next;
    emit cardChanged();
}

}  // namespace lumora::library
