#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// The equaliser page and its preset sheets.
// clang-format off
constexpr TextEntry kEqTexts[] = {
    {"eq.title", "Equalizer (EQ)", "Bộ chỉnh âm (EQ)"},
    {"eq.enable", "Enable EQ", "Bật EQ"},
    {"eq.enable.description",
     "EQ changes the signal: when on, the signal path shows EQ instead of Bit-perfect.",
     "EQ làm thay đổi tín hiệu: khi bật, Đường đi tín hiệu báo EQ thay cho Bit-perfect."},
    {"eq.preset", "Preset", "Preset"},
    {"eq.modified", "modified", "đã chỉnh"},
    {"eq.preamp", "Preamp", "Preamp"},
    {"eq.auto", "Auto", "Tự động"},
    {"eq.auto.note",
     "Automatically lowers the level enough that the most boosted band cannot cause clipping.",
     "Tự động giảm đủ để dải tăng nhiều nhất không làm vỡ tiếng."},
    {"eq.reset", "Reset", "Đặt lại"},
    {"eq.save", "Save", "Lưu"},
    {"eq.graph", "EQ response curve", "Đáp tuyến EQ"},
    // The hint: "%1" stands for the bold words.
    {"eq.hint", "EQ currently only applies when playing through %1.",
     "EQ hiện chỉ áp dụng khi phát qua %1."},
    {"eq.hint.usb", "USB exclusive", "USB độc quyền"},
};
// clang-format on

}  // namespace

TextArea eq() noexcept {
    return {"eq", kEqTexts, {}};
}

}  // namespace lumora::l10n::areas
