/*
 * Holds one QEXPECT_FAIL, reached through qtestcase.h, that must not compile.
 */
#include <QtTest/qtestcase.h>

[[maybe_unused]] static void expectsToFail() {
    QEXPECT_FAIL("", "not yet", Continue);  // refused: line 4
}
