/*
 * Checks that ErrorBoxText adds a full stop just when the last character's code is above that of
 * the full stop: the slash (0x2F) gets one, the apostrophe (0x27) and the comma (0x2C) do not, and
 * empty text stays empty.
 */
#include "platform/ErrorBoxText.h"

#include <gtest/gtest.h>

namespace veldra {
namespace {

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText("'' is not a valid floating point value"),
              "'' is not a valid floating point value.");
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("'1' is not"), "'1' is not.");
    EXPECT_EQ(ErrorBoxText("done."), "done.");
    EXPECT_EQ(ErrorBoxText("stop!"), "stop!");
    EXPECT_EQ(ErrorBoxText("list,"), "list,");
    EXPECT_EQ(ErrorBoxText("(aside)"), "(aside)");
    EXPECT_EQ(ErrorBoxText("value '"), "value '");
    EXPECT_EQ(ErrorBoxText("year 2026"), "year 2026.");
    EXPECT_EQ(ErrorBoxText("path /"), "path /.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

} // namespace
} // namespace veldra
