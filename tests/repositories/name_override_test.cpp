/*
 * Checks how user-edited names and readings are stored beside the automatic readings, and how they
 * feed the search text of artists and tracks. Calls go through the asynchronous repository, while
 * the results are read straight from the database with NameIndex or SQL. The fixture supplies a
 * tiny reading function in place of a real table, and a flag that makes that table unavailable.
 * The fixture's now_ serves as the clock, so moving it shows which write stamped a row.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_name_override_repository.h"
#include "data/local/repositories/name_index.h"

namespace lumora::test {
namespace {

using db::Connection;

class NameOverrideTest : public RepositoryTest {
protected:
    // The outer lambda answers whether a table is available and the inner one reads a single name,
    // giving nullopt for a name it cannot read. The flag is looked up when the lambda runs, so a
    // test can switch the table off after construction.
    NameOverrideTest()
        : repository_(queries_, [this]() -> std::optional<LocalNameOverrideRepository::Reading> {
              if (!tableLoads_)
                  return std::nullopt;
              return [](const QString& name, NameEntityType type) -> std::optional<QString> {
                  if (!name.contains(QStringLiteral("周")))
                      return std::nullopt;
                  return type == NameEntityType::artist ? QStringLiteral("Chu")
                                                        : QStringLiteral("chu");
              };
          }) {
        write([](Connection& c) {
            addArtist(c, QStringLiteral("ar_1"));
            addArtist(c, QStringLiteral("ar_2"));
            addAlbum(c, QStringLiteral("al_1"), QStringLiteral("ar_1"));
            // The credits list ar_2 before ar_1, the reverse of id order, so the search text test
            // can tell credit order from sorted order.
            addTrack(c, {.id = QStringLiteral("tr_1"),
                         .artists = {QStringLiteral("ar_2"), QStringLiteral("ar_1")}});
            addTrack(c, {.id = QStringLiteral("tr_2")});
            // Plain SQL changes the name without composing search_text, which stays empty until a
            // repository call or a reindex fills it.
            c.execute("UPDATE artists SET name = '周杰伦' WHERE id = 'ar_1'");
        });
    }

    void run(const std::function<void(QObject*, Reply<void>)>& call) { awaitOk<void>(call); }
    std::optional<NameIndex::Row> row(NameEntityType type, const QString& id) {
        return runOk(*database_, [&](Connection& c) { return NameIndex::row(c, type, id); })
            .value();
    }

    bool tableLoads_ = true;
    LocalNameOverrideRepository repository_;
};

TEST_F(NameOverrideTest, RowsExistOnlyWhileTheyCarrySomething) {
    const QString id = QStringLiteral("ar_2");
    run([&](QObject* r, auto done) {
        repository_.saveAltName(NameEntityType::artist, id, QStringLiteral("  Alt  "), r, done);
    });
    ASSERT_TRUE(row(NameEntityType::artist, id).has_value());
    EXPECT_EQ(row(NameEntityType::artist, id)->altName, QStringLiteral("Alt"));
    run([&](QObject* r, auto done) {
        // The text trims to nothing and there is no reading to keep, so the row itself goes away.
        repository_.saveAltName(NameEntityType::artist, id, QStringLiteral("   "), r, done);
    });
    EXPECT_FALSE(row(NameEntityType::artist, id).has_value());

    // Clearing a reading is remembered, so the scanner leaves it alone.
    run([&](QObject* r, auto done) {
        repository_.setHanViet(NameEntityType::artist, id, QStringLiteral(" "), r, done);
    });
    ASSERT_TRUE(row(NameEntityType::artist, id).has_value());
    EXPECT_TRUE(row(NameEntityType::artist, id)->hanVietEdited);
    EXPECT_EQ(row(NameEntityType::artist, id)->hanViet, std::nullopt);
    const bool wrote = runOk(*database_, [&](Connection& c) {
                           // The edited flag blocks the automatic reading even though the stored
                           // reading is empty, and the false result reports that nothing was
                           // written.
                           return NameIndex::applyAutoHanViet(c, NameEntityType::artist, id,
                                                              QStringLiteral("Auto"), now_);
                       }).value();
    EXPECT_FALSE(wrote);
}

TEST_F(NameOverrideTest, ResetBringsTheAutomaticReadingBackAndConfirmKeepsIt) {
    const QString id = QStringLiteral("ar_1");
    run([&](QObject* r, auto done) {
        // There is no reading to confirm yet, so the call succeeds without creating a row.
        repository_.confirmHanViet(NameEntityType::artist, id, r, done);
    });
    EXPECT_FALSE(row(NameEntityType::artist, id).has_value());

    run([&](QObject* r, auto done) {
        // Leaves an edited, empty reading behind, so the reset has both a value and a flag to
        // undo.
        repository_.setHanViet(NameEntityType::artist, id, QString(), r, done);
    });
    run([&](QObject* r, auto done) {
        repository_.resetHanViet(NameEntityType::artist, id, r, done);
    });
    auto reset = row(NameEntityType::artist, id);
    ASSERT_TRUE(reset.has_value());
    // The name contains 周 and the type is artist, so the fixture's function gives "Chu" and not
    // "chu".
    EXPECT_EQ(reset->hanViet, QStringLiteral("Chu"));
    EXPECT_FALSE(reset->hanVietEdited);

    // The later time lets the updatedAt check at the end tell the confirm's stamp from the
    // reset's.
    now_ += 100;
    run([&](QObject* r, auto done) {
        repository_.confirmHanViet(NameEntityType::artist, id, r, done);
    });
    EXPECT_TRUE(row(NameEntityType::artist, id)->hanVietEdited);
    EXPECT_EQ(row(NameEntityType::artist, id)->hanViet, QStringLiteral("Chu"));

    // Without the reading table a reset fails and changes nothing.
    tableLoads_ = false;
    const auto failed = await<void>([&](QObject* r, auto done) {
        repository_.resetHanViet(NameEntityType::artist, id, r, done);
    });
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(row(NameEntityType::artist, id)->hanVietEdited);

    const auto overrides =
        runOk(*database_, [](Connection& c) { return NameIndex::loadOverrides(c); }).value();
    const NameOverride o = overrides.value(NameKey{id, NameEntityType::artist});
    EXPECT_EQ(o.updatedAt.msecs(), now_);
}

TEST_F(NameOverrideTest, SearchTextsListOwnNamesThenArtistsInOrder) {
    run([&](QObject* r, auto done) {
        repository_.saveAltName(NameEntityType::artist, QStringLiteral("ar_1"),
                                QStringLiteral("Jay Chou"), r, done);
    });
    run([&](QObject* r, auto done) {
        repository_.saveAltName(NameEntityType::track, QStringLiteral("tr_1"),
                                QStringLiteral("Đêm"), r, done);
    });
    EXPECT_EQ(scalar<QString>("SELECT search_text FROM artists WHERE id = 'ar_1'"),
              foldForSearch(QStringLiteral("周杰伦 Jay Chou")));
    // The track's own title and alternative name come first, then ar_2, which has no alternative
    // name, then ar_1 with both of its names.
    EXPECT_EQ(scalar<QString>("SELECT search_text FROM tracks WHERE id = 'tr_1'"),
              foldForSearch(QStringLiteral("Title tr_1 Đêm Artist ar_2 周杰伦 Jay Chou")));
    // Not the album whose album artist it is, nor other tracks.
    EXPECT_EQ(scalar<QString>("SELECT search_text FROM albums WHERE id = 'al_1'"), QString());
    EXPECT_EQ(scalar<QString>("SELECT search_text FROM tracks WHERE id = 'tr_2'"), QString());

    // An unchanged text is not written again.
    int writes = 0;
    (void)runOk(*database_, [&](Connection& c) {
        // The log has to exist before the reindex runs, since it counts the statements executed on
        // this connection.
        StatementLog log(c);
        NameIndex::reindexTracks(c);
        writes = log.count("UPDATE \"tracks\"");
        return 0;
    });
    EXPECT_EQ(writes, 1);  // tr_2 gets its first composed text
}

}  // namespace
}  // namespace lumora::test
