/*
 * Keeps many texts end to end in one string beside a list of their end offsets, and finds the
 * entries that hold a set of terms by scanning that string. append keeps string and offsets in
 * step, and overwrite accepts only texts of equal length because later offsets depend on it.
 * Changes go through edit or clear, which leave a shared buffer to its other holders.
 */
#include "data/local/search_texts.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumora {

namespace {

// The first place of needle in text at or after from, as std::string_view::find. A search
// for the first byte alone stops at every common letter; pairs of bytes are tested 16 at a
// time instead.
std::size_t findBytes(std::string_view text, std::string_view needle, std::size_t from) {
#if defined(__SSE2__)
    if (needle.size() >= 2 && text.size() >= needle.size()) {
        const char* data = text.data();
        const std::size_t lastStart = text.size() - needle.size();
        const __m128i first = _mm_set1_epi8(needle[0]);
        const __m128i second = _mm_set1_epi8(needle[1]);
        std::size_t at = from;
        // The second load starts one byte later and reads up to data[at + 16], so that byte must
        // exist.
        for (; at + 16 < text.size(); at += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
            auto pairs = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second))));
            // Each set bit marks a start where the first two bytes match; clearing the lowest bit
            // moves to the next start in order.
            for (; pairs != 0; pairs &= pairs - 1) {
                const std::size_t start = at + static_cast<std::size_t>(__builtin_ctz(pairs));
                // Later starts are larger still, so the needle fits nowhere from here on. The
                // check also keeps memcmp inside the text.
                if (start > lastStart)
                    return std::string_view::npos;
                if (std::memcmp(data + start + 2, needle.data() + 2, needle.size() - 2) == 0)
                    return start;
            }
        }
        // At most 16 bytes are left in front of the end, and starts before at are already ruled
        // out.
        return text.find(needle, at);
    }
#endif
    return text.find(needle, from);
}

}  // namespace

// May replace data_, so references into the old data must not be used for the change itself.
SearchTexts::Data& SearchTexts::edit() {
    if (data_.use_count() > 1)
        data_ = std::make_shared<Data>(*data_);
    return *data_;
}

void SearchTexts::clear() {
    // Shared data is swapped for an empty set instead of being copied just to be cleared.
    if (data_.use_count() > 1)
        data_ = std::make_shared<Data>();
    data_->buffer.clear();
    data_->ends.clear();
}

void SearchTexts::reserve(std::size_t entries) {
    edit().ends.reserve(entries);
}

// With ends 3, 5, 9, entry 1 covers bytes 3 and 4. The entry must be below size().
std::string_view SearchTexts::at(std::size_t entry) const noexcept {
    const std::vector<std::size_t>& ends = data_->ends;
    const std::size_t begin = entry == 0 ? 0 : ends[entry - 1];
    return std::string_view(data_->buffer).substr(begin, ends[entry] - begin);
}

void SearchTexts::overwrite(std::size_t entry, std::string_view text) {
    const std::vector<std::size_t>& ends = data_->ends;
    const std::size_t begin = entry == 0 ? 0 : ends[entry - 1];
    if (text.size() != ends[entry] - begin)
        return;
    // Leaving before edit() avoids copying a shared buffer for a text that does not change.
    if (at(entry) == text)
        return;
    std::string& buffer = edit().buffer;
    std::copy(text.begin(), text.end(), buffer.begin() + static_cast<std::ptrdiff_t>(begin));
}

void SearchTexts::append(std::string_view text) {
    Data& data = edit();
    data.buffer.append(text);
    data.ends.push_back(data.buffer.size());
}

std::vector<std::int32_t> SearchTexts::matching(const std::vector<std::string>& terms) const {
    std::vector<std::int32_t> out;
    const std::vector<std::size_t>& ends = data_->ends;
    if (terms.empty() || ends.empty())
        return out;
    // Look for the longest term through the whole buffer (the fewest, fastest hits), then
    // test the others only in the entries it hits. A hit that runs past the end of its
    // entry is not one.
    const auto anchor =
        std::max_element(terms.begin(), terms.end(),
                         [](const auto& a, const auto& b) { return a.size() < b.size(); });
    const std::string_view all(data_->buffer);
    std::size_t entry = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t hit = findBytes(all, *anchor, from);
        if (hit == std::string_view::npos)
            break;
        // Hits only move forward, so entry never has to go back. Empty entries are passed over:
        // with ends 3, 3, 6 a hit at 3 belongs to entry 2.
        while (ends[entry] <= hit)
            ++entry;
        const std::size_t begin = entry == 0 ? 0 : ends[entry - 1];
        const std::size_t end = ends[entry];
        // With "ab" and "cd" stored, "bc" is found at 1 but would end at 3, past the entry's end
        // at 2.
        if (hit + anchor->size() > end) {
            from = hit + 1;
            continue;
        }
        const std::string_view text = all.substr(begin, end - begin);
        const bool holdsAll = std::all_of(terms.begin(), terms.end(), [&](const std::string& term) {
            return &term == &*anchor || text.find(term) != std::string_view::npos;
        });
        if (holdsAll)
            out.push_back(static_cast<std::int32_t>(entry));
        // Continuing behind the entry reports it once, however often it holds the anchor.
        from = end;
        if (++entry == ends.size())
            break;
    }
    return out;
}

}  // namespace lumora
