// Stands in front of Qt Test's own qtestcase.h for every test target (the folder above is
// first on their include path) and forbids its check macros once they are defined. Inside a
// GoogleTest test they check nothing: a failure is reported to Qt Test, which no test here
// runs, and returns from the test, which then passes. A use is an error at compile time
// ("attempt to use poisoned"), whichever header brought Qt Test in, in a unity batch and
// with the precompiled headers alike. Waits are test::waitUntil (wait.h); checks are
// GoogleTest's. Qt Test's tools (QTest::mouseClick, QSignalSpy...) stay usable.
#include_next <QtTest/qtestcase.h>

#ifndef LUMORA_NO_QTEST_CHECKS
#define LUMORA_NO_QTEST_CHECKS
#undef QVERIFY
#undef QVERIFY2
#undef QFAIL
#undef QCOMPARE
#undef QCOMPARE_EQ
#undef QCOMPARE_NE
#undef QCOMPARE_LT
#undef QCOMPARE_LE
#undef QCOMPARE_GT
#undef QCOMPARE_GE
#undef QCOMPARE_OP_IMPL
#undef QVERIFY_THROWS_NO_EXCEPTION
#undef QVERIFY_EXCEPTION_THROWN
#undef QVERIFY_THROWS_EXCEPTION
#undef QTRY_LOOP_IMPL
#undef QTRY_TIMEOUT_DEBUG_IMPL
#undef QTRY_IMPL
#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_VERIFY2_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_COMPARE_OP_WITH_TIMEOUT_IMPL
#undef QTRY_COMPARE_EQ
#undef QTRY_COMPARE_EQ_WITH_TIMEOUT
#undef QTRY_COMPARE_NE
#undef QTRY_COMPARE_NE_WITH_TIMEOUT
#undef QTRY_COMPARE_LT
#undef QTRY_COMPARE_LT_WITH_TIMEOUT
#undef QTRY_COMPARE_LE
#undef QTRY_COMPARE_LE_WITH_TIMEOUT
#undef QTRY_COMPARE_GT
#undef QTRY_COMPARE_GT_WITH_TIMEOUT
#undef QTRY_COMPARE_GE
#undef QTRY_COMPARE_GE_WITH_TIMEOUT
#undef QSKIP
#undef QSKIP_INTERNAL
#undef QEXPECT_FAIL
#undef QFETCH
#undef QFETCH_GLOBAL
#undef QTEST
#pragma GCC poison QVERIFY QVERIFY2 QFAIL QCOMPARE QCOMPARE_EQ QCOMPARE_NE QCOMPARE_LT
#pragma GCC poison QCOMPARE_LE QCOMPARE_GT QCOMPARE_GE QCOMPARE_OP_IMPL
#pragma GCC poison QVERIFY_THROWS_NO_EXCEPTION QVERIFY_EXCEPTION_THROWN QVERIFY_THROWS_EXCEPTION
#pragma GCC poison QTRY_LOOP_IMPL QTRY_TIMEOUT_DEBUG_IMPL QTRY_IMPL QTRY_VERIFY
#pragma GCC poison QTRY_VERIFY_WITH_TIMEOUT QTRY_VERIFY2 QTRY_VERIFY2_WITH_TIMEOUT QTRY_COMPARE
#pragma GCC poison QTRY_COMPARE_WITH_TIMEOUT QTRY_COMPARE_OP_WITH_TIMEOUT_IMPL QTRY_COMPARE_EQ
#pragma GCC poison QTRY_COMPARE_EQ_WITH_TIMEOUT QTRY_COMPARE_NE QTRY_COMPARE_NE_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_LT QTRY_COMPARE_LT_WITH_TIMEOUT QTRY_COMPARE_LE
#pragma GCC poison QTRY_COMPARE_LE_WITH_TIMEOUT QTRY_COMPARE_GT QTRY_COMPARE_GT_WITH_TIMEOUT
#pragma GCC poison QTRY_COMPARE_GE QTRY_COMPARE_GE_WITH_TIMEOUT QSKIP QSKIP_INTERNAL
#pragma GCC poison QEXPECT_FAIL QFETCH QFETCH_GLOBAL QTEST
#endif
