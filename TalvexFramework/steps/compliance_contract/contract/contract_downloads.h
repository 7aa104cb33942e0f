// The contract PDF files that one sign-contract session downloaded, by their exact locations, so
// that they can be removed when the framework closes. The documents directory is shared with the
// host: nothing is ever removed by pattern.
//
// Thread contract: safe from any thread (the list sits behind a lock); downloads are noted on the
// URL session's queue and removed on the main queue.
#ifndef TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_CONTRACT_DOWNLOADS_H_
#define TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_CONTRACT_DOWNLOADS_H_

#include <filesystem>
#include <mutex>
#include <set>

namespace talvex {

class ContractDownloads {
 public:
  // Keeps `file` for removal; after removeAll() (the framework has closed) it is removed at once: a
  // download that lands after the close leaves nothing behind.
  void note(const std::filesystem::path& file);
  // The files noted so far, in path order.
  std::set<std::filesystem::path> files() const;
  // Removes every noted file that is still there and forgets them all.
  void removeAll();

 private:
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> files_;
  bool closed_ = false;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_STEPS_COMPLIANCE_CONTRACT_CONTRACT_CONTRACT_DOWNLOADS_H_
