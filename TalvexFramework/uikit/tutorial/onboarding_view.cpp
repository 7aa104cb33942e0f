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

constexpr double kButtonFontSize = 18;
constexpr double kSideInset = 0.15;
constexpr double kBottomInset = 0.043;

Node backgroundLayer(const std::string& name, platform::ui::toolkit::Color tint) {
  return declarative::Image(name, frameworkBundle().get())
      .resizable()
      .renderingMode(platform::ui::UIImageRenderingMode::alwaysTemplate)
      .foregroundColor(tint)
      .ignoresSafeArea();
}

Node backgroundStack() {
  return declarative::ZStack({
      backgroundLayer("backgroundImage1", primaryToolkitColor())
          .background(declarative::Fill(appBackgroundToolkitColor()).ignoresSafeArea()),
      backgroundLayer("backgroundImage2", secondaryToolkitColor()),
      backgroundLayer("backgroundImage3", primaryToolkitColor()),
  });
}

Node button(const std::string& title, const std::string& identifier, const std::function<void()>& onDone) {
  return declarative::Button(localized(title),
                             [onDone] {
                               if (onDone) onDone();
                             })
      .accessibilityIdentifier(identifier)
      .foregroundColor(primaryToolkitColor())
      .font({regularFont(), kButtonFontSize});
}

// The done button at the bottom trailing corner, or the skip button at the bottom leading one.
Node buttonLayer(bool trailing, const std::function<void()>& onDone) {
  return declarative::GeometryReader([trailing, onDone](platform::ui::CGSize area) {
           Node row = trailing ? declarative::HStack(
                                     {declarative::Spacer(), button(texts::done(), "doneButton", onDone)
                                                                 .padding(Edge::trailing, kSideInset * area.width)
                                                                 .padding(Edge::bottom, kBottomInset * area.height)})
                               : declarative::HStack({button(texts::skip(), "skipButton", onDone)
                                                          .padding(Edge::leading, kSideInset * area.width)
                                                          .padding(Edge::bottom, kBottomInset * area.height),
                                                      declarative::Spacer()});
           return declarative::VStack({declarative::Spacer(), std::move(row)});
         })
      .ignoresSafeArea();
}

void tintPageDots() {
  auto& dots = platform::ui::UIPageControl::appearance();
  dots.setCurrentPageIndicatorTintColor(primaryColor());
  dots.setPageIndicatorTintColor(primaryColor().withAlphaComponent(0.2));
}

}  // namespace

Node OnboardingView::body() const {
  const auto language = Globales::shared().requireInitModel().localizationLanguage();
  std::vector<Node> pages;
  pages.reserve(models.size());
  for (std::size_t i = 0; i < models.size(); ++i)
    pages.push_back(StepCardView(models[i]).body().tag(static_cast<int>(i)));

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
  if (selectedItem.value() == static_cast<int>(models.size()) - 1) layers.push_back(buttonLayer(true, onDone));
  layers.push_back(buttonLayer(false, onDone));

  return declarative::ZStack(std::move(layers))
      .ignoresSafeArea()
      .layoutDirectionEnvironment(language == LocalizationEnum::ar ? declarative::LayoutDirection::rightToLeft
                                                                   : declarative::LayoutDirection::leftToRight);
}

}  // namespace talvex
