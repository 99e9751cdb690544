#include "data/lyrics/legacy_decoder_io.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <limits>
#include <memory>

namespace lumora {
namespace {

const char* converterName(LegacyCodePage page) noexcept {
    switch (page) {
        case LegacyCodePage::gb18030:
            return "windows-54936";
        case LegacyCodePage::big5:
            return "windows-950";
    }
    return "";
}

struct ConverterCloser {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};

}  // namespace

std::optional<QString> convertLegacyCodePage(LegacyCodePage page, const QByteArray& bytes) {
    // Every byte of these code pages yields at most two UTF-16 units, so the output buffer
    // is sized once; anything that would not fit an int32 is refused rather than split.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max() / 2)
        return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(converterName(page), &status));
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    if (U_FAILURE(status))
        return std::nullopt;

    const auto capacity = static_cast<int32_t>(bytes.size() * 2);
    QString text(capacity, Qt::Uninitialized);
    const int32_t written =
        ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()), capacity,
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status) || written < 1)
        return std::nullopt;
    text.truncate(written);
    return text;
}

}  // namespace lumora
