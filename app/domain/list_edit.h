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

}  // namespace lumora
