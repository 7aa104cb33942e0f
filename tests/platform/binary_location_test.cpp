// The binary that holds some code, found as its file lies on disk: the name the program was
// started by (argv[0], which whoever starts it chooses) does not move it, and a library reached
// through a link is its own file.
#include "platform/foundation/internal/binary_location.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace platform::foundation {
namespace {

namespace fs = std::filesystem;

// What dladdr() reports as the file of the code at `address`.
std::string dladdrName(const void* address) {
  Dl_info info{};
  return ::dladdr(address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

// Spells argv[0] as `name` until the end of the scope: dladdr() names the executable by it. The
// characters are written over the program's own argv[0], which holds at least one.
class SpeltArgv0 {
 public:
  explicit SpeltArgv0(const std::string& name) : original_(program_invocation_name) {
    fits_ = name.size() <= original_.size();
    if (fits_) std::memcpy(program_invocation_name, name.c_str(), name.size() + 1);
  }
  ~SpeltArgv0() { std::memcpy(program_invocation_name, original_.c_str(), original_.size() + 1); }
  bool fits() const { return fits_; }

 private:
  const std::string original_;
  bool fits_ = false;
};

// Works in `folder` until the end of the scope.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(previous_); }

 private:
  const fs::path previous_;
};

TEST(BinaryLocation, TheExecutableIsTheFileTheKernelRunsWhateverArgv0Says) {
  const fs::path executable = fs::canonical("/proc/self/exe");
  const void* code = reinterpret_cast<const void*>(&dladdrName);
  std::string made = (fs::temp_directory_path() / "tlvXXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const fs::path folder = made;
  std::ofstream(folder / "x") << "#!/bin/sh\n";  // a program planted under a prefix of its own
  fs::create_symlink(executable, folder / "l");  // a link to the program from elsewhere
  {
    // Names of one character, taken from the working folder, fit over any argv[0]: the test does
    // not depend on where it was started from or on where the temporary folder lies.
    const WorkingFolder inFolder(folder);
    struct Case {
      const char* what;
      std::string argv0;
    };
    const Case cases[] = {
        {"a planted program", "x"},
        {"a link to the program", "l"},
        {"a name that is no file", "n"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SpeltArgv0 spelt(c.argv0);
      ASSERT_TRUE(spelt.fits());
      ASSERT_EQ(dladdrName(code), c.argv0) << "dladdr() no longer names the executable by argv[0]";
      EXPECT_EQ(binaryHolding(code), executable);
    }
  }
  fs::remove_all(folder);
}

TEST(BinaryLocation, ASharedLibraryIsTheFileItsLinkLeadsToAndOtherAddressesNone) {
  const void* library = reinterpret_cast<const void*>(&curl_version);
  const fs::path opened = dladdrName(library);
  ASSERT_FALSE(opened.empty());
  const std::optional<fs::path> found = binaryHolding(library);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, fs::canonical(opened));
  EXPECT_FALSE(fs::is_symlink(*found));
  EXPECT_NE(*found, fs::canonical("/proc/self/exe"));

  // Memory of the heap belongs to no binary.
  const auto heap = std::make_unique<int>(0);
  EXPECT_EQ(binaryHolding(heap.get()), std::nullopt);
}

}  // namespace
}  // namespace platform::foundation
