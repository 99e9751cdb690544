#include "database_fixture.h"
#include "library_builder.h"

#include "core/service_container.h"
#include "data/providers/data_entries.h"
#include "wait.h"

namespace lumora::test {
namespace {

using db::Connection;

class EntriesTest : public ::testing::Test {
protected:
    EntriesTest() {
        declareLibraryDataEntries(container_);
        // The same entries over a file of the test's own.
        container_.declare<AppDatabase>(
            [dir = dir_.path()](ServiceContainer&) { return AppDatabase::inDirectory(dir); });
    }

    template <class F>
    void write(F job) {
        ASSERT_TRUE(runOk(container_.get<AppDatabase>(), std::move(job)).ok());
    }

    TempDir dir_;
    ServiceContainer container_;
};

TEST_F(EntriesTest, RepositoriesShareOneDatabaseAndMapsFollowTheLists) {
    EXPECT_EQ(&container_.get<CatalogRepository>(), &container_.get<CatalogRepository>());
    write([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_1")});
        return 0;
    });
    auto& byId = container_.get<TracksByIdEntry>();
    EXPECT_TRUE(byId.value().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return byId.value().size() == 1; }));
    write([](Connection& c) {
        addTrack(c, {.id = QStringLiteral("tr_2")});
        return 0;
    });
    ASSERT_TRUE(waitUntil([&] { return byId.value().size() == 2; }));
    EXPECT_EQ(byId.value().value(QStringLiteral("tr_2")).location,
              QStringLiteral("/music/tr_2.flac"));
}

TEST_F(EntriesTest, FamilyMembersAreSharedAndRebuiltAfterRelease) {
    write([](Connection& c) {
        addAlbum(c, QStringLiteral("al_1"));
        return 0;
    });
    auto& family = container_.get<AlbumByIdFamily>();
    auto first = family.read(QStringLiteral("al_1"));
    auto second = family.read(QStringLiteral("al_1"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(family.describe(QStringLiteral("al_1")), QStringLiteral("albumByIdProvider(al_1)"));
    ASSERT_TRUE(waitUntil([&] { return first->state().has_value(); }));
    ASSERT_TRUE(first->state()->ok());
    EXPECT_EQ(first->state()->value()->title, QStringLiteral("Album al_1"));

    first.reset();
    second.reset();
    write([](Connection& c) {
        db::AlbumsCompanion change;
        change.title = QStringLiteral("Renamed");
        return db::updateRows<db::AlbumsTable>(c, change);
    });
    auto again = family.read(QStringLiteral("al_1"));
    ASSERT_TRUE(waitUntil([&] { return again->state().has_value(); }));
    EXPECT_EQ(again->state()->value()->title, QStringLiteral("Renamed"));
}

TEST_F(EntriesTest, PlaylistMemberTurnsAbsentWhenDeleted) {
    write([](Connection& c) {
        addPlaylist(c, QStringLiteral("pl_1"), {});
        return 0;
    });
    auto member = container_.get<PlaylistByIdFamily>().read(QStringLiteral("pl_1"));
    ASSERT_TRUE(waitUntil([&] { return member->loaded(); }));
    EXPECT_TRUE(member->value().has_value());
    write([](Connection& c) {
        return db::deleteRows<db::PlaylistsTable>(c, "id = ?", {QStringLiteral("pl_1")});
    });
    ASSERT_TRUE(waitUntil([&] { return !member->value().has_value(); }));
}

}  // namespace
}  // namespace lumora::test
