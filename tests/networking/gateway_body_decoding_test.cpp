// Request bodies as the local gateway takes them: a Content-Encoding undone as the bytes arrive,
// within the bound its caller counts, and the parts of a multipart form.
#include "gateway/internal/content_decoding.h"
#include "gateway/internal/multipart_form.h"
#include "gateway/routes/route_module.h"

#include <algorithm>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "support/memory_growth.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using talvex::gateway::internal::ContentDecoder;
using talvex::gateway::internal::FormError;
using talvex::gateway::internal::FormPart;
using talvex::gateway::internal::readMultipartForm;

// The largest piece the decoder hands its caller at once. The tests check every piece against it,
// and check totals against a bound plus at most one such piece.
constexpr std::size_t kPiece = ContentDecoder::kMaximumPiece;

// 138,000 bytes of a 23-byte line with a NUL and high bytes in it; no piece is a whole number of
// lines, so a piece lost, repeated or out of order changes what is decoded.
std::string plainBody() {
  std::string body;
  // The sv suffix keeps the embedded NUL in each line. A plain string literal appended here would
  // stop at the NUL and make shorter lines.
  for (int i = 0; i < 6000; ++i) body += "a body in pieces:\0\x7f\x80\xff\r\n"sv;
  return body;
}

// plainBody() as brotli's encoder makes it (quality 11, a 4 MiB window).
constexpr std::string_view kPlainBodyBrotli =
    "\x5b\x0f\x1b\x82\xdf\x91\x60\xe3\x12\x3d\xcb\xde\xcb\x30\xc0\xff\x06\x50\x68\xf8\x53\x20\x3a\x49\x88\x24\xb7"
    "\xa5\x09\xb8\x54\x14\xdf\x57\x7f\x56\x42\x20\x77\x02"sv;

// 64 MiB of zeros as brotli's encoder makes it (quality 11, a 16 MiB window): 53 bytes.
constexpr std::string_view kZerosBrotli =
    "\xcf\xff\xff\x7f\xf8\x27\x00\xe2\xb1\x40\x20\xf7\xfe\x9f\xff\xff\xff\xf0\x4f\x00\xc4\x61\x01\x80\xee\xfd\x3f"
    "\xff\xff\xff\xe1\x9f\x00\x88\xc3\x22\x00\xdd\xfb\xff\xfc\xff\xff\xc7\x3f\x01\x10\x87\x05\x00\xba\xf7\xff"sv;

// `plain`, `times` over, deflated in a gzip wrapper (windowBits 31) or a zlib one (15).
std::string deflated(std::string_view plain, int windowBits, std::size_t times = 1) {
  // Zero-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
  // zlib needs these fields set before deflateInit2 is called.
  z_stream stream{};
  // A windowBits of 31 is the 15-bit window plus 16, which asks zlib for a gzip wrapper; 15 gives
  // a zlib wrapper and -15 gives raw deflate. EXPECT rather than ASSERT is used because gtest's
  // ASSERT macros only work in functions that return void.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string encoded;
  char piece[1 << 16];
  for (std::size_t i = 0; i < times; ++i) {
    // next_in is a non-const pointer in zlib's API, but deflate only reads through it. The same
    // input is handed over again for each of the `times` copies.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    // Only the last copy is finished, so all copies form a single stream with one trailer. For
    // example, times = 128 of 1 MiB gives one 128 MiB gzip stream rather than 128 concatenated
    // members.
    const int flush = i + 1 == times ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means deflate may have more to emit, so the loop goes round again. A
    // buffer left partly empty means this round's input is consumed, or the stream is finished
    // under Z_FINISH.
    do {
      stream.next_out = reinterpret_cast<Bytef*>(piece);
      stream.avail_out = sizeof piece;
      deflate(&stream, flush);
      encoded.append(piece, sizeof piece - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  // Frees zlib's internal state; the encoded bytes are already copied into `encoded`.
  deflateEnd(&stream);
  return encoded;
}

// What one run of decodeAll saw: the combined feed() results, the finish() result, the bytes the
// sink was given and the largest single piece among them.
struct Decoding {
  // Every feed() returned true.
  bool fed = true;
  bool finished = false;
  std::string bytes;
  // Checked against kPiece, so a decoder that hands out more than its maximum at once is caught.
  std::size_t largestPiece = 0;
};

// `encoded` fed in pieces of `step` bytes (all at once when 0), the decoder moved into another
// (which drops the other's own state) halfway through.
Decoding decodeAll(std::string_view encoding, std::string_view encoded, std::size_t step) {
  Decoding result;
  // An empty optional means forEncoding knows no decoder for this Content-Encoding value.
  std::optional<ContentDecoder> decoder = ContentDecoder::forEncoding(encoding);
  if (!decoder) {
    ADD_FAILURE() << "no decoder for " << encoding;
    return result;
  }
  // A sink that accepts every piece, so any failure comes from the decoder, not from a refusal.
  const auto keep = [&](std::span<const char> piece) {
    result.bytes.append(piece.data(), piece.size());
    result.largestPiece = std::max(result.largestPiece, piece.size());
    return true;
  };
  bool moved = false;
  std::size_t at = 0;
  do {
    // Step 0 feeds everything at once. For an empty input the do-while still runs once with n = 0,
    // so the decoder is fed one empty view before finish().
    const std::size_t n = step == 0 ? encoded.size() : std::min(step, encoded.size() - at);
    // feed() is called before the && so that it is still called after an earlier false. `fed`
    // stays false once any call fails.
    result.fed = decoder->feed(encoded.substr(at, n), keep) && result.fed;
    at += n;
    // Halfway is measured in input bytes. For an empty input, 0 >= 0 holds, so the move still
    // happens after the first feed.
    if (!moved && at >= encoded.size() / 2) {
      // A fresh brotli decoder is the target of the move-assignment. Decoding on correctly
      // afterwards shows the assignment carried the source's whole state and replaced the
      // target's.
      std::optional<ContentDecoder> other = ContentDecoder::forEncoding("br");
      *other = std::move(*decoder);
      decoder = std::move(other);
      moved = true;
    }
  } while (at < encoded.size());
  // finish() is what tells a complete stream from a cut one. Several truncated cases below feed
  // without error and fail only here.
  result.finished = decoder->finish();
  return result;
}

TEST(GatewayContentDecoding, DecodesEachEncodingWhateverPiecesItComesIn) {
  const std::string plain = plainBody();
  const std::string gzip = deflated(plain, 31);
  const std::string zlib = deflated(plain, 15);
  // passesThrough() is expected only for identity, the empty value and a list of empty elements;
  // those cases feed the plain body unchanged.
  const struct {
    std::string_view encoding;
    std::string_view encoded;
    bool passesThrough;
  } cases[] = {
      {"gzip", gzip, false},
      {" X-GZip\t", gzip, false},
      {"deflate", zlib, false},
      // A gzip stream sent as "deflate": zlib takes either header.
      {"Deflate", gzip, false},
      {"br", kPlainBodyBrotli, false},
      {"BR ", kPlainBodyBrotli, false},
      {"identity", plain, true},
      {"", plain, true},
      // A list whose empty elements are none.
      {"gzip,", gzip, false},
      {" , br", kPlainBodyBrotli, false},
      {" , ", plain, true},
  };
  for (const auto& c : cases) {
    const std::optional<ContentDecoder> decoder = ContentDecoder::forEncoding(c.encoding);
    ASSERT_TRUE(decoder.has_value()) << c.encoding;
    EXPECT_EQ(decoder->passesThrough(), c.passesThrough) << c.encoding;
    // A step of 1 splits every header, trailer and checksum across feeds. A step of 7 splits them
    // at uneven places, and 0 feeds everything in one call.
    for (const std::size_t step : {1, 7, 0}) {
      SCOPED_TRACE(testing::Message() << "\"" << c.encoding << "\" in pieces of " << step);
      const Decoding decoded = decodeAll(c.encoding, c.encoded, step);
      EXPECT_TRUE(decoded.fed);
      EXPECT_TRUE(decoded.finished);
      // The size is asserted first, and the contents are then compared through EXPECT_TRUE. That
      // way a mismatch reports a boolean rather than printing two 138,000-byte strings.
      ASSERT_EQ(decoded.bytes.size(), plain.size());
      EXPECT_TRUE(decoded.bytes == plain);
      EXPECT_LE(decoded.largestPiece, kPiece);
    }
  }
}

TEST(GatewayContentDecoding, RefusesAStreamThatIsCutBrokenOrFollowedByMoreBytes) {
  const std::string plain = plainBody();
  const std::string gzip = deflated(plain, 31);
  const std::string zlib = deflated(plain, 15);
  // Drops the last n bytes. With n = size / 2 it keeps the first half, rounded up.
  const auto withoutLast = [](std::string_view text, std::size_t n) {
    return std::string(text.substr(0, text.size() - n));
  };
  // Toggles the low bit of the byte `fromEnd` from the end. A gzip stream ends with a 4-byte
  // CRC-32 then a 4-byte length, so 5 from the end is the CRC's last byte. A zlib stream ends with
  // the 4-byte Adler-32, so 1 from the end is its last byte.
  const auto flipped = [](std::string text, std::size_t fromEnd) {
    text[text.size() - fromEnd] ^= 0x01;
    return text;
  };
  const struct {
    const char* what;
    std::string_view encoding;
    std::string encoded;
    // The expected feed() result. A cut stream feeds without complaint, because more bytes could
    // still come, and fails only at finish(). A wrong checksum, trailing bytes or a bad header
    // fail in feed() itself.
    bool fed;
  } cases[] = {
      {"nothing", "gzip", "", true},
      {"nothing", "br", "", true},
      {"half", "gzip", withoutLast(gzip, gzip.size() / 2), true},
      {"half", "br", withoutLast(kPlainBodyBrotli, kPlainBodyBrotli.size() / 2), true},
      {"the last byte of the gzip trailer missing", "gzip", withoutLast(gzip, 1), true},
      {"the last byte of the zlib checksum missing", "deflate", withoutLast(zlib, 1), true},
      {"the last byte missing", "br", withoutLast(kPlainBodyBrotli, 1), true},
      {"a wrong CRC-32", "gzip", flipped(gzip, 5), false},
      {"a wrong Adler-32", "deflate", flipped(zlib, 1), false},
      {"a byte after the end", "gzip", gzip + "x", false},
      {"a second gzip stream after the end", "gzip", gzip + gzip, false},
      {"a byte after the end", "deflate", zlib + "\0"s, false},
      {"a byte after the end", "br", std::string(kPlainBodyBrotli) + "x", false},
      {"no gzip", "gzip", "plain text, not encoded", false},
      {"raw deflate without its zlib header", "deflate", deflated(plain, -15), false},
  };
  for (const auto& c : cases) {
    for (const std::size_t step : {1, 0}) {
      SCOPED_TRACE(testing::Message() << c.encoding << ", " << c.what << ", in pieces of " << step);
      const Decoding decoded = decodeAll(c.encoding, c.encoded, step);
      EXPECT_EQ(decoded.fed, c.fed);
      EXPECT_FALSE(decoded.finished);
    }
  }
}

// Empty list elements are skipped (see "gzip," above), but two real codings, parameters, quoting
// or a wildcard all yield no decoder.
TEST(GatewayContentDecoding, HasNoDecoderForAnyOtherEncoding) {
  for (const std::string_view encoding : {"zstd", "compress", "x-compress", "gzip, br", "gzip,gzip", "identity, gzip",
                                          "gzip;q=1", "g zip", "gzipx", "*", "\"gzip\""}) {
    EXPECT_FALSE(ContentDecoder::forEncoding(encoding).has_value()) << encoding;
  }
}

// Half a megabyte of gzip that makes 128 MiB, 53 bytes of brotli that make 64 MiB: the decoder hands
// them out a piece at a time, stops at the first piece refused, and holds no more of them than its
// window (zlib's 32 KiB, brotli's up to 16 MiB).
TEST(GatewayContentDecoding, StopsABombAtThePieceItsCallerRefuses) {
  const std::string zeros(1 << 20, '\0');
  const struct {
    std::string_view encoding;
    std::string bomb;
    std::size_t memoryBound;
  } bombs[] = {
      {"gzip", deflated(zeros, 31, 128), 8u << 20},
      {"br", std::string(kZerosBrotli), 32u << 20},
  };
  constexpr std::size_t kBound = 1 << 20;
  for (const auto& [encoding, bomb, memoryBound] : bombs) {
    SCOPED_TRACE(encoding);
    std::optional<ContentDecoder> decoder = ContentDecoder::forEncoding(encoding);
    std::size_t total = 0;
    std::size_t largest = 0;
    std::size_t piecesAfterRefusal = 0;
    bool refused = false;
    // Counts every piece and refuses the first one that takes the total past kBound. Any call
    // after that is counted in piecesAfterRefusal, which must stay zero.
    const auto countUpToBound = [&](std::span<const char> piece) {
      if (refused) ++piecesAfterRefusal;
      total += piece.size();
      largest = std::max(largest, piece.size());
      // The total is tested after adding, so the refused piece is already counted. The total can
      // therefore reach at most kBound + kPiece, which is what is checked below.
      refused = total > kBound;
      return !refused;
    };
    bool fed = true;
    const std::optional<std::size_t> growth =
        talvex::testing::peakMemoryGrowth([&] { fed = decoder->feed(bomb, countUpToBound); });
    EXPECT_FALSE(fed);
    EXPECT_TRUE(refused);
    EXPECT_LE(largest, kPiece);
    EXPECT_LE(total, kBound + kPiece);
    if (growth) {
      EXPECT_LT(*growth, memoryBound);
    }
    // Stopped, it takes nothing more.
    EXPECT_FALSE(decoder->feed(bomb, countUpToBound));
    EXPECT_EQ(piecesAfterRefusal, 0u);
    EXPECT_FALSE(decoder->finish());
  }
}

using PartList = std::vector<std::tuple<std::string, std::string, std::string, std::string>>;

// Flattens each part into a tuple of name, filename, content type and content, so EXPECT_EQ can
// compare and print whole lists.
PartList partsOf(const std::vector<FormPart>& parts) {
  PartList out;
  for (const FormPart& part : parts) out.emplace_back(part.name, part.filename, part.contentType, part.content);
  return out;
}

TEST(GatewayMultipartForm, ReadsEachPartsBytesOrSaysWhyNot) {
  // The header's boundary is "----TalvexForm7MA4"; each delimiter line is "--" plus that boundary,
  // hence the six dashes below. The CRLF before each delimiter belongs to the delimiter, not to
  // the part before it.
  const std::string type = "multipart/form-data; boundary=----TalvexForm7MA4";
  const std::string open = "------TalvexForm7MA4\r\n";
  const std::string next = "\r\n------TalvexForm7MA4\r\n";
  const std::string close = "\r\n------TalvexForm7MA4--\r\n";
  const auto field = [](std::string_view name) {
    return "Content-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n\r\n";
  };
  const std::string twoParts = open + field("a") + "1" + next + field("b") + "2" + close;
  // Each case gives either the parts expected in order or the FormError expected. The file's
  // content holds a boundary-like line followed by "x", plus CRLFs and a NUL, which must all come
  // back as content.
  const struct {
    const char* what;
    std::string contentType;
    std::string body;
    std::expected<PartList, FormError> expected;
    // Parts allowed per form. Two cases set it to 2 and 1 on the same two-part body to find the
    // limit exactly.
    std::size_t maximumParts = 100;
  } cases[] = {
      {"two fields and a file", type,
       open + field("phone") + "+20 100" + next + field("note") + "two\r\nlines" + next +
           "Content-Disposition: form-data; name=\"passport\"; filename=\"passport.jpg\"\r\n"
           "Content-Type: image/jpeg\r\n\r\n" +
           "\xff\xd8\0\r\n------TalvexForm7MA4x\r\n--\r\n\r\n"s + close,
       PartList{{"phone", "", "", "+20 100"},
                {"note", "", "", "two\r\nlines"},
                {"passport", "passport.jpg", "image/jpeg", "\xff\xd8\0\r\n------TalvexForm7MA4x\r\n--\r\n\r\n"s}}},
      {"a name sent twice, a part with no content and one of a line break", type,
       open + field("tag") + "first" + next + field("tag") + "second" + next + field("empty") + next + field("crlf") +
           "\r\n" + close,
       PartList{{"tag", "", "", "first"}, {"tag", "", "", "second"}, {"empty", "", "", ""}, {"crlf", "", "", "\r\n"}}},
      {"a preamble and an epilogue; a quoted boundary; names in any case", "Multipart/Form-Data; Boundary=\"=_part 1\"",
       "This is a preamble.\r\n--=_part 1\r\ncontent-disposition: FORM-DATA; Name=x\r\ncontent-type: text/plain\r\n\r\n"
       "value\r\n--=_part 1--\r\nThis is an epilogue.\r\n",
       PartList{{"x", "", "text/plain", "value"}}},
      {"as many parts as allowed", type, twoParts, PartList{{"a", "", "", "1"}, {"b", "", "", "2"}}, 2},
      {"a part more than allowed", type, twoParts, std::unexpected(FormError::tooManyParts), 1},
      {"the closing boundary missing", type, open + field("a") + "1\r\n", std::unexpected(FormError::broken)},
      {"cut in a part", type, open + field("a") + "1", std::unexpected(FormError::broken)},
      {"cut after a boundary", type, open + field("a") + "1" + next, std::unexpected(FormError::broken)},
      {"cut in the closing boundary", type, open + field("a") + "1\r\n------TalvexForm7MA4-",
       std::unexpected(FormError::broken)},
      {"cut in a part's head", type, open + "Content-Disposition: form-data; name=\"a\"",
       std::unexpected(FormError::broken)},
      {"no part", type, "------TalvexForm7MA4--\r\n", std::unexpected(FormError::broken)},
      {"an empty body", type, "", std::unexpected(FormError::broken)},
      {"another boundary", "multipart/form-data; boundary=other", twoParts, std::unexpected(FormError::broken)},
      {"a part with no Content-Disposition", type, open + "\r\n1" + close, std::unexpected(FormError::broken)},
      {"a part with no name", type, open + "Content-Disposition: form-data; filename=\"a.txt\"\r\n\r\n1" + close,
       std::unexpected(FormError::broken)},
      {"a part that is no form-data", type, open + "Content-Disposition: attachment; name=\"a\"\r\n\r\n1" + close,
       std::unexpected(FormError::broken)},
      {"no boundary", "multipart/form-data", twoParts, std::unexpected(FormError::noBoundary)},
      {"an empty boundary", "multipart/form-data; boundary=\"\"", twoParts, std::unexpected(FormError::noBoundary)},
      {"a boundary of 71 characters", "multipart/form-data; boundary=" + std::string(71, 'b'), twoParts,
       std::unexpected(FormError::noBoundary)},
      {"JSON", "application/json", "{}", std::unexpected(FormError::notAForm)},
      {"a multipart body of another kind", "multipart/mixed; boundary=----TalvexForm7MA4", twoParts,
       std::unexpected(FormError::notAForm)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Returns the parts, or a FormError saying why the form was refused. The content type and the
    // part limit are both applied.
    const auto read = readMultipartForm(c.contentType, c.body, c.maximumParts);
    if (c.expected) {
      ASSERT_TRUE(read.has_value()) << "error " << static_cast<int>(read.error());
      EXPECT_EQ(partsOf(*read), *c.expected);
    } else {
      // On an unexpected success, the message reports how many parts were read instead of
      // dereferencing a missing error.
      ASSERT_FALSE(read.has_value()) << read->size() << " parts";
      EXPECT_EQ(read.error(), c.expected.error());
    }
  }
}

// A pair is dropped only when its name or value holds a broken escape. "%zz" is not hex and "%4"
// is cut short, so the later "a=2" wins, "%41" becomes "A", "+" becomes a space, and "c" yields
// "".
TEST(GatewayRouteTable, QueryValueLeavesOutOnlyAPairWithABrokenEscape) {
  talvex::gateway::RouteCall call;
  call.query = "a=%zz&%zz=1&b=%41+b&a=2&c=%4";
  EXPECT_EQ(call.queryValue("a"), "2");
  EXPECT_EQ(call.queryValue("b"), "A b");
  EXPECT_EQ(call.queryValue("c"), "");
  EXPECT_EQ(call.queryValue("%zz"), "");
}

}  // namespace

// decode() stops once its budget of decoded bytes is handed out, keeps what it has not taken or not
// yet handed out for the next call, and the slices make the body whole; the decoder counts what its
// coding's library allocated (zlib's window of 32 KiB, brotli's of 16 MiB for this stream).
TEST(GatewayContentDecoding, DecodesInSlicesAndCountsItsOwnState) {
  const std::string plain = plainBody();
  const std::string gzip = deflated(plain, 31);
  const struct {
    std::string_view encoding;
    std::string_view encoded;
    // Bounds on the largest stateBytes() seen. The gzip case must count at least zlib's 32 KiB
    // window, and the zeros stream at least brotli's 16 MiB window.
    std::size_t stateAtLeast, stateBelow;
  } cases[] = {
      {"gzip", gzip, 32u << 10, 1u << 20},
      {"br", kPlainBodyBrotli, 0, 32u << 20},
      {"br", kZerosBrotli, 16u << 20, 20u << 20},
  };
  // Decoded bytes one decode() call may hand out before it returns. The 138,000-byte body
  // therefore needs many slices.
  constexpr std::size_t kBudget = 10'000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.encoding);
    std::optional<ContentDecoder> decoder = ContentDecoder::forEncoding(c.encoding);
    ASSERT_TRUE(decoder);
    std::string decoded;
    std::size_t slices = 0, largestState = 0;
    std::string_view left = c.encoded;
    // Goes on while input remains or the decoder still holds decoded bytes not yet handed out.
    // Without the pending() check, output held back by the budget after the last input would be
    // lost.
    while (!left.empty() || decoder->pending()) {
      std::size_t made = 0;
      // decode() returns how many input bytes it took, and the rest is offered again next round.
      // The sink refuses once more than the whole body has been decoded, except for the zeros
      // stream.
      const auto used = decoder->decode(left, kBudget, [&](std::span<const char> piece) {
        made += piece.size();
        decoded.append(piece.data(), piece.size());
        return decoded.size() <= plain.size() || c.encoded == kZerosBrotli;
      });
      ASSERT_TRUE(used);
      left.remove_prefix(*used);
      // A slice may pass the budget only by less than one piece, since it stops once the budget is
      // reached.
      EXPECT_LT(made, kBudget + kPiece);
      largestState = std::max(largestState, decoder->stateBytes());
      ++slices;
      // The zeros stream decodes to 64 MiB, so the loop stops after 1 MiB. Its state size is all
      // that case checks.
      if (c.encoded == kZerosBrotli && decoded.size() >= (1u << 20)) break;
    }
    if (c.encoded != kZerosBrotli) {
      EXPECT_TRUE(decoder->finish());
      EXPECT_EQ(decoded, plain);
      // Each slice hands out below kBudget + kPiece bytes, so the 138,000 bytes need at least this
      // many slices.
      EXPECT_GE(slices, plain.size() / (kBudget + kPiece));
    }
    EXPECT_GE(largestState, c.stateAtLeast);
    EXPECT_LT(largestState, c.stateBelow);
  }
}
