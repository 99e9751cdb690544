#pragma once

#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace lumora {

// How a list of records came from the list before it, when a write of a few rows made it:
// the records rewritten and changed (their position in each list) or new (-1, then their
// position), and the positions of the records gone, ascending, in the list before.
struct ListEdit {
    std::uint64_t from = 0;  // the generation of the list before
    std::vector<std::pair<qsizetype, qsizetype>> written;
    std::vector<qsizetype> removed;
};

// The one edit that does what `first` then `then` do, where `then` leads from the list
// `first` made and `first` from a list of firstSize records. Its records rewritten and new
// stand in the order of the list made last.
ListEdit followedBy(const ListEdit& first, const ListEdit& then, qsizetype firstSize);

}  // namespace lumora
