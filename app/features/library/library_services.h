#pragma once

namespace lumora {
class ServiceContainer;
}

namespace lumora::library {

// The library screens' entries: the songs order and list, the shuffle source.
void declareLibraryServices(ServiceContainer& container);

}  // namespace lumora::library
