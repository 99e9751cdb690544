#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora::test {

// A temporary folder removed with the object, with small helpers for files in it.
class TempDir {
public:
    TempDir() { EXPECT_TRUE(dir_.isValid()) << "cannot create a temporary folder"; }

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
    QTemporaryDir dir_;
};

}  // namespace lumora::test
