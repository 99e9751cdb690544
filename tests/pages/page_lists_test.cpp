// The small lists of the pages (the artist's albums, the folder's breadcrumb chips): each
// new list arrives by ranges, never by a reset, so that a view keeps its place.

#include "features/artist/artist_page_model.h"
#include "features/folders/folder_page_model.h"

#include "model_tester.h"
#include "test_strings.h"

#include <gtest/gtest.h>

namespace lumora::pages_test {
namespace {

using folders::Breadcrumb;
using test::qs;

// The row signals of a model as lines: "insert 1-2", "remove 0-0", "move 2>0" (the row
// and the destination QAbstractItemModel::rowsMoved gives), "change 1-1", "reset".
class RowSignalLog {
public:
    // The connections have the model as their context and hold this log's address. The model must
    // therefore send none of these signals once the log is gone; the tests declare the log after
    // the model and make their last change while both live.
    explicit RowSignalLog(QAbstractItemModel& model) {
        // Copied into the slots below, since this local is gone when they run; the copies keep the
        // pointer to the log.
        const auto range = [this](const char* what, int first, int last) {
            lines_ << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
        };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model,
                         [range](const QModelIndex&, int a, int b) { range("insert", a, b); });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &model,
                         [range](const QModelIndex&, int a, int b) { range("remove", a, b); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [range](const QModelIndex& a, const QModelIndex& b) {
                             range("change", a.row(), b.row());
                         });
        // The last argument is the row the moved ones land before, counted as the list stood
        // before the move. The end of the moved range is left out, so a move of several rows would
        // show its first row only.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model,
                         [this](const QModelIndex&, int a, int, const QModelIndex&, int to) {
                             lines_ << QStringLiteral("move %1>%2").arg(a).arg(to);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                         [this] { lines_ << QStringLiteral("reset"); });
    }

    const QStringList& lines() const noexcept { return lines_; }

private:
    QStringList lines_;
};

// The values of role down the rows of model.
QStringList column(const QAbstractItemModel& model, int role) {
    QStringList out;
    // Booleans become "true" and "false" by toString, which is the form the selected columns below
    // are written in.
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.data(model.index(r, 0), role).toString();
    return out;
}

// Two albums with the same id and different titles stand for one album renamed.
Album shelfAlbum(const char* id, const char* title) {
    Album album;
    album.id = qs(id);
    album.title = qs(title);
    return album;
}

TEST(ArtistAlbumList, ANewListArrivesByRanges) {
    const Album a = shelfAlbum("al_a", "A");
    const Album b = shelfAlbum("al_b", "B");
    const Album c = shelfAlbum("al_c", "C");
    const Album d = shelfAlbum("al_d", "D");
    const Album renamed = shelfAlbum("al_b", "B (Deluxe)");
    struct Case {
        const char* what;
        QList<Album> before;
        QList<Album> after;
        QStringList told;
    };
    // The lines show how small the steps have to be. From a, b, c to c, a, b is one move of row 2
    // to the front, not two moves or a removal with an insertion. A title changed under the same
    // id stays in its row and is told as a change of row 1.
    const Case cases[] = {
        {"a first list is one insertion", {}, {a, b, c}, {qs("insert 0-2")}},
        {"an album that came stands where it sorts", {a, b, c}, {a, d, b, c}, {qs("insert 1-1")}},
        {"an album that went", {a, b, c}, {a, c}, {qs("remove 1-1")}},
        {"an album that moved", {a, b, c}, {c, a, b}, {qs("move 2>0")}},
        {"a renamed album tells its row", {a, b, c}, {a, renamed, c}, {qs("change 1-1")}},
        {"the same list tells nothing", {a, b, c}, {a, b, c}, {}},
        {"every album went", {a, b, c}, {}, {qs("remove 0-2")}},
    };
    // From here c is the case and hides the album c above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        artist::AlbumListModel model;
        // Attached while the model is still empty, so that it is there for the first list as well.
        test::attachModelTester(&model);
        model.setAlbums(c.before);
        // Created after the first list is in, so the log holds just the step from before to after.
        const RowSignalLog log(model);
        model.setAlbums(c.after);
        EXPECT_EQ(log.lines(), c.told);
        QStringList titles;
        for (const Album& album : c.after)
            titles << album.title;
        // Right signals alone would not show that the rows hold the right albums, so the titles
        // are compared as well.
        EXPECT_EQ(column(model, artist::AlbumListModel::TitleRole), titles);
    }
}

TEST(FolderBreadcrumbChips, ANewPathArrivesByRanges) {
    const Breadcrumb music{qs("Music"), qs("/m")};
    const Breadcrumb rock{qs("Rock"), qs("/m/Rock")};
    const Breadcrumb eighties{qs("80s"), qs("/m/Rock/80s")};
    const Breadcrumb nineties{qs("90s"), qs("/m/Rock/90s")};
    // told holds the signals in the order they come, and selected the selection of each row
    // afterwards, from the first chip to the last.
    struct Case {
        const char* what;
        QList<Breadcrumb> before;
        QString beforePath;
        QList<Breadcrumb> after;
        QString afterPath;
        QStringList told;
        QStringList selected;
    };
    // Two changes mix here: chips that come or go, and the selection, which follows the open path.
    // Rows whose selection flips are told after the insertions and removals. Going from 80s up to
    // /m with all chips kept tells rows 0 and 2 and leaves row 1 alone, which was unselected
    // before and after. For a sibling, row 2 is replaced and the others are untouched, so no
    // change is told.
    const Case cases[] = {
        {"a first path is one insertion",
         {},
         {},
         {music, rock},
         qs("/m/Rock"),
         {qs("insert 0-1")},
         {qs("false"), qs("true")}},
        // The chip that was open is no longer selected.
        {"a subfolder",
         {music, rock},
         qs("/m/Rock"),
         {music, rock, eighties},
         qs("/m/Rock/80s"),
         {qs("insert 2-2"), qs("change 1-1")},
         {qs("false"), qs("false"), qs("true")}},
        {"back up, the deeper chip gone",
         {music, rock, eighties},
         qs("/m/Rock/80s"),
         {music, rock},
         qs("/m/Rock"),
         {qs("remove 2-2"), qs("change 1-1")},
         {qs("false"), qs("true")}},
        {"back up to a chip still shown",
         {music, rock, eighties},
         qs("/m/Rock/80s"),
         {music, rock, eighties},
         qs("/m"),
         {qs("change 0-0"), qs("change 2-2")},
         {qs("true"), qs("false"), qs("false")}},
        {"a sibling",
         {music, rock, eighties},
         qs("/m/Rock/80s"),
         {music, rock, nineties},
         qs("/m/Rock/90s"),
         {qs("remove 2-2"), qs("insert 2-2")},
         {qs("false"), qs("false"), qs("true")}},
        {"outside every library folder: no chips",
         {music, rock},
         qs("/m/Rock"),
         {},
         qs("/elsewhere"),
         {qs("remove 0-1")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folders::BreadcrumbModel model;
        test::attachModelTester(&model);
        model.setCrumbs(c.before, c.beforePath);
        // The first list and path are set before the log exists and leave no lines in it.
        const RowSignalLog log(model);
        model.setCrumbs(c.after, c.afterPath);
        EXPECT_EQ(log.lines(), c.told);
        // Where the path lies outside the library folders the list is empty, and so is the
        // expected column.
        EXPECT_EQ(column(model, folders::BreadcrumbModel::SelectedRole), c.selected);
        QStringList paths;
        for (const Breadcrumb& crumb : c.after)
            paths << crumb.path;
        // Compares the chips' paths as well, so an insertion that brought the wrong chip would
        // fail here.
        EXPECT_EQ(column(model, folders::BreadcrumbModel::PathRole), paths);
    }
}

}  // namespace
}  // namespace lumora::pages_test
