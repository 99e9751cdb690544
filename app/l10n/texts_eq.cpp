/*
 * Holds the texts of the equaliser page and its preset sheets as constant tables, which eq() hands
 * to the shared index. Each row is positional: id, English, Vietnamese. Placeholders such as "%1"
 * have to appear in both languages, or the words filled in would be lost in one of them. The
 * limits of 10 presets and 40 characters are written out in the texts, so changing either means
 * editing both languages.
 */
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
    // The preset sheets.
    {"eq.sheet.yours", "Yours", "Của bạn"},
    {"eq.sheet.builtIn", "Built-in", "Có sẵn"},
    {"eq.sheet.holdNote", "Press and hold to rename or delete", "Nhấn giữ để đổi tên / xoá"},
    {"eq.action.rename", "Rename", "Đổi tên"},
    {"eq.action.delete", "Delete", "Xoá"},
    {"eq.saveTitle", "Save preset", "Lưu preset"},
    {"eq.renameTitle", "Rename preset", "Đổi tên preset"},
    {"eq.name", "Name", "Tên"},
    {"eq.yoursSuffix", " (yours)", " (của bạn)"},
    {"eq.cancel", "Cancel", "Huỷ"},
    {"eq.overwrite", "Overwrite", "Ghi đè"},
    {"eq.full", "All 10 presets are used.", "Đã đủ 10 preset."},
    {"eq.full.pick", "Pick one of yours to overwrite, or cancel and delete one first.",
     "Chọn một preset của bạn để ghi đè, hoặc huỷ rồi xoá bớt."},
    {"eq.error.empty", "Enter a name.", "Hãy nhập tên."},
    {"eq.error.tooLong", "Name is too long (at most 40 characters).", "Tên quá dài (tối đa 40 ký tự)."},
    {"eq.error.taken", "You already have a preset with this name.", "Bạn đã có preset trùng tên."},
    {"eq.error.other", "Could not save the preset.", "Không lưu được preset."},
};

// Rows here hold the id, English singular, English plural and Vietnamese. A count of 1 gives "1
// slot left", while 0 and 3 give "0 slots left" and "3 slots left"; Vietnamese uses its one form
// for them all.
constexpr CountEntry kEqCounts[] = {
    {"eq.slotsLeft", "%n slot left (up to 10 of your presets).",
     "%n slots left (up to 10 of your presets).", "Còn %n chỗ (tối đa 10 preset của bạn)."},
};
// clang-format on

}  // namespace

TextArea eq() noexcept {
    // The spans refer to the arrays above, whose static storage keeps them valid after the return.
    return {"eq", kEqTexts, kEqCounts};
}

}  // namespace lumora::l10n::areas
