/*
 * Exercises a per-track store of two lyrics settings, an offset in milliseconds and a picked file
 * path, against a database. The fixture helpers wait for their replies, so the first test runs
 * step by step, while the second calls the repository directly to put many writes in flight. SQL
 * reads back up get, which gives the same defaults whether or not a row exists.
 */
#include "repository_fixture.h"

#include "data/local/repositories/local_lyrics_prefs_repository.h"

namespace lumora::test {
namespace {

class LyricsPrefsTest : public RepositoryTest {
protected:
    LyricsPrefsTest() : repository_(queries_) {}

    TrackLyricsPrefs get(const QString& id = QStringLiteral("tr_1")) {
        return awaitOk<TrackLyricsPrefs>(
            [&](QObject* r, auto done) { repository_.get(id, r, done); });
    }
    void setOffset(int ms) {
        awaitOk<void>([&](QObject* r, auto done) {
            repository_.setOffsetMs(QStringLiteral("tr_1"), ms, r, done);
        });
    }
    void setPath(std::optional<QString> path) {
        awaitOk<void>([&](QObject* r, auto done) {
            repository_.setPickedPath(QStringLiteral("tr_1"), path, r, done);
        });
    }
    int rows() { return scalar<int>("SELECT COUNT(*) FROM lyrics_prefs"); }

    LocalLyricsPrefsRepository repository_;
};

TEST_F(LyricsPrefsTest, EachSetterKeepsTheOtherFieldAndDefaultsLeaveNoRow) {
    EXPECT_EQ(get(), TrackLyricsPrefs{});
    const QString path = QStringLiteral("/music/lyrics/Bài hát.lrc");
    setPath(path);
    setOffset(250);
    EXPECT_EQ(get(), (TrackLyricsPrefs{250, path}));
    setOffset(0);  // the path keeps the row
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(get(), (TrackLyricsPrefs{0, path}));
    setPath(std::nullopt);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(get(), TrackLyricsPrefs{});

    // With the path cleared, the nonzero offset alone keeps the row, so clearing the path again
    // must not delete it.
    setOffset(-300);
    now_ += 42;
    setPath(std::nullopt);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(scalar<int>("SELECT picked_path IS NULL FROM lyrics_prefs"), 1);
    // The clock moved by 42 between the writes, so this passes only if the second setter stamped
    // the row.
    EXPECT_EQ(scalar<std::int64_t>("SELECT updated_at FROM lyrics_prefs"), now_);
    setOffset(0);
    EXPECT_EQ(rows(), 0);
}

TEST_F(LyricsPrefsTest, InterleavedSettersLoseNothing) {
    // Both calls are in flight before either is answered.
    int answered = 0;
    QObject receiver;
    auto count = [&](Result<void> r) {
        EXPECT_TRUE(r.ok());
        ++answered;
    };
    for (int i = 1; i <= 20; ++i) {
        repository_.setOffsetMs(QStringLiteral("tr_1"), i, &receiver, count);
        repository_.setPickedPath(QStringLiteral("tr_1"), QStringLiteral("/l/%1.lrc").arg(i),
                                  &receiver, count);
    }
    ASSERT_TRUE(waitUntil([&] { return answered == 40; }));
    // A setter that wrote back a stale copy of the other field would leave an older value here.
    EXPECT_EQ(get(), (TrackLyricsPrefs{20, QStringLiteral("/l/20.lrc")}));
}

}  // namespace
}  // namespace lumora::test
