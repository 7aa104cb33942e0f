// Embeds the installed framework as a host does: builds a configuration record, takes the
// framework's screen and prints where the framework found its bundle.
#include <iostream>
#include <memory>

#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/talvex.h"
#include "platform/ui/view_controller.h"

int main() {
  talvex::TalvexInitModel model({.tenantId = "tenant",
                                 .tenantSecret = "secret",
                                 .localizationCode = talvex::LocalizationEnum::en,
                                 .talvexMode = talvex::TalvexMode::onboarding,
                                 .isEgyptionNationalId = true});
  auto host = std::make_shared<platform::ui::UIViewController>();
  auto framework = talvex::Talvex::initViewController(model, host);
  auto bundle = talvex::frameworkBundle();
  if (!framework || !bundle) {
    std::cerr << "no framework screen or no framework bundle\n";
    return 1;
  }
  std::cout << "bundle " << bundle->bundlePath().string() << '\n'
            << "version " << bundle->object("SDK_VERSION").value_or("none") << '\n';
  return 0;
}
