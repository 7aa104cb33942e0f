// Stand-in for Swift's Void as a publisher output: a value with nothing in it.
#ifndef PLATFORM_REACTIVE_VOID_H_
#define PLATFORM_REACTIVE_VOID_H_

namespace platform::reactive {

struct Void {
  friend bool operator==(Void, Void) = default;
};

}  // namespace platform::reactive

#endif  // PLATFORM_REACTIVE_VOID_H_
