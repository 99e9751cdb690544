#include "core/platform/file_names.h"
#include "core/platform/path_style.h"

#include "temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace lumora::platform {
namespace {

// Every byte string names one file; decoding and encoding again gives the same bytes,
// whatever the bytes.
TEST(FileNames, EveryByteStringComesBackAsItWas) {
    const struct {
        const char* name;
        QByteArray bytes;
        int keptBytes;  // bytes that are not part of valid UTF-8
    } cases[] = {
        {"ASCII", "/music/a.flac", 0},
        {"Vietnamese", "/music/B\xc3\xa0i 1.flac", 0},
        {"emoji", "/music/\xf0\x9f\x92\xbf.flac", 0},
        {"a real U+FFFD", "/m/\xef\xbf\xbd.flac", 0},
        {"a byte order mark first",
         "\xef\xbb\xbf"
         "a",
         0},
        {"Latin-1", "/music/caf\xe9 latin1.flac", 1},
        {"Latin-1 and U+FFFD", "caf\xe9 \xef\xbf\xbd", 1},
        {"a lone continuation byte", "a\x80z", 1},
        {"an overlong slash", "a\xc0\xafz", 2},
        {"an encoded surrogate", "\xed\xa0\x80", 3},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 4},
        {"cut short at the end", "abc\xe2\x82", 2},
        {"every high byte",
         [] {
             QByteArray all;
             for (int b = 0x80; b <= 0xFF; ++b)
                 all += char(b);
             return all;
         }(),
         128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = decodeFileName(c.bytes);
        EXPECT_EQ(encodeFileName(name), c.bytes);
        EXPECT_EQ(holdsUndecodedBytes(name), c.keptBytes > 0);
        const QString shown = displayFileName(name);
        EXPECT_FALSE(holdsUndecodedBytes(shown));
        if (c.keptBytes == 0) {
            // Valid UTF-8 reads as Qt reads it (apart from the byte order mark Qt drops).
            EXPECT_EQ(name.toUtf8(), c.bytes);
            EXPECT_EQ(shown, name);
        } else {
            EXPECT_EQ(shown.count(QChar(QChar::ReplacementCharacter)) -
                          name.count(QChar(QChar::ReplacementCharacter)),
                      c.keptBytes);
        }
    }
    // A pair whose second half lies in the kept range is a character, not a kept byte.
    const QString pair = QString::fromUtf8("\xf0\x90\x82\x80");  // U+10080: D800 DC80
    EXPECT_FALSE(holdsUndecodedBytes(pair));
    EXPECT_EQ(encodeFileName(pair), QByteArray("\xf0\x90\x82\x80"));
}

// A file whose name is not UTF-8 is reached through the decoded name: by its URL and
// by opening it.
TEST(FileNames, AFileNamedByBytesIsFoundByItsUrlAndOpened) {
    test::TempDir dir;
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/caf\xe9 #1%.txt";
    const int fd = ::open(bytes.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "hello", 5), 5);
    ::close(fd);

    const QString path = decodeFileName(bytes);
    const QUrl url = fileUrl(path);
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.toEncoded().endsWith("/caf%E9%20%231%25.txt")) << url.toEncoded().constData();
    EXPECT_EQ(localFilePath(url), path);
    EXPECT_EQ(localFilePath(QUrl(url.toString())), path);
    QFile file;
    ASSERT_TRUE(openForReading(file, path));
    EXPECT_EQ(file.readAll(), QByteArray("hello"));

    // Names that are UTF-8 keep Qt's own URLs.
    const QString plain = dir.filePath(QStringLiteral("Bài #1.flac"));
    EXPECT_EQ(fileUrl(plain), QUrl::fromLocalFile(plain));
    EXPECT_EQ(localFilePath(fileUrl(plain)), plain);
    EXPECT_EQ(localFilePath(QUrl(QStringLiteral("https://example.org/a.flac"))), QString());
    QFile missing;
    EXPECT_FALSE(openForReading(missing, decodeFileName(bytes + "x")));
}

TEST(PathStyle, OnlyWindowsTakesTheBackslashAsASeparator) {
    EXPECT_TRUE(isPathSeparator(u'/', PathStyle::posix));
    EXPECT_FALSE(isPathSeparator(u'\\', PathStyle::posix));
    EXPECT_TRUE(isPathSeparator(u'\\', PathStyle::windows));
    EXPECT_TRUE(isPathSeparator(u'/', PathStyle::windows));
    EXPECT_EQ(QStringLiteral("/m/AC\\DC/x").split(pathSeparatorPattern(PathStyle::posix)),
              (QStringList{"", "m", "AC\\DC", "x"}));
    EXPECT_EQ(QStringLiteral("C:\\m/x").split(pathSeparatorPattern(PathStyle::windows)),
              (QStringList{"C:", "m", "x"}));
    EXPECT_EQ(kNativePathStyle, PathStyle::posix);
}

}  // namespace
}  // namespace lumora::platform
