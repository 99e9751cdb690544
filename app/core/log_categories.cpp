#include "core/log_categories.h"

namespace lumora {

// Debug output starts off (QtInfoMsg and above are on).
Q_LOGGING_CATEGORY(lcDb, "lumora.db", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScan, "lumora.scan", QtInfoMsg)
Q_LOGGING_CATEGORY(lcEngine, "lumora.engine", QtInfoMsg)

}  // namespace lumora
