#pragma once

#include <QHashFunctions>
#include <QStringView>

#include <cstdint>

namespace lumora::ui {

// A library id (track, album, artist …) as a hash table key: a view of the id's
// characters, so a table copies no strings, hashed with FNV-1a, several times cheaper
// than the default hash for ids this short. For tables that look up every row of a long
// list; ids are the library's own, never outside input.
struct IdKey {
    QStringView id;

    friend bool operator==(IdKey a, IdKey b) noexcept { return a.id == b.id; }
};

inline size_t qHash(IdKey key, size_t seed = 0) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    for (const QChar unit : key.id) {
        h ^= unit.unicode();
        h *= 0x100000001b3ull;
    }
    return static_cast<size_t>(h);
}

}  // namespace lumora::ui
