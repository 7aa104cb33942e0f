#include <gtest/gtest.h>

#include "platform/graphics/system_symbols.h"

namespace platform::graphics {
namespace {

// Alpha of the pixel at (x, y).
int alphaAt(const UIImage& image, int x, int y) {
  return image.pixels()[static_cast<std::size_t>((y * image.pixelWidth() + x) * 4 + 3)];
}

TEST(SystemSymbolsTest, TheCatalogueDrawsEachChevronPointingItsWay) {
  // The column (or row) where the tip lies is drawn; the opposite edge at the same height is not.
  struct Case {
    const char* name;
    int tipX, tipY, emptyX, emptyY;
  };
  for (const auto& c : {Case{"chevron.down", 12, 16, 12, 5}, Case{"chevron.left", 8, 12, 18, 12},
                        Case{"chevron.right", 16, 12, 6, 12}}) {
    auto image = systemImage(c.name);
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(image->pixelWidth(), 24);
    EXPECT_EQ(image->pixelHeight(), 24);
    EXPECT_EQ(alphaAt(*image, c.tipX, c.tipY), 255) << c.name;
    EXPECT_EQ(alphaAt(*image, c.emptyX, c.emptyY), 0) << c.name;
  }
  for (const char* unknown : {"", "chevron.up", "nationalIdScanErrorImage1"}) {
    EXPECT_EQ(systemImage(unknown), nullptr) << unknown;
  }
}

}  // namespace
}  // namespace platform::graphics
