#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace lumora {

// Sino-Vietnamese (Han-Viet) readings of names written in Han characters, from a table
// of one reading per character. Immutable once built; safe to share between threads.
class HanVietConverter {
public:
    // One line per entry: the character, a tab, its reading. Lines without a tab, or
    // starting with one, are skipped; a later line for the same key wins.
    static HanVietConverter fromTsv(const QString& text);
    // The table file read as UTF-8; none when it cannot be read or holds no entry.
    static std::shared_ptr<const HanVietConverter> loadFile(const QString& path);
    // The table shipped with the application, loaded by the first call in the process and
    // shared from then on; a table that could not load stays absent for every caller.
    // Safe to call from any thread.
    static std::shared_ptr<const HanVietConverter> load();
    static const QString& bundledTablePath();

    // Title mode: readings in lower case, the first letter of the result upper-cased.
    std::optional<QString> forTitle(const QString& text) const { return convert(text, false); }
    // Artist mode: each reading capitalised.
    std::optional<QString> forArtist(const QString& text) const { return convert(text, true); }

    static bool hasCjk(const QString& text);
    static bool isIdeograph(char32_t codePoint) noexcept;

    qsizetype size() const noexcept { return readings_.size(); }

private:
    std::optional<QString> convert(const QString& text, bool artistMode) const;
    QHash<QString, QString> readings_;
};

}  // namespace lumora
