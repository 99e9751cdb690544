#include "domain/list_edit.h"

#include <algorithm>

namespace lumora {

ListEdit followedBy(const ListEdit& first, const ListEdit& then, qsizetype firstSize) {
    // Between the two lists: the records first kept stand at the top, in their order; the
    // records it added follow them.
    const qsizetype kept = firstSize - static_cast<qsizetype>(first.removed.size());
    // The position in the first list of the record at `between` (below kept): between
    // plus the records removed before it. The i-th removed record stood before the kept
    // record at `between` exactly when removed[i] - i <= between, which never decreases.
    std::vector<qsizetype> shifted;
    shifted.reserve(first.removed.size());
    for (std::size_t i = 0; i < first.removed.size(); ++i)
        shifted.push_back(first.removed[i] - static_cast<qsizetype>(i));
    const auto origin = [&shifted](qsizetype between) {
        return between + static_cast<qsizetype>(
                             std::upper_bound(shifted.cbegin(), shifted.cend(), between) -
                             shifted.cbegin());
    };
    const auto removedBefore = [&then](qsizetype between) {
        return static_cast<qsizetype>(
            std::lower_bound(then.removed.cbegin(), then.removed.cend(), between) -
            then.removed.cbegin());
    };

    ListEdit edit;
    edit.from = first.from;
    edit.removed = first.removed;
    std::vector<qsizetype> touched;  // positions between that `then` wrote or removed
    for (const qsizetype between : then.removed) {
        touched.push_back(between);
        if (between < kept)
            edit.removed.push_back(origin(between));
    }
    for (const auto& [between, after] : then.written) {
        if (between >= 0)
            touched.push_back(between);
        edit.written.emplace_back(between >= 0 && between < kept ? origin(between) : -1, after);
    }
    std::sort(touched.begin(), touched.end());
    for (const auto& [before, between] : first.written) {
        if (std::binary_search(touched.cbegin(), touched.cend(), between))
            continue;
        edit.written.emplace_back(before, between - removedBefore(between));
    }
    std::sort(edit.removed.begin(), edit.removed.end());
    std::sort(edit.written.begin(), edit.written.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return edit;
}

}  // namespace lumora
