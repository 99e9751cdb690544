#include "audio/engine/mpv_runtime.h"

#include <mpv/client.h>

#include <clocale>

namespace lumora::engine {

Result<void> initMpvRuntime() {
    std::setlocale(LC_NUMERIC, "C");
    const unsigned long found = mpv_client_api_version();
    // The major version changes when the API breaks; minor additions are compatible.
    if ((found >> 16) != (MPV_CLIENT_API_VERSION >> 16) || found < MPV_CLIENT_API_VERSION) {
        return Error{QStringLiteral("libmpv client API %1.%2, built against %3.%4")
                         .arg(found >> 16)
                         .arg(found & 0xffff)
                         .arg(MPV_CLIENT_API_VERSION >> 16)
                         .arg(MPV_CLIENT_API_VERSION & 0xffff)};
    }
    return {};
}

}  // namespace lumora::engine
