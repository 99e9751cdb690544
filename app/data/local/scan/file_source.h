#pragma once

#include "data/local/scan/byte_source.h"

#include <QFile>
#include <QString>

#include <memory>

namespace lumora::scan {

// A ByteSource over an open file; reads throw when the file cannot be read.
class FileSource {
public:
    // None when the file cannot be opened.
    static std::unique_ptr<FileSource> open(const QString& path);

    const ByteSource& source() const noexcept { return source_; }

private:
    FileSource() = default;
    QFile file_;
    ByteSource source_;
};

}  // namespace lumora::scan
