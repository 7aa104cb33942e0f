// The gateway's record file: each line as RecordedRequest::toJsonLine() has it, written on the
// file's own thread as it is made, appended, and readable after a line that could not be written.
#include "gateway/internal/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "gateway/internal/request_json.h"
#include "platform/foundation/base64.h"
#include "support/memory_growth.h"
#include "support/test_environment.h"

namespace talvex::gateway::internal {
namespace {

RecordedRequest requestWithBody(std::string body) {
  RecordedRequest request;
  request.method = "POST";
  request.path = "/api/v1/Auth/LogPayload";
  request.route = "/Auth/LogPayload";
  request.query = "a=b";
  // A repeated name, and bytes that are no UTF-8.
  request.headers = {{"Content-Type", "application/json"}, {"X-Trace", "1"}, {"X-Bytes", "\xFF\xC3"}, {"X-Trace", "2"}};
  request.body = std::move(body);
  request.port = 4800;
  request.status = 200;
  return request;
}

std::string contentsOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string contents(std::filesystem::file_size(file), '\0');
  in.read(contents.data(), static_cast<std::streamsize>(contents.size()));
  contents.resize(static_cast<std::size_t>(in.gcount()));
  return contents;
}

// The file's lines; one that does not end the file with a line end is not one.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
  const std::string contents = contentsOf(file);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = contents.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(contents.substr(at, end - at));
  }
  EXPECT_TRUE(contents.empty() || contents.back() == '\n') << "the file ends inside a line";
  return lines;
}

// Texts of `length` bytes from whole characters of one to four bytes, characters cut short, bytes
// that start none and control bytes, in an order the same each run, so that pieces of a long text
// end anywhere in and around them.
std::string mixedBytes(std::size_t length) {
  static const std::vector<std::string> kParts = {"a",    "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                                  "\x80", "\xC3",     "\xE2\x82",     "\xF0\x9F\x98",
                                                  "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\x01",
                                                  "\"",   "\\"};
  std::string text;
  for (std::uint32_t state = 7; text.size() < length;) {
    state = state * 1103515245u + 12345u;
    text += kParts[(state >> 16) % kParts.size()];
  }
  return text;
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

std::string listOf(std::size_t count, const std::string& entry) {
  std::string list = "[";
  for (std::size_t i = 0; i < count; ++i) list += (i ? "," : "") + entry;
  return list + "]";
}

// An object of `members` members, 0 but the last, whose value is `last`.
std::string objectOf(std::size_t members, const std::string& last) {
  std::string object = "{";
  for (std::size_t i = 1; i < members; ++i) object.append("\"").append(std::to_string(i)).append("\":0,");
  return object + "\"last\":" + last + "}";
}

std::string everyByte() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

// Each body's line as toJsonLine() has it, its body in the form that keeps every byte: JSON as its
// value when the value keeps what was sent, else UTF-8 text free of control bytes as a text, else
// Base64.
TEST(GatewayRecordFile, WritesEachLineAsToJsonLineHasIt) {
  enum Form { none, value, text, base64 };
  struct Case {
    const char* name;
    std::string body;
    Form form;
  };
  const std::string picture(300u << 10, 'Q');
  const std::vector<Case> cases = {
      {"nothing", "", none},
      {"an object", R"({"tenantId":"t","n":1,"ok":true,"none":null})", value},
      {"nested values, spaced", R"( { "a" : {"b":[1,{"c":[]}],"d":{}}, "e":[[],[[]]], "f":"x" } )", value},
      {"a list", R"([1,"two",3.5,false,null])", value},
      {"a JSON text", R"("just a text")", value},
      {"the same text unquoted", "just a text", text},
      {"a number", "42", value},
      {"a text", "hello, gateway", text},
      {"text with tabs and line ends", "caf\xC3\xA9\tna\xC3\xAFve\r\nend\n\"\\", text},
      {"invalid UTF-8", "caf\xC3 \xE0\x80 \xF0\x9F\x98 \xFF\xC0\xAF \xED\xA0\x80 end\xE2\x82", base64},
      {"control bytes", std::string("\x00\x01\x1F\n\t\"\\\x7F", 8) + std::string(100, '\x02'), base64},
      {"a DEL", "a\x7F", base64},
      {"a DEL in a JSON text", "[\"a\x7F\"]", value},
      {"every byte value", everyByte(), base64},
      {"every byte value, long", repeated(everyByte(), 300), base64},
      {"a long text of mixed bytes", mixedBytes(300u << 10), base64},
      // A piece may end before a character's first byte or after three of its others: these put the
      // first such place one to three bytes before the longest piece's end, inside a character.
      {"characters of four bytes from byte 1", "a" + repeated("\xF0\x9F\x98\x80", 2100), text},
      {"characters of four bytes from byte 2", "ab" + repeated("\xF0\x9F\x98\x80", 2100), text},
      {"characters of four bytes from byte 3", "abc" + repeated("\xF0\x9F\x98\x80", 2100), text},
      {"a long run of continuation bytes", "\xE2" + std::string(70000, '\x80') + "\xF0\x9F", base64},
      {"a list of 1,000 entries", listOf(1000, "0"), value},
      {"a list past 1,000 entries", listOf(1001, "0"), text},
      {"256 levels", std::string(256, '[') + std::string(256, ']'), value},
      {"past 256 levels", std::string(257, '[') + std::string(257, ']'), text},
      {"10,000 values and members", objectOf(4999, "[0]") /* 1 + 2 × 4,999 + 1 */, value},
      {"past 10,000 values and members", objectOf(4999, "[0,0]"), text},
      // Numbers whose value is the decimal sent, its notation aside.
      {"numbers kept",
       "[1.0,1.50,-0,-0.0,0.0,1E2,1e+2,0.1,2.5e-8,0e309,12345678901234567890,-9223372036854775808,"
       "1.7976931348623157e308,5e-324,0.30000000000000004]",
       value},
      {"an integer of 30 digits", "123456789012345678901234567890", text},
      {"an integer past uint64", R"({"n":18446744073709551616})", text},
      {"an integer past int64", "[-9223372036854775809]", text},
      {"a decimal past a double's digits", R"({"amount":0.10000000000000000001})", text},
      {"a decimal that underflows", "[1e-400]", text},
      {"400 digits brought back by e-300", std::string(400, '9') + "e-300", text},
      {"a number past a double", R"({"n":1e400})", text},
      {"9e308", "[9e308]", text},
      {"unicode escapes", R"({"s":"\u00e9\ud83d\ude00\u0000\u001f\u007f\/\"","\u006b\n\"":"\t\r"})", value},
      {"a lone surrogate", R"(["\ud800"])", text},
      // A repeated key at any depth: its value would keep one member.
      {"a repeated key", R"({"customerId":"SECRET-FIRST","customerId":"B"})", text},
      {"repeated keys, deep", R"({"a":1,"b":{"x":[1],"y":{"z":2,"z":3}},"c":"s"})", text},
      {"a repeated key in a list", R"([{"k":"first","k":"last","m":{}},{"k":0}])", text},
      {"one key in several objects", R"({"k":{"k":[{"k":1},{"k":2}]},"j":{"k":0}})", value},
      {"a picture", R"({"image":")" + picture + R"(","side":"front"})", value},
      {"a long text of escapes", R"({"log":")" + repeated(R"(\u0001\n\\\u00e9)", 2000) + R"("})", value},
      {"a long text under a repeated key", R"({"image":")" + picture + R"(","image":")" + picture + "\"}", text},
      {"long keys that differ at their end", R"({")" + picture + R"(a":1,")" + picture + R"(b":2})", value},
      {"text after the value", "{} x", text},
      {"a comment", "{/* c */}", text},
      // JSON to every reader of the gateway, or to none.
      {"a byte-order mark", "\xEF\xBB\xBF{\"a\":1}", value},
      {"a NUL, then more", std::string("{\"a\":1}\0{\"hidden\":\"SECRET\"}", 27), base64},
      {"a long text cut short", R"({"image":")" + picture, text},
      {"a long text ending in a lead byte", R"({"image":")" + picture + "\xF0\"}", base64},
      {"5,000 -", std::string(5000, '-'), text},
      {"a number of 5,000 digits", "[" + std::string(5000, '7') + "]", text},
  };

  const auto file = talvex::testing::appHome() / "record-file-lines.jsonl";
  std::filesystem::remove(file);
  std::vector<std::string> expected;
  {
    auto opened = RecordFile::open(file);
    ASSERT_TRUE(opened) << opened.error();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      RecordedRequest request = requestWithBody(cases[i].body);
      request.secure = i % 2 == 1;
      if (i % 3 == 0) request.imageDigest = digestOf(cases[i].body);
      expected.push_back(request.toJsonLine());
      (*opened)->append(std::move(request));
    }
  }  // written when the file goes
  const std::vector<std::string> lines = linesOf(file);
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::size_t at =
        std::mismatch(lines[i].begin(), lines[i].end(), expected[i].begin(), expected[i].end()).first -
        lines[i].begin();
    EXPECT_TRUE(lines[i] == expected[i]) << "from byte " << at << ":\n  " << lines[i].substr(at, 80) << "\n  "
                                         << expected[i].substr(at, 80);
    // Each byte of the body is there again.
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(lines[i]);
    const nlohmann::ordered_json& recorded = line["body"];
    const std::string& body = cases[i].body;
    switch (cases[i].form) {
      case none:
        EXPECT_TRUE(recorded.is_null());
        EXPECT_FALSE(line.contains("bodyEncoding"));
        break;
      case value: {
        EXPECT_FALSE(line.contains("bodyEncoding"));
        const std::optional<nlohmann::json> read = readRequestJson(body);
        ASSERT_TRUE(read && !read->is_discarded());
        EXPECT_EQ(nlohmann::json(recorded), *read);
        break;
      }
      case text:
        EXPECT_EQ(line["bodyEncoding"], "text");
        ASSERT_TRUE(recorded.is_string());
        EXPECT_TRUE(recorded.get_ref<const std::string&>() == body) << "the text's bytes are not the body's";
        break;
      case base64: {
        EXPECT_EQ(line["bodyEncoding"], "base64");
        ASSERT_TRUE(recorded.is_string());
        const auto decoded = platform::foundation::base64Decoded(recorded.get_ref<const std::string&>());
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(std::string(decoded->begin(), decoded->end()) == body) << "the Base64 decodes to other bytes";
        break;
      }
    }
    // The form is said just before the body, so a reader that streams the line knows it first.
    if (line.contains("bodyEncoding")) {
      const auto member = line.find("bodyEncoding");
      EXPECT_EQ(std::next(member).key(), "body");
    }
  }
}

// The first line's `written` holds the writer until every line is queued, which append() must not
// wait for.
TEST(GatewayRecordFile, AppendsWithoutWaitingAndSaysEachLineWrittenInOrder) {
  const auto file = talvex::testing::appHome() / "record-file-order.jsonl";
  std::filesystem::remove(file);
  auto opened = RecordFile::open(file);
  ASSERT_TRUE(opened) << opened.error();
  struct stat status{};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  std::mutex mutex;
  std::condition_variable changed;
  bool allQueued = false;
  bool heldUntilQueued = false;
  std::vector<int> order;
  std::set<std::thread::id> threads;
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    RecordedRequest request = requestWithBody(i == 2 ? std::string(200u << 10, 'x') : std::to_string(i));
    expected.push_back(request.toJsonLine());
    (*opened)->append(std::move(request), [&, i] {
      std::unique_lock lock(mutex);
      order.push_back(i);
      threads.insert(std::this_thread::get_id());
      if (i == 0) heldUntilQueued = changed.wait_for(lock, std::chrono::seconds(30), [&] { return allQueued; });
    });
  }
  {
    std::lock_guard lock(mutex);
    allQueued = true;
  }
  changed.notify_all();
  (*opened)->flush();
  EXPECT_TRUE(heldUntilQueued) << "append() waited for its line";
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(threads.size(), 1u);
  EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
  EXPECT_EQ(linesOf(file), expected);
}

// Two gateways recording to one file: neither writes over the other's lines, nor into them (a line
// of 200 KiB takes several writes).
TEST(GatewayRecordFile, TwoOnOneFileAddWholeLines) {
  const auto file = talvex::testing::appHome() / "record-file-shared.jsonl";
  const std::string earlier = R"({"earlier":true})";
  std::ofstream(file, std::ios::trunc) << earlier << "\n";
  auto first = RecordFile::open(file);
  auto second = RecordFile::open(file);
  ASSERT_TRUE(first && second);
  std::vector<std::string> fromFirst;
  std::vector<std::string> fromSecond;
  for (int i = 0; i < 6; ++i) {
    for (auto [record, lines, letter] :
         {std::tuple{first->get(), &fromFirst, 'a'}, {second->get(), &fromSecond, 'b'}}) {
      RecordedRequest request = requestWithBody(std::to_string(i) + std::string(200u << 10, letter));
      lines->push_back(request.toJsonLine());
      record->append(std::move(request));
    }
  }
  (*first)->flush();
  (*second)->flush();

  const std::vector<std::string> lines = linesOf(file);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[0], earlier);
  const std::set<std::string> firsts(fromFirst.begin(), fromFirst.end());
  const std::set<std::string> seconds(fromSecond.begin(), fromSecond.end());
  std::vector<std::string> seenFirst;
  std::vector<std::string> seenSecond;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (firsts.contains(lines[i])) {
      seenFirst.push_back(lines[i]);
    } else if (seconds.contains(lines[i])) {
      seenSecond.push_back(lines[i]);
    } else {
      ADD_FAILURE() << "line " << i << " is no line written: " << lines[i].substr(0, 100);
    }
  }
  EXPECT_TRUE(seenFirst == fromFirst) << "the first's lines are not all there in order";
  EXPECT_TRUE(seenSecond == fromSecond) << "the second's lines are not all there in order";
}

// A line that passes the file's size limit in its middle is cut back, said once without its
// fields, and the next line is whole. The limit is set in a child process of its own.
TEST(GatewayRecordFile, ALineThatCannotBeWrittenLeavesTheOthersWhole) {
  // The folder of this process, which a death test's child shares.
  const auto folder = talvex::testing::appHome().parent_path();
  const auto file = folder / "record-file-limit.jsonl";
  const auto said = folder / "record-file-limit.err";
  std::filesystem::remove(file);
  const RecordedRequest before = requestWithBody(R"({"tenantId":"t"})");
  const RecordedRequest large = [] {
    RecordedRequest request = requestWithBody(R"({"image":")" + std::string(1u << 20, 'Q') + R"("})");
    request.headers.emplace_back("Authorization", "Bearer secret-token");
    return request;
  }();
  const RecordedRequest after = requestWithBody("after");

  auto child = [&] {
    const rlimit limit{256u << 10, 256u << 10};
    std::signal(SIGXFSZ, SIG_IGN);
    const int err = ::open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
    int written = 0;
    {
      auto record = RecordFile::open(file);
      if (!record) std::_Exit(3);
      for (const RecordedRequest* request : {&before, &large, &after}) {
        (*record)->append(*request, [&written] { ++written; });
      }
    }
    std::_Exit(written == 3 ? 0 : 4);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

  EXPECT_EQ(contentsOf(file), before.toJsonLine() + "\n" + after.toJsonLine() + "\n");
  const std::string message = contentsOf(said);
  EXPECT_EQ(message,
            "talvex-gateway: cannot write the record file " + file.string() + ": " + std::strerror(EFBIG) + "\n");
}

// AddressSanitizer keeps what is freed aside for a while (its quarantine): the pieces of a long line,
// each freed once written, add up there as they never do in the process.
bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

// A long token that fails to parse is refused before the parser copies it into its message (up to
// 8 times its length); a picture is held once, as the text being written.
TEST(GatewayRecordFile, WritingALineStaysWithinItsBound) {
  const auto file = talvex::testing::appHome() / "record-file-peak.jsonl";
  std::filesystem::remove(file);
  auto opened = RecordFile::open(file);
  ASSERT_TRUE(opened) << opened.error();
  const std::string picture(std::size_t{32} << 20, 'A');
  const struct {
    const char* name;
    std::string body;
    bool isJson;
  } cases[] = {
      {"a picture", R"({"image":")" + picture + R"("})", true},
      {"a text cut short", R"({"image":")" + picture, false},
      {"a text ending in a bad escape", R"({"image":")" + picture + R"(\x"})", false},
      {"a number past a double", "[" + std::string(picture.size(), '9') + "]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordedRequest request = requestWithBody(c.body);
    const std::optional<std::size_t> growth = talvex::testing::peakMemoryGrowth([&] {
      (*opened)->append(std::move(request));
      (*opened)->flush();
    });
    if (growth && !underAddressSanitizer()) {
      EXPECT_LT(*growth, lineWritingPeak(c.body.size()));
      EXPECT_LT(*growth, (c.isJson ? c.body.size() + c.body.size() / 4 : c.body.size() / 8) + (4u << 20));
    }
  }
}

// A stop with the line of 128 MiB of control bytes queued writes it whole, as Base64 (escaped, each
// byte took six, a line of 768 MiB), made as it is written: a few MiB beside the body. How soon a stop
// ends is measured on the release gateway from outside; here the stop is given as long as a loaded
// machine and a sanitizer need, so that only what is written is judged.
TEST(GatewayRecordFile, AStopWritesALargeBodyOfControlBytesWhole) {
  const auto file = talvex::testing::appHome() / "record-file-large.jsonl";
  std::filesystem::remove(file);
  auto opened = RecordFile::open(file, std::chrono::minutes(2));
  ASSERT_TRUE(opened) << opened.error();
  const std::size_t length = std::size_t{128} << 20;
  RecordedRequest request = requestWithBody(std::string(length, '\x01'));
  bool written = false;
  const std::optional<std::size_t> growth = talvex::testing::peakMemoryGrowth([&] {
    (*opened)->append(std::move(request), [&written] { written = true; });
    opened->reset();
  });
  EXPECT_TRUE(written);
  if (growth && !underAddressSanitizer()) {
    EXPECT_LT(*growth, lineWritingPeak(length));
    EXPECT_LT(*growth, std::size_t{8} << 20);
  }

  std::string contents = contentsOf(file);
  ASSERT_EQ(contents.find('\n'), contents.size() - 1) << "not one line";
  const std::string_view member = R"(,"bodyEncoding":"base64","body":")";
  const std::size_t at = contents.find(member);
  ASSERT_NE(at, std::string::npos);
  const std::size_t from = at + member.size();
  const std::size_t to = contents.find('"', from);
  ASSERT_NE(to, std::string::npos);
  // Decoded where it lies.
  const auto decoded = platform::foundation::base64DecodeInPlace(std::span(contents.data() + from, to - from));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, length);
  EXPECT_TRUE(std::string_view(contents).substr(from, *decoded) == std::string(length, '\x01'));
}

// Standard error written to a file while it lives.
class StandardErrorToFile {
 public:
  explicit StandardErrorToFile(const std::filesystem::path& file)
      : saved_(dup(STDERR_FILENO)), file_(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
    EXPECT_TRUE(saved_ >= 0 && file_ >= 0 && dup2(file_, STDERR_FILENO) >= 0);
  }
  ~StandardErrorToFile() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(file_);
  }

 private:
  const int saved_;
  const int file_;
};

// Another holds the file's lock (another process, or here another open file description, which
// flock(2) tells apart the same way) when the gateway stops: the stop ends at its deadline, the
// lines given up are said by their count and the file's path alone, and each `written` runs.
TEST(GatewayRecordFile, AStopEndsWhileAnotherHoldsTheLock) {
  const auto file = talvex::testing::appHome() / "record-file-locked.jsonl";
  const auto said = talvex::testing::appHome() / "record-file-locked.err";
  std::filesystem::remove(file);
  constexpr auto kDeadline = std::chrono::seconds(1);
  auto opened = RecordFile::open(file, kDeadline);
  ASSERT_TRUE(opened) << opened.error();
  const int other = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);

  std::atomic<int> written = 0;
  for (const char* body : {R"({"answer":"SECRET-ANSWER"})", "plain SECRET-TEXT", "\x01\x02"}) {
    RecordedRequest request = requestWithBody(body);
    request.headers.emplace_back("Authorization", "Bearer SECRET-TOKEN");
    (*opened)->append(std::move(request), [&written] { ++written; });
  }
  std::chrono::steady_clock::duration took{};
  {
    StandardErrorToFile capture(said);
    const auto start = std::chrono::steady_clock::now();
    opened->reset();
    took = std::chrono::steady_clock::now() - start;
  }
  flock(other, LOCK_UN);
  close(other);

  EXPECT_EQ(written, 3);
  EXPECT_GE(took, kDeadline) << "the stop gave up before its deadline";
  // The lock stays held until the stop returns: a stop that waited for it would not return at all.
  EXPECT_LT(took, kDeadline + std::chrono::minutes(1));
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(contentsOf(said), "talvex-gateway: 3 lines of the record file " + file.string() +
                                  " given up: the gateway's stop could not wait for them\n");
}

}  // namespace
}  // namespace talvex::gateway::internal
