// Stand-in for the platform's declarative interface toolkit: a view is a value whose `body()` is a
// tree of nodes (stacks, spacers, texts, buttons, images, colour fills, geometry readers and a
// paged tab view), each carrying the modifiers applied to it in order. A UIHostingController
// (hosting_controller.h) shows a view, lays the tree out and answers queries on it.
//
//   Node body() const override {
//     return VStack({Spacer(), HStack({Button("Skip", onSkip).accessibilityIdentifier("skipButton"),
//                                      Spacer()})})
//         .padding(Edge::bottom, 20);
//   }
//
// Thread contract: nodes are values, built and read on the main queue; State and Binding are
// handles to one value owned by the view, read and written on the main queue.
#ifndef PLATFORM_UI_DECLARATIVE_NODE_H_
#define PLATFORM_UI_DECLARATIVE_NODE_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/declarative/modifiers.h"

namespace platform::foundation {
class Bundle;
}

namespace platform::ui::declarative {

enum class NodeKind { zStack, vStack, hStack, spacer, text, button, image, fill, geometryReader, pager };

// A two-way connection to a value that a view owns.
template <class T>
struct Binding {
  std::function<T()> get;
  std::function<void(T)> set;
};

// A value that a view owns across body evaluations (`@State`); copies share it.
template <class T>
class State {
 public:
  explicit State(T initial) : value_(std::make_shared<T>(std::move(initial))) {}
  const T& value() const { return *value_; }
  void set(T value) const { *value_ = std::move(value); }
  Binding<T> binding() const {
    return {[box = value_] { return *box; }, [box = value_](T value) { *box = std::move(value); }};
  }

 private:
  std::shared_ptr<T> value_;
};

struct Node {
  NodeKind kind = NodeKind::zStack;
  // The accessibility identifier: set on every button and text that the views build, to find
  // them by name.
  std::string identifier;
  // A text's content, a button's title, an image's name.
  std::string text;
  // A stack's content, a tab view's pages; a geometry reader's content once laid out.
  std::vector<Node> children;
  // Stacks: the space between neighbours; nullopt is the toolkit's default.
  std::optional<CGFloat> spacing;
  // Buttons.
  std::function<void()> action;
  // Images: null when the bundle has no image of that name (nothing is drawn).
  UIImagePtr image;
  bool isResizable = false;
  UIImageRenderingMode imageRenderingMode = UIImageRenderingMode::automatic;
  // Colour fills.
  std::optional<toolkit::Color> fillColor;
  // Geometry readers: the content for the size the reader fills.
  std::function<Node(CGSize)> content;
  // Tab views: the tag of the page shown.
  std::optional<Binding<int>> selection;
  // In the order applied; the last wraps the others.
  std::vector<Modifier> modifiers;

  // Set by layout() (layout.h): the rectangle the node's own content fills, inside its modifiers,
  // in the coordinates of the laid-out root, and the direction it is laid out in.
  CGRect rect;
  LayoutDirection layoutDirection = LayoutDirection::leftToRight;

  // Modifiers, each appended to `modifiers`.
  Node padding(unsigned edges, CGFloat length) &&;
  Node frame(Frame bounds) &&;
  Node foregroundColor(toolkit::Color color) &&;
  Node font(Font font) &&;
  Node opacity(double value) &&;
  Node layoutDirectionEnvironment(LayoutDirection direction) &&;
  Node ignoresSafeArea() &&;
  Node clipShape(ClipShape shape) &&;
  Node background(Node view) &&;
  Node navigationBarBackButtonHidden(bool hidden) &&;
  Node preferredColorScheme(ColorScheme scheme) &&;
  Node tabViewStyle(PageTabViewStyle style) &&;
  Node onAppear(std::function<void()> action) &&;
  Node tag(int value) &&;
  Node multilineTextAlignment(TextAlignment alignment) &&;
  Node accessibilityIdentifier(std::string identifier) &&;
  // Images only.
  Node resizable() &&;
  Node renderingMode(UIImageRenderingMode mode) &&;

  // The first modifier of type M, or null.
  template <class M>
  const M* modifier() const {
    for (const auto& m : modifiers) {
      if (const auto* found = std::get_if<M>(&m)) return found;
    }
    return nullptr;
  }
  // Every modifier of type M, in order.
  template <class M>
  std::vector<M> all() const {
    std::vector<M> found;
    for (const auto& m : modifiers) {
      if (const auto* one = std::get_if<M>(&m)) found.push_back(*one);
    }
    return found;
  }
};

// A view value: what the toolkit shows is its body.
class View {
 public:
  virtual ~View() = default;
  virtual Node body() const = 0;
};

// Containers lay their content out centred; stacks in order (top to bottom, leading to trailing).
Node ZStack(std::vector<Node> content);
Node VStack(std::vector<Node> content, std::optional<CGFloat> spacing = std::nullopt);
Node HStack(std::vector<Node> content, std::optional<CGFloat> spacing = std::nullopt);
// Takes the free space along its stack's axis.
Node Spacer();
Node Text(std::string text);
// A plain button whose label is `title`.
Node Button(std::string title, std::function<void()> action);
// The image `name` of `bundle`, at its natural size unless made resizable.
Node Image(const std::string& name, const foundation::Bundle* bundle);
// A colour filling all the space offered.
Node Fill(toolkit::Color color);
// Fills the space offered and builds its content for that size.
Node GeometryReader(std::function<Node(CGSize)> content);
// A paged tab view showing the page whose tag equals `selection`; swiping changes it.
Node TabView(Binding<int> selection, std::vector<Node> pages);

}  // namespace platform::ui::declarative

#endif  // PLATFORM_UI_DECLARATIVE_NODE_H_
