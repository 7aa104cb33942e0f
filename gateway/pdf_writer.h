// Small PDF documents of the gateway's own making (the terms template and other served files):
// A4 pages of plain text lines, drawn top down. Each character travels as its UTF-16 code unit
// through a composite font with a Unicode map, so a reader extracts Arabic and Latin text alike;
// no font program is embedded (readers substitute one for drawing).
//
//   std::string pdf = makePdf({{"Terms and conditions", "1. ..."}, {"Page two"}});
#ifndef GATEWAY_PDF_WRITER_H_
#define GATEWAY_PDF_WRITER_H_

#include <string>
#include <vector>

namespace talvex::gateway {

// A PDF with one page per entry of `pages`, each a list of UTF-8 lines. A page with no lines is
// blank; an empty list gives one blank page. Bytes that are not UTF-8 show as U+FFFD.
std::string makePdf(const std::vector<std::vector<std::string>>& pages);

}  // namespace talvex::gateway

#endif  // GATEWAY_PDF_WRITER_H_
