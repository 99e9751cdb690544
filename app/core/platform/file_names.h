#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

class QFile;

namespace lumora::platform {

// File names as Linux has them: bytes, usually but not always UTF-8. Qt's own conversions
// (QFile::encodeName and decodeName, fromUtf8 and toUtf8) turn a byte that is not part of
// valid UTF-8 into U+FFFD, and that names another file or none. These keep every byte: a
// byte outside valid UTF-8 becomes the lone low surrogate U+DC00 + byte, which no valid
// UTF-8 decodes to, and turns back into that byte. For names that are valid UTF-8 they
// give what Qt gives.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// Whether name holds a byte kept that way.
bool holdsUndecodedBytes(QStringView name) noexcept;
// The name for reading: each kept byte shows as U+FFFD.
QString displayFileName(QStringView name);

// The file URL of a local path, its kept bytes percent-encoded as they are.
QUrl fileUrl(const QString& path);
// The local path a file URL names, byte for byte; empty for other URLs.
QString localFilePath(const QUrl& url);

// Opens the file at path (by its bytes) into file for reading; false when it cannot.
bool openForReading(QFile& file, const QString& path);

// The modification time (ms since the epoch) of the regular file at path (by its bytes);
// none when there is no such file.
std::optional<qint64> regularFileModifiedMs(const QString& path);

}  // namespace lumora::platform
