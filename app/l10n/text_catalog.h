#pragma once

#include "core/settings/settings_texts.h"

namespace lumora::l10n {

// The plain texts of every area as the settings core reads them: the text of an id in
// "en" or "vi", or nothing (count texts are not part of it).
const settings::TextCatalog& textCatalog() noexcept;

}  // namespace lumora::l10n
