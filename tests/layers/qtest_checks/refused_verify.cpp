/*
 * Holds one QVERIFY, reached through QSignalSpy's header alone, that must not compile.
 */
#include <QSignalSpy>

[[maybe_unused]] static void verifies(bool shown) {
    QVERIFY(shown);  // refused: line 4
}
