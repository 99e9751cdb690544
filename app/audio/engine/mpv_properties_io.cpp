/*
 * Reaches libmpv properties and commands through free functions that forward to the player
 * unchanged, so refusals and a missing handle are dealt with there.
 */
#include "audio/engine/mpv_properties_io.h"

#include "audio/engine/mpv_player.h"

namespace lumora::engine {

QString readMpvProperty(const MpvPlayer& player, const QString& name) {
    return player.property(name);
}

bool writeMpvProperty(MpvPlayer& player, const QString& name, const QString& value) {
    return player.setProperty(name, value);
}

bool runMpvCommand(MpvPlayer& player, const QStringList& arguments) {
    return player.command(arguments);
}

}  // namespace lumora::engine
