/*
 * Opens the native analysis library directly, without the bindings, and checks that a missing or
 * unreadable file gives an error result in place of a crash.
 */
#include "audio/analysis/analysis_library.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace lumora::audio {
namespace {

QString builtDataDir() {
    return qEnvironmentVariable("LUMORA_DATA_DIR");
}

TEST(AnalysisLibrary, FindsTheLibraryBesideTheApplication) {
    // Stops early when the environment names no folder, so that this is not mistaken for a load
    // failure.
    ASSERT_FALSE(builtDataDir().isEmpty());
    auto library = AnalysisLibrary::open(builtDataDir());
    ASSERT_TRUE(library.ok()) << library.error().message.toStdString();
    EXPECT_EQ(library->version(), 2);
    EXPECT_NE(library->resolve("la_version"), nullptr);
    // An unknown export gives a null pointer, so callers have to test what resolve() returns.
    EXPECT_EQ(library->resolve("la_no_such_export"), nullptr);
}

TEST(AnalysisLibrary, MissingLibraryIsUnavailableNotACrash) {
    test::TempDir empty;
    auto library = AnalysisLibrary::open(empty.path());
    ASSERT_FALSE(library.ok());
    EXPECT_TRUE(library.error().message.startsWith(
        QStringLiteral("cannot load native analysis library: ")));
}

TEST(AnalysisLibrary, CorruptLibraryIsUnavailable) {
    test::TempDir dir;
    // The file exists but is plain text, so this covers a failed load as opposed to a failed
    // search.
    dir.write(QStringLiteral("lumora_analysis.so"), QByteArray("not a shared object"));
    EXPECT_FALSE(AnalysisLibrary::open(dir.path()).ok());
}

}  // namespace
}  // namespace lumora::audio
