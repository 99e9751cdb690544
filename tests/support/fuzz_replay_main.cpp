// Runs a fuzz target over every file of its seed corpus, so the corpus serves as a
// regression test in every build. Given the fuzzer's dictionary (-dict=<file>, as libFuzzer
// takes it), reads it as libFuzzer would, fails on a line libFuzzer would refuse, and runs
// each word as an input too. Prints the plain closing line CI reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One line of a dictionary: blank, a comment, or [name=]"word" with \\, \" and \xNN escapes.
// Nothing for a line libFuzzer refuses; an empty word for a line that holds none.
std::optional<std::string> dictionaryWord(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#')
        return std::string();
    const std::size_t open = line.find('"', start);
    const std::size_t close = line.find_last_of('"');
    if (open == std::string::npos || close == open ||
        line.find_first_not_of(" \t\r", close + 1) != std::string::npos)
        return std::nullopt;
    std::string word;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] != '\\') {
            word += line[i];
            continue;
        }
        if (++i >= close)
            return std::nullopt;
        if (line[i] == '\\' || line[i] == '"') {
            word += line[i];
        } else if (line[i] == 'x' && i + 2 < close && hexDigit(line[i + 1]) >= 0 &&
                   hexDigit(line[i + 2]) >= 0) {
            word += static_cast<char>(hexDigit(line[i + 1]) * 16 + hexDigit(line[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (word.empty())
        return std::nullopt;
    return word;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::size_t files = 0;
    std::size_t words = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-dict=", 6) == 0) {
            std::ifstream in(argv[i] + 6);
            if (!in) {
                std::fprintf(stderr, "cannot read the dictionary %s\n", argv[i] + 6);
                return 1;
            }
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::optional<std::string> word = dictionaryWord(line);
                if (!word) {
                    std::fprintf(stderr, "%s:%d: not a dictionary line\n", argv[i] + 6, number);
                    return 1;
                }
                if (word->empty())
                    continue;
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(word->data()),
                                       word->size());
                ++words;
            }
            if (words == 0) {
                std::fprintf(stderr, "the dictionary %s holds no word\n", argv[i] + 6);
                return 1;
            }
            continue;
        }
        std::vector<fs::path> inputs;
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::recursive_directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
        for (const auto& path : inputs) {
            std::ifstream in(path, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++files;
        }
    }
    if (files == 0) {
        std::fprintf(stderr, "no corpus files found\n");
        return 1;
    }
    if (words > 0)
        std::printf("replayed %zu corpus files and %zu dictionary words\n", files, words);
    else
        std::printf("replayed %zu corpus files\n", files);
    return 0;
}
