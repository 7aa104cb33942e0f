// Stand-in for NSCoder as views see it: the proof that a view is being built from a nib (the
// init(coder:) path). Only the nib loader makes one, while it instantiates a nib registered with an
// archive factory (nib.h), so a constructor that takes a coder cannot be reached from plain code.
// Views meant only for nibs trap in their frame constructor; views meant only for code trap in
// their coder constructor.
// Thread contract: a coder lives for one instantiation on the main queue.
#ifndef PLATFORM_UI_CODER_H_
#define PLATFORM_UI_CODER_H_

#include <string>

namespace platform::ui {

class NSCoder {
 public:
  NSCoder(const NSCoder&) = delete;
  NSCoder& operator=(const NSCoder&) = delete;

  // The name of the nib being decoded.
  const std::string& nibName() const { return nibName_; }

 private:
  friend class UINib;
  explicit NSCoder(std::string nibName) : nibName_(std::move(nibName)) {}
  std::string nibName_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_CODER_H_
