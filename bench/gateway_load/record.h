// The record a gateway keeps with --record, read back: its lines, and the bytes of the bodies they
// keep. A line keeps a JSON body as its value, any other body as a text, or, when the body is not
// UTF-8 text free of control bytes, as the Base64 text of its bytes with a member saying so
// (kBodyEncodingMember: "base64"), as HAR files do.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gateway_load {

// The member of a record line that names its body's encoding, and the one encoding it names.
constexpr std::string_view kBodyEncodingMember = "bodyEncoding";
constexpr std::string_view kBase64 = "base64";

// The record lines a gateway said on its standard error (the text of `errorFile`) it gave up at its
// stop, which could not wait for them.
int linesGivenUp(const std::string& errorFile);

// The lines of a record file, each read as JSON (a line that is none as a discarded value).
std::vector<nlohmann::json> recordLines(const std::string& path);

// The record's line whose query is `query`, if there is one.
const nlohmann::json* lineWithQuery(const std::vector<nlohmann::json>& lines, std::string_view query);

// The bytes of the body a line keeps as text or Base64; none for a body kept as a JSON value (whose
// bytes are not kept), or Base64 that does not decode.
std::optional<std::string> recordedBodyBytes(const nlohmann::json& line);

// The bytes of Base64 text; none when it is no Base64.
std::optional<std::string> base64Decoded(std::string_view text);

// What the record says of one large body, read a line at a time without holding any line or its
// body's text: how many lines there were, how many were no JSON object (or not whole), and whether
// the line on `route` kept exactly the bytes `expected` says were sent, as a text or as Base64.
struct LargeBodyRecord {
  int lines = 0;
  int notJson = 0;
  bool found = false;
  // How the body was kept: "text", "base64", "a JSON value", "none".
  std::string keptAs = "none";
  std::uint64_t keptLength = 0;  // the body's bytes, once decoded
  bool same = false;
};

// `expected` is given a run of the body's bytes and where they start; it says whether they are the
// bytes sent there. `length` is how many were sent.
LargeBodyRecord readLargeBody(const std::string& path, std::string_view route, std::uint64_t length,
                              const std::function<bool(std::string_view, std::uint64_t)>& expected);

}  // namespace gateway_load
