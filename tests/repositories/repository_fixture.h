/*
 * Gives repository tests a database in a temporary folder, a clock they can set and helpers that
 * turn asynchronous calls into plain values. Jobs on the database itself go through write and
 * scalar, repository calls through await and awaitOk. Time reaches the code under test through
 * queries_, which reads now_ whenever it asks, so a test moves the clock by assigning to that
 * field.
 */
#pragma once

#include "database_fixture.h"
#include "library_builder.h"

#include "data/local/local_queries.h"
#include "wait.h"

#include <QDateTime>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace lumora::test {

// A real library file in a temporary folder, a clock the test sets, and a way to wait for
// the answer of an asynchronous call.
class RepositoryTest : public ::testing::Test {
protected:
    // The order of the fields matters: the folder must exist before the database opens in it, and
    // queries_ needs the database. They are destroyed in reverse, so the folder goes last.
    RepositoryTest()
        : database_(AppDatabase::inDirectory(dir_.path())),
          queries_(*database_, [this] { return now_; }) {}

    // call(receiver, reply) -> the delivered result.
    template <class T, class Call>
    Result<T> await(Call call) {
        // Stays empty until the reply arrives, which is what the wait tests. If none comes, the
        // test fails and the caller gets an error instead of hanging.
        std::optional<Result<T>> got;
        QObject receiver;
        call(&receiver, [&](Result<T> result) { got.emplace(std::move(result)); });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
        if (!got)
            return Error{QStringLiteral("no answer")};
        return std::move(*got);
    }

    // Like await, but an error fails the test and gives a default T, so the test goes on with an
    // empty value. For void there is nothing to return.
    template <class T, class Call>
    T awaitOk(Call call) {
        Result<T> result = await<T>(std::move(call));
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
        if constexpr (!std::is_void_v<T>) {
            return result.ok() ? std::move(result).value() : T{};
        }
    }

    template <class F>
    void write(F job) {
        // A fatal failure leaves only this helper; the calling test carries on.
        ASSERT_TRUE(runOk(*database_, [job](db::Connection& c) {
                        job(c);
                        return 0;
                    }).ok());
    }

    // Gives the first column of the last row. No rows or a failed query give a default T, so a 0
    // may also mean that nothing was found.
    template <class T>
    T scalar(const std::string& sql) {
        auto result = runOk(*database_, [sql](db::Connection& c) {
            T value{};
            c.query(sql, {}, [&](const SQLite::Statement& s) {
                if constexpr (std::is_same_v<T, QString>)
                    value = db::columnText(s, 0);
                else
                    value = static_cast<T>(s.getColumn(0).getInt64());
            });
            return value;
        });
        return result.ok() ? result.value() : T{};
    }

    // Local wall-clock time (the zone of the test process) as epoch milliseconds.
    static std::int64_t local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toMSecsSinceEpoch();
    }

    TempDir dir_;
    std::unique_ptr<AppDatabase> database_;
    std::int64_t now_ = 1'700'000'000'000;
    LocalQueries queries_;
};

inline void addPlay(db::Connection& c, const QString& trackId, std::int64_t playedAt,
                    std::optional<std::int64_t> listenedMs) {
    c.execute("INSERT INTO plays (track_id, played_at, listened_ms) VALUES (?, ?, ?)",
              {trackId, db::SqlValue(playedAt), db::toSqlValue(listenedMs)});
}

inline void setDuration(db::Connection& c, const QString& trackId, std::int64_t ms) {
    c.execute("UPDATE tracks SET duration_ms = ? WHERE id = ?", {db::SqlValue(ms), trackId});
}

}  // namespace lumora::test
