// Which card the grids and the home shelves draw for a library entry.
#include "features/library/library_entry_card.h"
#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora::library {
namespace {

using lumora::test::qs;
using ui::LibraryEntryKind;

TEST(LibraryEntryCard, AnEntityTheLibraryHoldsGetsItsOwnCard) {
    const QHash<QString, Artist> artists{{qs("ar_1"), Artist{qs("ar_1"), qs("Lâm"), {}}}};
    Album album;
    album.id = qs("al_1");
    const QHash<QString, Album> albums{{album.id, album}};
    Playlist playlist;
    playlist.id = qs("pl_1");
    const QList<Playlist> playlists{playlist};

    const struct {
        LibraryEntryKind kind;
        const char* id;
        EntryCard card;
    } cases[] = {
        {LibraryEntryKind::artist, "ar_1", EntryCard::artist},
        {LibraryEntryKind::album, "al_1", EntryCard::album},
        {LibraryEntryKind::playlist, "pl_1", EntryCard::playlist},
        {LibraryEntryKind::liked, "", EntryCard::entry},
        // Gone from the library (or not yet there): the entry's own card.
        {LibraryEntryKind::artist, "ar_2", EntryCard::entry},
        {LibraryEntryKind::album, "al_2", EntryCard::entry},
        {LibraryEntryKind::playlist, "pl_2", EntryCard::entry},
        // An id of another kind is not enough.
        {LibraryEntryKind::album, "ar_1", EntryCard::entry},
        {LibraryEntryKind::artist, "al_1", EntryCard::entry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(entryCardFor(c.kind, qs(c.id), artists, albums, playlists), c.card);
    }
}

}  // namespace
}  // namespace lumora::library
