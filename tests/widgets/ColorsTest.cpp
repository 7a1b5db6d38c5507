#include "widgets/Colors.h"

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleFactory>

#include <memory>

#include "TestApplication.h"

namespace widgets {
namespace {

// The light scheme is a copy of Fusion's own light palette, which Qt keeps to
// itself. Should a Qt upgrade change Fusion's colours, this fails, and the
// copy is to follow them.
TEST(ColorsTest, TheLightSchemeIsFusionsLightPalette) {
  EnsureTestApplication();
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  ASSERT_NE(fusion, nullptr);
  const QPalette stock = fusion->standardPalette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colorRole = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(LightScheme().color(group, colorRole).rgb(), stock.color(group, colorRole).rgb())
          << "group " << group << ", role " << role;
    }
  }
}

}  // namespace
}  // namespace widgets
