#include "domain/text.h"

#include <QStringView>

#include <algorithm>
#include <numeric>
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

namespace {

// The whole fold: for any text.
QString foldEveryText(const QString& text) {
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

// What each letter of the Latin blocks (to U+024F, and U+1E00 to U+1EFF, which hold the
// Vietnamese letters) folds to, worked out once by the whole fold. In these blocks a
// letter's fold is its own: nothing there composes with a letter beside it, and case,
// decomposition and the marks stripped act letter by letter. Letters that fold to
// anything but one letter (or to a mark) have kWholeFold, and a text with one takes the
// whole fold, as does every text with a letter outside the blocks.
constexpr char16_t kWholeFold = 0xFFFF;
constexpr char16_t kLatinEnd = 0x0250;
constexpr char16_t kExtendedFirst = 0x1E00;
constexpr char16_t kExtendedEnd = 0x1F00;

struct LetterFolds {
    char16_t latin[kLatinEnd];
    char16_t extended[kExtendedEnd - kExtendedFirst];

    char16_t of(char16_t u) const noexcept {
        if (u < kLatinEnd)
            return latin[u];
        if (u >= kExtendedFirst && u < kExtendedEnd)
            return extended[u - kExtendedFirst];
        return kWholeFold;
    }
};

char16_t letterFold(char16_t u) {
    // Spaces stay for the runs and the ends, which the fold of a text handles.
    if (isTrimSpace(u))
        return u;
    const QChar letter(u);
    if (letter.isMark() || letter.isSurrogate())
        return kWholeFold;
    const QString folded = foldEveryText(QString(letter));
    if (folded.size() != 1 || folded[0].isMark() || isTrimSpace(folded[0].unicode()))
        return kWholeFold;
    return folded[0].unicode();
}

const LetterFolds& letterFolds() {
    static const LetterFolds folds = [] {
        LetterFolds built{};
        for (char16_t u = 0; u < kLatinEnd; ++u)
            built.latin[u] = letterFold(u);
        for (char16_t u = kExtendedFirst; u < kExtendedEnd; ++u)
            built.extended[u - kExtendedFirst] = letterFold(u);
        return built;
    }();
    return folds;
}

}  // namespace

QString foldForSearch(const QString& text) {
    // Letter by letter where every letter has its own fold: a sort folds the titles of a
    // whole library, and the whole fold normalises each twice.
    const LetterFolds& folds = letterFolds();
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    qsizetype size = 0;
    bool inRun = false;
    for (const QChar c : text) {
        const char16_t folded = folds.of(c.unicode());
        if (folded == kWholeFold)
            return foldEveryText(text);
        if (isSearchSpace(folded)) {
            if (!inRun)
                to[size++] = QLatin1Char(' ');
            inRun = true;
        } else {
            to[size++] = QChar(folded);
            inRun = false;
        }
    }
    out.truncate(size);
    return trimSpaces(out);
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

namespace {

// The rank of each of texts among them all (equal texts share one), from 0 up.
std::vector<std::int32_t> ranksOf(const std::vector<QString>& texts) {
    std::vector<std::int32_t> byText(texts.size());
    std::iota(byText.begin(), byText.end(), 0);
    std::sort(byText.begin(), byText.end(), [&](std::int32_t a, std::int32_t b) {
        return QStringView(texts[static_cast<std::size_t>(a)])
                   .compare(QStringView(texts[static_cast<std::size_t>(b)])) < 0;
    });
    std::vector<std::int32_t> ranks(texts.size());
    std::int32_t rank = -1;
    const QString* previous = nullptr;
    for (const std::int32_t at : byText) {
        const QString& text = texts[static_cast<std::size_t>(at)];
        if (!previous || *previous != text)
            ++rank;
        previous = &text;
        ranks[static_cast<std::size_t>(at)] = rank;
    }
    return ranks;
}

}  // namespace

TrackSortKeys::TrackSortKeys(QList<Track> tracks) : tracks_(std::move(tracks)) {}

TrackSortKeys::~TrackSortKeys() = default;

bool TrackSortKeys::of(const QList<Track>& tracks) const noexcept {
    return tracks_.isSharedWith(tracks);
}

const std::vector<qsizetype>& TrackSortKeys::positions() {
    // Read through a const list: a shared one would otherwise be copied.
    const QList<Track>& tracks = tracks_;
    if (!positions_.empty() || tracks_.isEmpty())
        return positions_;
    // A track listed twice takes its later position for both entries: each id's last
    // position, in a table of positions at most half full.
    const auto size = static_cast<std::size_t>(tracks_.size());
    std::size_t capacity = 16;
    while (capacity < size * 2)
        capacity *= 2;
    const std::size_t mask = capacity - 1;
    std::vector<qsizetype> last(capacity, -1);
    const auto slotOf = [&](const QString& id) {
        std::size_t at = qHash(QStringView(id)) & mask;
        while (last[at] >= 0 && tracks[last[at]].id != id)
            at = (at + 1) & mask;
        return at;
    };
    for (qsizetype i = 0; i < tracks_.size(); ++i)
        last[slotOf(tracks[i].id)] = i;
    positions_.resize(size);
    for (qsizetype i = 0; i < tracks_.size(); ++i)
        positions_[static_cast<std::size_t>(i)] = last[slotOf(tracks[i].id)];
    return positions_;
}

const std::vector<std::int32_t>& TrackSortKeys::titleRanks() {
    const QList<Track>& tracks = tracks_;
    if (titleRanks_.size() != static_cast<std::size_t>(tracks_.size())) {
        std::vector<QString> folded;
        folded.reserve(static_cast<std::size_t>(tracks_.size()));
        for (const Track& t : tracks)
            folded.push_back(foldForSearch(t.title));
        titleRanks_ = ranksOf(folded);
    }
    return titleRanks_;
}

const std::vector<std::int32_t>& TrackSortKeys::nameRanks(Names& names,
                                                          const QHash<QString, QString>& given,
                                                          bool byArtist) {
    const QList<Track>& tracks = tracks_;
    if (names.ranks.size() == static_cast<std::size_t>(tracks_.size()) &&
        names.names.isSharedWith(given))
        return names.ranks;
    // Each name folded and ranked once, not once for each of its tracks; a track without
    // the name ranks as an empty one.
    std::vector<QString> folded;
    std::vector<QString> ids;
    folded.reserve(static_cast<std::size_t>(given.size()) + 1);
    ids.reserve(folded.capacity());
    for (auto it = given.cbegin(); it != given.cend(); ++it) {
        ids.push_back(it.key());
        folded.push_back(foldForSearch(it.value()));
    }
    folded.emplace_back();
    const std::vector<std::int32_t> ranks = ranksOf(folded);
    QHash<QString, std::int32_t> rankById;
    rankById.reserve(static_cast<qsizetype>(ids.size()));
    for (std::size_t i = 0; i < ids.size(); ++i)
        rankById.insert(ids[i], ranks[i]);
    const std::int32_t none = ranks.back();
    names.names = given;
    names.ranks.resize(static_cast<std::size_t>(tracks_.size()));
    for (qsizetype i = 0; i < tracks_.size(); ++i) {
        const Track& t = tracks[i];
        const QString* id = byArtist ? (t.artistIds.isEmpty() ? nullptr : &t.artistIds.first())
                                     : &t.albumId;
        names.ranks[static_cast<std::size_t>(i)] = id ? rankById.value(*id, none) : none;
    }
    return names.ranks;
}

std::vector<qsizetype> TrackSortKeys::order(TrackSort sort,
                                            const QHash<QString, QString>& albumTitles,
                                            const QHash<QString, QString>& artistNames,
                                            bool ascending) {
    const QList<Track>& tracks = tracks_;
    const auto size = static_cast<std::size_t>(tracks_.size());
    const std::vector<std::int32_t>* ranks = nullptr;
    switch (sort) {
        case TrackSort::title:
            ranks = &titleRanks();
            break;
        case TrackSort::album:
            ranks = &nameRanks(albums_, albumTitles, false);
            break;
        case TrackSort::artist:
            ranks = &nameRanks(artists_, artistNames, true);
            break;
        case TrackSort::added:
        case TrackSort::duration:
            break;
    }
    const std::vector<qsizetype>& position = positions();
    // Numbers only: the sort compares no text and reads no track.
    struct Entry {
        std::int64_t key;
        qsizetype position;
        qsizetype index;  // in tracks
    };
    std::vector<Entry> entries(size);
    for (std::size_t i = 0; i < size; ++i) {
        const Track& t = tracks[static_cast<qsizetype>(i)];
        const std::int64_t key = ranks                         ? (*ranks)[i]
                                 : sort == TrackSort::added    ? t.addedAt.msecs()
                                                               : t.duration.count();
        entries[i] = {key, position[i], static_cast<qsizetype>(i)};
    }
    // Ties go by position, then as listed, in both directions.
    std::sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
        if (a.key != b.key)
            return ascending ? a.key < b.key : a.key > b.key;
        if (a.position != b.position)
            return a.position < b.position;
        return a.index < b.index;
    });
    std::vector<qsizetype> order;
    order.reserve(size);
    for (const Entry& e : entries)
        order.push_back(e.index);
    return order;
}

std::vector<qsizetype> trackSortOrder(const QList<Track>& tracks, TrackSort sort,
                                      const QHash<QString, QString>& albumTitles,
                                      const QHash<QString, QString>& artistNames, bool ascending) {
    return TrackSortKeys(tracks).order(sort, albumTitles, artistNames, ascending);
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
