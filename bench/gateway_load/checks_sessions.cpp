// The checks of what sessions keep.
#include "gateway_load/bodies.h"
#include "gateway_load/checks.h"
#include "gateway_load/clients.h"
#include "gateway_load/report.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace gateway_load {

namespace {

// A passport approval whose Arabic name is an object of `members` empty objects, named by their
// numbers: {"fullNameAr":{"0":{},"1":{},…}}.
Body emptyObjectsAsName(int members) {
  std::string text = R"({"fullNameAr":{)";
  for (int i = 0; i < members; ++i) text += (i == 0 ? "\"" : ",\"") + std::to_string(i) + "\":{}";
  return std::move(Body().add(text + "}}"));
}

}  // namespace

// Eight sessions each answering the terms with a member of 100 MB more: each refused with a 4xx,
// and the resident memory back under 300 MB afterwards.
Verdict sessionAnswers(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSessions = 8;
  constexpr std::uint64_t kLength = 100 * kMB;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  Tally tally;
  for (int i = 0; i < kSessions; ++i) {
    const auto token = nextSessionToken(to, deadline, tally, verdict);
    if (!token) continue;
    Body body = jsonWithLongMember(R"({"isAccept":true,"currentTermsAndConditionId":1,)", "x", kLength);
    const auto head = requestHead("POST", kTermsRoute, to, *token, "Content-Type: application/json\r\n", body.length());
    const auto reply = exchange(to, head, std::move(body), deadline);
    tally.add(reply.outcome());
    if (reply.status < 400 || reply.status >= 500) verdict.fail();
  }
  verdict << printed("%d sessions' terms answers with %.0f MB more: replies %s", kSessions, megabytes(kLength),
                     tally.text().c_str());
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 300 * kMB);
  return verdict;
}

// A thousand sessions, each keeping as the passport's Arabic name an object of 3,000 empty objects
// (which the per-session bound counts at some 60 KB), or, when that is refused as more than a
// session keeps (413), the largest such object that is taken, found by halving on the first
// session: the resident memory under 150 MB afterwards.
Verdict sessionShapes(Gateway& gateway, Clock::time_point deadline) {
  constexpr int kSessions = 1000;
  constexpr int kMembers = 3000;
  Verdict verdict;
  const Endpoint to = gateway.plain();
  auto approve = [&](const std::string& token, int members) {
    Body body = emptyObjectsAsName(members);
    const auto head =
        requestHead("POST", kApprovePassportRoute, to, token, "Content-Type: application/json\r\n", body.length());
    return exchange(to, head, std::move(body), deadline);
  };
  const auto first = checkToken(to, deadline, verdict);
  if (!first) return verdict;
  int members = kMembers;
  const auto reply = approve(*first, kMembers);
  if (reply.status == 413) {
    // A refused call leaves the session as it was, and a larger object taken replaces a smaller one.
    int taken = 0, refused = kMembers;
    // Within a thirty-second part of the size refused.
    while (refused - taken > std::max(1, refused / 32) && Clock::now() < deadline) {
      const int middle = (taken + refused) / 2;
      const auto probe = approve(*first, middle);
      if (probe.status == 200) {
        taken = middle;
      } else if (probe.status == 413) {
        refused = middle;
      } else {
        verdict.fail();
        verdict << printed("%d members: %s; ", middle, probe.outcome().c_str());
        break;
      }
    }
    members = taken;
    verdict << printed("%d members refused (413), %d taken; ", kMembers, members);
  } else if (reply.status != 200) {
    verdict.fail();
    verdict << printed("%d members: %s; ", kMembers, reply.outcome().c_str());
  }
  if (members == 0) {
    verdict.fail();
    verdict << "no object of empty objects was taken";
    return verdict;
  }
  Tally tally;
  tally.add("200");
  for (int i = 1; i < kSessions; ++i) {
    const auto token = nextSessionToken(to, deadline, tally, verdict);
    if (!token) continue;
    const auto answer = approve(*token, members);
    tally.add(answer.outcome());
    if (answer.status != 200) verdict.fail();
  }
  verdict << printed("%d sessions each keeping an object of %d empty objects: replies %s", kSessions, members,
                     tally.text().c_str());
  reportPeak(verdict, gateway, std::nullopt);
  reportResidentAfter(verdict, gateway, 150 * kMB);
  return verdict;
}

}  // namespace gateway_load
