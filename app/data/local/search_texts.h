#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumora {

// The folded search texts of one kind of record, back to back in one buffer (UTF-8, as
// stored) so that a search runs through contiguous memory. Copies share the buffer until
// one of them changes: a search on another thread keeps reading the texts it was given
// while the index changes its own.
class SearchTexts {
public:
    void clear();
    void reserve(std::size_t entries);
    void append(std::string_view text);
    std::size_t size() const noexcept { return data_->ends.size(); }
    std::string_view at(std::size_t entry) const noexcept;
    // Replaces an entry's text with one of the same length (others are ignored).
    void overwrite(std::size_t entry, std::string_view text);
    // Indices of the entries that contain every term (plain, case-sensitive substrings of
    // texts that are already folded), in order.
    std::vector<std::int32_t> matching(const std::vector<std::string>& terms) const;

private:
    struct Data {
        std::string buffer;
        std::vector<std::size_t> ends;  // one past each entry's last byte
    };
    // The data, copied first when a copy of these texts still reads it.
    Data& edit();

    std::shared_ptr<Data> data_ = std::make_shared<Data>();
};

}  // namespace lumora
