#pragma once

#include "core/value_holder.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>

#include <functional>

namespace lumora::ui {

// Whether one track is liked, and the press that changes it (QML: LikeModel inside
// LikeButton). It listens to the liked set but announces a change only when this
// track's own state changes, so a long list of like buttons does not wake on every
// like. Until the set has loaded the track counts as not liked; while it reloads the
// previous set counts.
//
// Created by QML, it takes the liked set and the listening repository from its engine's
// container; tests bind it to their own.
class LikeModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString trackId READ trackId WRITE setTrackId NOTIFY trackIdChanged FINAL)
    Q_PROPERTY(bool liked READ liked NOTIFY likedChanged FINAL)
    Q_PROPERTY(QString iconName READ iconName NOTIFY likedChanged FINAL)
    Q_PROPERTY(QString tooltipId READ tooltipId NOTIFY likedChanged FINAL)

public:
    using LikedIds = ValueHolder<QSet<QString>>;
    using Toggle = std::function<void(const QString& trackId)>;

    explicit LikeModel(QObject* parent = nullptr);

    void bind(LikedIds& likedIds, Toggle toggle);

    QString trackId() const { return trackId_; }
    void setTrackId(const QString& trackId);
    bool liked() const noexcept { return liked_; }
    QString iconName() const;
    QString tooltipId() const;

    // Likes or unlikes the track without waiting; the liked set brings the result.
    Q_INVOKABLE void toggle();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void trackIdChanged();
    void likedChanged();

private:
    void refresh();

    QPointer<LikedIds> likedIds_;
    QMetaObject::Connection connection_;
    Toggle toggle_;
    QString trackId_;
    bool liked_ = false;
};

}  // namespace lumora::ui
