/*
 * Checks ShownText on captions: "&&" reads as "&", an "&" before a letter is dropped, a trailing
 * "&" stays, and with showAccelChar false the caption comes back unchanged.
 */
#include <gtest/gtest.h>

#include "widgets/ShownText.h"

namespace {

TEST(ShownTextTest, AccessLettersAreReadAsShown) {
  const struct {
    const char* caption;
    bool showAccelChar;
    const char* read;
  } cases[] = {
      {"&OK", true, "OK"}, {"Salt && Pepper", true, "Salt & Pepper"},
      {"a&", true, "a&"},  {"fish&chips@example.org", false, "fish&chips@example.org"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(widgets::ShownText(QString::fromLatin1(c.caption), c.showAccelChar), QString::fromLatin1(c.read))
        << c.caption;
  }
}

}  // namespace
