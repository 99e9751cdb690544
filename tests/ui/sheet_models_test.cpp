/*
 * Checks the models behind an action sheet and a choice sheet, with the test playing the part of
 * the view. A pick only asks for the sheet to close, and the outcome follows when the view reports
 * back through closed(): an action runs, or a value or nothing is yielded. A choice sheet can also
 * be set to yield at the pick itself. Each closed() ends one round, after which the same model
 * takes picks again.
 */
#include "ui/sheets/sheet_models.h"
#include "test_strings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::ui {
namespace {

using lumora::test::qs;

TEST(ActionSheet, PickedItemRunsOnceAfterTheCloseAndNeverWithoutItsOpener) {
    ActionSheetModel sheet;
    QAbstractItemModelTester tester(&sheet, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<QString> ran;
    // Held by pointer so that the test can destroy the opener between a pick and the close.
    auto opener = std::make_unique<QObject>();
    sheet.setItems({{{qs("edit"), true},
                     qs("Rename"),
                     [&] { ran.push_back(qs("rename")); },
                     false,
                     qs("rename")},
                    {{qs("delete"), false},
                     qs("Delete"),
                     [&] { ran.push_back(qs("delete")); },
                     true,
                     qs("delete")}},
                   opener.get());
    // Only the second item was given the highlight flag, and only the first an outlined icon.
    EXPECT_EQ(sheet.data(sheet.index(1), ActionSheetModel::HighlightedRole).toBool(), true);
    EXPECT_EQ(sheet.data(sheet.index(0), ActionSheetModel::IconOutlinedRole).toBool(), true);
    QSignalSpy close(&sheet, &ActionSheetModel::closeRequested);
    QSignalSpy finished(&sheet, &ActionSheetModel::finished);

    // Dismissed: nothing runs.
    sheet.closed();
    EXPECT_TRUE(ran.empty());
    // A dismissal finishes the sheet as well, although no action ran.
    EXPECT_EQ(finished.count(), 1);

    sheet.pick(1);
    sheet.pick(0);  // the sheet is closing: a second pick is ignored
    EXPECT_EQ(close.count(), 1);
    EXPECT_TRUE(ran.empty());  // not before the sheet has closed
    sheet.closed();
    EXPECT_EQ(ran, std::vector<QString>{qs("delete")});
    // The pick was used up by the previous close, so this one counts as a dismissal and does not
    // run the action again.
    sheet.closed();  // once
    EXPECT_EQ(ran.size(), 1u);

    // The model takes picks again after a close. The opener then goes before the sheet has closed,
    // so the action is dropped, as it could reach into an object that no longer exists.
    sheet.pick(0);
    opener.reset();
    sheet.closed();
    EXPECT_EQ(ran.size(), 1u);
}

TEST(ChoiceSheet, SelectionByValueAndWhatClosingYields) {
    ChoiceSheetModel sheet;
    QAbstractItemModelTester tester(&sheet, QAbstractItemModelTester::FailureReportingMode::Fatal);
    int longPressed = 0;
    // An empty optional means that nothing was chosen, which keeps a dismissal apart from any
    // value an option can hold.
    std::vector<std::optional<QVariant>> results;
    sheet.setOnDone([&](std::optional<QVariant> r) { results.push_back(std::move(r)); });
    QList<ChoiceOption> options;
    options << ChoiceOption{
        QVariant(qs("auto")), qs("System default"), {}, qs("Devices"), qs("2"), {}};
    options << ChoiceOption{QVariant(qs("alsa/hw:0")), qs("DAC"), qs("(exclusive)"), {}, {},
                            [&] { ++longPressed; }};
    // Repeats the first option's value under another label, to show that selection goes by value
    // and not by row.
    options << ChoiceOption{QVariant(qs("auto")), qs("Again"), {}, {}, {}, {}};
    sheet.setChoices(qs("Output"), options, QVariant(qs("auto")));
    EXPECT_EQ(sheet.title(), qs("Output"));
    // Equal values are all marked.
    EXPECT_TRUE(sheet.data(sheet.index(0), ChoiceSheetModel::SelectedRole).toBool());
    EXPECT_FALSE(sheet.data(sheet.index(1), ChoiceSheetModel::SelectedRole).toBool());
    EXPECT_TRUE(sheet.data(sheet.index(2), ChoiceSheetModel::SelectedRole).toBool());
    EXPECT_EQ(sheet.data(sheet.index(0), ChoiceSheetModel::SectionTitleRole).toString(),
              qs("Devices"));
    EXPECT_TRUE(sheet.data(sheet.index(1), ChoiceSheetModel::HasLongPressRole).toBool());

    QSignalSpy close(&sheet, &ChoiceSheetModel::closeRequested);
    QSignalSpy chosen(&sheet, &ChoiceSheetModel::chosen);
    // Dismissed: nothing.
    sheet.closed();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].has_value());

    // A long press closes first and calls back after, yielding nothing; an option
    // without a long-press action ignores it.
    sheet.longPress(0);
    // The first option has no long-press action, so the sheet does not even ask to close.
    EXPECT_EQ(close.count(), 0);
    sheet.longPress(1);
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(longPressed, 0);
    sheet.closed();
    EXPECT_EQ(longPressed, 1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].has_value());
    // Neither the dismissal nor the long press counts as a choice, though each reported an empty
    // result.
    EXPECT_EQ(chosen.count(), 0);

    sheet.pick(1);
    sheet.closed();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2], QVariant(qs("alsa/hw:0")));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].toString(), qs("alsa/hw:0"));

    // A sheet that yields at the pick gives the value at once, while it closes; the close
    // adds nothing. A dismissal still yields none once it has closed.
    QSignalSpy finished(&sheet, &ChoiceSheetModel::finished);
    sheet.setYieldsAtPick(true);
    sheet.pick(2);
    // The long press, the earlier pick and this one have each asked for a close once.
    EXPECT_EQ(close.count(), 3);
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[3], QVariant(qs("auto")));
    ASSERT_EQ(chosen.count(), 2);
    sheet.pick(0);
    EXPECT_EQ(results.size(), 4u) << "one pick while it closes";
    EXPECT_EQ(finished.count(), 0);
    // The value was handed over at the pick, so this close adds only the finished signal.
    sheet.closed();
    EXPECT_EQ(results.size(), 4u);
    EXPECT_EQ(chosen.count(), 2);
    EXPECT_EQ(finished.count(), 1);
    // No pick is pending any more, so this is a plain dismissal and yields an empty result even in
    // this mode.
    sheet.closed();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_FALSE(results[4].has_value());

    // No selection, or one no option has: nothing marked.
    sheet.setChoices(qs("Output"), options, std::nullopt);
    EXPECT_FALSE(sheet.data(sheet.index(0), ChoiceSheetModel::SelectedRole).toBool());
    // The number 7 equals none of the string values, so no row is marked and no default row steps
    // in.
    sheet.setChoices(qs("Output"), options, QVariant(7));
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(sheet.data(sheet.index(r), ChoiceSheetModel::SelectedRole).toBool());
}

}  // namespace
}  // namespace lumora::ui
