// The session-token store: the stored form of the token ("Bearer <token>") in memory and under the
// user-defaults key "talvexAccessToken", exactly as the URL builder writes it into "Authorization".
//
// Thread contract: every operation may be called on any thread (tokens are saved on the URL
// session's queue and read where requests start); the memory cache sits behind a lock.
#ifndef TALVEXFRAMEWORK_NETWORKING_TOKEN_ACCESS_TOKEN_MANAGER_H_
#define TALVEXFRAMEWORK_NETWORKING_TOKEN_ACCESS_TOKEN_MANAGER_H_

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/user_defaults.h"

namespace talvex {

inline constexpr const char* kAccessTokenDefaultsKey = "talvexAccessToken";

// One token answer, handed to the store and then dropped.
struct APIToken {
  std::string tokenType = "Bearer";
  std::string accessToken;
  std::chrono::system_clock::time_point requestedAt = std::chrono::system_clock::now();

  // tokenType, one space, accessToken.
  std::string storedForm() const { return tokenType + " " + accessToken; }
};

class AccessTokenManagerProtocol {
 public:
  virtual ~AccessTokenManagerProtocol() = default;
  // Caches the session token's stored form and writes it to the user-defaults key.
  virtual void saveAccessToken(const APIToken& token) = 0;
  // Keeps the forget-step token and writes it to the same key, replacing the session token there;
  // the memory cache keeps the session token.
  virtual void saveForgetAccessToken(const APIToken& token) = 0;
  // The cached session token; else the user-defaults text (then cached); else the empty text.
  virtual std::string getAccessToken() = 0;
  // What getAccessToken() returns.
  virtual std::string getForgetFlowToken() = 0;
};

class AccessTokenManager final : public AccessTokenManagerProtocol {
 public:
  explicit AccessTokenManager(
      platform::foundation::UserDefaults& userDefaults = platform::foundation::UserDefaults::standard());

  void saveAccessToken(const APIToken& token) override;
  void saveForgetAccessToken(const APIToken& token) override;
  std::string getAccessToken() override;
  std::string getForgetFlowToken() override;

 private:
  platform::foundation::UserDefaults& userDefaults_;
  std::mutex mutex_;
  std::optional<std::string> accessToken_;
  std::optional<std::string> forgetAccessToken_;
  const std::chrono::system_clock::time_point expiresAt_ = std::chrono::system_clock::now();
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_NETWORKING_TOKEN_ACCESS_TOKEN_MANAGER_H_
