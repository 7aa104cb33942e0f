/*
 * Checks that requireOutlet returns the view a weak outlet still points at and, once that view is
 * released, stops the program with a message naming the owner and the outlet.
 */
#include <memory>

#include <gtest/gtest.h>

#include "TalvexFramework/uikit/base/require_outlet.h"
#include "platform/ui/label.h"

namespace talvex {
namespace {

TEST(RequireOutletDeathTest, AConnectedOutletIsItsViewAMissingOneStops) {
  auto label = std::make_shared<platform::ui::UILabel>();
  std::weak_ptr<platform::ui::UILabel> outlet = label;
  EXPECT_EQ(requireOutlet(outlet, "SplashViewController", "sponsoredByLbl"), label);
  // Dropping the only shared owner expires the weak outlet.
  label.reset();
  EXPECT_DEATH(requireOutlet(outlet, "SplashViewController", "sponsoredByLbl"),
               "SplashViewController: outlet sponsoredByLbl is not connected");
}

}  // namespace
}  // namespace talvex
