/*
 * Builds one tutorial page: a GeometryReader reports the page size, the card's three tinted image
 * layers are stacked above its localized sentence, and the page height sets the bottom inset. The
 * private layer helper makes each tinted image, and body puts them together with the text and
 * sizes the result to the page.
 */
#include "TalvexFramework/uikit/tutorial/step_card_view.h"

#include <limits>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"

namespace talvex {

namespace declarative = platform::ui::declarative;
using declarative::Edge;
using declarative::Node;

namespace {

// Upper bound for the outer stack's frame, so it stretches to whatever width and height the page
// offers.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Loads the named image from the framework bundle as a template, so only its shape is kept and the
// tint fills it; the identifier lets UI tests find each layer.
Node layer(const std::string& name, platform::ui::toolkit::Color tint, const std::string& identifier) {
  return declarative::Image(name, frameworkBundle().get())
      .renderingMode(platform::ui::UIImageRenderingMode::alwaysTemplate)
      .foregroundColor(tint)
      .accessibilityIdentifier(identifier);
}

}  // namespace

Node StepCardView::body() const {
  return declarative::GeometryReader([model = model](platform::ui::CGSize page) {
    auto illustration = declarative::ZStack({
        layer(model.imagePath + "1", primaryToolkitColor(), "stepImage1"),
        layer(model.imagePath + "2", secondaryToolkitColor(), "stepImage2"),
        layer(model.imagePath + "3", primaryToolkitColor(), "stepImage3").opacity(0.3),
    });
    auto sentence = declarative::Text(localized(model.text))
                        .accessibilityIdentifier("stepText")
                        .font({regularFont(), 18})
                        .foregroundColor(textToolkitColor())
                        .multilineTextAlignment(declarative::TextAlignment::center)
                        .padding(Edge::horizontal, 16)
                        .frame({.maxWidth = 480});
    // Clipping comes before both paddings, so the 20-point rounded corners stay on the card and
    // the insets fall outside the clip; on an 800-point-tall page the bottom inset is 0.13 × 800 =
    // 104 points.
    return declarative::VStack({declarative::VStack({std::move(illustration), std::move(sentence)}, 40)})
        .frame({.minWidth = 0, .maxWidth = kInfinity, .minHeight = 0, .maxHeight = kInfinity})
        .navigationBarBackButtonHidden(true)
        .clipShape({.cornerRadius = 20, .style = declarative::RoundedCornerStyle::continuous})
        .padding(Edge::horizontal, 20)
        .padding(Edge::bottom, 0.13 * page.height);
  });
}

}  // namespace talvex
