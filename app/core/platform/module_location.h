#pragma once

#include <QString>

namespace lumora::platform {

// The folder of the shared object (or program) that holds the code at address, or
// an empty string when the loader cannot tell.
QString moduleDirectory(const void* address);

}  // namespace lumora::platform
