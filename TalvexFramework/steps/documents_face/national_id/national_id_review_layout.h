// What the two national-ID reviews lay out alike: a tap on the view that ends editing (other
// touches go on), the data rows, and at the foot the rescan ("rescanButton", text of "rescan") and
// approve ("approveButton", text of "continue") buttons with the review's actions; no back button.
//
//   addEndEditingTap(*this);
//   genderView = addReviewRow(*view(), "genderView", 190);
//   addReviewButtons(*this);   // rescanButtonAction, approveButtonAction
//
// Thread contract: main queue only.
#ifndef TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_LAYOUT_H_
#define TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_LAYOUT_H_

#include <memory>

#include "TalvexFramework/uikit/cells/data_item_view.h"
#include "TalvexFramework/uikit/controls/custom_button.h"
#include "platform/ui/view.h"
#include "platform/ui/view_controller.h"

namespace talvex {

void addEndEditingTap(platform::ui::UIViewController& screen);

// A data row `id` of the review's width at `top`, added to `root`.
std::shared_ptr<DataItemView> addReviewRow(platform::ui::UIView& root, const char* id, double top);

// A button `id` at `frame` whose title is the text of `titleKey`.
std::shared_ptr<CustomButton> makeReviewButton(const char* id, platform::ui::CGRect frame, const char* titleKey);

template <class Review>
void addReviewButtons(Review& review) {
  auto self = review.template sharedAs<Review>();
  review.rescanButton = makeReviewButton("rescanButton", {24, 680, 342, 50}, "rescan");
  review.rescanButton->addTarget(self, &Review::rescanButtonAction, platform::ui::touchUpInside);
  review.approveButton = makeReviewButton("approveButton", {24, 740, 342, 50}, "continue");
  review.approveButton->addTarget(self, &Review::approveButtonAction, platform::ui::touchUpInside);
  review.view()->addSubview(review.rescanButton);
  review.view()->addSubview(review.approveButton);
  review.navigationItem().setHidesBackButton(true);
}

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_DOCUMENTS_FACE_NATIONAL_ID_NATIONAL_ID_REVIEW_LAYOUT_H_
