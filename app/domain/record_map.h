#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace lumora {

// Records by key, read like a QHash<QString, T>, over a list of records that it shares
// rather than copies: made from the watched list of every record, it holds that list
// (implicitly shared, so no record is copied) and the position of each key in it. A
// write (insert, remove, a mutable []) copies the list first when someone else holds it.
//
// Iteration visits each key once, in no promised order, as a QHash does.
template <class T>
class RecordMap {
    using Positions = QHash<QString, qsizetype>;

public:
    using key_type = QString;
    using mapped_type = T;
    using size_type = qsizetype;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = qptrdiff;
        using value_type = T;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const QString& key() const noexcept { return at_.key(); }
        const T& value() const noexcept { return records_->at(at_.value()); }
        const T& operator*() const noexcept { return value(); }
        const T* operator->() const noexcept { return &value(); }
        const_iterator& operator++() noexcept {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) noexcept {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
            return a.at_ == b.at_;
        }

    private:
        friend class RecordMap;
        const_iterator(const QList<T>* records, Positions::const_iterator at)
            : records_(records), at_(at) {}
        const QList<T>* records_ = nullptr;
        Positions::const_iterator at_;
    };
    using iterator = const_iterator;

    RecordMap() = default;
    // A map of copies, as code that builds a few records by hand writes it.
    RecordMap(std::initializer_list<std::pair<QString, T>> entries) {
        for (const auto& [key, record] : entries)
            insert(key, record);
    }
    RecordMap(const QHash<QString, T>& hash) {  // NOLINT(google-explicit-constructor)
        reserve(hash.size());
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            insert(it.key(), it.value());
    }

    // The records of list by their ids, holding list itself; a later equal id wins.
    static RecordMap of(const QList<T>& list) {
        RecordMap map;
        map.records_ = list;
        map.positions_.reserve(list.size());
        for (qsizetype i = 0; i < list.size(); ++i)
            map.positions_.insert(list.at(i).id, i);
        return map;
    }

    // Takes list in place of the records, where list is the list before without the
    // records at the positions removed (ascending; their keys go) and with some records
    // changed where they stood, and adds the keys of list's records from `from` on, which
    // are new.
    void rebase(const QList<T>& list, qsizetype from, const std::vector<qsizetype>& removed = {}) {
        if (!removed.empty()) {
            for (const qsizetype at : removed)
                positions_.remove(records_.at(at).id);
            // Each key moves up by the records removed before it.
            for (auto it = positions_.begin(); it != positions_.end(); ++it) {
                const auto before = std::lower_bound(removed.cbegin(), removed.cend(), *it);
                *it -= before - removed.cbegin();
            }
        }
        records_ = list;
        for (qsizetype i = from; i < list.size(); ++i)
            positions_.insert(list.at(i).id, i);
    }

    // The list the records are read from (it may hold records no key reaches).
    const QList<T>& records() const noexcept { return records_; }

    qsizetype size() const noexcept { return positions_.size(); }
    qsizetype count() const noexcept { return positions_.size(); }
    bool isEmpty() const noexcept { return positions_.isEmpty(); }
    bool empty() const noexcept { return positions_.isEmpty(); }
    bool contains(const QString& key) const noexcept { return positions_.contains(key); }
    QStringList keys() const { return positions_.keys(); }

    T value(const QString& key, const T& fallback = T()) const {
        const auto it = positions_.constFind(key);
        return it == positions_.cend() ? fallback : records_.at(*it);
    }
    const T operator[](const QString& key) const { return value(key); }

    const_iterator constFind(const QString& key) const noexcept {
        return {&records_, positions_.constFind(key)};
    }
    const_iterator find(const QString& key) const noexcept { return constFind(key); }
    const_iterator cbegin() const noexcept { return {&records_, positions_.cbegin()}; }
    const_iterator cend() const noexcept { return {&records_, positions_.cend()}; }
    const_iterator constBegin() const noexcept { return cbegin(); }
    const_iterator constEnd() const noexcept { return cend(); }
    const_iterator begin() const noexcept { return cbegin(); }
    const_iterator end() const noexcept { return cend(); }

    // The record of key, made (a default record) when there is none.
    T& operator[](const QString& key) {
        auto it = positions_.find(key);
        if (it == positions_.end()) {
            records_.append(T());
            it = positions_.insert(key, records_.size() - 1);
        }
        return records_[*it];
    }
    void insert(const QString& key, const T& record) { (*this)[key] = record; }
    // Whether key was there; its record stays in the list, unreached.
    bool remove(const QString& key) { return positions_.remove(key); }
    void clear() {
        records_.clear();
        positions_.clear();
    }
    void reserve(qsizetype size) {
        records_.reserve(size);
        positions_.reserve(size);
    }

    friend bool operator==(const RecordMap& a, const RecordMap& b) {
        if (a.positions_.size() != b.positions_.size())
            return false;
        if (a.records_.constData() == b.records_.constData() && a.positions_ == b.positions_)
            return true;
        for (auto it = a.positions_.cbegin(); it != a.positions_.cend(); ++it) {
            const auto other = b.positions_.constFind(it.key());
            if (other == b.positions_.cend() || !(a.records_.at(*it) == b.records_.at(*other)))
                return false;
        }
        return true;
    }

private:
    QList<T> records_;
    Positions positions_;
};

}  // namespace lumora
