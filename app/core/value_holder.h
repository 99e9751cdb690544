#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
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

    // Calls listener with each new value while context lives.
    QMetaObject::Connection listen(QObject* context, std::function<void(const T&)> listener) {
        return connect(this, &ValueHolderBase::changed, context,
                       [this, l = std::move(listener)] { l(value_); });
    }

    QVariant variantValue() const override { return QVariant::fromValue(value_); }

private:
    T value_;
};

}  // namespace lumora
