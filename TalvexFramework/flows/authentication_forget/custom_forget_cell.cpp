/*
 * Builds and fills a forget-flow card cell. make() constructs the cell and runs setup() once to
 * style its icon and two labels and pin them in the content view. Later, configure() picks the
 * localization keys and icon name for a forget kind and applies them, or empties the card when
 * there is no kind.
 */
#include "TalvexFramework/flows/authentication_forget/custom_forget_cell.h"

#include <initializer_list>

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/appearance/theme_fonts.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/localization/localized.h"
#include "TalvexFramework/steps/contact_credentials/contact_steps/scene_views.h"
#include "platform/graphics/image.h"
#include "platform/ui/layout_constraint.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Holds the localization keys for the two labels and the framework bundle's image name for the
// icon.
struct Card {
  const char* title;
  const char* description;
  const char* icon;
};

Card cardOf(TalvexForgetTypes kind) {
  switch (kind) {
    case TalvexForgetTypes::phone:
      return {"forgetPhoneNumberTitle", "forgetPhoneDescription", "forgetPhoneNumberIcon"};
    case TalvexForgetTypes::email:
      return {"forgetEmailTitle", "forgetEmailDescription", "forgetEmailIcon"};
    case TalvexForgetTypes::device:
      return {"forgetIMEITitle", "forgetIMEIDescription", "forgetIMEIIcon"};
    case TalvexForgetTypes::location:
      return {"forgetLocationTitle", "forgetLocationDescription", "forgetLocationIcon"};
    case TalvexForgetTypes::password:
      return {"forgetPasswordTitle", "forgetPasswordDescription", "forgetPasswordIcon"};
  }
  // Reached only for a value outside the five listed kinds.
  return {"", "", ""};
}

// Template rendering makes the icon draw in the view's tint colour, which configure sets to the
// primary colour; a name missing from the bundle gives no image.
ui::UIImagePtr templateImage(const char* name) {
  auto image = ui::UIImage::named(name, frameworkBundle().get());
  return image ? image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate) : nullptr;
}

}  // namespace

std::shared_ptr<CustomForgetCell> CustomForgetCell::make() {
  auto cell = std::make_shared<CustomForgetCell>();
  // The constructor does not run setup(), so a cell built directly stays unstyled and has no
  // constraints.
  cell->setup();
  return cell;
}

CustomForgetCell::CustomForgetCell() : UICollectionViewCell(ui::CGRect{}) {}

void CustomForgetCell::setup() {
  iconImageView->contentMode = ui::UIViewContentMode::scaleAspectFit;
  iconImageView->accessibilityIdentifier = "iconImageView";
  titleLabel->font = contact_steps::fontOrSystem(regularFont(), 14);
  titleLabel->textColor = primaryColor();
  titleLabel->textAlignment = ui::NSTextAlignment::center;
  titleLabel->numberOfLines = 1;
  titleLabel->accessibilityIdentifier = "titleLabel";
  descriptionLabel->font = contact_steps::fontOrSystem(regularFont(), 12);
  descriptionLabel->textColor = textColor();
  descriptionLabel->textAlignment = ui::NSTextAlignment::center;
  // Zero lines lets the description wrap onto as many lines as it needs.
  descriptionLabel->numberOfLines = 0;
  descriptionLabel->accessibilityIdentifier = "descriptionLabel";
  const auto& content = contentView();
  for (const std::shared_ptr<ui::UIView>& view :
       std::initializer_list<std::shared_ptr<ui::UIView>>{iconImageView, titleLabel, descriptionLabel}) {
    // Autoresizing constraints are turned off so they don't clash with the anchors below.
    view->translatesAutoresizingMaskIntoConstraints = false;
    content->addSubview(view);
  }
  content->backgroundColor = appBackgroundColor();
  auto& layer = content->layer();
  layer.cornerRadius = 10;
  layer.borderWidth = 1;
  layer.borderColor = primaryColor().withAlphaComponent(0.2);
  layer.shadowColor = primaryColor().withAlphaComponent(0.2);
  layer.shadowOpacity = 0.5;
  layer.shadowRadius = 10;
  ui::NSLayoutConstraint::activate({
      iconImageView->centerXAnchor().constraint(content->centerXAnchor()),
      iconImageView->topAnchor().constraint(content->topAnchor(), 16),
      iconImageView->widthAnchor().constraint(50),
      iconImageView->heightAnchor().constraint(40),
      titleLabel->topAnchor().constraint(iconImageView->bottomAnchor(), 15),
      titleLabel->leadingAnchor().constraint(content->leadingAnchor(), 8),
      titleLabel->trailingAnchor().constraint(content->trailingAnchor(), -8),
      titleLabel->heightAnchor().constraint(15),
      descriptionLabel->topAnchor().constraint(titleLabel->bottomAnchor(), 15),
      descriptionLabel->leadingAnchor().constraint(content->leadingAnchor(), 8),
      descriptionLabel->trailingAnchor().constraint(content->trailingAnchor(), -8),
  });
}

void CustomForgetCell::configure(std::optional<TalvexForgetTypes> kind) {
  // Clearing all three keeps a reused cell from showing the previous row's card.
  if (!kind) {
    iconImageView->image = nullptr;
    titleLabel->text = std::nullopt;
    descriptionLabel->text = std::nullopt;
    return;
  }
  const Card card = cardOf(*kind);
  iconImageView->image = templateImage(card.icon);
  iconImageView->setTintColor(primaryColor());
  titleLabel->text = localized(card.title);
  descriptionLabel->text = localized(card.description);
}

}  // namespace talvex
