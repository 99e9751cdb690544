#include "domain/text.h"

#include <QStringView>

#include <algorithm>
#include <optional>
#include <vector>

namespace lumora {
namespace {

constexpr char16_t kFirstCombining = 0x0300;
constexpr char16_t kLastCombining = 0x036F;

// Letters that fold to a base letter. Most reach their base through decomposition
// already; "đ" does not decompose and must be listed, and the rest keep the rule
// independent of the normaliser's tables.
const QHash<char16_t, char16_t>& foldMap() {
    static const QHash<char16_t, char16_t> map = [] {
        const std::pair<char16_t, const char16_t*> rows[] = {
            {u'a', u"àáảãạăằắẳẵặâầấẩẫậäåā"},
            {u'e', u"èéẻẽẹêềếểễệëē"},
            {u'i', u"ìíỉĩịïī"},
            {u'o', u"òóỏõọôồốổỗộơờớởỡợöō"},
            {u'u', u"ùúủũụưừứửữựüū"},
            {u'y', u"ỳýỷỹỵÿ"},
            {u'd', u"đ"},
            {u'c', u"ç"},
            {u'n', u"ñ"},
        };
        QHash<char16_t, char16_t> built;
        for (const auto& [base, letters] : rows)
            for (const char16_t* p = letters; *p; ++p)
                built.insert(*p, base);
        return built;
    }();
    return map;
}

}  // namespace

bool isSearchSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isTrimSpace(char32_t c) noexcept {
    return isSearchSpace(c) || c == 0x85;
}

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimSpace(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin);
}

QString collapseSpaces(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool inRun = false;
    for (const QChar c : text) {
        if (isSearchSpace(c.unicode())) {
            if (!inRun)
                out.append(QLatin1Char(' '));
            inRun = true;
        } else {
            out.append(c);
            inRun = false;
        }
    }
    return out;
}

QString foldForSearch(const QString& text) {
    // Decomposing first makes precomposed and decomposed input fold alike; composing
    // again afterwards keeps scripts whose syllables decompose (Hangul) in one piece.
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const char16_t u = c.unicode();
        if (u < kFirstCombining || u > kLastCombining)
            stripped.append(c);
    }
    QString folded = stripped.normalized(QString::NormalizationForm_C);
    const auto& map = foldMap();
    for (QChar& c : folded) {
        const auto it = map.constFind(c.unicode());
        if (it != map.constEnd())
            c = QChar(*it);
    }
    return trimSpaces(collapseSpaces(folded));
}

namespace {

// The text a track sorts by, folded once per track, never inside a comparison; none for
// the sorts by value.
QString sortKeyOf(const Track& t, TrackSort sort, const QHash<QString, QString>& albumTitles,
                  const QHash<QString, QString>& artistNames) {
    switch (sort) {
        case TrackSort::title:
            return foldForSearch(t.title);
        case TrackSort::artist:
            return t.artistIds.isEmpty() ? QString()
                                         : foldForSearch(artistNames.value(t.artistIds.first()));
        case TrackSort::album:
            return foldForSearch(albumTitles.value(t.albumId));
        case TrackSort::added:
        case TrackSort::duration:
            break;
    }
    return {};
}

// Below, at or above zero as a sorts before, with or after b, ties aside.
int compareSortKeys(TrackSort sort, const Track& a, const QString& keyA, const Track& b,
                    const QString& keyB) {
    switch (sort) {
        case TrackSort::added: {
            const qint64 x = a.addedAt.msecs();
            const qint64 y = b.addedAt.msecs();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case TrackSort::duration: {
            const auto x = a.duration;
            const auto y = b.duration;
            return x < y ? -1 : x > y ? 1 : 0;
        }
        case TrackSort::title:
        case TrackSort::artist:
        case TrackSort::album:
            break;
    }
    return QStringView(keyA).compare(QStringView(keyB));
}

}  // namespace

std::vector<qsizetype> trackSortOrder(const QList<Track>& tracks, TrackSort sort,
                                      const QHash<QString, QString>& albumTitles,
                                      const QHash<QString, QString>& artistNames, bool ascending) {
    // A track listed twice takes its later position for both entries.
    QHash<QString, qsizetype> lastPosition;
    lastPosition.reserve(tracks.size());
    for (qsizetype i = 0; i < tracks.size(); ++i)
        lastPosition.insert(tracks[i].id, i);

    struct Entry {
        const Track* track;
        QString key;
        qsizetype position;
        qsizetype index;  // in tracks
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(tracks.size()));
    for (qsizetype index = 0; index < tracks.size(); ++index) {
        const Track& t = tracks[index];
        entries.push_back(
            {&t, sortKeyOf(t, sort, albumTitles, artistNames), lastPosition.value(t.id), index});
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = compareSortKeys(sort, *a.track, a.key, *b.track, b.key);
        if (c == 0)
            return a.position < b.position;
        return ascending ? c < 0 : c > 0;
    });

    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const Entry& e : entries)
        order.push_back(e.index);
    return order;
}

std::optional<std::vector<qsizetype>> trackSortOrderAfter(
    const QList<Track>& tracks, TrackSort sort, const QHash<QString, QString>& albumTitles,
    const QHash<QString, QString>& artistNames, bool ascending, const QList<Track>& before,
    const std::vector<qsizetype>& beforeOrder, const ListEdit& edit) {
    const qsizetype beforeSize = before.size();
    const qsizetype size = tracks.size();
    if (static_cast<qsizetype>(beforeOrder.size()) != beforeSize)
        return std::nullopt;
    // A record rewritten leaves its place and is sorted in again, as a new one is.
    std::vector<char> gone(static_cast<std::size_t>(beforeSize), 0);
    std::vector<char> fresh(static_cast<std::size_t>(size), 0);
    for (const qsizetype at : edit.removed) {
        if (at < 0 || at >= beforeSize)
            return std::nullopt;
        gone[static_cast<std::size_t>(at)] = 1;
    }
    for (const auto& [was, now] : edit.written) {
        if (was >= beforeSize || now < 0 || now >= size)
            return std::nullopt;
        if (was >= 0)
            gone[static_cast<std::size_t>(was)] = 1;
        fresh[static_cast<std::size_t>(now)] = 1;
    }
    // The records kept stand in both lists in the same order: each one's new position.
    std::vector<qsizetype> movedTo(static_cast<std::size_t>(beforeSize), -1);
    qsizetype next = 0;
    for (qsizetype at = 0; at < beforeSize; ++at) {
        if (gone[static_cast<std::size_t>(at)])
            continue;
        while (next < size && fresh[static_cast<std::size_t>(next)])
            ++next;
        if (next == size || before[at].id != tracks[next].id)
            return std::nullopt;
        movedTo[static_cast<std::size_t>(at)] = next++;
    }
    while (next < size && fresh[static_cast<std::size_t>(next)])
        ++next;
    if (next != size)
        return std::nullopt;

    // Unchanged records keep their keys and their positions' order: the order before,
    // without the records gone, is sorted as it stands.
    std::vector<qsizetype> kept;
    kept.reserve(static_cast<std::size_t>(size));
    for (const qsizetype at : beforeOrder) {
        if (at < 0 || at >= beforeSize)
            return std::nullopt;
        if (const qsizetype to = movedTo[static_cast<std::size_t>(at)]; to >= 0)
            kept.push_back(to);
    }
    struct Fresh {
        qsizetype index;
        QString key;
    };
    std::vector<Fresh> added;
    for (qsizetype i = 0; i < size; ++i) {
        if (fresh[static_cast<std::size_t>(i)])
            added.push_back({i, sortKeyOf(tracks[i], sort, albumTitles, artistNames)});
    }
    const auto sortsBefore = [&](qsizetype a, const QString& keyA, qsizetype b,
                                 const QString& keyB) {
        const int c = compareSortKeys(sort, tracks[a], keyA, tracks[b], keyB);
        if (c == 0)
            return a < b;
        return ascending ? c < 0 : c > 0;
    };
    std::sort(added.begin(), added.end(), [&](const Fresh& a, const Fresh& b) {
        return sortsBefore(a.index, a.key, b.index, b.key);
    });
    // Each new record goes in where a binary search over the kept ones puts it: the keys
    // of a few kept records are folded, not those of the whole library.
    std::vector<qsizetype> order;
    order.reserve(static_cast<std::size_t>(size));
    auto from = kept.cbegin();
    for (const Fresh& f : added) {
        const auto at = std::partition_point(from, kept.cend(), [&](qsizetype k) {
            return sortsBefore(k, sortKeyOf(tracks[k], sort, albumTitles, artistNames), f.index,
                               f.key);
        });
        order.insert(order.end(), from, at);
        order.push_back(f.index);
        from = at;
    }
    order.insert(order.end(), from, kept.cend());
    return order;
}

QList<Track> sortTracks(const QList<Track>& tracks, TrackSort sort,
                        const QHash<QString, QString>& albumTitles,
                        const QHash<QString, QString>& artistNames, bool ascending) {
    QList<Track> sorted;
    sorted.reserve(tracks.size());
    for (const qsizetype i : trackSortOrder(tracks, sort, albumTitles, artistNames, ascending))
        sorted.append(tracks[i]);
    return sorted;
}

}  // namespace lumora
