/*
 * Tests the repository registrations in the service container, from the container's entries down
 * to a real database in a temporary directory. The declarations come first in the fixture, and the
 * tests then ask the container for objects and use them as the program would. Replies and loaded
 * entries arrive asynchronously, so the tests wait for a condition before reading a result.
 */
#include "database_fixture.h"
#include "library_builder.h"

#include "core/service_container.h"
#include "data/local/repositories/name_index.h"
#include "data/local/repositories/repository_providers.h"
#include "wait.h"

namespace lumora::test {
namespace {

class RepositoryEntriesTest : public ::testing::Test {
protected:
    RepositoryEntriesTest() {
        declareLibraryDataEntries(container_);
        declareRepositoryEntries(container_);
        // The directory path is copied into the factory, which puts the database in the temporary
        // directory.
        container_.declare<AppDatabase>(
            [dir = dir_.path()](ServiceContainer&) { return AppDatabase::inDirectory(dir); });
    }

    // Members are destroyed in reverse order, so the container and what it owns go before the
    // directory. Swapping the two would remove the directory first.
    TempDir dir_;
    ServiceContainer container_;
};

TEST_F(RepositoryEntriesTest, RepositoriesAreSharedAndTheLikedSetFollowsLikes) {
    EXPECT_EQ(&container_.get<ListeningRepository>(), &container_.get<ListeningRepository>());
    EXPECT_EQ(&container_.get<ListeningStatsRepository>(),
              &container_.get<ListeningStatsRepository>());
    EXPECT_EQ(&container_.get<PlaylistRepository>(), &container_.get<PlaylistRepository>());
    auto& names = container_.get<NameOverridesEntry>();
    // The entry loads in the background, and an empty value proves nothing until loading is done.
    ASSERT_TRUE(waitUntil([&] { return names.loaded(); }));
    EXPECT_TRUE(names.value().isEmpty());
    auto& liked = container_.get<LikedTrackIdsEntry>();
    ASSERT_TRUE(waitUntil([&] { return liked.loaded(); }));
    EXPECT_TRUE(liked.value().isEmpty());

    QObject receiver;
    // The reply is ignored on purpose: the wait below watches the liked set, which has to pick up
    // the change without being fetched again.
    container_.get<ListeningRepository>().toggleLike(QStringLiteral("tr_1"), &receiver,
                                                     [](Result<void>) {});
    ASSERT_TRUE(waitUntil([&] { return liked.value().contains(QStringLiteral("tr_1")); }));
    EXPECT_EQ(liked.ordered(), QStringList{QStringLiteral("tr_1")});
}

TEST_F(RepositoryEntriesTest, QualityChecksAskTheDeclaredAlgorithmVersionAtEachCall) {
    int asked = 0;
    // The source counts its calls, so the final check can tell a version read per query from one
    // read once and kept.
    container_.declare<LosslessAlgoVersionSource>([&asked](ServiceContainer&) {
        auto source = std::make_unique<LosslessAlgoVersionSource>();
        source->current = [&asked] {
            ++asked;
            return std::optional<int>(4);
        };
        return source;
    });
    ASSERT_TRUE(runOk(container_.get<AppDatabase>(), [](db::Connection& c) {
                    addTrack(c, {.id = QStringLiteral("tr_1")});
                    return 0;
                }).ok());
    auto& quality = container_.get<QualityCheckRepository>();
    QObject receiver;
    std::optional<QStringList> pending;
    for (int i = 0; i < 2; ++i) {
        // Without this, the second wait would pass at once on the first reply.
        pending.reset();
        // A failed query becomes an empty list, which the check for tr_1 then catches.
        quality.pendingTrackIds(false, LibraryScope{}, &receiver,
                                [&](Result<QStringList> r) { pending = r.valueOr({}); });
        ASSERT_TRUE(waitUntil([&] { return pending.has_value(); }));
    }
    EXPECT_EQ(*pending, QStringList{QStringLiteral("tr_1")});
    EXPECT_EQ(asked, 2);
}

TEST_F(RepositoryEntriesTest, ResettingAReadingUsesTheShippedTable) {
    // The same name gives an artist-mode reading for an artist and a title-mode one for a track.
    ASSERT_TRUE(runOk(container_.get<AppDatabase>(), [](db::Connection& c) {
                    addArtist(c, QStringLiteral("ar_1"));
                    addTrack(c, {.id = QStringLiteral("tr_1")});
                    c.execute("UPDATE artists SET name = '中文' WHERE id = 'ar_1'");
                    c.execute("UPDATE tracks SET title = '中文' WHERE id = 'tr_1'");
                    return 0;
                }).ok());
    auto& names = container_.get<NameOverrideRepository>();
    QObject receiver;
    for (const auto type : {NameEntityType::artist, NameEntityType::track}) {
        std::optional<Result<void>> reset;
        const QString id =
            type == NameEntityType::artist ? QStringLiteral("ar_1") : QStringLiteral("tr_1");
        // Neither name has an override row yet, so the reset has to create one from the table's
        // reading.
        names.resetHanViet(type, id, &receiver, [&](Result<void> r) { reset = std::move(r); });
        ASSERT_TRUE(waitUntil([&] { return reset.has_value(); }));
        ASSERT_TRUE(reset->ok()) << reset->error().message.toStdString();
    }
    const auto rows = runOk(container_.get<AppDatabase>(), [](db::Connection& c) {
        return std::make_pair(NameIndex::row(c, NameEntityType::artist, QStringLiteral("ar_1")),
                              NameIndex::row(c, NameEntityType::track, QStringLiteral("tr_1")));
    });
    // Both rows must exist before they are dereferenced below.
    ASSERT_TRUE(rows.value().first && rows.value().second);
    // The artist reading capitalizes both words, while the title reading capitalizes just the
    // first.
    EXPECT_EQ(rows.value().first->hanViet, QStringLiteral("Trung Văn"));
    EXPECT_EQ(rows.value().second->hanViet, QStringLiteral("Trung văn"));
    EXPECT_FALSE(rows.value().first->hanVietEdited);
}

}  // namespace
}  // namespace lumora::test
