/*
 * Keeps the layer tree and the animation records. A parent owns its sublayers through shared
 * pointers, while each child points back weakly, and animations sit in a map keyed by name.
 */
#include "platform/ui/layer.h"

#include <algorithm>

namespace platform::ui {

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer) { insertSublayer(layer, sublayers_.size()); }

void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t at) {
  // Null and self are ignored. Detaching first means re-adding a layer to the same parent moves it
  // rather than duplicating it.
  if (!layer || layer.get() == this) return;
  auto keep = layer;
  keep->removeFromSuperlayer();
  // Clamped, so any index past the end appends.
  at = std::min(at, sublayers_.size());
  sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(at), keep);
  // weak_from_this is empty unless this layer is itself owned by a shared_ptr.
  keep->superlayer_ = weak_from_this();
}

void CALayer::removeFromSuperlayer() {
  auto parent = superlayer_.lock();
  superlayer_.reset();
  if (!parent) return;
  std::erase_if(parent->sublayers_, [this](const auto& l) { return l.get() == this; });
}

void CALayer::add(CAAnimation animation, const std::string& forKey) { animations_[forKey] = std::move(animation); }

const CAAnimation* CALayer::animation(const std::string& forKey) const {
  auto it = animations_.find(forKey);
  return it == animations_.end() ? nullptr : &it->second;
}

// Keys come back sorted because animations_ is a std::map.
std::vector<std::string> CALayer::animationKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, _] : animations_) keys.push_back(key);
  return keys;
}

}  // namespace platform::ui
