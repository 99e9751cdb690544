// Precompiled for the test programs: the common headers and GoogleTest. Qt Test's
// headers stay out: they read QT_TESTCASE_BUILDDIR, which Qt defines per folder, so
// one precompiled copy would match no test program.
#pragma once
#include "common.h"
#ifdef __cplusplus
#include <QCoreApplication>
#include <QFile>

#include <cmath>

#include <gtest/gtest.h>
#endif
