// A playlist card's texts, as a table in both languages, and the model that follows the
// language and its inputs.
#include "features/library/playlist_card_model.h"
#include "test_strings.h"

#include "l10n/language_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace lumora::library {
namespace {

using l10n::AppLocalizations;
using l10n::Language;
using lumora::test::qs;

// Both texts come from one plain function, so a row needs no model or running application. English
// takes the singular for 1 alone, so 0 gives "0 songs", while the Vietnamese noun stays the same
// for 1 and 12.
TEST(PlaylistCardTexts, CountAndLabelInBothLanguagesWithTheNameAsWritten) {
    const struct {
        Language language;
        const char* name;
        long long count;
        const char* subtitle;
        // The label is the name, a comma and the subtitle; an empty name keeps the comma, giving
        // ", 2 songs".
        const char* label;
    } cases[] = {
        {Language::english, "Mix", 0, "0 songs", "Mix, 0 songs"},
        {Language::english, "Mix", 1, "1 song", "Mix, 1 song"},
        {Language::english, "Mix", 12, "12 songs", "Mix, 12 songs"},
        {Language::vietnamese, "Mix", 1, "1 bài hát", "Mix, 1 bài hát"},
        {Language::vietnamese, "Nhạc Việt", 12, "12 bài hát", "Nhạc Việt, 12 bài hát"},
        // Plain texts: markup, entities and quotes stay as written.
        {Language::english, "<b>R&B</b> \"live\" & 'more'", 2, "2 songs",
         "<b>R&B</b> \"live\" & 'more', 2 songs"},
        {Language::vietnamese, "a &lt; b", 3, "3 bài hát", "a &lt; b, 3 bài hát"},
        {Language::english, "%1 %n", 2, "2 songs", "%1 %n, 2 songs"},
        {Language::english, "", 2, "2 songs", ", 2 songs"},
    };
    for (const auto& c : cases) {
        // The name must not pass through placeholder substitution: with "%1 %n" and count 2, the
        // label has to stay "%1 %n, 2 songs".
        const PlaylistCardTexts texts =
            playlistCardTexts(AppLocalizations(c.language), qs(c.name), c.count);
        EXPECT_EQ(texts.subtitle, qs(c.subtitle)) << c.name;
        EXPECT_EQ(texts.accessibleLabel, qs(c.label)) << c.name;
    }
}

TEST(PlaylistCardModel, FollowsItsInputsAndTheLanguage) {
    // Declared before the card, so it is destroyed after the card that is bound to it.
    l10n::LanguageController language(QStringList{qs("en")});
    PlaylistCardModel card;
    card.setName(qs("A <i>&</i>"));
    card.setTrackCount(1);
    // Unbound it speaks English.
    EXPECT_EQ(card.accessibleLabel(), qs("A <i>&</i>, 1 song"));

    card.bind(language);
    // Attached after the first setters and the bind, so the count below covers only later changes.
    QSignalSpy texts(&card, &PlaylistCardModel::textsChanged);
    // The checks follow without an event loop, so the texts must be current when the setter
    // returns.
    language.setLanguage(Language::vietnamese);
    EXPECT_EQ(card.subtitleText(), qs("1 bài hát"));
    EXPECT_EQ(card.accessibleLabel(), qs("A <i>&</i>, 1 bài hát"));
    card.setTrackCount(4);
    EXPECT_EQ(card.subtitleText(), qs("4 bài hát"));
    card.setName(qs("B"));
    EXPECT_EQ(card.accessibleLabel(), qs("B, 4 bài hát"));
    // One signal each for the language, the count 1 to 4 and the new name, even where both texts
    // change.
    EXPECT_EQ(texts.count(), 3);
    // The same inputs again change nothing.
    card.setName(qs("B"));
    card.setTrackCount(4);
    EXPECT_EQ(texts.count(), 3);
}

}  // namespace
}  // namespace lumora::library
