/*
 * Builds the onboarding screen as a declarative tree. It is a ZStack of a paging TabView with one
 * StepCardView per model over a tinted three-image background, a skip button on every page, and a
 * done button only on the last page. Both buttons call onDone. The whole stack's layout direction
 * follows the initialised localisation language, so leading and trailing are mirrored for Arabic.
 */
#include "TalvexFramework/uikit/tutorial/onboarding_view.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/core/localization/text_constants.h"
#include "TalvexFramework/core/state/globales.h"
#include "TalvexFramework/uikit/tutorial/step_card_view.h"
#include "platform/ui/page_control.h"

namespace talvex {

namespace declarative = platform::ui::declarative;
using declarative::Edge;
using declarative::Node;

namespace {

// The insets are fractions of the area: on a 390 × 844 area the side inset is 58.5 and the bottom
// inset is about 36.3.
constexpr double kButtonFontSize = 18;
constexpr double kSideInset = 0.15;
constexpr double kBottomInset = 0.043;

Node backgroundLayer(const std::string& name, platform::ui::toolkit::Color tint) {
  // Template rendering lets foregroundColor tint the image itself instead of its original colours.
  return declarative::Image(name, frameworkBundle().get())
      .resizable()
      .renderingMode(platform::ui::UIImageRenderingMode::alwaysTemplate)
      .foregroundColor(tint)
      .ignoresSafeArea();
}

Node backgroundStack() {
  // Layers stack back to front: the first image sits on the app background fill, with the second
  // and third images above it.
  return declarative::ZStack({
      backgroundLayer("backgroundImage1", primaryToolkitColor())
          .background(declarative::Fill(appBackgroundToolkitColor()).ignoresSafeArea()),
      backgroundLayer("backgroundImage2", secondaryToolkitColor()),
      backgroundLayer("backgroundImage3", primaryToolkitColor()),
  });
}

Node button(const std::string& title, const std::string& identifier, const std::function<void()>& onDone) {
  // The action keeps its own copy of onDone, and an empty function is skipped.
  auto action = [onDone] {
    if (onDone) onDone();
  };
  return declarative::Button(localized(title), std::move(action))
      .accessibilityIdentifier(identifier)
      .foregroundColor(primaryToolkitColor())
      .font({regularFont(), kButtonFontSize});
}

// A layer over the screen area (W × H) with one button at a bottom corner, 0.15 × W from its side
// and 0.043 × H from the bottom: trailing for done, leading for skip.
Node buttonLayer(bool trailing, std::string title, std::string identifier, std::function<void()> onDone) {
  // The GeometryReader supplies the screen area, so the insets scale with it. The spacers push the
  // button into the bottom corner.
  auto content = [=](platform::ui::CGSize area) {
    auto placed = button(title, identifier, onDone)
                      .padding(trailing ? Edge::trailing : Edge::leading, kSideInset * area.width)
                      .padding(Edge::bottom, kBottomInset * area.height);
    auto row = trailing ? declarative::HStack({declarative::Spacer(), std::move(placed)})
                        : declarative::HStack({std::move(placed), declarative::Spacer()});
    return declarative::VStack({declarative::Spacer(), std::move(row)});
  };
  return declarative::GeometryReader(std::move(content)).ignoresSafeArea();
}

void tintPageDots() {
  // This sets the appearance proxy, so it styles every page control created after it runs;
  // onAppear runs it when the tab view first shows.
  auto& dots = platform::ui::UIPageControl::appearance();
  dots.setCurrentPageIndicatorTintColor(primaryColor());
  dots.setPageIndicatorTintColor(primaryColor().withAlphaComponent(0.2));
}

}  // namespace

Node OnboardingView::body() const {
  const auto language = Globales::shared().requireInitModel().localizationLanguage();
  std::vector<Node> pages;
  pages.reserve(models.size());
  for (std::size_t i = 0; i < models.size(); ++i) {
    // Each page is tagged with its index so the selection binding maps straight onto positions:
    // with 3 models, the pages are tagged 0, 1 and 2.
    pages.push_back(StepCardView(models[i]).body().tag(static_cast<int>(i)));
  }

  std::vector<Node> layers;
  layers.push_back(declarative::TabView(selectedItem.binding(), std::move(pages))
                       .accessibilityIdentifier("tabView")
                       .tabViewStyle({declarative::PageIndexDisplayMode::automatic})
                       .preferredColorScheme(declarative::ColorScheme::light)
                       .padding(Edge::vertical, 20)
                       .ignoresSafeArea()
                       .navigationBarBackButtonHidden(true)
                       .background(backgroundStack())
                       .onAppear(tintPageDots));
  // With 3 models, the done button is added only while selectedItem is 2.
  if (selectedItem.value() == static_cast<int>(models.size()) - 1) {
    layers.push_back(buttonLayer(true, texts::done(), "doneButton", onDone));
  }
  // The skip layer is added last, so it sits on top of the tab view and the done layer.
  layers.push_back(buttonLayer(false, texts::skip(), "skipButton", onDone));

  return declarative::ZStack(std::move(layers))
      .ignoresSafeArea()
      .layoutDirectionEnvironment(language == LocalizationEnum::ar ? declarative::LayoutDirection::rightToLeft
                                                                   : declarative::LayoutDirection::leftToRight);
}

}  // namespace talvex
