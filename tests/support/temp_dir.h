#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ftw.h>
#include <stdio.h>

namespace lumora::test {

// A temporary folder removed with the object, with small helpers for files in it.
class TempDir {
public:
    TempDir() { EXPECT_TRUE(dir_.isValid()) << "cannot create a temporary folder"; }
    // Removed by the bytes of its names: Qt's removal skips names that are not UTF-8.
    ~TempDir() {
        if (dir_.isValid())
            nftw(QFile::encodeName(dir_.path()).constData(), &removeEntry, 16,
                 FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Writes bytes to name (sub-folders created); returns the full path.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString full = filePath(name);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(full);
        file.write(bytes);
        return full;
    }

    QByteArray read(const QString& name) const {
        QFile file(filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString mkdir(const QString& name) const {
        QDir().mkpath(filePath(name));
        return filePath(name);
    }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
        ::remove(path);
        return 0;
    }

    QTemporaryDir dir_;
};

}  // namespace lumora::test
