#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::shell {

// Declares the shell views' entries: the application-wide KeyFilter, the ShellStyles,
// and the view layer's CurrentLocation fed from the navigation history (in place of the
// unfed one of declareViewStateServices, which must come first).
void declareShellViewServices(ServiceContainer& container);

}  // namespace lumora::shell
