#include "core/log_categories.h"

namespace lumora {

// Debug output starts off (QtInfoMsg and above are on).
Q_LOGGING_CATEGORY(lcDb, "lumora.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScan, "lumora.scan", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "lumora.engine", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFolders, "lumora.folders", QtInfoMsg)
Q_LOGGING_CATEGORY(lcListening, "lumora.listening", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlaylists, "lumora.playlists", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayer, "lumora.player", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMedia, "lumora.media", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEvents, "lumora.events", QtInfoMsg)

}  // namespace lumora
