#include <gtest/gtest.h>

#include "engine/RoutineFrames.h"

namespace {

TEST(RoutineFramesTest, AFreedFrameIsHandedOutAgainForTheSameSizeClass) {
    if (!engine::RoutineFrames::kRecycles) GTEST_SKIP() << "frames come from the heap under AddressSanitizer";
    void* a = engine::RoutineFrames::take(100);
    engine::RoutineFrames::give(a, 100);
    void* b = engine::RoutineFrames::take(120);  // the same 64-byte class
    EXPECT_EQ(b, a);
    void* c = engine::RoutineFrames::take(120);  // none free: a new one
    EXPECT_NE(c, b);
    void* big = engine::RoutineFrames::take(5000);  // beyond the kept sizes
    engine::RoutineFrames::give(big, 5000);
    engine::RoutineFrames::give(c, 120);
    engine::RoutineFrames::give(b, 120);
}

}  // namespace
