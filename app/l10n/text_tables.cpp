/*
 * Gathers the entries of the areas into one index and answers lookups by id from it. The index is
 * built from textAreas() on the first lookup and is only read afterwards. Plain and count entries
 * sit in separate maps, so a caller that accepts both kinds asks twice and decides which goes
 * first.
 */
#include "l10n/text_tables.h"

#include <array>
#include <unordered_map>

namespace lumora::l10n {

namespace {

// Ids of all areas share one name space; the first entry of an id wins (a test keeps
// them unique).
class TextIndex {
public:
    TextIndex() {
        // The maps hold views of the ids and pointers to the entries, not copies, so the arrays
        // behind the areas must live as long as the index. Since emplace() keeps an existing key,
        // the order of the areas decides which duplicate wins.
        for (const TextArea& area : textAreas()) {
            for (const TextEntry& e : area.texts)
                texts_.emplace(e.id, &e);
            for (const CountEntry& e : area.counts)
                counts_.emplace(e.id, &e);
        }
    }

    const TextEntry* text(std::string_view id) const noexcept {
        const auto it = texts_.find(id);
        return it == texts_.end() ? nullptr : it->second;
    }

    const CountEntry* count(std::string_view id) const noexcept {
        const auto it = counts_.find(id);
        return it == counts_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string_view, const TextEntry*> texts_;
    std::unordered_map<std::string_view, const CountEntry*> counts_;
};

const TextIndex& index() {
    // Initialised once, even when several threads make the first lookup together.
    static const TextIndex instance;
    return instance;
}

}  // namespace

std::span<const TextArea> textAreas() noexcept {
    // One line per area: areas added side by side merge without touching each other.
    static const TextArea all[] = {
        areas::settings(),
        areas::shell(),
        areas::folder(),
        areas::quality(),
        areas::controls(),
        areas::tracks(),
        areas::library(),
        areas::home(),
        areas::player(),
        areas::playlists(),
        areas::pages(),
        areas::eq(),
        areas::dev(),
        areas::settingsViews(),
        areas::stats(),
    };
    return all;
}

const TextEntry* findText(std::string_view id) noexcept {
    return index().text(id);
}

const CountEntry* findCount(std::string_view id) noexcept {
    return index().count(id);
}

QStringList missingTextIds(const QStringList& ids) {
    QStringList missing;
    for (const QString& id : ids) {
        const QByteArray utf8 = id.toUtf8();
        // The key only views the bytes of utf8, which must therefore stay alive through both
        // lookups.
        const std::string_view key(utf8.constData(), static_cast<size_t>(utf8.size()));
        bool complete = false;
        if (const TextEntry* t = findText(key))
            complete = filled(t->en) && filled(t->vi);
        else if (const CountEntry* c = findCount(key))
            complete = filled(c->enOne) && filled(c->enOther) && filled(c->vi);
        // An id repeated in the input is reported once, at its first place.
        if (!complete && !missing.contains(id))
            missing << id;
    }
    return missing;
}

}  // namespace lumora::l10n
