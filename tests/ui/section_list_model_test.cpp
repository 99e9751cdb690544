/*
 * Checks a list model that shows several models one after another as a single list. The fixture
 * builds an album page from two plain string models and two track models. The tests then follow
 * rows both ways: page rows are mapped to a section and its own row for data and activation, and
 * changes inside a section come out shifted by the rows before it. Model testers watch the page
 * and the track models throughout.
 */
#include "ui/tracks/section_list_model.h"
#include "model_tester.h"
#include "test_strings.h"
#include "ui/tracks/track_list_model.h"

#include "track_sources_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>

#include <gtest/gtest.h>

#include <memory>

namespace lumora::ui {
namespace {

using lumora::test::qs;

QStringList ids(const char* prefix, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::fromLatin1(prefix) + QString::number(i);
    return out;
}

// An album page as one list: a header row, disc 1, a disc header, disc 2.
class SectionListModelTest : public ::testing::Test {
protected:
    // The tester is attached while the page is still empty, so it also checks the insertions made
    // by appendSection(). In Fatal mode the first broken model rule ends the run.
    SectionListModelTest() {
        tester_ = std::make_unique<QAbstractItemModelTester>(
            &page_, QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (const QString& id : ids("d1_", 3) + ids("d2_", 2))
            src_.add(test::makeTrack(id, id));
        header_.setStringList({qs("Album header")});
        disc1_ = std::make_unique<TrackListModel>(src_.view());
        test::attachModelTester(disc1_.get());
        disc1_->setTrackIds(ids("d1_", 3));
        discHeader_.setStringList({qs("Disc 2")});
        disc2_ = std::make_unique<TrackListModel>(src_.view());
        test::attachModelTester(disc2_.get());
        disc2_->setTrackIds(ids("d2_", 2));

        // This order fixes the rows the tests use: the header is 0, disc 1 is 1 to 3, the disc
        // header is 4 and disc 2 is 5 to 6.
        page_.appendSection(&header_, qs("header"));
        page_.appendSection(disc1_.get(), qs("track"));
        page_.appendSection(&discHeader_, qs("disc"));
        page_.appendSection(disc2_.get(), qs("track"));
    }

    // Finds the role by its name, and an unknown name becomes role -1.
    QVariant at(int row, const char* role) const {
        const int r = page_.roleNames().key(QByteArray(role), -1);
        return page_.data(page_.index(row), r);
    }
    QStringList queueIds() const {
        QStringList out;
        for (const auto& item : src_.player.state().queue)
            out << item.trackId;
        return out;
    }

    // Members are destroyed in reverse order, so the tester goes before the page, the page before
    // its sections, and the sources, which the track models read, go last.
    test::TrackSources src_;
    QStringListModel header_;
    std::unique_ptr<TrackListModel> disc1_;
    QStringListModel discHeader_;
    std::unique_ptr<TrackListModel> disc2_;
    SectionListModel page_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(SectionListModelTest, RowsCarryTheirSectionsKindRowAndRoles) {
    ASSERT_EQ(page_.rowCount(), 7);
    const char* kinds[] = {"header", "track", "track", "track", "disc", "track", "track"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(at(row, "rowKind").toString(), qs(kinds[row])) << row;
    EXPECT_EQ(at(0, "display").toString(), qs("Album header"));
    EXPECT_EQ(at(4, "display").toString(), qs("Disc 2"));
    // Keys and positions are the section's own.
    EXPECT_EQ(at(5, "key").toString(), qs("d2_0#0"));
    // Positions count from 1 and section rows from 0, so page row 6 is position 2 and section row
    // 1 of disc 2.
    EXPECT_EQ(at(6, "position").toInt(), 2);
    EXPECT_EQ(at(6, "sectionRow").toInt(), 1);
    EXPECT_EQ(at(6, "section").toInt(), 3);
    // The header's model has no such role, so the page answers with an invalid value.
    EXPECT_FALSE(at(0, "key").isValid());
    EXPECT_EQ(page_.sectionOf(4), 2);
    EXPECT_EQ(page_.rowInSection(3), 2);
    EXPECT_EQ(page_.sectionStart(3), 5);
    // Row 7 is one past the end and belongs to no section.
    EXPECT_EQ(page_.sectionOf(7), -1);
}

TEST_F(SectionListModelTest, ActivationPlaysTheSectionFromItsOwnRow) {
    // Page row 6 is the second track of disc 2, so the queue holds that disc alone and starts at
    // index 1.
    page_.activate(6);
    EXPECT_EQ(queueIds(), ids("d2_", 2));
    EXPECT_EQ(src_.player.state().currentIndex, 1);
    page_.activate(0);  // a header has nothing to activate
    EXPECT_EQ(queueIds(), ids("d2_", 2));
    // Reordering stays within a section.
    EXPECT_FALSE(page_.moveRow(1, 5));
}

TEST_F(SectionListModelTest, ChangesOfASectionArriveShiftedByTheRowsBeforeIt) {
    QSignalSpy inserted(&page_, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&page_, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&page_, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&page_, &QAbstractItemModel::modelReset);

    src_.add(test::makeTrack(qs("d1_new"), qs("new")));
    disc1_->setTrackIds(ids("d1_", 3) + QStringList{qs("d1_new")});
    ASSERT_EQ(inserted.count(), 1);
    // The new track is row 3 of its section, and the header before it makes that page row 4.
    EXPECT_EQ(inserted[0][1].toInt(), 4);
    EXPECT_EQ(at(4, "trackId").toString(), qs("d1_new"));
    EXPECT_EQ(at(5, "rowKind").toString(), qs("disc"));

    // Dropped so that only the signals of the rename below are counted.
    changed.clear();
    Track renamed = src_.tracks.value().value(qs("d2_1"));
    renamed.title = qs("Renamed");
    src_.add(renamed);
    ASSERT_EQ(changed.count(), 1);
    // Disc 2 now starts at row 6, after one header, four tracks and the disc header, so its second
    // track is row 7.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 7);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 7);
    EXPECT_TRUE(at(7, "titleText").toString().contains(qs("Renamed")));

    // A section that resets replaces its own rows only.
    discHeader_.setStringList({qs("Disc two"), qs("(bonus)")});
    // Setting the strings resets the section's model. Passing that on as a reset of the page would
    // make a view lose its place, so it has to arrive as removed and inserted rows.
    EXPECT_EQ(resets.count(), 0);
    // One header, four tracks, two disc header rows and two tracks.
    EXPECT_EQ(page_.rowCount(), 9);
    EXPECT_EQ(at(6, "display").toString(), qs("(bonus)"));
    EXPECT_EQ(at(7, "key").toString(), qs("d2_0#0"));

    // The page has to notice that the model is being destroyed and drop its four rows without
    // reading from it afterwards.
    disc1_.reset();  // a section that goes leaves the list
    EXPECT_EQ(page_.sectionCount(), 3);
    EXPECT_EQ(page_.rowCount(), 5);
    EXPECT_EQ(at(1, "display").toString(), qs("Disc two"));
    page_.removeSection(0);
    EXPECT_EQ(page_.rowCount(), 4);
    EXPECT_EQ(resets.count(), 0);
    // The section reset, the destroyed model and removeSection() each remove rows.
    EXPECT_GE(removed.count(), 3);
}

}  // namespace
}  // namespace lumora::ui
