#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumora {

enum class LegacyCodePage {
    gb18030,  // Windows code page 54936
    big5,     // Windows code page 950
};

// Decodes bytes of one legacy code page through an ICU converter that stops at the first
// byte sequence the code page does not define. Nothing for empty input, for any invalid
// or truncated sequence, or when the converter cannot be opened.
std::optional<QString> convertLegacyCodePage(LegacyCodePage page, const QByteArray& bytes);

}  // namespace lumora
