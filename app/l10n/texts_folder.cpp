#include "l10n/text_tables.h"

namespace lumora::l10n::areas {

namespace {

// clang-format off
constexpr TextEntry kFolderTexts[] = {
    // The summary of a folder: %1 its subfolders, %2 its music files (the two counts below).
    {"folder.playlistSummary", "%1 · %2", "%1 · %2"},
    // The accept button of the dialog that adds a music folder.
    {"folder.dialog.add", "Add folder", "Thêm thư mục"},
};

constexpr CountEntry kFolderCounts[] = {
    {"folder.playlistSummary.folders", "%n subfolder", "%n subfolders", "%n thư mục con"},
    {"folder.playlistSummary.files", "%n music file", "%n music files", "%n file nhạc"},
};
// clang-format on

}  // namespace

TextArea folder() noexcept {
    return {"folder", kFolderTexts, kFolderCounts};
}

}  // namespace lumora::l10n::areas
