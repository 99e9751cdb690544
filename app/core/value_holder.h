#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>

#include <functional>
#include <memory>
#include <utility>

namespace lumora {

// The QML-facing half of ValueHolder: the current value as a QVariant and one
// change signal. QML binds to `value`; C++ uses ValueHolder<T>.
class ValueHolderBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ variantValue NOTIFY changed)

public:
    using QObject::QObject;

    virtual QVariant variantValue() const = 0;

signals:
    void changed();
};

// Holds one immutable value. A new value is published whole, and listeners hear
// of it only when it differs from the current one.
template <class T>
class ValueHolder final : public ValueHolderBase {
public:
    explicit ValueHolder(T initial = T{}, QObject* parent = nullptr)
        : ValueHolderBase(parent), value_(std::move(initial)) {}

    const T& value() const noexcept { return value_; }

    // Returns whether the value changed (and listeners were told).
    bool set(T next) {
        if (next == value_)
            return false;
        value_ = std::move(next);
        emit changed();
        return true;
    }

    // Publishes next without comparing it with the current value, for a publisher that
    // already knows it differs (comparing two large values whole can cost more than
    // finding what changed).
    void replace(T next) {
        value_ = std::move(next);
        emit changed();
    }

    // Publishes the value as change(value) leaves it, for a publisher that knows it
    // changes it. For implicitly shared values: a copy taken earlier keeps what it held,
    // and a value no one else holds is changed where it stands rather than copied.
    template <class F>
    void modify(F&& change) {
        std::forward<F>(change)(value_);
        emit changed();
    }

    // Calls listener with each new value while context lives.
    QMetaObject::Connection listen(QObject* context, std::function<void(const T&)> listener) {
        return connect(this, &ValueHolderBase::changed, context,
                       [this, l = std::move(listener)] { l(value_); });
    }

    QVariant variantValue() const override { return QVariant::fromValue(value_); }

private:
    T value_;
};

// What the latest publication of a keyed value (a map published whole through a
// ValueHolder) changed: each key added, changed or removed with the entry it had before,
// so that a listener of a large map need not compare every entry of the two maps. The
// publisher records a publication just before making it and forgets it after its
// listeners have heard it. Publications are numbered: a listener that did not hear the
// one before (or finds nothing recorded) cannot trust what it kept and must take the new
// value as a whole.
template <class V>
class KeyedChanges {
public:
    struct Change {
        QString key;
        std::shared_ptr<const V> before;  // null when the key was added
    };

    // The number of the latest publication; 0 before the first.
    std::uint64_t revision() const noexcept { return revision_; }

    // The changes of the publication being heard, for a listener that heard publication
    // `seen` last: null unless that was the one just before and the changes are recorded.
    const QList<Change>* changesAfter(std::uint64_t seen) const noexcept {
        return revision_ == seen + 1 && known_ ? &changes_ : nullptr;
    }

    void record(QList<Change> changes) {
        ++revision_;
        changes_ = std::move(changes);
        known_ = true;
    }
    void forget() noexcept {
        changes_ = {};
        known_ = false;
    }

private:
    std::uint64_t revision_ = 0;
    QList<Change> changes_;
    bool known_ = false;
};

// What a holder holds, or an empty value where there is no holder.
template <class T>
const T& valueOr(const ValueHolder<T>* holder) {
    static const T empty{};
    return holder ? holder->value() : empty;
}

}  // namespace lumora
