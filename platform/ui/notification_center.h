// Stand-in for NotificationCenter: observers by notification name, each registration held by a
// token; the observer stays registered until the token is removed or destroyed.
//
// Thread contract: post, addObserver and removeObserver are safe from any thread. post() runs the
// observers synchronously on the posting thread, over a snapshot taken under the lock, so an
// observer may add or remove observers.
#ifndef PLATFORM_UI_NOTIFICATION_CENTER_H_
#define PLATFORM_UI_NOTIFICATION_CENTER_H_

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace platform::ui {

// The userInfo entries the platform's notifications carry, each present only when posted.
struct NotificationUserInfo {
  std::optional<CGRect> keyboardFrameBegin{};
  std::optional<CGRect> keyboardFrameEnd{};
  std::optional<double> keyboardAnimationDuration{};
  // UIKeyboardAnimationCurveUserInfoKey: the raw UIView.AnimationCurve of the keyboard's motion.
  std::optional<unsigned> keyboardAnimationCurve{};
};

struct Notification {
  std::string name;
  // The posting object, compared by identity (may be null).
  const void* object = nullptr;
  NotificationUserInfo userInfo;
};

class NotificationCenter {
 public:
  class Token;
  using Observer = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  void post(const Notification& notification);
  void post(std::string name, const void* object = nullptr) { post(Notification{std::move(name), object, {}}); }
  // Observes `name` (every name when empty), from `object` only when given.
  [[nodiscard]] std::shared_ptr<Token> addObserver(std::string name, const void* object, Observer observer);
  void removeObserver(const std::shared_ptr<Token>& token);

  // Ends a registration when destroyed.
  class Token {
   public:
    ~Token();
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;

   private:
    friend class NotificationCenter;
    Token(NotificationCenter* center, std::size_t id) : center_(center), id_(id) {}
    NotificationCenter* center_;
    std::size_t id_;
  };

 private:
  struct Entry {
    std::size_t id;
    std::string name;
    const void* object;
    std::shared_ptr<Observer> observer;
  };
  void remove(std::size_t id);

  std::mutex mutex_;
  std::size_t nextId_ = 1;
  std::vector<Entry> entries_;
};

}  // namespace platform::ui

#endif  // PLATFORM_UI_NOTIFICATION_CENTER_H_
