#include "domain/text.h"

#include <QStringView>

#include <algorithm>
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

std::vector<qsizetype> trackSortOrder(const QList<Track>& tracks, TrackSort sort,
                                      const QHash<QString, QString>& albumTitles,
                                      const QHash<QString, QString>& artistNames, bool ascending) {
    const bool byText =
        sort == TrackSort::title || sort == TrackSort::artist || sort == TrackSort::album;
    // A track listed twice takes its later position for both entries.
    QHash<QString, qsizetype> lastPosition;
    lastPosition.reserve(tracks.size());
    for (qsizetype i = 0; i < tracks.size(); ++i)
        lastPosition.insert(tracks[i].id, i);

    struct Entry {
        const Track* track;
        QString key;  // folded once here, never inside the comparison
        qsizetype position;
        qsizetype index;  // in tracks
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(tracks.size()));
    for (qsizetype index = 0; index < tracks.size(); ++index) {
        const Track& t = tracks[index];
        QString key;
        if (byText) {
            if (sort == TrackSort::title)
                key = foldForSearch(t.title);
            else if (sort == TrackSort::artist)
                key = t.artistIds.isEmpty() ? QString()
                                            : foldForSearch(artistNames.value(t.artistIds.first()));
            else
                key = foldForSearch(albumTitles.value(t.albumId));
        }
        entries.push_back({&t, std::move(key), lastPosition.value(t.id), index});
    }

    auto compareKeys = [sort](const Entry& a, const Entry& b) -> int {
        switch (sort) {
            case TrackSort::added: {
                const qint64 x = a.track->addedAt.msecs();
                const qint64 y = b.track->addedAt.msecs();
                return x < y ? -1 : x > y ? 1 : 0;
            }
            case TrackSort::duration: {
                const auto x = a.track->duration;
                const auto y = b.track->duration;
                return x < y ? -1 : x > y ? 1 : 0;
            }
            case TrackSort::title:
            case TrackSort::artist:
            case TrackSort::album:
                break;
        }
        return QStringView(a.key).compare(QStringView(b.key));
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int c = compareKeys(a, b);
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
