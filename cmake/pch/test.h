// Precompiled for the test programs: the common headers and GoogleTest.
#pragma once
#include "common.h"
#ifdef __cplusplus
#include <gtest/gtest.h>
#endif
