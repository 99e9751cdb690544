#pragma once

#include <QLoggingCategory>

// One logging category per area, for the debug and warning output that is not one of the
// application logger's fixed lines. Debug output is off until QT_LOGGING_RULES turns an
// area's on, e.g. QT_LOGGING_RULES="lumora.scan.debug=true"; warnings always show.

namespace lumora {

// An area with output of its own adds its line here and in log_categories.cpp.
Q_DECLARE_LOGGING_CATEGORY(lcDb)      // lumora.db: opening and upgrading the library database
Q_DECLARE_LOGGING_CATEGORY(lcScan)    // lumora.scan: scan jobs and their outcome
Q_DECLARE_LOGGING_CATEGORY(lcEngine)  // lumora.engine: the playback engine and libmpv's own log
Q_DECLARE_LOGGING_CATEGORY(lcFolders)     // lumora.folders: reading the library's folders
Q_DECLARE_LOGGING_CATEGORY(lcListening)   // lumora.listening: likes and plays
Q_DECLARE_LOGGING_CATEGORY(lcPlaylists)   // lumora.playlists: playlist edits
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)  // lumora.player: track changes and loads, with their callers
Q_DECLARE_LOGGING_CATEGORY(lcMedia)   // lumora.media: commands from the desktop's media controls
Q_DECLARE_LOGGING_CATEGORY(lcEvents)  // lumora.events: the playback event log's own file

}  // namespace lumora
