// Where a window stands when centred: the middle of the whole screen, moved
// into the work area only where a panel would otherwise cut it.
#include <gtest/gtest.h>

#include "forms/ScreenCentre.h"

namespace {

// One placement: the window's frame size, the whole screen, the work area left by panels, and the
// top-left corner the window is expected to take.
struct Case {
  const char* what;
  QSize frame;
  QRect screen;
  QRect workArea;
  QPoint expected;
};

// The middle rounds down: 260 by 233 on 1280 by 1024 gives (1280-260)/2 = 510 and (1024-233)/2 =
// 395.5, so 395. A work area moves the window only where it would cut it: on an 800-high screen
// the middle is y = 151, above a work area starting at 200, so y becomes 200.
const Case kCases[] = {
    {"no panel", {260, 233}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {510, 395}},
    {"a panel at the bottom leaves the middle alone", {260, 233}, {0, 0, 1280, 1024}, {0, 0, 1280, 994}, {510, 395}},
    {"a panel at the top likewise", {753, 497}, {0, 0, 1280, 1024}, {0, 30, 1280, 994}, {263, 263}},
    {"a panel at the left likewise", {260, 233}, {0, 0, 1280, 1024}, {48, 0, 1232, 1024}, {510, 395}},
    {"a tall top panel would cut the window: it moves down to the panel's edge",
     {753, 497},
     {0, 0, 1280, 800},
     {0, 200, 1280, 600},
     {263, 200}},
    {"a tall bottom panel would cut it: it moves up to the panel's edge",
     {753, 497},
     {0, 0, 1280, 800},
     {0, 0, 1280, 600},
     {263, 103}},
    {"a side panel would cut it: it moves beside the panel",
     {753, 497},
     {0, 0, 1024, 768},
     {0, 0, 800, 768},
     {47, 135}},
    {"larger than the work area: its top-left corner on it", {753, 497}, {0, 0, 640, 480}, {0, 24, 640, 456}, {0, 24}},
    {"a second screen to the right", {260, 233}, {1280, 0, 1024, 768}, {1280, 0, 1024, 740}, {1662, 267}},
};

TEST(ScreenCentreTest, CentredOnTheScreenAndKeptInTheWorkArea) {
  // SCOPED_TRACE names the failing case, since all cases share one test.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(forms::CentredPosition(c.frame, c.screen, c.workArea), c.expected);
  }
}

}  // namespace
