#pragma once

#include <QList>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace lumora {

// Some elements of a list that its readers share and nobody changes, by their positions
// in it. A search hands its matches over so: the list it keeps and the matched positions,
// with no element copied (and no reference counted) per match. Copies share both parts.
template <class T>
class SharedSelection {
public:
    using List = QList<T>;
    using Positions = std::vector<std::int32_t>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const SharedSelection* selection, qsizetype at)
            : selection_(selection), at_(at) {}
        reference operator*() const { return selection_->at(at_); }
        pointer operator->() const { return &selection_->at(at_); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
            return a.at_ == b.at_;
        }

    private:
        const SharedSelection* selection_ = nullptr;
        qsizetype at_ = 0;
    };

    SharedSelection() = default;
    // The elements of all at positions, in their order; every position lies in all.
    SharedSelection(std::shared_ptr<const List> all, Positions positions)
        : all_(std::move(all)),
          positions_(std::make_shared<const Positions>(std::move(positions))) {}
    // Every element of items, in order.
    SharedSelection(List items)  // NOLINT(google-explicit-constructor): a list is a selection
        : all_(items.isEmpty() ? nullptr : std::make_shared<const List>(std::move(items))) {}

    qsizetype size() const noexcept {
        if (positions_)
            return static_cast<qsizetype>(positions_->size());
        return all_ ? all_->size() : 0;
    }
    bool isEmpty() const noexcept { return size() == 0; }
    const T& at(qsizetype i) const {
        return positions_ ? all_->at((*positions_)[static_cast<std::size_t>(i)]) : all_->at(i);
    }
    const T& operator[](qsizetype i) const { return at(i); }
    const T& first() const { return at(0); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The selected elements as a list of their own (the shared list itself when it is
    // selected whole).
    List toList() const {
        if (!positions_)
            return all_ ? *all_ : List();
        List out;
        out.reserve(size());
        for (const std::int32_t p : *positions_)
            out.push_back(all_->at(p));
        return out;
    }

    // Whether both select the same parts of the same list: equal without comparing elements.
    bool sharesWith(const SharedSelection& other) const noexcept {
        if (positions_ || other.positions_)
            return all_ == other.all_ && positions_ == other.positions_;
        // Two lists taken whole that are copies of one (a view's binding read again).
        return all_ == other.all_ || (all_ && other.all_ && all_->isSharedWith(*other.all_));
    }

    friend bool operator==(const SharedSelection& a, const SharedSelection& b) {
        if (a.sharesWith(b))
            return true;
        // The same places of the same list (a search made again over an unchanged list).
        if (a.all_ == b.all_ && a.positions_ && b.positions_ && *a.positions_ == *b.positions_)
            return true;
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (!(a.at(i) == b.at(i)))
                return false;
        }
        return true;
    }

private:
    std::shared_ptr<const List> all_;
    // Null: all_ whole.
    std::shared_ptr<const Positions> positions_;
};

}  // namespace lumora
