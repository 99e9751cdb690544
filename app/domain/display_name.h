#pragma once

#include "domain/instant.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

enum class NameEntityType { track, artist, album };

QString nameEntityTypeName(NameEntityType type);  // "track", "artist", "album"
std::optional<NameEntityType> nameEntityTypeFromName(const QString& name);

// The stored alternative names of one entity.
struct NameOverride {
    NameEntityType entityType = NameEntityType::track;
    QString entityKey;
    std::optional<QString> altName;
    std::optional<QString> hanViet;
    bool hanVietEdited = false;  // confirmed or typed by the user
    Instant updatedAt;

    friend bool operator==(const NameOverride&, const NameOverride&) = default;
};

// Key under which overrides are looked up.
struct NameKey {
    QString entityKey;
    NameEntityType entityType = NameEntityType::track;

    friend bool operator==(const NameKey&, const NameKey&) = default;
};
size_t qHash(const NameKey& key, size_t seed = 0) noexcept;

enum class DisplayNameMode { originalFirst, altFirst, altOnly };

struct DisplayNameSettings {
    DisplayNameMode mode = DisplayNameMode::originalFirst;
    bool showAutoHanViet = false;

    friend bool operator==(const DisplayNameSettings&, const DisplayNameSettings&) = default;
};

// Where a displayed piece of name comes from; screens style each tier differently.
enum class NameTier { original, user, automatic };  // automatic: an unconfirmed reading

struct NameSegment {
    QString text;
    NameTier tier = NameTier::original;

    friend bool operator==(const NameSegment&, const NameSegment&) = default;
};

// " · " between a name and its alternative, ", " between names of a list.
NameSegment nameDotSeparator();
NameSegment nameListSeparator();

struct ResolvedName {
    QString original;
    std::optional<NameSegment> alt;
    std::optional<NameSegment> hanViet;

    friend bool operator==(const ResolvedName&, const ResolvedName&) = default;
};

using NameSegments = QList<NameSegment>;

struct RowNameLayout {
    NameSegments line1;
    NameSegments line2;

    friend bool operator==(const RowNameLayout&, const RowNameLayout&) = default;
};

struct DetailNameLayout {
    NameSegment original;
    std::optional<NameSegment> alt;
    std::optional<NameSegment> hanViet;

    friend bool operator==(const DetailNameLayout&, const DetailNameLayout&) = default;
};

ResolvedName resolveName(const QString& original, const std::optional<NameOverride>& override,
                         const DisplayNameSettings& settings);
NameSegments layoutSingle(const ResolvedName& name, DisplayNameMode mode);
NameSegments layoutNameList(const QList<ResolvedName>& names, DisplayNameMode mode);
RowNameLayout layoutTrackRow(const ResolvedName& title, const QList<ResolvedName>& artists,
                             const DisplayNameSettings& settings);
DetailNameLayout layoutDetail(const ResolvedName& name);

}  // namespace lumora
