/*
 * Checks which language is chosen from the setting and the system's list, and what the English and
 * Vietnamese tables then answer. Two localizations shared by the file, one for each language, are
 * asked for the same ids and numbers side by side, so a row pins both outputs together. Language
 * choice comes first, then lookup by locale name, plain texts, counts and the sentences built from
 * them. The last test reads the tables again through the settings localizer, which must give the
 * same strings.
 */
#include "l10n/app_localizations.h"
#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora::l10n {
namespace {

using lumora::test::qs;

const AppLocalizations en(Language::english);
const AppLocalizations vi(Language::vietnamese);

struct ChoiceCase {
    std::optional<const char*> setting;
    QStringList system;
    Language expected;
};

// The first system entry with a supported language decides: fr-FR, vi-VN, en-US gives Vietnamese,
// because French is passed over and Vietnamese is met before English. Only the language part
// counts, in either letter case, so vi-US and VI-vn are Vietnamese too.
TEST(LanguageChoice, SettingFirstThenSystemByLanguageThenEnglish) {
    using L = Language;
    const std::optional<const char*> unset;
    const ChoiceCase cases[] = {
        {"vi", {qs("en-US")}, L::vietnamese},
        {"en", {qs("vi-VN")}, L::english},
        {unset, {qs("vi-VN")}, L::vietnamese},
        {unset, {qs("vi")}, L::vietnamese},
        {unset, {qs("vi-US")}, L::vietnamese},
        {unset, {qs("vi_VN.UTF-8")}, L::vietnamese},
        {unset, {qs("VI-vn")}, L::vietnamese},
        {unset, {qs("en-GB"), qs("vi-VN")}, L::english},
        {unset, {qs("fr-FR")}, L::english},
        {unset, {qs("fr-FR"), qs("vi-VN"), qs("en-US")}, L::vietnamese},
        {unset, {qs("zh-Hans-CN"), qs("en-Latn-US")}, L::english},
        {unset, {qs("C")}, L::english},
        {unset, {}, L::english},
        // Neither a supported code nor one by prefix: "vie" and "eng" are not "vi"/"en".
        {unset, {qs("vie"), qs("eng")}, L::english},
        // A value the setting cannot hold follows the system, as "unset" does.
        {"fr", {qs("vi-VN")}, L::vietnamese},
        {"", {qs("vi-VN")}, L::vietnamese},
    };
    for (const ChoiceCase& c : cases) {
        // Both branches need a common type: a bare QString and nullopt have none, so the first is
        // wrapped. The pointer is read only when the optional holds one.
        const std::optional<QString> setting =
            c.setting ? std::optional<QString>(qs(*c.setting)) : std::nullopt;
        EXPECT_EQ(chooseLanguage(setting, c.system), c.expected)
            << (c.setting ? *c.setting : "(unset)") << " / " << c.system.join(u',').toStdString();
    }
}

TEST(AppLocalizations, LocalesAndLookupByLanguageCode) {
    EXPECT_EQ(AppLocalizations::supportedLocales(), (QStringList{qs("en"), qs("vi")}));
    EXPECT_EQ(en.localeName(), qs("en"));
    EXPECT_EQ(vi.localeName(), qs("vi"));
    EXPECT_FALSE(en.isVietnamese());
    EXPECT_TRUE(vi.isVietnamese());
    EXPECT_EQ(AppLocalizations(), en);

    for (const char* name : {"vi", "vi-VN", "vi_VN", "vi-Latn-VN"}) {
        const Result<AppLocalizations> l = lookupAppLocalizations(qs(name));
        ASSERT_TRUE(l.ok()) << name;
        EXPECT_EQ(*l, vi) << name;
        EXPECT_TRUE(AppLocalizations::isSupported(qs(name)));
    }
    // The fallback is the other language, so a failed lookup would give vi and fail the
    // comparison.
    EXPECT_EQ(lookupAppLocalizations(qs("en-AU")).valueOr(vi), en);
    const Result<AppLocalizations> french = lookupAppLocalizations(qs("fr-FR"));
    ASSERT_FALSE(french.ok());
    EXPECT_TRUE(french.error().message.contains(qs("fr-FR")));
    // The first letter is left out so that the match holds with a capital or a small u.
    EXPECT_TRUE(french.error().message.contains(qs("nsupported")));
    EXPECT_FALSE(AppLocalizations::isSupported(qs("")));
}

// An unknown id comes back as itself from text and count, without the number: count with 3 gives
// no.such.count. find answers the same miss with a null string, which a caller can tell from a
// real text.
TEST(AppLocalizations, TextFallsBackToTheIdWhenNoEntryHasIt) {
    EXPECT_EQ(en.text("shell.nav.home"), qs("Home"));
    EXPECT_EQ(vi.text("shell.nav.home"), qs("Trang chủ"));
    EXPECT_EQ(en.text("shell.nav.lum"), qs("Lum"));
    EXPECT_EQ(vi.text("shell.nav.lum"), qs("Lum"));
    EXPECT_EQ(vi.text("page.notFound.body"), qs("Trang bạn tìm không tồn tại."));
    EXPECT_EQ(vi.text("no.such.text"), qs("no.such.text"));
    EXPECT_EQ(en.count("no.such.count", 3), qs("no.such.count"));
    // The translator's form: null when unknown, so Qt's own fallback applies.
    EXPECT_TRUE(vi.find("no.such.text").isNull());
    EXPECT_EQ(vi.find("shell.nav.search"), qs("Tìm kiếm"));
}

struct CountCase {
    long long n;
    const char* en;
    const char* vi;
};

// The number replaces %n as plain digits: 21 gives 21 music files, plural although it ends in one,
// and 1234567 gets no separators. Vietnamese has one form for all these counts.
TEST(AppLocalizations, CountsUseTheSingularForExactlyOneAndNoGrouping) {
    for (const CountCase& c :
         {CountCase{0, "0 music files", "0 file nhạc"}, CountCase{1, "1 music file", "1 file nhạc"},
          CountCase{2, "2 music files", "2 file nhạc"},
          CountCase{21, "21 music files", "21 file nhạc"},
          CountCase{1234567, "1234567 music files", "1234567 file nhạc"}}) {
        EXPECT_EQ(en.count("folder.playlistSummary.files", c.n), qs(c.en)) << c.n;
        EXPECT_EQ(vi.count("folder.playlistSummary.files", c.n), qs(c.vi)) << c.n;
    }
    // Asked without a count (qsTrId(id)), a count entry shows its plural form as it stands.
    EXPECT_EQ(en.find("folder.playlistSummary.files"), qs("%n music files"));
}

struct SummaryCase {
    long long folders;
    long long files;
    const char* en;
    const char* vi;
};

// Each half takes its form from its own number: folders 1 and files 0 give 1 subfolder beside 0
// music files.
TEST(AppLocalizations, FolderPlaylistSummary) {
    for (const SummaryCase& c : {
             SummaryCase{0, 1, "0 subfolders · 1 music file", "0 thư mục con · 1 file nhạc"},
             SummaryCase{1, 0, "1 subfolder · 0 music files", "1 thư mục con · 0 file nhạc"},
             SummaryCase{1, 1, "1 subfolder · 1 music file", "1 thư mục con · 1 file nhạc"},
             SummaryCase{2, 12000, "2 subfolders · 12000 music files",
                         "2 thư mục con · 12000 file nhạc"},
         }) {
        EXPECT_EQ(en.folderPlaylistSummary(c.folders, c.files), qs(c.en));
        EXPECT_EQ(vi.folderPlaylistSummary(c.folders, c.files), qs(c.vi));
    }
}

TEST(AppLocalizations, QualityClearBody) {
    const char* appended = " Your music files are not affected; you can check again at any time.";
    struct Case {
        long long n;
        const char* scope;
        QString en;
        const char* vi;
    };
    const Case cases[] = {
        {1, "Album A",
         qs("The verdict and average spectrum of 1 song in Album A will be deleted.") +
             qs(appended),
         "Kết luận và phổ trung bình của 1 bài trong Album A sẽ bị xoá. File nhạc không bị ảnh "
         "hưởng; có thể kiểm lại bất cứ lúc nào."},
        {2, "Thư viện",
         qs("The verdicts and average spectra of 2 songs in Thư viện will be deleted.") +
             qs(appended),
         "Kết luận và phổ trung bình của 2 bài trong Thư viện sẽ bị xoá. File nhạc không bị ảnh "
         "hưởng; có thể kiểm lại bất cứ lúc nào."},
        {0, "Jazz",
         qs("The verdicts and average spectra of 0 songs in Jazz will be deleted.") + qs(appended),
         "Kết luận và phổ trung bình của 0 bài trong Jazz sẽ bị xoá. File nhạc không bị ảnh "
         "hưởng; có thể kiểm lại bất cứ lúc nào."},
        // A scope name is shown as it stands, placeholders and all.
        {10000, "100% %n %2 mix",
         qs("The verdicts and average spectra of 10000 songs in 100% %n %2 mix will be deleted.") +
             qs(appended),
         "Kết luận và phổ trung bình của 10000 bài trong 100% %n %2 mix sẽ bị xoá. File nhạc "
         "không bị ảnh hưởng; có thể kiểm lại bất cứ lúc nào."},
    };
    for (const Case& c : cases) {
        // In the last row the scope itself holds %n and %2. Filling it in first and the number
        // afterwards would turn its %n into 10000, so this row fails if inserted text is searched
        // for placeholders again.
        EXPECT_EQ(en.qualityClearBody(c.n, qs(c.scope)), c.en) << c.n;
        EXPECT_EQ(vi.qualityClearBody(c.n, qs(c.scope)), qs(c.vi)) << c.n;
    }
}

// The last check compares two lookups, which would also agree if both fell back to the id; the
// fallback test above pins the text itself as Trang chủ.
TEST(AppLocalizations, SettingsLocalizerReadsTheSameTables) {
    EXPECT_EQ(vi.settingsLocalizer().languageCode(), qs("vi"));
    EXPECT_EQ(vi.settingsLocalizer().text("page.language"), qs("Ngôn ngữ"));
    EXPECT_EQ(en.settingsLocalizer().text("page.language"), qs("Language"));
    EXPECT_EQ(vi.settingsLocalizer().text("shell.nav.home"), vi.text("shell.nav.home"));
}

}  // namespace
}  // namespace lumora::l10n
