// The folder-linked playlist's banner sentence: a table in both languages with names that
// need escaping, and the model that follows the language, the name and the colour.
#include "features/playlist/folder_link_banner_model.h"
#include "test_strings.h"

#include "l10n/language_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::features {
namespace {

using l10n::AppLocalizations;
using l10n::Language;
using lumora::test::qs;

TEST(FolderLinkSentence, EscapesTheNameInBothLanguages) {
    const QColor opaque(0x11, 0x22, 0x33);
    const QColor translucent(0x11, 0x22, 0x33, 0x80);
    const struct {
        Language language;
        const char* name;
        const QColor* color;
        const char* expected;
    } cases[] = {
        {Language::english, "Mix", &opaque,
         "Linked to folder <b><font color=\"#112233\">Mix</font></b> · adds new songs when "
         "rescanned"},
        {Language::vietnamese, "Mix", &opaque,
         "Liên kết với thư mục <b><font color=\"#112233\">Mix</font></b> · tự thêm bài mới khi "
         "quét lại"},
        {Language::english, "<b>R&B</b> \"live\"", &opaque,
         "Linked to folder <b><font color=\"#112233\">&lt;b&gt;R&amp;B&lt;/b&gt; "
         "&quot;live&quot;</font></b> · adds new songs when rescanned"},
        {Language::vietnamese, "Nhạc <Việt> & \"Âu\"", &opaque,
         "Liên kết với thư mục <b><font color=\"#112233\">Nhạc &lt;Việt&gt; &amp; "
         "&quot;Âu&quot;</font></b> · tự thêm bài mới khi quét lại"},
        // An entity the name spells is shown as written, not read.
        {Language::english, "a &lt; b", &opaque,
         "Linked to folder <b><font color=\"#112233\">a &amp;lt; b</font></b> · adds new songs "
         "when rescanned"},
        // Placeholders in a name stay as they are.
        {Language::english, "%1 %4", &opaque,
         "Linked to folder <b><font color=\"#112233\">%1 %4</font></b> · adds new songs when "
         "rescanned"},
        // As QML writes a colour: with its alpha first when not opaque.
        {Language::english, "Mix", &translucent,
         "Linked to folder <b><font color=\"#80112233\">Mix</font></b> · adds new songs when "
         "rescanned"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderLinkSentence(AppLocalizations(c.language), qs(c.name), *c.color),
                  qs(c.expected))
            << c.name;
    }
}

TEST(FolderLinkBannerModel, FollowsTheNameTheColourAndTheLanguage) {
    l10n::LanguageController language(QStringList{qs("en")});
    FolderLinkBannerModel banner;
    banner.setFolderName(qs("R&B"));
    banner.setNameColor(QColor(0xff, 0xff, 0xff));
    // Unbound it speaks English.
    EXPECT_EQ(banner.text(), qs("Linked to folder <b><font color=\"#ffffff\">R&amp;B</font></b>"
                                " · adds new songs when rescanned"));

    banner.bind(language);
    QSignalSpy text(&banner, &FolderLinkBannerModel::textChanged);
    language.setLanguage(Language::vietnamese);
    EXPECT_EQ(banner.text(), qs("Liên kết với thư mục <b><font color=\"#ffffff\">R&amp;B</font></b>"
                                " · tự thêm bài mới khi quét lại"));
    banner.setNameColor(QColor(0, 0, 0));
    banner.setFolderName(qs("<Rock>"));
    EXPECT_EQ(banner.text(),
              qs("Liên kết với thư mục <b><font color=\"#000000\">&lt;Rock&gt;</font></b>"
                 " · tự thêm bài mới khi quét lại"));
    EXPECT_EQ(text.count(), 3);
    // The same inputs again change nothing.
    banner.setFolderName(qs("<Rock>"));
    banner.setNameColor(QColor(0, 0, 0));
    EXPECT_EQ(text.count(), 3);
}

}  // namespace
}  // namespace lumora::features
