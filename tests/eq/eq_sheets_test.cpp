// The equaliser's preset sheets as their models give them: the options and sections of
// the preset sheet, the proposed name's cut, and the save sheet's texts, refusals and
// overwrite choice over the real controller.
#include "test_strings.h"

#include "audio/engine/eq_settings.h"
#include "core/settings/preference_store.h"
#include "core/settings/settings_registry.h"
#include "core/settings/settings_state.h"
#include "features/eq/eq_save_sheet.h"
#include "features/eq/eq_sheets.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::eq {
namespace {

using engine::EqPreset;
using test::qs;

// Works on a real controller over an in-memory store, so presets saved by one test are gone in the
// next.
class EqPresetSheets : public ::testing::Test {
protected:
    EqPresetSheets()
        : store(settings::settingsAllowList(settings::defaultSettingsRegistry())),
          state(store),
          controller(state) {}

    // Numbers from "Mine 1" on each call, so a second call needs the earlier presets deleted
    // first, or the names would be refused as duplicates. The last preset saved becomes the
    // current one.
    void savePresets(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(controller.saveAsUserPreset(qs("Mine %1").arg(i + 1)).ok());
    }

    // With no argument the sheet saves a new preset; with a preset it renames that one. The
    // callback captures the fixture, so a sheet must not outlive the test.
    std::unique_ptr<EqSaveSheetBody> saveSheet(std::optional<EqPreset> rename = std::nullopt) {
        return std::make_unique<EqSaveSheetBody>(controller, en, std::move(rename), [this] { ++answers; });
    }

    // Declaration order matters: members are built top to bottom, the state takes the store and
    // the controller takes the state.
    settings::MemoryPreferenceStore store;
    settings::SettingsState state;
    engine::EqSettingsController controller;
    l10n::AppLocalizations en;
    int answers = 0;
};

TEST_F(EqPresetSheets, OptionsListYoursThenBuiltInWithTheCountAndTheMark) {
    // Without presets of your own there is no "Yours" section, and the ten built-in rows start at
    // index 0. A section's title sits on its first row only.
    auto options = eqPresetOptions(en, controller.settings(), {}, {});
    ASSERT_EQ(options.size(), 10);
    EXPECT_EQ(options[0].value.toString(), qs("flat"));
    EXPECT_EQ(options[0].sectionTitle, qs("Built-in"));
    EXPECT_EQ(options[9].label, qs("Low volume"));

    savePresets(3);
    controller.setBand(0, 3);  // the third preset is current, now modified
    // Counts only a press that hands over "Mine 2", so reaching 1 through options[1] shows that
    // each row passes its own preset.
    int pressed = 0;
    options = eqPresetOptions(en, controller.settings(), controller.userPresets(),
                              [&](const EqPreset& p) { pressed += p.name == qs("Mine 2"); });
    // Three of yours plus ten built-in make 13, which puts the first built-in row at index 3.
    ASSERT_EQ(options.size(), 13);
    EXPECT_EQ(options[0].sectionTitle, qs("Yours"));
    EXPECT_EQ(options[0].sectionNote, qs("3/10"));
    EXPECT_EQ(options[0].previewText, qs("Press and hold to rename or delete"));
    EXPECT_TRUE(options[1].sectionTitle.isEmpty());
    EXPECT_TRUE(options[1].previewText.isEmpty());
    EXPECT_TRUE(options[3].previewText.isEmpty());
    EXPECT_EQ(options[2].label, qs("Mine 3"));
    EXPECT_EQ(options[2].note, qs("modified"));
    EXPECT_TRUE(options[1].note.isEmpty());
    EXPECT_EQ(options[3].sectionTitle, qs("Built-in"));
    ASSERT_TRUE(options[1].onLongPress);
    options[1].onLongPress();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(options[3].onLongPress);
}

TEST_F(EqPresetSheets, ProposedNamesAreCutBeforeASurrogatePair) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two UTF-16 units
    struct Case {
        QString name;
        qsizetype length;
    };
    // The limit is 40 UTF-16 units. In the first name the pair fills units 39 and 40 counted from
    // 0, so a cut at 40 would split it and the whole pair goes, leaving 39. In the second the pair
    // ends exactly at 40 and only the "b" is lost.
    for (const Case& c : {Case{QString(39, QLatin1Char('a')) + clef, 39},
                          Case{QString(38, QLatin1Char('a')) + clef + qs("b"), 40},
                          Case{QString(50, QLatin1Char('a')), 40}, Case{qs("Rock (yours)"), 12}}) {
        const QString cut = cutPresetName(c.name);
        EXPECT_EQ(cut.size(), c.length) << c.name.toStdString();
        EXPECT_FALSE(cut.back().isHighSurrogate());
    }

    controller.setPreset(qs("rock"));
    EXPECT_EQ(saveSheet()->initialName(), qs("Rock (yours)"));
    // A proposal longer than the limit is cut and can be saved unchanged.
    ASSERT_TRUE(controller.saveAsUserPreset(QString(30, QLatin1Char('x')) + clef).ok());
    const auto sheet = saveSheet();
    EXPECT_EQ(sheet->initialName().size(), 40);
    // The spy must exist before submit(), as the count is read straight after it.
    QSignalSpy close(sheet.get(), &EqSaveSheetBody::closeRequested);
    sheet->submit();
    EXPECT_EQ(close.count(), 1);
}

TEST_F(EqPresetSheets, SaveRefusalsShowUnderTheFieldAndTypingClearsThem) {
    savePresets(1);
    struct Case {
        QString name;
        const char* error;
    };
    // Spaces alone count as no name, 41 characters is one over the limit, and "MINE 1" clashes
    // with "Mine 1" because case is ignored.
    for (const Case& c : {Case{qs("   "), "Enter a name."},
                          Case{QString(41, QLatin1Char('n')), "Name is too long (at most 40 characters)."},
                          Case{qs("MINE 1"), "You already have a preset with this name."}}) {
        auto sheet = saveSheet();
        QSignalSpy close(sheet.get(), &EqSaveSheetBody::closeRequested);
        sheet->setName(c.name);
        sheet->submit();
        EXPECT_EQ(sheet->errorText(), qs(c.error));
        EXPECT_FALSE(sheet->busy());
        EXPECT_EQ(close.count(), 0);
        // The long name only gets longer here, yet its error goes too: an edit clears the message
        // without checking the new text.
        sheet->setName(c.name + qs("x"));
        EXPECT_TRUE(sheet->errorText().isEmpty());
    }

    auto rename = saveSheet(controller.userPresets().front());
    EXPECT_EQ(rename->title(), qs("Rename preset"));
    EXPECT_EQ(rename->initialName(), qs("Mine 1"));
    // A rename takes no new slot, so there is no slot count to show.
    EXPECT_TRUE(rename->slotsText().isEmpty());
    QSignalSpy close(rename.get(), &EqSaveSheetBody::closeRequested);
    // Differs from the preset's own name only in case. It is accepted, so the duplicate check has
    // to leave out the preset being renamed.
    rename->setName(qs("mine 1"));
    rename->submit();
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(controller.userPresets().front().name, qs("mine 1"));
}

TEST_F(EqPresetSheets, SlotsAndTheFullSheet) {
    struct Case {
        int presets;
        const char* line;
    };
    for (const Case& c : {Case{0, "10 slots left (up to 10 of your presets)."},
                          Case{9, "1 slot left (up to 10 of your presets)."}}) {
        for (const EqPreset& p : controller.userPresets())
            controller.deleteUserPreset(p.id);
        savePresets(c.presets);
        EXPECT_EQ(saveSheet()->slotsText(), qs(c.line));
    }
    // The nine presets of the last row are still stored, hence one slot here too.
    EXPECT_EQ(EqSaveSheetBody(controller, l10n::AppLocalizations(l10n::Language::vietnamese),
                              std::nullopt, {})
                  .slotsText(),
              qs("Còn 1 chỗ (tối đa 10 preset của bạn)."));

    // Nine and one make ten, the limit, so the sheet created next offers overwriting instead of a
    // new name.
    ASSERT_TRUE(controller.saveAsUserPreset(qs("Tenth")).ok());
    auto sheet = saveSheet();
    EXPECT_TRUE(sheet->full());
    EXPECT_EQ(sheet->confirmText(), qs("Overwrite"));
    EXPECT_EQ(sheet->targetIds().size(), 10);
    EXPECT_FALSE(sheet->canConfirm());
    // With no target chosen, submitting does nothing and the sheet stays usable.
    sheet->submit();
    EXPECT_FALSE(sheet->busy());
    // Set after the sheet was opened: the overwrite must store the sound in use at submission, not
    // the one from when the sheet appeared.
    controller.setPreset(qs("rock"));
    const QString target = sheet->targetIds()[4];
    sheet->chooseTarget(target);
    EXPECT_TRUE(sheet->canConfirm());
    QSignalSpy close(sheet.get(), &EqSaveSheetBody::closeRequested);
    sheet->submit();
    EXPECT_EQ(close.count(), 1);
    // The overwritten preset keeps its id and becomes the current one, now with the bands of
    // "rock".
    EXPECT_EQ(controller.settings().preset, target);
    EXPECT_EQ(controller.presetById(target)->bands, controller.presetById(qs("rock"))->bands);
}

}  // namespace
}  // namespace lumora::eq
