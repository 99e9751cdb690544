#include "core/load_generation.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(LoadGeneration, OnlyTheNewestLoadIsCurrent) {
    LoadGeneration generation;
    const auto first = generation.next();
    EXPECT_TRUE(generation.isCurrent(first));
    const auto second = generation.next();
    EXPECT_FALSE(generation.isCurrent(first));
    EXPECT_TRUE(generation.isCurrent(second));
}

TEST(LoadGeneration, InvalidateDropsTheLoadInFlight) {
    LoadGeneration generation;
    const auto ticket = generation.next();
    generation.invalidate();
    EXPECT_FALSE(generation.isCurrent(ticket));
}

}  // namespace
}  // namespace lumora
