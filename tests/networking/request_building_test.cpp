/*
 * Tests that turn request descriptions into URL requests and check the result. The environment
 * record that `storeRecord` saves decides the scheme, host, port and path prefix. The description
 * decides the method, query, headers and path, and the token decides the Authorization field. Host
 * strings that cannot form a URL, and paths with dot segments, give no request. The fixture
 * installs known hosts before each test and clears them after it. Because `makeURLRequest` reads
 * the latest stored record on every call, each test stores a record first. The `SplashRequest`
 * tests check each case's path, flags and body map.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "TalvexFramework/networking/environment/endpoints.h"
#include "TalvexFramework/networking/request/url_request_builder.h"
#include "TalvexFramework/networking/startup/splash_request.h"
#include "network_test_support.h"

namespace talvex {
namespace {

using testing::storeRecord;

// A description with every property under the test's control.
class FakeRequest final : public RequestProtocol {
 public:
  // Every field is public and mutable, so a test changes only the property it checks.
  // `parameters()` is always `std::monostate`, so a built request from this fake never has a body.
  std::string path_ = "/onboarding/Request/GetCurrentStep";
  bool post_ = false;
  HTTPHeaders headers_;
  QueryItems query_;
  bool auth_ = true;

  std::string path() const override { return path_; }
  bool isPost() const override { return post_; }
  HTTPHeaders headers() const override { return headers_; }
  RequestParameters parameters() const override { return std::monostate{}; }
  QueryItems queryItems() const override { return query_; }
  bool needsAuthorization() const override { return auth_; }
};

// SetUp installs the two hosts that every expected URL below is built from. TearDown passes
// `nullopt`, so no later test sees these hosts.
class URLBuildingTest : public ::testing::Test {
 protected:
  void SetUp() override { ServerHosts::setForTesting(ServerHosts{"127.0.0.9", "gateway.example"}); }
  void TearDown() override { ServerHosts::setForTesting(std::nullopt); }
};

// No record gives the first host on port 4800 under "/api/v1". Staging uses the same host on port
// 7400 and adds "/SecureOnBoarding". Production uses the second host over https with no port.
TEST_F(URLBuildingTest, EachEnvironmentHasItsServer) {
  FakeRequest request;
  struct Row {
    std::optional<TalvexEnviroment> environment;
    std::string url;
  };
  for (const Row& row : {Row{std::nullopt, "http://127.0.0.9:4800/api/v1/onboarding/Request/GetCurrentStep"},
                         Row{TalvexEnviroment::staging,
                             "http://127.0.0.9:7400/SecureOnBoarding/api/v1/onboarding/Request/GetCurrentStep"},
                         Row{TalvexEnviroment::production,
                             "https://gateway.example/SecureOnBoarding/api/v1/onboarding/Request/GetCurrentStep"}}) {
    // The record is stored before each build, because `makeURLRequest` reads it at call time, not
    // when the request object is made.
    storeRecord(row.environment);
    auto built = makeURLRequest(request, "Bearer abc");
    ASSERT_TRUE(built);
    EXPECT_EQ(built->url->absoluteString(), row.url);
    EXPECT_EQ(built->httpMethod, "GET");
    EXPECT_EQ(built->timeoutInterval, 60.0);
    EXPECT_EQ(built->value("Authorization"), "Bearer abc");
    // Only an environment is stored here, and the language that results is "en".
    EXPECT_EQ(built->value("Accept-Language"), "en");
    // A GET whose description has `monostate` parameters carries neither a body nor a Content-Type
    // field.
    EXPECT_FALSE(built->httpBody);
    EXPECT_EQ(built->value("Content-Type"), std::nullopt);
  }
}

// Each build follows the record stored just before it: first port 4800 and language "en", then,
// after the staging record with `ar`, port 7400 and "ar".
TEST_F(URLBuildingTest, FollowsTheLatestEntryCall) {
  FakeRequest request;
  storeRecord(std::nullopt, LocalizationEnum::en);
  EXPECT_EQ(makeURLRequest(request, "")->url->port(), 4800);
  storeRecord(TalvexEnviroment::staging, LocalizationEnum::ar);
  auto built = makeURLRequest(request, "");
  EXPECT_EQ(built->url->port(), 7400);
  EXPECT_EQ(built->value("Accept-Language"), "ar");
}

// The photo endpoint does not follow the request rules above. Staging uses the "/OnBoarding"
// prefix on port 4800, not "/SecureOnBoarding" on 7400. Local has no prefix, and production has no
// port.
TEST_F(URLBuildingTest, NationalIdPhotoUsesItsOwnPathAndPort) {
  ServerHosts hosts{"127.0.0.9", "gateway.example"};
  auto staging = Endpoints::forEnvironment(InternalEnvironment::staging, hosts);
  EXPECT_EQ(staging.nationalIdPhotoPath, "/OnBoarding/api/v1/onboarding/Image/GetNationalIdPhotoImage");
  EXPECT_EQ(staging.nationalIdPhotoPort, 4800);
  auto local = Endpoints::forEnvironment(InternalEnvironment::local, hosts);
  EXPECT_EQ(local.nationalIdPhotoPath, "/api/v1/onboarding/Image/GetNationalIdPhotoImage");
  EXPECT_EQ(Endpoints::forEnvironment(InternalEnvironment::production, hosts).nationalIdPhotoPort, std::nullopt);
}

// The production host may end in ":port", with a port from 1 to 65535, and a bracketed IPv6 host
// may have a port or none. The host is rejected when the port is 0, 65536, signed or empty, when
// it has two colons, or when it is a bare IPv6 address. A rejected host gives neither a request
// nor a photo port.
TEST_F(URLBuildingTest, AProductionHostMayNameItsPort) {
  storeRecord(TalvexEnviroment::production);
  struct Row {
    std::string host;
    std::optional<std::string> url;  // nullopt: no URL
    std::optional<int> photoPort;
  };
  const std::string path = "/SecureOnBoarding/api/v1/onboarding/Request/GetCurrentStep";
  for (const Row& row :
       {Row{"localhost:8443", "https://localhost:8443" + path, 8443},
        Row{"127.0.0.1:1", "https://127.0.0.1:1" + path, 1}, Row{"[::1]:8443", "https://[::1]:8443" + path, 8443},
        Row{"[::1]", "https://[::1]" + path, std::nullopt}, Row{"localhost:0", std::nullopt, std::nullopt},
        Row{"localhost:65536", std::nullopt, std::nullopt}, Row{"localhost:+443", std::nullopt, std::nullopt},
        Row{"localhost:", std::nullopt, std::nullopt}, Row{"a:b:443", std::nullopt, std::nullopt},
        Row{"::1", std::nullopt, std::nullopt}}) {
    // This replaces the fixture's hosts for each row, and `fromSettings()` then reads the same
    // hosts back for the photo endpoint.
    ServerHosts::setForTesting(ServerHosts{"127.0.0.9", row.host});
    auto built = makeURLRequest(FakeRequest{}, "");
    // The built request is mapped to an optional string, so a row that expects no request compares
    // equal to `nullopt`.
    EXPECT_EQ(built ? std::optional(built->url->absoluteString()) : std::nullopt, row.url) << row.host;
    EXPECT_EQ(
        Endpoints::forEnvironment(InternalEnvironment::production, ServerHosts::fromSettings()).nationalIdPhotoPort,
        row.photoPort)
        << row.host;
  }
}

// The query comes out in name order ("flag", "updateStep", "x") whatever order it was given in. An
// item with no value is sent as a bare name. "&" and "=" inside a value are percent-encoded, and
// the space in the path becomes "%20".
TEST_F(URLBuildingTest, QueryPathAndHeaderRules) {
  storeRecord(std::nullopt);
  FakeRequest request;
  request.path_ = "/update/a b";
  request.post_ = true;
  request.query_ = {{"updateStep", "3"}, {"flag", std::nullopt}, {"x", "a&b=c"}};
  request.headers_ = {{"authorization", "from-headers"}, {"X-Extra", "1"}};
  auto built = makeURLRequest(request, "");
  ASSERT_TRUE(built);
  std::string url = built->url->absoluteString();
  // The URL is lowercased so the comparison holds whichever case the percent escapes' hex digits
  // use.
  std::transform(url.begin(), url.end(), url.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_EQ(url, "http://127.0.0.9:4800/api/v1/update/a%20b?flag&updatestep=3&x=a%26b%3dc");
  EXPECT_EQ(built->httpMethod, "POST");
  EXPECT_EQ(built->value("Authorization"), "");  // the empty token replaces the description's field
  EXPECT_EQ(built->value("X-Extra"), "1");

  // With authorization off, the token passed in is ignored and the description's own field stays.
  // It was given as "authorization" and is read back as "Authorization", so field names match
  // regardless of case.
  request.auth_ = false;
  EXPECT_EQ(makeURLRequest(request, "Bearer t")->value("Authorization"), "from-headers");
}

// An empty production host yields no URL, and `makeURLRequest` then returns `nullopt` rather than
// a request.
TEST_F(URLBuildingTest, NoURLMeansNoRequest) {
  storeRecord(TalvexEnviroment::production);
  ServerHosts::setForTesting(ServerHosts{"127.0.0.9", ""});
  EXPECT_EQ(makeURLRequest(FakeRequest{}, ""), std::nullopt);
}

// A whole segment of "." or ".." anywhere in the path makes the build fail. Segments that only
// contain dots, such as "..." or "..y", and percent-encoded dots are kept as given under
// "/api/v1".
TEST_F(URLBuildingTest, DotSegmentsInThePathMeanNoRequest) {
  storeRecord(std::nullopt);
  FakeRequest request;
  for (const char* path : {"/x/../../etc", "/..", "/./x", "/x/.", "/x/..", "/x/./y"}) {
    request.path_ = path;
    EXPECT_EQ(makeURLRequest(request, ""), std::nullopt) << path;
  }
  for (const char* path : {"/x/.../y", "/x/..y", "/.well-known/x", "/x/a.b", "/x/%2e%2e"}) {
    request.path_ = path;
    auto built = makeURLRequest(request, "");
    ASSERT_TRUE(built) << path;
    EXPECT_EQ(built->url->path(), std::string("/api/v1") + path);
  }
}

// Every case is POST except the two configuration reads. None of the five token calls needs
// authorization, and only the sign-contract token call is multipart. No case is encodable, and
// none has its own headers or query items.
TEST(SplashRequestTest, CasesOnTheWire) {
  struct Row {
    SplashRequest request;
    std::string path;
    bool post;
    bool auth;
    bool multipart;
  };
  std::vector<Row> rows{
      {SplashRequest::generateOnboardingToken({}), "/Auth/GenerateOnboardingSessionToken", true, false, false},
      {SplashRequest::generateAuthenticationSessionToken({}), "/Auth/GenerateAuthRequestSessionToken", true, false,
       false},
      {SplashRequest::generateUpdateSessionToken({}), "/Auth/GenerateUpdateRequestSessionToken", true, false, false},
      {SplashRequest::generateForgetSessionToken({}), "/Auth/GenerateForgetSessionTokenForOrganization", true, false,
       false},
      {SplashRequest::generateSignContarctSessionToken({}), "/Auth/GenerateSignContractRequestSessionToken", true,
       false, true},
      {SplashRequest::logPayload("p"), "/Auth/LogPayload", true, true, false},
      {SplashRequest::getConfigurations(), "/Configuration/GetStepsConfiguration", false, true, false},
      {SplashRequest::getAuthenticationConfigurations(), "/LevelOfTrust/GetCurrentSessionLevelOfTrustSteps", false,
       true, false},
      {SplashRequest::intializeSignContarctSession(), "/SignContractRequest/Initialize", true, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.request.path(), row.path);
    EXPECT_EQ(row.request.isPost(), row.post) << row.path;
    EXPECT_EQ(row.request.needsAuthorization(), row.auth) << row.path;
    EXPECT_EQ(row.request.isMultipart(), row.multipart) << row.path;
    EXPECT_FALSE(row.request.isEncodable());
    EXPECT_TRUE(row.request.headers().empty());
    EXPECT_TRUE(row.request.queryItems().empty());
  }
  // Rows 6 to 8 are the configuration reads and the sign-contract initialisation, which carry no
  // parameters; the earlier rows' bodies are checked in `Bodies`.
  for (std::size_t i = 6; i < rows.size(); ++i) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(rows[i].request.parameters())) << rows[i].path;
  }
}

// `std::get` throws if the request holds no `Parameters`, which fails the calling test instead of
// comparing an empty map.
Parameters mapOf(const SplashRequest& request) { return std::get<Parameters>(request.parameters()); }

TEST(SplashRequestTest, Bodies) {
  // The onboarding body always includes "requestId", as an empty string here, even though the
  // model fields given do not set it.
  EXPECT_EQ(
      mapOf(SplashRequest::generateOnboardingToken(
          {.tenantId = "t", .tenantSecret = "s", .deviceId = "d", .correlationId = "c"})),
      (Parameters{
          {"tenantId", "t"}, {"tenantSecret", "s"}, {"deviceId", "d"}, {"correlationId", "c"}, {"requestId", ""}}));
  // The model's `levelOfTrustId` goes out under the key "levelOfTrutToken", spelled exactly as the
  // test expects.
  EXPECT_EQ(mapOf(SplashRequest::generateAuthenticationSessionToken(
                {.tenantId = "t", .tenantSecret = "s", .applicantId = "a", .levelOfTrustId = "l"})),
            (Parameters{{"tenantId", "t"}, {"tenantSecret", "s"}, {"applicantId", "a"}, {"levelOfTrutToken", "l"}}));

  // When `updateSteps` is unset, its key is left out entirely. An empty vector sends an empty
  // array. Steps are sent as numbers: `password` as 8 and `nationalID` as 1, in the order given.
  GenerateUpdateTokenRequestModel update{.tenantId = "t", .tenantSecret = "s", .applicantId = "a"};
  EXPECT_FALSE(mapOf(SplashRequest::generateUpdateSessionToken(update)).contains("updateSteps"));
  update.updateSteps = std::vector<TalvexUpdateTypes>{};
  EXPECT_EQ(mapOf(SplashRequest::generateUpdateSessionToken(update)).at("updateSteps"), ParameterValue::Array{});
  update.updateSteps = {{TalvexUpdateTypes::password, TalvexUpdateTypes::nationalID}};
  EXPECT_EQ(mapOf(SplashRequest::generateUpdateSessionToken(update)).at("updateSteps"), (ParameterValue::Array{8, 1}));

  GenerateSignContractTokenRequestModel sign{.tenantId = "t",
                                             .tenantSecret = "s",
                                             .applicantId = "a",
                                             .signContractMode = "m",
                                             .signContractApproach = "p",
                                             .contractTemplateId = "9"};
  // Six fields are set, so the map has six entries. Setting `contractParams` then adds a
  // "ContractParams" entry holding that string.
  EXPECT_EQ(mapOf(SplashRequest::generateSignContarctSessionToken(sign)).size(), 6u);
  sign.contractParams = "x";
  EXPECT_EQ(mapOf(SplashRequest::generateSignContarctSessionToken(sign)).at("ContractParams"), ParameterValue("x"));
  EXPECT_EQ(mapOf(SplashRequest::logPayload("text")), (Parameters{{"payload", "text"}}));
}

// The SDK info goes nested under "mobilePayload". Brace-initialised as `{"", "iOS"}`, it gives
// "sdkVersion" "" and "platform" "iOS".
TEST(SplashRequestTest, InitializeBodyCarriesTheSdkInfo) {
  InitializeRequestRequestModel model{
      .deviceModel = "iPhone 15", .manufacturerName = "Apple", .imei = "id", .sdkInfo = {"", "iOS"}};
  EXPECT_EQ(model.parameters(), (Parameters{{"deviceModel", "iPhone 15"},
                                            {"imei", "id"},
                                            {"manufacturerName", "Apple"},
                                            {"mobilePayload", Parameters{{"platform", "iOS"}, {"sdkVersion", ""}}}}));
  SDKInfoModel info = SDKInfoModel::fromFrameworkBundle();
  EXPECT_EQ(info.platform, "iOS");
  EXPECT_EQ(info.sdkVersion, "1.0.0");  // the test bundle's "SDK_VERSION"
}

}  // namespace
}  // namespace talvex
