// Any bytes in the settings file must open: what is decoded re-encodes to a clean
// file that decodes to the same values and leaves the same entries unread.
#include "core/settings/json_preference_store.h"
#include "core/settings/settings_registry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lumora::settings;
    static const std::vector<AllowedKey> allowed = settingsAllowList(defaultSettingsRegistry());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedSettings decoded = decodeSettingsFile(bytes, allowed);
    const DecodedSettings again =
        decodeSettingsFile(JsonPreferenceStore::encode(decoded.values, decoded.unread), allowed);
    if (again.damaged || again.values != decoded.values ||
        again.unread.keys() != decoded.unread.keys())
        std::abort();
    return 0;
}
