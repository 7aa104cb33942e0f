// One visitor made of several lambdas, for std::visit over the cases of a request description:
//   std::visit(Overloaded{[](const A&) {...}, [](const B&) {...}}, value);
#ifndef TALVEXFRAMEWORK_CORE_HELPERS_OVERLOADED_H_
#define TALVEXFRAMEWORK_CORE_HELPERS_OVERLOADED_H_

namespace talvex {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_HELPERS_OVERLOADED_H_
