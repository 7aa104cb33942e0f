// The bridge that gives the capture framework (TalvexLite) its texts.
// Thread contract: safe from any thread (the entry calls it on the main queue).
#ifndef TALVEXFRAMEWORK_CORE_BUNDLE_TALVEX_LITE_H_
#define TALVEXFRAMEWORK_CORE_BUNDLE_TALVEX_LITE_H_

#include <string_view>

namespace talvex {

class TalvexLite {
 public:
  TalvexLite() = delete;

  // Installs the strings file of `language` from the framework bundle as the capture
  // framework's text provider: "ar" takes ar.lproj/arLocalizable.strings, any other text
  // en.lproj/enLocalizable.strings. When the bundle or the file is missing, or the file cannot
  // be read as a strings table, the provider keeps its earlier value. Never fails.
  static void setLocalization(std::string_view language);
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_CORE_BUNDLE_TALVEX_LITE_H_
