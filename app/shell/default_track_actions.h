#pragma once

#include "ui/sheets/track_actions.h"

#include <QList>

namespace lumora {
class ServiceContainer;
}

namespace lumora::shell {

// The built-in actions of the track menu, in menu order: play next, add to queue, add to
// playlist, like, go to album, go to artist, show in folder, edit display name, track
// info, sleep timer (now-playing menus only) and remove from this playlist. The three
// that open another area's sheet stay hidden until services declares its opener.
QList<ui::TrackAction> defaultTrackActions(ServiceContainer& services);

// Declares the track action registry over the built-in actions and the folder revealer
// on the session bus. The actions use the player, the repositories, the typed navigation
// and the language when they run.
void declareTrackActionServices(ServiceContainer& container);

}  // namespace lumora::shell
