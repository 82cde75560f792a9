/*
 * Checks that format fills placeholders by number, in whatever order they stand, and leaves one
 * without a matching argument, such as {3}, as text.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

namespace cv {

TEST(Format, ReplacesNumberedPlaceholders) {
    EXPECT_EQ(format("trying to put {0} into {1} but {2} already exists there.", "A", Vec2{3, 4}, "B"),
              "trying to put A into (3, 4) but B already exists there.");
    EXPECT_EQ(format("READY_{0}_{1}", 2, "R_L"), "READY_2_R_L");
    EXPECT_EQ(format("{1}{0}{3}", "a", "b"), "ba{3}");
}

} // namespace cv
