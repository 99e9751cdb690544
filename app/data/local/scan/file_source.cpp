/*
 * Wraps an open file as a length and a read function that parsers call with a position and a
 * count.
 */
#include "data/local/scan/file_source.h"

#include "core/platform/file_names.h"

#include <stdexcept>

namespace lumora::scan {

std::unique_ptr<FileSource> FileSource::open(const QString& path) {
    std::unique_ptr<FileSource> result(new FileSource());
    if (!platform::openForReading(result->file_, path))
        return nullptr;
    result->source_.length = result->file_.size();
    // The lambda points into the heap object, so a copy of the source must not outlive its
    // FileSource.
    QFile* file = &result->file_;
    result->source_.read = [file](std::int64_t pos, std::int64_t n) -> QByteArray {
        if (pos < 0 || n <= 0 || pos >= file->size())
            return {};
        if (!file->seek(pos))
            throw std::runtime_error("seek failed");
        QByteArray bytes = file->read(n);
        if (bytes.isNull() && file->error() != QFileDevice::NoError)
            throw std::runtime_error(file->errorString().toStdString());
        return bytes;
    };
    return result;
}

}  // namespace lumora::scan
