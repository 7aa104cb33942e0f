#include "gateway/pdf_writer.h"

#include <cstdio>
#include <string_view>

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

namespace talvex::gateway {
namespace {

constexpr int fontSize = 12;
constexpr int leading = 16;
constexpr int leftMargin = 56;
constexpr int topLine = 790;  // A4 is 595 x 842 points

std::string hex4(unsigned value) {
  char buffer[5];
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFFu);
  return buffer;
}

// The line in the order its characters stand on the page, left to right, as a PDF holds them:
// right-to-left runs (Arabic) reversed by the bidirectional algorithm, the line's direction taken
// from its first strong character.
icu::UnicodeString visualOrder(const icu::UnicodeString& logical) {
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  icu::UnicodeString visual;
  ubidi_setPara(bidi, logical.getBuffer(), logical.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_SUCCESS(status)) {
    const int32_t length = logical.length();
    UChar* out = visual.getBuffer(length + 1);
    const int32_t written = ubidi_writeReordered(bidi, out, length + 1, UBIDI_DO_MIRRORING, &status);
    visual.releaseBuffer(U_SUCCESS(status) ? written : 0);
  }
  ubidi_close(bidi);
  return U_SUCCESS(status) ? visual : logical;
}

// The line as a hexadecimal string of UTF-16 code units; characters outside the basic plane are
// left as U+FFFD, since the font's codes are single units.
std::string hexLine(std::string_view utf8) {
  icu::UnicodeString text =
      visualOrder(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
  std::string out = "<";
  for (int32_t i = 0; i < text.length(); ++i) {
    const char16_t unit = text.charAt(i);
    out += (unit >= 0xD800 && unit <= 0xDFFF) ? hex4(0xFFFD) : hex4(unit);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.length()) ++i;
  }
  return out + ">";
}

// The map from the font's codes to Unicode: code n is U+n. The ranges keep to one high byte each.
std::string toUnicodeMap() {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<unsigned> highs;
  for (unsigned high = 0; high < 0x100; ++high) {
    if (high < 0xD8 || high > 0xDF) highs.push_back(high);
  }
  for (std::size_t at = 0; at < highs.size(); at += 100) {
    const std::size_t count = std::min<std::size_t>(100, highs.size() - at);
    map += std::to_string(count) + " beginbfrange\n";
    for (std::size_t i = at; i < at + count; ++i) {
      const unsigned base = highs[i] << 8;
      // Appended piece by piece: GCC 12 reports a false overflow for `"literal" + std::string`.
      map.append("<").append(hex4(base)).append("> <").append(hex4(base | 0xFF)).append("> <");
      map.append(hex4(base)).append(">\n");
    }
    map += "endbfrange\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string stream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string pageContent(const std::vector<std::string>& lines) {
  std::string content = "BT\n/F1 " + std::to_string(fontSize) + " Tf\n" + std::to_string(leading) + " TL\n" +
                        std::to_string(leftMargin) + " " + std::to_string(topLine) + " Td\n";
  for (const std::string& line : lines) content += hexLine(line) + " Tj T*\n";
  return content + "ET";
}

}  // namespace

std::string makePdf(const std::vector<std::vector<std::string>>& pages) {
  std::vector<std::vector<std::string>> shown = pages;
  if (shown.empty()) shown.emplace_back();

  // Objects 1-6: catalogue, page tree, the font with its descendant, descriptor and Unicode map;
  // then each page and its content.
  std::vector<std::string> objects;
  std::string kids;
  for (std::size_t i = 0; i < shown.size(); ++i) kids += std::to_string(7 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(shown.size()) + " >>");
  objects.push_back(
      "<< /Type /Font /Subtype /Type0 /BaseFont /TalvexText /Encoding /Identity-H /DescendantFonts [4 0 R] "
      "/ToUnicode 6 0 R >>");
  objects.push_back(
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /TalvexText /CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 5 0 R /DW 500 /CIDToGIDMap /Identity >>");
  objects.push_back(
      "<< /Type /FontDescriptor /FontName /TalvexText /Flags 32 /FontBBox [0 -200 1000 900] /ItalicAngle 0 "
      "/Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >>");
  objects.push_back(stream(toUnicodeMap()));
  for (std::size_t i = 0; i < shown.size(); ++i) {
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
        "/Contents " +
        std::to_string(8 + 2 * i) + " 0 R >>");
    objects.push_back(stream(pageContent(shown[i])));
  }

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace talvex::gateway
