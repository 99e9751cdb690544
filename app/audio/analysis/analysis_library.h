#pragma once

#include "core/result.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLibrary;

namespace lumora::audio {

// File name of the analysis library; it lies beside app.so.
inline constexpr char kAnalysisLibraryFile[] = "lumora_analysis.so";

// Opens the analysis library by file name and resolves its exports. The handle is
// never closed: once loaded, the library stays for the life of the process.
class AnalysisLibrary {
public:
    // The folder the application library was loaded from.
    static QString defaultDirectory();

    // The library in directory (default: beside app.so), or why it is unavailable.
    static Result<AnalysisLibrary> open(const QString& directory = defaultDirectory());

    // An export by name, or nullptr.
    void* resolve(const char* symbol) const noexcept;

    // la_version(): the version of the analysis algorithms.
    std::int32_t version() const noexcept;

    const QString& path() const noexcept { return path_; }

private:
    explicit AnalysisLibrary(std::shared_ptr<QLibrary> library);

    std::shared_ptr<QLibrary> library_;
    QString path_;
};

}  // namespace lumora::audio
