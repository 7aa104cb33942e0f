/*
 * Keeps registrations in one locked vector of entries, each with a unique id. addObserver appends
 * an entry and hands back a token, and removeObserver or the token's destruction erases that entry
 * by id.
 */
#include "platform/ui/notification_center.h"

#include <algorithm>

namespace platform::ui {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

void NotificationCenter::post(const Notification& notification) {
  std::vector<std::shared_ptr<Observer>> matching;
  {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
      // An empty registered name matches every notification, and a null registered object matches
      // any poster.
      if ((e.name.empty() || e.name == notification.name) && (!e.object || e.object == notification.object)) {
        matching.push_back(e.observer);
      }
    }
  }
  // Observers are shared with their entries, so an observer removed during this loop still runs to
  // its end.
  for (const auto& observer : matching) (*observer)(notification);
}

std::shared_ptr<NotificationCenter::Token> NotificationCenter::addObserver(std::string name, const void* object,
                                                                           Observer observer) {
  std::lock_guard lock(mutex_);
  const std::size_t id = nextId_++;
  entries_.push_back({id, std::move(name), object, std::make_shared<Observer>(std::move(observer))});
  return std::shared_ptr<Token>(new Token(this, id));
}

void NotificationCenter::removeObserver(const std::shared_ptr<Token>& token) {
  if (token) remove(token->id_);
}

void NotificationCenter::remove(std::size_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

NotificationCenter::Token::~Token() { center_->remove(id_); }

}  // namespace platform::ui
