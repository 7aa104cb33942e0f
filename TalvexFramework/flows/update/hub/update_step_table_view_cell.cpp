/*
 * Builds the update hub's row cell. The nib maker stepNib lays out a bordered box with the icon
 * and the title, and connects the cell's weak outlets. make(style, reuseIdentifier) creates the
 * cell and runs commonInit, which registers and loads that nib into the content view and then
 * calls configure to apply the fields to the outlets. configure reaches each outlet through
 * outlet(), which traps when the nib has not connected it, so configure can only run once
 * commonInit has loaded the nib.
 */
#include "TalvexFramework/flows/update/hub/update_step_table_view_cell.h"

#include "TalvexFramework/core/appearance/theme_colors.h"
#include "TalvexFramework/core/bundle/framework_bundle.h"
#include "TalvexFramework/core/fatal_error.h"
#include "TalvexFramework/uikit/controls/internal/style.h"
#include "TalvexFramework/uikit/controls/view_helpers.h"
#include "platform/dispatch/dispatch_queue.h"
#include "platform/graphics/image.h"
#include "platform/ui/nib.h"

namespace talvex {

namespace ui = platform::ui;

namespace {

// Both registerNibOnce and loadNibNamed in commonInit use this name, so the loaded views are the
// ones stepNib builds.
constexpr const char* kNibName = "UpdateStepTableViewCell";

// The nib: a bordered box holding the icon and the title.
std::vector<std::shared_ptr<ui::UIView>> stepNib(ui::UIResponder* owner, const ui::NSCoder& coder) {
  using Cell = UpdateStepTableViewCell;
  const NibOutlets<Cell> outlets(owner);
  // The root is 65 high and the box sits at y 6 with height 53, leaving 6 points above and below
  // it (6 + 53 + 6 = 65).
  auto root = std::make_shared<ui::UIView>(ui::CGRect{0, 0, 343, 65});
  auto box = outlets.connect(&Cell::backgroundContainerView,
                             named(std::make_shared<CustomUIView>(coder), "backgroundContainerView", {0, 6, 343, 53}));
  box->setBorderWidth(1);
  box->setCornerRadius(8);
  // The icon spans x 16 to 40 and the label starts at 52, a 12-point gap. The label's 270 width
  // ends at 322, inside the 343-wide box.
  auto icon = outlets.connect(&Cell::itemImage, named<ui::UIImageView>("itemImage", ui::CGRect{16, 14, 24, 24}));
  auto label = outlets.connect(&Cell::textLbl, named<ui::UILabel>("textLbl", ui::CGRect{52, 14, 270, 24}));
  addSubviews(*box, {icon, label});
  root->addSubview(box);
  return {root};
}

// Locks a weak outlet for the length of a call. An outlet the nib never connected, or whose view
// is gone, is a fatal error that names it.
template <class T>
std::shared_ptr<T> outlet(const std::weak_ptr<T>& weak, const char* name) {
  auto view = weak.lock();
  if (!view) fatalError(std::string("UpdateStepTableViewCell: the outlet ") + name + " is not connected");
  return view;
}

}  // namespace

std::shared_ptr<UpdateStepTableViewCell> UpdateStepTableViewCell::make(ui::UITableViewCellStyle style,
                                                                       const std::string& reuseIdentifier) {
  // The cell must already be owned by a shared_ptr before commonInit runs, because configure hands
  // shared_from_this() to the tap recognizer as its target.
  auto cell = std::make_shared<UpdateStepTableViewCell>(style, reuseIdentifier);
  cell->commonInit();
  return cell;
}

std::shared_ptr<UpdateStepTableViewCell> UpdateStepTableViewCell::make(const ui::NSCoder&) {
  // No nib is loaded here, so the outlets stay unconnected and configure on this cell hits the
  // fatal error in outlet().
  return std::make_shared<UpdateStepTableViewCell>(ui::UITableViewCellStyle::defaultStyle, std::string());
}

void UpdateStepTableViewCell::commonInit() {
  const auto bundle = frameworkBundle();
  if (!bundle) fatalError("UpdateStepTableViewCell: the framework bundle was not found");
  // With this cell as the owner, loading the registered nib connects the cell's outlets through
  // stepNib.
  registerNibOnce(kNibName, bundle.get(), stepNib);
  const auto views = ui::loadNibNamed(kNibName, bundle.get(), this);
  if (views.empty() || !views.front()) fatalError("UpdateStepTableViewCell: the nib has no view");
  const auto& view = views.front();
  view->setFrame(contentView()->frame());
  contentView()->addSubview(view);
  // The view takes the content view's frame and follows its width from then on.
  view->autoresizingMask = ui::flexibleWidth;
  // All three layers are cleared so only the bordered box shows.
  view->backgroundColor = ui::UIColor::clear();
  contentView()->backgroundColor = ui::UIColor::clear();
  backgroundColor = ui::UIColor::clear();
  configure();
}

void UpdateStepTableViewCell::configure() {
  platform::dispatch::assertOnMainQueue();
  auto label = outlet(textLbl, "textLbl");
  auto icon = outlet(itemImage, "itemImage");
  auto box = outlet(backgroundContainerView, "backgroundContainerView");
  const auto primary = primaryColor();

  // The recognizer is kept in tapRecognizer_, so repeated configure calls never add a second one.
  if (!tapRecognizer_) {
    tapRecognizer_ = std::make_shared<ui::UITapGestureRecognizer>();
    tapRecognizer_->addTarget(std::static_pointer_cast<UpdateStepTableViewCell>(shared_from_this()),
                              &UpdateStepTableViewCell::tapAction);
    addGestureRecognizer(tapRecognizer_);
  }
  label->font = internal::regularFontOfSize(12);
  label->textColor = primary;
  // An unset text shows an empty label.
  label->text = text.value_or("");

  auto image = platform::graphics::UIImage::named(imageName.value_or("idCardIcon"), frameworkBundle().get());
  // A missing image clears the icon rather than failing. Template rendering lets the tint colour
  // it with the primary colour.
  icon->image = image ? image->withRenderingMode(ui::UIImageRenderingMode::alwaysTemplate) : nullptr;
  icon->setTintColor(primary);

  box->backgroundColor = ui::UIColor::clear();
  // The border is the primary colour at 20% alpha.
  box->setBorderColor(primary.withAlphaComponent(0.2));
}

void UpdateStepTableViewCell::tapAction() {
  if (onTapped) onTapped();
}

}  // namespace talvex
