/*
 * Holds one QCOMPARE, reached through the QtTest header, that must not compile.
 */
#include <QtTest>

[[maybe_unused]] static void compares(int count) {
    QCOMPARE(count, 1);  // refused: line 4
}
