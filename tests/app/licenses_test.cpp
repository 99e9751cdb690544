/*
 * Fills a LicenseRegistry through registerExtraLicenses and checks that it yields one entry per
 * package, in a fixed order and with a text of real length, and that a collector given an
 * unreadable resource adds no entry at all.
 */
#include "core/licenses/license_registry.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(Licenses, ListTheShippedAndLinkedPackagesInOrderEachWithItsText) {
    LicenseRegistry registry;
    registerExtraLicenses(registry);
    const std::vector<LicenseEntry> entries = registry.entries();
    const QStringList expected = {QStringLiteral("Be Vietnam Pro font"),
                                  QStringLiteral("Unicode Unihan (Han Viet data)"),
                                  QStringLiteral("m17n-db (Han Viet data)"),
                                  QStringLiteral("libsndfile"),
                                  QStringLiteral("FFmpeg"),
                                  QStringLiteral("Qt"),
                                  QStringLiteral("libmpv"),
                                  QStringLiteral("TagLib"),
                                  QStringLiteral("SQLite"),
                                  QStringLiteral("SQLiteCpp"),
                                  QStringLiteral("ICU"),
                                  QStringLiteral("libpulse"),
                                  QStringLiteral("Material Icons font")};
    // Asserted rather than expected, because the loop and the checks below index into entries, and
    // a shorter vector would be read past its end.
    ASSERT_EQ(entries.size(), size_t(expected.size()));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Comparing with a one-element list also fails an entry that groups several packages.
        EXPECT_EQ(entries[size_t(i)].packages, QStringList{expected[i]});
        EXPECT_GT(entries[size_t(i)].text.size(), 200) << expected[i].toStdString();
    }
    // The indexes follow the expected list (0 the font, 1 Unihan, 2 m17n-db, 4 FFmpeg), so a
    // package inserted ahead of them means renumbering these checks.
    EXPECT_TRUE(entries[0].text.contains(QStringLiteral("SIL Open Font License")));
    EXPECT_TRUE(entries[1].text.contains(QStringLiteral("Unicode")));
    EXPECT_TRUE(entries[2].text.contains(QStringLiteral("GNU LESSER GENERAL PUBLIC LICENSE")));
    EXPECT_TRUE(entries[4].text.contains(QStringLiteral("GNU GENERAL PUBLIC LICENSE")));
    // Texts keep their line breaks.
    EXPECT_TRUE(entries[0].text.contains(QLatin1Char('\n')));
}

TEST(Licenses, AnUnreadableTextGivesNoEntry) {
    LicenseRegistry registry;
    registry.addCollector(licenseFromResource(QStringLiteral("x"), QStringLiteral(":/nope.txt")));
    EXPECT_TRUE(registry.entries().empty());
}

}  // namespace
}  // namespace lumora
