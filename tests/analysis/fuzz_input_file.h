#pragma once

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace lumora::test {

// The decoders read files by path, so each fuzz input is written to one temporary file
// that the process reuses (and removes at exit).
inline const char* writeFuzzInput(const uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        char name[] = "/tmp/lumora_analysis_fuzz_XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        static std::string kept = name;
        std::atexit([] { std::remove(kept.c_str()); });
        return kept;
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return path.c_str();
}

}  // namespace lumora::test
