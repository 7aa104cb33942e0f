/*
 * Keeps the token's stored form in a locked memory cache backed by user defaults, loaded lazily on
 * the first read.
 */
#include "TalvexFramework/networking/token/access_token_manager.h"

namespace talvex {

AccessTokenManager::AccessTokenManager(platform::foundation::UserDefaults& userDefaults)
    : userDefaults_(userDefaults) {}

void AccessTokenManager::saveAccessToken(const APIToken& token) {
  // The string is built before the lock is taken, so only the assignment and the write are locked.
  std::string stored = token.storedForm();
  std::lock_guard lock(mutex_);
  accessToken_ = stored;
  userDefaults_.setString(stored, kAccessTokenDefaultsKey);
}

void AccessTokenManager::saveForgetAccessToken(const APIToken& token) {
  std::string stored = token.storedForm();
  std::lock_guard lock(mutex_);
  forgetAccessToken_ = stored;
  userDefaults_.setString(stored, kAccessTokenDefaultsKey);
}

std::string AccessTokenManager::getAccessToken() {
  std::lock_guard lock(mutex_);
  if (accessToken_) return *accessToken_;
  // Only a present value is cached. When it is absent the cache stays empty, so later reads check
  // user defaults again.
  std::optional<std::string> stored = userDefaults_.string(kAccessTokenDefaultsKey);
  if (!stored) return {};
  accessToken_ = stored;
  return *stored;
}

std::string AccessTokenManager::getForgetFlowToken() { return getAccessToken(); }

}  // namespace talvex
