// Stand-in for Foundation's Data: a byte buffer with value semantics.
#ifndef PLATFORM_FOUNDATION_DATA_H_
#define PLATFORM_FOUNDATION_DATA_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::foundation {

using Data = std::vector<std::uint8_t>;

// The bytes of a text, as Data(text.utf8) would give them.
inline Data dataFromText(std::string_view text) { return Data(text.begin(), text.end()); }

}  // namespace platform::foundation

#endif  // PLATFORM_FOUNDATION_DATA_H_
