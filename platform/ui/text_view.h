// Stand-in for UITextView: a block of text, editable or not, with a delegate for edits.
// Thread contract: main queue only.
#ifndef PLATFORM_UI_TEXT_VIEW_H_
#define PLATFORM_UI_TEXT_VIEW_H_

#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/text_range.h"
#include "platform/ui/view.h"

namespace platform::ui {

class UITextView;

class UITextViewDelegate {
 public:
  virtual ~UITextViewDelegate() = default;
  virtual void textViewDidBeginEditing(UITextView&) {}
  virtual void textViewDidEndEditing(UITextView&) {}
  virtual bool shouldChangeTextIn(UITextView&, NSRange range, const std::string& replacementText) { return true; }
  virtual void textViewDidChange(UITextView&) {}
};

class UITextView : public UIView {
 public:
  using UIView::UIView;

  std::string text;
  UIFont font = UIFont::systemFont(12);
  UIColor textColor = UIColor::black();
  NSTextAlignment textAlignment = NSTextAlignment::natural;
  bool isEditable = true;
  bool isScrollEnabled = true;
  std::weak_ptr<UITextViewDelegate> delegate;

  // One user edit; returns whether it was applied (then textViewDidChange runs).
  bool replaceCharacters(NSRange range, const std::string& replacement);

  bool canBecomeFirstResponder() const override { return isEditable; }
  // A tap by the user, as UITextField::tap(); typing reaches the view only as first responder.
  bool tap();
  std::string describeDetails() const override;

 protected:
  void didBecomeFirstResponder() override;
  void didResignFirstResponder(bool handingOver) override;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_TEXT_VIEW_H_
