// The screen that a succeeded forget step returns to: the forget flow's list of steps carries this
// mark, and the base screen finds it in the navigation stack by it, without naming the flow's
// module.
// Thread contract: none; a mark without state.
#ifndef TALVEXFRAMEWORK_UIKIT_BASE_FORGET_FLOW_RETURN_H_
#define TALVEXFRAMEWORK_UIKIT_BASE_FORGET_FLOW_RETURN_H_

namespace talvex {

class ForgetFlowReturnScreen {
 public:
  virtual ~ForgetFlowReturnScreen() = default;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_BASE_FORGET_FLOW_RETURN_H_
