// The quality page's own texts and names as tables in both languages: the scope row, the
// clear dialog's phrase and body, the summary tiles and a folder scope's name.
#include "test_strings.h"

#include "features/quality/quality_entries.h"
#include "features/quality/quality_page_model.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace lumora::quality {
namespace {

using l10n::AppLocalizations;
using l10n::Language;
using test::qs;

// The display name is passed apart from the scope, so the refs "a", "/m" and "p" must not show up
// in the texts. A library scope ignores the name it is given.
TEST(QualityPageTexts, ScopeRowAndClearPhraseNameEachKindInBothLanguages) {
    struct Case {
        QualityScope scope;
        Language language;
        const char* row;
        const char* phrase;
    };
    // Album and Playlist keep the same word in both languages; the library and folder rows are the
    // ones that differ.
    const Case cases[] = {
        {LibraryScope{}, Language::english, "Entire library", "the whole library"},
        {LibraryScope{}, Language::vietnamese, "Toàn bộ thư viện", "toàn bộ thư viện"},
        {AlbumScope{qs("a")}, Language::english, "Album · Name", "album Name"},
        {AlbumScope{qs("a")}, Language::vietnamese, "Album · Name", "album Name"},
        {FolderScope{qs("/m")}, Language::english, "Folder · Name", "folder Name"},
        {FolderScope{qs("/m")}, Language::vietnamese, "Thư mục · Name", "thư mục Name"},
        {PlaylistScope{qs("p")}, Language::english, "Playlist · Name", "playlist Name"},
        {PlaylistScope{qs("p")}, Language::vietnamese, "Playlist · Name", "playlist Name"},
    };
    for (const Case& c : cases) {
        const AppLocalizations texts(c.language);
        EXPECT_EQ(qualityScopeText(texts, c.scope, qs("Name")), qs(c.row));
        EXPECT_EQ(qualityScopePhrase(texts, c.scope, qs("Name")), qs(c.phrase));
    }
}

// English picks its wording by the count: 1 takes the singular sentence, while 0 takes the plural
// one just as 2 does. The Vietnamese sentence is checked with 1 and has no separate singular.
TEST(QualityPageTexts, ClearBodyIsSingularForOneSongInEnglishOnly) {
    const AppLocalizations en(Language::english);
    const AppLocalizations vi(Language::vietnamese);
    // The body inserts this phrase as it stands, so "album Blue" turns up in the middle of the
    // sentence.
    const QString phrase = qualityScopePhrase(en, AlbumScope{qs("a")}, qs("Blue"));
    EXPECT_EQ(en.qualityClearBody(1, phrase),
              qs("The verdict and average spectrum of 1 song in album Blue will be deleted. "
                 "Your music files are not affected; you can check again at any time."));
    for (const int n : {0, 2}) {
        EXPECT_EQ(en.qualityClearBody(n, phrase),
                  qs("The verdicts and average spectra of %1 songs in album Blue will be "
                     "deleted. Your music files are not affected; you can check again at any "
                     "time.")
                      .arg(n));
    }
    // The phrase is built from the Vietnamese texts too, since the body does not translate what it
    // is handed.
    EXPECT_EQ(vi.qualityClearBody(1, qualityScopePhrase(vi, FolderScope{qs("/m")}, qs("Nhạc"))),
              qs("Kết luận và phổ trung bình của 1 bài trong thư mục Nhạc sẽ bị xoá. File nhạc "
                 "không bị ảnh hưởng; có thể kiểm lại bất cứ lúc nào."));
}

TEST(QualityPageTexts, SixTilesWithTheirCountsTonesAndFilters) {
    QualitySummary summary;
    // Two of the suspicious verdicts are left out of the counts on purpose: their tiles must still
    // appear, with 0.
    summary.counts = {{LosslessVerdict::genuine, 7},
                      {LosslessVerdict::upsampledHires, 2},
                      {LosslessVerdict::inconclusive, 1}};
    summary.unsupported = 3;
    summary.lossy = 9;  // in no tile
    const QList<SummaryTile> en = summaryTiles(AppLocalizations(Language::english), summary);
    // The order is part of the check, because the page finds tiles by index. The last value is the
    // verdict a tile filters by, with -1 for the tiles that filter nothing.
    const QList<SummaryTile> expected{
        {qs("Genuine lossless"), 7, qs("primary"), -1},
        {qs("Up-converted from lossy"), 0, qs("accent"), 1},
        {qs("Fake hi-res"), 2, qs("accent"), 2},
        {qs("Fake 24-bit"), 0, qs("accent"), 3},
        {qs("Inconclusive"), 1, qs("text"), -1},
        {qs("Not supported (APE…)"), 3, qs("text"), -1},
    };
    EXPECT_EQ(en, expected);
    // With no summary yet, the same six tiles come back with zero counts, so the row of tiles is
    // there before the first answer.
    const QList<SummaryTile> vi =
        summaryTiles(AppLocalizations(Language::vietnamese), std::nullopt);
    // Stops the test before the indexes below could run past the end.
    ASSERT_EQ(vi.size(), 6);
    EXPECT_EQ(vi[1].label, qs("Nghi nâng từ file nén"));
    EXPECT_EQ(vi[4].label, qs("Không kết luận"));
    for (const SummaryTile& tile : vi)
        EXPECT_EQ(tile.count, 0);
}

// A trailing slash does not yield an empty name: "/music/Jazz/" is still "Jazz". A path made of
// slashes alone has no last component and falls back to "/". Blanks, "&" and "=" come through
// unescaped.
TEST(QualityPageTexts, AFolderIsNamedByItsLastComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"/music/Jazz", "Jazz"},
        {"/music/Jazz/", "Jazz"},
        {"/music/Tuyển tập & B=1", "Tuyển tập & B=1"},
        {"/", "/"},
        {"//", "/"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(folderScopeName(qs(path)), qs(name)) << path;
}

}  // namespace
}  // namespace lumora::quality
