#pragma once

// A generated library of 100,000 tracks (5,000 albums, 2,000 artists) for benchmarks,
// with titles drawn from a vocabulary of made-up Vietnamese and English words, and a
// year of plays of its tracks.

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace lumora {
class AppDatabase;
}

namespace lumora::bench {

inline constexpr int kTracks = 100000;
inline constexpr int kAlbums = 5000;
inline constexpr int kArtists = 2000;
inline constexpr int kPlays = 200000;
// The plays fall in the year from 2025-01-01 00:00 UTC.
inline constexpr std::int64_t kPlaysFromMs = 1'735'689'600'000;
inline constexpr std::int64_t kPlaysSpanMs = 365LL * 24 * 3600 * 1000;

// A few thousand made-up words, so that a short term matches a realistic share of the
// library rather than most of it.
const QStringList& words();
QString phrase(std::mt19937& random, int count);

// How many tracks, albums and artists a generated library has.
struct LibraryShape {
    int tracks = kTracks;
    int albums = kAlbums;
    int artists = kArtists;
};

// Writes a library of that shape into database in one transaction: artists "ar_<n>",
// albums "al_<n>" (album n by artist n % artists), tracks "tr_<n>" (track n on album
// n % albums, located at /music/<album>/<n>.flac).
Result<void> writeLibrary(AppDatabase& database, const LibraryShape& shape);
// The library of the default shape: 100,000 tracks.
Result<void> writeLargeLibrary(AppDatabase& database);

// Writes kPlays plays of the tracks "tr_<n>" (n < kTracks) in one transaction, in time
// order over the year from kPlaysFromMs, skewed towards a few favourite tracks, each with
// up to 400 s listened.
Result<void> writeLargePlays(AppDatabase& database);

// Copies the folder from (every file below it, hidden ones too) to to.
bool copyFolder(const QString& from, const QString& to);

}  // namespace lumora::bench
