/*
 * Links enumerations to the names they are stored under, and defines the layout preferences that
 * use some of them. A macro gives each enumeration a table, and the templates after it turn a
 * value into a name by index, a name into a value by search, or the whole table into a list.
 * Position is the only link between the two, so an enumeration and its table must change together.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace lumora::settings {

// Enumerations whose values the preference store keeps by name. Each has a names
// table in declaration order; the store and the codecs use only the names.

enum class ThemeMode { system, light, dark };
enum class DsdMode { native, dop, pcm };
enum class PlayerMeterMode { off, spectrum, vu, peak };
enum class ArtworkStyle { square, vinyl, cd };
enum class AppFont { brand, system };
enum class BitPerfectBadgeMode { card, artwork, both };
enum class LibraryViewMode { list, grid };
enum class LibrarySort { recent, added, alphabetical };
enum class LibraryFilter { all, playlists, albums, artists, songs, folders };
enum class RightPanelMode { nowPlaying, queue, devices };

// Declared without a body, so using a helper with an enumeration that has no table fails to
// compile.
template <class E>
struct EnumNames;

// The array takes its length from the names given, and #Type keeps the enumeration's own name as
// text for enumText().
#define LUMORA_ENUM_NAMES(Type, ...)                        \
    template <>                                             \
    struct EnumNames<Type> {                                \
        static constexpr std::string_view typeName = #Type; \
        static constexpr std::array names = {__VA_ARGS__};  \
    }

// Order matters and the compiler does not check it: "light" stands at index 1 because
// ThemeMode::light is 1. Swapping two names would make values already stored read back as each
// other.
LUMORA_ENUM_NAMES(ThemeMode, "system", "light", "dark");
LUMORA_ENUM_NAMES(DsdMode, "native", "dop", "pcm");
LUMORA_ENUM_NAMES(PlayerMeterMode, "off", "spectrum", "vu", "peak");
LUMORA_ENUM_NAMES(ArtworkStyle, "square", "vinyl", "cd");
LUMORA_ENUM_NAMES(AppFont, "brand", "system");
LUMORA_ENUM_NAMES(BitPerfectBadgeMode, "card", "artwork", "both");
LUMORA_ENUM_NAMES(LibraryViewMode, "list", "grid");
LUMORA_ENUM_NAMES(LibrarySort, "recent", "added", "alphabetical");
LUMORA_ENUM_NAMES(LibraryFilter, "all", "playlists", "albums", "artists", "songs", "folders");
LUMORA_ENUM_NAMES(RightPanelMode, "nowPlaying", "queue", "devices");

#undef LUMORA_ENUM_NAMES

// Names of enumerations that other areas own; the settings store them by these names.
inline constexpr std::array kDisplayNameModeNames = {"originalFirst", "altFirst", "altOnly"};
inline constexpr std::array kStatsRangeKindNames = {"week", "month", "year", "all"};
inline constexpr std::array kReplayGainModeNames = {"off", "track", "album", "auto"};

// The value is used directly as an index, so it must be a declared enumerator.
template <class E>
QString enumName(E value) {
    return QString::fromLatin1(EnumNames<E>::names[static_cast<std::size_t>(value)]);
}

// Exact, case-sensitive match of a declared name.
template <class E>
std::optional<E> enumFromName(QStringView name) {
    // The index of the match becomes the value: "queue" is found at 1 and gives
    // RightPanelMode::queue. An unknown name or "Queue" gives nullopt, which leaves the choice of
    // a fallback to the caller.
    const auto& names = EnumNames<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == QLatin1String(names[i]))
            return static_cast<E>(i);
    return std::nullopt;
}

template <std::size_t N>
QStringList nameList(const std::array<const char*, N>& names) {
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

template <class E>
QStringList enumNameList() {
    return nameList(EnumNames<E>::names);
}

// "RightPanelMode.queue".
template <class E>
QString enumText(E value) {
    return QString::fromLatin1(EnumNames<E>::typeName.data(),
                               static_cast<qsizetype>(EnumNames<E>::typeName.size())) +
           QLatin1Char('.') + enumName(value);
}

// The window layout and library view state remembered across runs.
struct LayoutPrefs {
    // Both default widths, 300 and 320, lie inside the panel range declared below; the struct
    // itself stores whatever width it is given.
    double sidebarWidth = 300.0;
    bool sidebarCollapsed = false;
    bool rightPanelOpen = true;
    RightPanelMode rightPanelMode = RightPanelMode::nowPlaying;
    double rightPanelWidth = 320.0;
    LibraryViewMode libraryViewMode = LibraryViewMode::list;
    LibrarySort librarySort = LibrarySort::recent;
    LibraryFilter libraryFilter = LibraryFilter::all;
    bool listeningMode = false;

    // Compares member by member, with widths matched exactly, so the smallest change in a width
    // makes two layouts differ.
    friend bool operator==(const LayoutPrefs&, const LayoutPrefs&) = default;

    QString toString() const;
};

std::size_t qHash(const LayoutPrefs& prefs, std::size_t seed = 0) noexcept;

// Both panel widths are kept within this range.
inline constexpr double kMinPanelWidth = 280.0;
inline constexpr double kMaxPanelWidth = 420.0;

}  // namespace lumora::settings
