#pragma once

#include <QString>

namespace lumora::player {

// What the queue controller tells the listening tracker about plays.
class ListeningSink {
public:
    virtual ~ListeningSink() = default;
    // A new play of the track starts.
    virtual void begin(const QString& trackId) = 0;
    // The first play after a restored session continues the saved play when recent.
    virtual void resume(const QString& trackId) = 0;
    // The controller's playing flag changed.
    virtual void setPlaying(bool playing) = 0;
};

}  // namespace lumora::player
