#pragma once

#include <QString>
#include <QStringList>

namespace lumora::engine {

class MpvPlayer;

// Raw access to libmpv by name. None of these throws: without a libmpv handle, or
// when libmpv refuses, a read gives "" and a write or command gives false.
QString readMpvProperty(const MpvPlayer& player, const QString& name);
bool writeMpvProperty(MpvPlayer& player, const QString& name, const QString& value);
bool runMpvCommand(MpvPlayer& player, const QStringList& arguments);

}  // namespace lumora::engine
