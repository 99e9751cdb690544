#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>

namespace lumora {
class LikedTrackIdsEntry;
class TracksEntry;
}

namespace lumora::liked {

// The liked page's list (QML: LikedPageModel): the liked track ids, most recently liked
// first, kept current; nothing until the liked set has loaded, and unreadable when it, or
// the tracks it names, could not be read.
class LikedPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY changed FINAL)
    Q_PROPERTY(QStringList trackIds READ trackIds NOTIFY changed FINAL)

public:
    explicit LikedPageModel(QObject* parent = nullptr);

    // tracks: none when the page does not follow them.
    void bind(LikedTrackIdsEntry& liked, TracksEntry* tracks = nullptr);

    bool loaded() const noexcept { return loaded_; }
    bool unreadable() const noexcept { return unreadable_; }
    QStringList trackIds() const { return trackIds_; }

    // The like order (oldest first) turned newest first.
    static QStringList newestFirst(const QStringList& likeOrder);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();

private:
    void update();

    LikedTrackIdsEntry* liked_ = nullptr;
    TracksEntry* tracks_ = nullptr;
    bool loaded_ = false;
    bool unreadable_ = false;
    QStringList trackIds_;
};

}  // namespace lumora::liked
