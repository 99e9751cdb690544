#pragma once

// The data folder of a program that has been used for a while, over a generated library:
// the tracks of bench::writeLibrary under the library folder "/music" (whose files do not
// exist), an artist with many albums, a playlist, liked tracks, plays over the last two
// months and stored quality checks; the settings keep the program from rescanning at
// start.

#include <QString>
#include <QStringList>

namespace lumora::bench {

inline constexpr int kPlaylistTracks = 1000;
inline constexpr int kLikedTracks = 500;
inline constexpr int kRecentPlays = 20000;
// The artist whose page lists many albums, and how many.
inline constexpr char kProlificArtist[] = "ar_1";
inline constexpr int kProlificAlbums = 200;
inline constexpr char kPlaylistId[] = "pl_bench";

// Writes the data folder dir with a library of tracks tracks (albums and artists in the
// proportions of the 100,000-track library); further library folders may be named in
// extraFolders. False, after printing why, when it cannot.
bool prepareLivedInData(const QString& dir, int tracks, const QStringList& extraFolders = {});

}  // namespace lumora::bench
