#include "TalvexLite/capture_source.h"

#include <cstdlib>
#include <mutex>

#include "TalvexLite/folder_capture_source.h"

namespace talvexlite {
namespace {

std::mutex g_mutex;
std::shared_ptr<CaptureSource> g_source;
// The folder source of the setting, kept while the setting names the same folder.
std::string g_folder;
std::shared_ptr<CaptureSource> g_folderSource;

}  // namespace

void setCaptureSource(std::shared_ptr<CaptureSource> source) {
  std::lock_guard lock(g_mutex);
  g_source = std::move(source);
}

std::shared_ptr<CaptureSource> captureSource() {
  std::lock_guard lock(g_mutex);
  if (g_source) return g_source;
  const char* folder = std::getenv("TALVEX_CAPTURE_DIR");
  if (!folder || !*folder) return nullptr;
  if (!g_folderSource || g_folder != folder) {
    g_folder = folder;
    g_folderSource = std::make_shared<FolderCaptureSource>(g_folder);
  }
  return g_folderSource;
}

}  // namespace talvexlite
