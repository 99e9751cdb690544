#pragma once

#include "core/result.h"

namespace lumora::engine {

// Prepares the process for libmpv before any handle exists. libmpv refuses to start
// unless numbers are formatted with a decimal point, and Qt applies the user's locale
// (a decimal comma under vi_VN or de_DE), so the numeric category goes back to "C".
// Fails when the libmpv found at run time speaks another client API than the one this
// program was built against.
Result<void> initMpvRuntime();

}  // namespace lumora::engine
