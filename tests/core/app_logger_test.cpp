#include "core/app_logger.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumora {
namespace {

TEST(AppLogger, EntriesCarryMessageErrorAndStack) {
    std::vector<AppLogger::Entry> entries;
    appLogger().setSink([&](const AppLogger::Entry& e) { entries.push_back(e); });
    appLogger().warning(QStringLiteral("Could not save playback session"),
                        QStringLiteral("disk full"));
    appLogger().error(QStringLiteral("Uncaught platform error"), QStringLiteral("boom"),
                      QStringLiteral("#0 main"));
    appLogger().setSink({});

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, AppLogger::Level::Warning);
    EXPECT_EQ(entries[1].level, AppLogger::Level::Error);
    const QString text = AppLogger::format(entries[1]);
    EXPECT_TRUE(text.contains(QStringLiteral("ERROR")));
    EXPECT_TRUE(text.contains(QStringLiteral("Uncaught platform error")));
    EXPECT_TRUE(text.contains(QStringLiteral("boom")));
    EXPECT_TRUE(text.contains(QStringLiteral("#0 main")));
    EXPECT_FALSE(AppLogger::format(entries[0]).contains(QStringLiteral("stack")));
}

}  // namespace
}  // namespace lumora
