/*
 * Tracks the contract files downloaded in a session under a mutex until removeAll closes the list.
 * After that, note deletes each new file at once instead of keeping it.
 */
#include "TalvexFramework/steps/compliance_contract/contract/contract_downloads.h"

#include "platform/foundation/file_manager.h"

namespace talvex {

void ContractDownloads::note(const std::filesystem::path& file) {
  {
    std::lock_guard lock(mutex_);
    // A path noted twice is kept once, since the list is a set.
    if (!closed_) {
      files_.insert(file);
      return;
    }
  }
  // The file is removed outside the lock, so file-system work never holds it.
  platform::foundation::FileManager::removeItem(file);
}

std::set<std::filesystem::path> ContractDownloads::files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

void ContractDownloads::removeAll() {
  std::set<std::filesystem::path> taken;
  {
    std::lock_guard lock(mutex_);
    // Swapping empties the list and takes its files in one locked step. Setting closed_ in the
    // same step makes any later note delete its file instead of keeping it.
    taken.swap(files_);
    closed_ = true;
  }
  // Deletion runs unlocked, over the files taken above.
  for (const auto& file : taken) platform::foundation::FileManager::removeItem(file);
}

}  // namespace talvex
