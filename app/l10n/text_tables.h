#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <string_view>

namespace lumora::l10n {

// One text in both languages.
struct TextEntry {
    const char* id;
    const char* en;
    const char* vi;
};

// A text that depends on a count: English takes `enOne` for exactly 1 and `enOther`
// for every other count; Vietnamese has one form. "%n" stands for the count.
struct CountEntry {
    const char* id;
    const char* enOne;
    const char* enOther;
    const char* vi;
};

// The texts of one area of the application, kept in a source file of their own.
struct TextArea {
    const char* name;
    std::span<const TextEntry> texts;
    std::span<const CountEntry> counts;
};

// A table's text is missing when null or empty.
inline bool filled(const char* text) noexcept {
    return text != nullptr && *text != '\0';
}

namespace areas {
TextArea settings() noexcept;
TextArea settingsViews() noexcept;
TextArea shell() noexcept;
TextArea folder() noexcept;
TextArea quality() noexcept;
TextArea controls() noexcept;
TextArea tracks() noexcept;
TextArea library() noexcept;
TextArea home() noexcept;
TextArea player() noexcept;
TextArea playlists() noexcept;
TextArea pages() noexcept;
TextArea stats() noexcept;
TextArea eq() noexcept;
TextArea dev() noexcept;
}  // namespace areas

// Every area, in a fixed order.
std::span<const TextArea> textAreas() noexcept;

// The entry of an id across all areas, or nullptr.
const TextEntry* findText(std::string_view id) noexcept;
const CountEntry* findCount(std::string_view id) noexcept;

// The ids of `ids` that have no entry, or whose entry lacks a text in either language.
QStringList missingTextIds(const QStringList& ids);

}  // namespace lumora::l10n
