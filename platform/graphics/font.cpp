/*
 * Font names come from an sfnt file by checking its version word, scanning the table directory for
 * the first 'name' table and reading that table's records. All reads go through Reader, which
 * answers nullopt rather than reading past the bytes. For each of name ids 1, 4 and 6, readNames
 * keeps the best-ranked record that converts, and ICU decodes it from UTF-16BE or Mac Roman. make
 * returns null unless a PostScript name was found.
 */
#include "platform/graphics/font.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform::graphics {
namespace {

// Big-endian reads that answer nullopt instead of reading past the buffer.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::uint16_t> u16(std::size_t at) const {
    // Testing `at > size` first keeps `size - at` from wrapping around.
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
  }
  std::optional<std::uint32_t> u32(std::size_t at) const {
    auto high = u16(at);
    auto low = u16(at + 2);
    if (!high || !low) return std::nullopt;
    return std::uint32_t{*high} << 16 | *low;
  }
  std::optional<std::span<const std::uint8_t>> slice(std::size_t at, std::size_t length) const {
    if (at > bytes_.size() || bytes_.size() - at < length) return std::nullopt;
    return bytes_.subspan(at, length);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

constexpr std::uint32_t kTrueType = 0x00010000;
constexpr std::uint32_t kAppleTrueType = 0x74727565;  // 'true'
constexpr std::uint32_t kOpenType = 0x4F54544F;       // 'OTTO'
constexpr std::uint32_t kNameTag = 0x6E616D65;        // 'name'

// A name record's text in UTF-8, through ICU's converters; nullopt when it does not convert.
std::optional<std::string> toUtf8(std::span<const std::uint8_t> raw, const char* encoding) {
  if (raw.empty()) return std::string();
  // One source byte gives at most 3 UTF-8 bytes, and the extra byte is room for the terminator
  // that ucnv_convert writes. A buffer that is too small sets an overflow error, and nullopt is
  // returned.
  std::string out(raw.size() * 3 + 1, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_convert("UTF-8", encoding, out.data(), static_cast<int32_t>(out.size()),
                                reinterpret_cast<const char*>(raw.data()), static_cast<int32_t>(raw.size()), &status);
  if (U_FAILURE(status)) return std::nullopt;
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Rank of a record's platform and encoding: lower is preferred; nullopt for texts we cannot read.
std::optional<int> rank(std::uint16_t platformId, std::uint16_t encodingId, std::uint16_t languageId) {
  // The Windows platform with a BMP (1) or full (10) Unicode encoding ranks best, and language
  // 0x409 ranks above other languages.
  if (platformId == 3 && (encodingId == 1 || encodingId == 10)) return languageId == 0x409 ? 0 : 1;
  if (platformId == 0) return 2;
  // For the Macintosh platform only the Roman encoding is read, and language 0 is preferred.
  if (platformId == 1 && encodingId == 0) return languageId == 0 ? 3 : 4;
  return std::nullopt;
}

// The names with ids 1, 4 and 6 of a 'name' table; nullopt when its records run past its end.
std::optional<std::array<std::string, 3>> readNames(std::span<const std::uint8_t> tableBytes) {
  Reader table(tableBytes);
  auto count = table.u16(2);
  auto stringOffset = table.u16(4);
  if (!count || !stringOffset) return std::nullopt;
  std::array<std::string, 3> names;
  // 99 marks an empty slot, since it is above every rank.
  std::array<int, 3> best{99, 99, 99};
  for (std::size_t i = 0; i < *count; ++i) {
    // After the 6-byte header of format, count and string offset, each record is six 16-bit
    // fields, 12 bytes in all.
    std::size_t record = 6 + i * 12;
    auto platformId = table.u16(record);
    auto encodingId = table.u16(record + 2);
    auto languageId = table.u16(record + 4);
    auto nameId = table.u16(record + 6);
    auto length = table.u16(record + 8);
    auto offset = table.u16(record + 10);
    // A truncated record fails the whole table, and make then returns null.
    if (!platformId || !encodingId || !languageId || !nameId || !length || !offset) return std::nullopt;
    int slot = *nameId == 1 ? 0 : *nameId == 4 ? 1 : *nameId == 6 ? 2 : -1;
    auto order = rank(*platformId, *encodingId, *languageId);
    // Only a strictly better rank replaces a name, so among equal ranks the first record wins.
    if (slot < 0 || !order || *order >= best[slot]) continue;
    // Text offsets are counted from the table's string area. A text past the table is skipped, not
    // fatal.
    auto raw = table.slice(std::size_t{*stringOffset} + *offset, *length);
    if (!raw) continue;
    auto text = toUtf8(*raw, *platformId == 1 ? "macintosh" : "UTF-16BE");
    if (!text) continue;
    names[slot] = std::move(*text);
    best[slot] = *order;
  }
  return names;
}

}  // namespace

std::shared_ptr<const CGFont> CGFont::make(const foundation::Data& data) {
  Reader file(data);
  // The version is at byte 0 and the table count at byte 4, and the 16-byte directory records
  // start at byte 12.
  auto version = file.u32(0);
  auto numTables = file.u16(4);
  if (!version || !numTables) return nullptr;
  if (*version != kTrueType && *version != kAppleTrueType && *version != kOpenType) return nullptr;
  for (std::size_t i = 0; i < *numTables; ++i) {
    std::size_t record = 12 + i * 16;
    auto tag = file.u32(record);
    auto offset = file.u32(record + 8);
    auto length = file.u32(record + 12);
    if (!tag || !offset || !length) return nullptr;
    // Only the first 'name' record is used, and its outcome decides the result.
    if (*tag != kNameTag) continue;
    auto tableBytes = file.slice(*offset, *length);
    if (!tableBytes) return nullptr;
    auto names = readNames(*tableBytes);
    if (!names || (*names)[2].empty()) return nullptr;
    // Slots 2, 1 and 0 hold the PostScript, full and family names, in the constructor's order.
    return std::make_shared<const CGFont>(std::move((*names)[2]), std::move((*names)[1]), std::move((*names)[0]));
  }
  // A font with no 'name' table has no names and gives null.
  return nullptr;
}

}  // namespace platform::graphics
