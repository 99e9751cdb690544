#pragma once

#include "core/value_holder.h"

#include <QObject>
#include <QString>
#include <QStringView>

namespace lumora::ui {

// The path part of a location: the text before any query or fragment.
inline QStringView locationPath(const QString& location) {
    qsizetype end = location.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = location.indexOf(mark);
        if (at >= 0 && at < end)
            end = at;
    }
    return QStringView(location).left(end);
}

// The location the views follow: the navigation history's current entry ("" while the
// history is empty). The shell feeds it; the view layer below the shell reads it here,
// so that nothing under app/shell needs the navigation's own types.
class CurrentLocation final : public QObject {
    Q_OBJECT

public:
    explicit CurrentLocation(QObject* parent = nullptr) : QObject(parent) {}

    const QString& value() const noexcept { return holder_.value(); }
    ValueHolder<QString>& holder() noexcept { return holder_; }
    void set(const QString& location) { holder_.set(location); }

private:
    ValueHolder<QString> holder_;
};

}  // namespace lumora::ui
