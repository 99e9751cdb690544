// Test entry of an area's test program. The program holds several suites, each run by
// CTest as a test of its own in a fresh process:
//   --lumora-app=core|gui     a QCoreApplication, or a QGuiApplication on the offscreen
//                             platform with the Material style, as the program uses
//                             (views: the default where the program was built with them)
//   --lumora-sources=a,b      only the tests defined in these source files (paths from
//                             the project's root); --gtest_filter narrows them further
// QStandardPaths is in test mode either way, so no test touches the user's own folders.
#include <QCoreApplication>
#include <QStandardPaths>
#ifdef LUMORA_TEST_GUI
#include <QGuiApplication>
#include <QQuickStyle>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Options {
    bool gui = false;
    bool sourcesGiven = false;
    std::vector<std::string> sources;
    bool valid = true;
};

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> parts;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto part = text.substr(0, comma);
        if (!part.empty())
            parts.emplace_back(part);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return parts;
}

// Takes this program's own options out of argv before Qt and GoogleTest read it.
Options takeOptions(int& argc, char** argv) {
    Options options;
#ifdef LUMORA_TEST_GUI
    options.gui = true;
#endif
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--lumora-app=core") {
            options.gui = false;
        } else if (arg == "--lumora-app=gui") {
#ifdef LUMORA_TEST_GUI
            options.gui = true;
#else
            std::fprintf(stderr, "this test program was built without views\n");
            options.valid = false;
#endif
        } else if (arg.starts_with("--lumora-sources=")) {
            options.sourcesGiven = true;
            options.sources = splitList(arg.substr(std::strlen("--lumora-sources=")));
        } else if (arg.starts_with("--lumora-")) {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            options.valid = false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return options;
}

bool definedIn(const char* file, const std::vector<std::string>& sources) {
    const std::string_view path = file ? file : "";
    for (const std::string& source : sources) {
        if (path == source)
            return true;
        if (path.size() > source.size() && path.ends_with(source) &&
            path[path.size() - source.size() - 1] == '/')
            return true;
    }
    return false;
}

// Narrows the filter to the tests of the given sources: every other test joins the
// negative patterns, so a filter given on the command line still applies on top.
// False when the sources define no test at all (a suite that would pass by running
// nothing).
bool restrictToSources(const std::vector<std::string>& sources) {
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::string outside;
    int inside = 0;
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (definedIn(info.file(), sources)) {
                ++inside;
                continue;
            }
            if (!outside.empty())
                outside += ':';
            outside += std::string(info.test_suite_name()) + '.' + info.name();
        }
    }
    if (inside == 0)
        return false;
    if (outside.empty())
        return true;
    const std::string given = GTEST_FLAG_GET(filter);
    const auto dash = given.find('-');
    const std::string positive = dash == std::string::npos ? given : given.substr(0, dash);
    const std::string negative = dash == std::string::npos ? "" : given.substr(dash + 1);
    std::string filter = (positive.empty() ? std::string("*") : positive) + '-' + outside;
    if (!negative.empty())
        filter += ':' + negative;
    GTEST_FLAG_SET(filter, filter);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = takeOptions(argc, argv);
    if (!options.valid)
        return 2;
    QStandardPaths::setTestModeEnabled(true);
    std::unique_ptr<QCoreApplication> app;
#ifdef LUMORA_TEST_GUI
    if (options.gui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        QQuickStyle::setStyle(QStringLiteral("Material"));
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (options.sourcesGiven && !restrictToSources(options.sources)) {
        std::fprintf(stderr, "no test is defined in the given sources\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
