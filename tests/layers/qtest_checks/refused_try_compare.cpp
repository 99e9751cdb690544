/*
 * Holds one QTRY_COMPARE, reached through the QTest header, that must not compile.
 */
#include <QTest>

[[maybe_unused]] static void triesToCompare(int width) {
    QTRY_COMPARE(width, 480);  // refused: line 4
}
