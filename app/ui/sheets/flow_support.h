#pragma once

// What the flows that ask through LibraryDialogs share.

#include <QString>

namespace lumora {
class ServiceContainer;
}
namespace lumora::l10n {
class AppLocalizations;
}

namespace lumora::ui {

// The texts in the language the user has chosen now (the flows' sheets and notices).
l10n::AppLocalizations localizations(ServiceContainer& services);

// Logs a failed reply of a flow; true when the reply failed.
bool flowFailed(const char* step, const QString& error);

}  // namespace lumora::ui
