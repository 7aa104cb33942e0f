/*
 * Builds nodes: the free functions set a kind and the fields that kind reads. The rvalue-qualified
 * modifier methods move the node, append one Modifier value and return it, so chained calls on a
 * temporary record modifiers in the order written. accessibilityIdentifier, resizable and
 * renderingMode set plain fields instead, so modifier<> and all<> never see them.
 */
#include "platform/ui/declarative/node.h"

#include "platform/graphics/image.h"

namespace platform::ui::declarative {
namespace {

// Takes the node by value and moves it back out, so a chain of modifiers moves one node along.
Node with(Node node, Modifier modifier) {
  node.modifiers.push_back(std::move(modifier));
  return node;
}

// Shared by the stacks and the tab view; a nullopt spacing makes arrange use its default.
Node container(NodeKind kind, std::vector<Node> content, std::optional<CGFloat> spacing) {
  Node node;
  node.kind = kind;
  node.children = std::move(content);
  node.spacing = spacing;
  return node;
}

}  // namespace

Node Node::padding(unsigned edges, CGFloat length) && { return with(std::move(*this), Padding{edges, length}); }
Node Node::frame(Frame bounds) && { return with(std::move(*this), bounds); }
Node Node::foregroundColor(toolkit::Color color) && { return with(std::move(*this), ForegroundColor{color}); }
Node Node::font(Font font) && { return with(std::move(*this), std::move(font)); }
Node Node::opacity(double value) && { return with(std::move(*this), Opacity{value}); }
Node Node::layoutDirectionEnvironment(LayoutDirection direction) && {
  return with(std::move(*this), EnvironmentLayoutDirection{direction});
}
Node Node::ignoresSafeArea() && { return with(std::move(*this), IgnoresSafeArea{}); }
Node Node::clipShape(ClipShape shape) && { return with(std::move(*this), shape); }
// Each call appends its own Background holding one view, so repeated backgrounds keep their order
// and place lays them out outermost first.
Node Node::background(Node view) && {
  Background background;
  background.content.push_back(std::move(view));
  return with(std::move(*this), std::move(background));
}
Node Node::navigationBarBackButtonHidden(bool hidden) && {
  return with(std::move(*this), NavigationBarBackButtonHidden{hidden});
}
Node Node::preferredColorScheme(ColorScheme scheme) && { return with(std::move(*this), PreferredColorScheme{scheme}); }
Node Node::tabViewStyle(PageTabViewStyle style) && { return with(std::move(*this), style); }
Node Node::onAppear(std::function<void()> action) && { return with(std::move(*this), OnAppear{std::move(action)}); }
Node Node::tag(int value) && { return with(std::move(*this), Tag{value}); }
Node Node::multilineTextAlignment(TextAlignment alignment) && {
  return with(std::move(*this), MultilineTextAlignment{alignment});
}
Node Node::accessibilityIdentifier(std::string identifier) && {
  this->identifier = std::move(identifier);
  // Returns the moved node without adding a modifier, so the call can appear anywhere in a chain
  // without changing layout.
  return std::move(*this);
}
Node Node::resizable() && {
  isResizable = true;
  return std::move(*this);
}
Node Node::renderingMode(UIImageRenderingMode mode) && {
  imageRenderingMode = mode;
  return std::move(*this);
}

Node ZStack(std::vector<Node> content) { return container(NodeKind::zStack, std::move(content), std::nullopt); }
Node VStack(std::vector<Node> content, std::optional<CGFloat> spacing) {
  return container(NodeKind::vStack, std::move(content), spacing);
}
Node HStack(std::vector<Node> content, std::optional<CGFloat> spacing) {
  return container(NodeKind::hStack, std::move(content), spacing);
}

Node Spacer() {
  Node node;
  node.kind = NodeKind::spacer;
  return node;
}

Node Text(std::string text) {
  Node node;
  node.kind = NodeKind::text;
  node.text = std::move(text);
  return node;
}

Node Button(std::string title, std::function<void()> action) {
  Node node;
  node.kind = NodeKind::button;
  node.text = std::move(title);
  node.action = std::move(action);
  return node;
}

// The name is kept in text even when the lookup finds nothing; image is then null and the node
// measures 0 by 0.
Node Image(const std::string& name, const foundation::Bundle* bundle) {
  Node node;
  node.kind = NodeKind::image;
  node.text = name;
  node.image = UIImage::named(name, bundle);
  return node;
}

Node Fill(toolkit::Color color) {
  Node node;
  node.kind = NodeKind::fill;
  node.fillColor = color;
  return node;
}

Node GeometryReader(std::function<Node(CGSize)> content) {
  Node node;
  node.kind = NodeKind::geometryReader;
  node.content = std::move(content);
  return node;
}

// The selection is read only later, through selectedPageIndex, when laying out and querying.
Node TabView(Binding<int> selection, std::vector<Node> pages) {
  Node node = container(NodeKind::pager, std::move(pages), std::nullopt);
  node.selection = std::move(selection);
  return node;
}

}  // namespace platform::ui::declarative
