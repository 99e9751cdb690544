// Qt Test's tools stay usable in a test: its headers, reached every way the suites reach
// them, compile, and so do QTest's functions and QSignalSpy.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] int spied(QObject& object) {
    QSignalSpy spy(&object, &QObject::destroyed);
    QTest::qWait(0);
    EXPECT_TRUE(spy.isValid());
    return static_cast<int>(spy.count());
}

}  // namespace
