// talvex-host: embeds the framework as a host application would.
//
// For now it builds the configuration record from its flags, reports whether the
// framework accepts it, walks the record's checks over a set of sample records and
// prints both built-in text tables. Exit code 2 when the record given by flags is refused.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TalvexFramework/core/config/talvex_init_model.h"
#include "TalvexFramework/core/localization/talvex_localizations.h"
#include "platform/foundation/error.h"

namespace {

using talvex::TalvexInitModel;
using talvex::TalvexMode;

std::optional<TalvexMode> modeNamed(std::string_view name) {
  static const std::map<std::string_view, TalvexMode> modes = {
      {"onboarding", TalvexMode::onboarding},         {"update", TalvexMode::update},
      {"authentication", TalvexMode::authentication}, {"forget", TalvexMode::forget},
      {"signContract", TalvexMode::signContarct},
  };
  auto it = modes.find(name);
  if (it == modes.end()) return std::nullopt;
  return it->second;
}

const char* environmentName(talvex::InternalEnvironment environment) {
  switch (environment) {
    case talvex::InternalEnvironment::local:
      return "local";
    case talvex::InternalEnvironment::staging:
      return "staging";
    case talvex::InternalEnvironment::production:
      return "production";
  }
  return "?";
}

[[noreturn]] void usage(const char* message, int exitCode = 64) {
  std::fprintf(exitCode == 0 ? stdout : stderr,
               "talvex-host: %s\n"
               "usage: talvex-host [--mode onboarding|update|authentication|forget|signContract]\n"
               "  [--environment staging|production] [--language en|ar] [--tenant-id ID] [--tenant-secret S]\n"
               "  [--applicant-id ID] [--level-of-trust ID] [--correlation-id ID] [--request-id ID]\n"
               "  [--contract-template-id N] [--contract-param TEXT] [--skip-tutorial] [--no-tables]\n",
               message);
  std::exit(exitCode);
}

TalvexInitModel::Arguments argumentsFromFlags(int argc, char** argv, bool& printTables) {
  TalvexInitModel::Arguments args{
      .tenantId = "demo-tenant",
      .tenantSecret = "demo-secret",
      .localizationCode = talvex::LocalizationEnum::en,
      .talvexMode = TalvexMode::onboarding,
      .isEgyptionNationalId = true,
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) usage("a flag is missing its value");
      return argv[++i];
    };
    if (flag == "--mode") {
      auto mode = modeNamed(value());
      if (!mode) usage("unknown mode");
      args.talvexMode = *mode;
    } else if (flag == "--environment") {
      std::string v = value();
      if (v == "staging")
        args.talvexEnviroment = talvex::TalvexEnviroment::staging;
      else if (v == "production")
        args.talvexEnviroment = talvex::TalvexEnviroment::production;
      else
        usage("unknown environment");
    } else if (flag == "--language") {
      std::string v = value();
      if (v != "en" && v != "ar") usage("unknown language");
      args.localizationCode = v == "ar" ? talvex::LocalizationEnum::ar : talvex::LocalizationEnum::en;
    } else if (flag == "--tenant-id") {
      args.tenantId = value();
    } else if (flag == "--tenant-secret") {
      args.tenantSecret = value();
    } else if (flag == "--applicant-id") {
      args.applicantId = value();
    } else if (flag == "--level-of-trust") {
      args.levelOffTrustId = value();
    } else if (flag == "--correlation-id") {
      args.correlationId = value();
    } else if (flag == "--request-id") {
      args.requestId = value();
    } else if (flag == "--contract-template-id") {
      std::string v = value();
      char* end = nullptr;
      long long id = std::strtoll(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0') usage("the contract template id is no integer");
      args.contractTemplateId = id;
    } else if (flag == "--contract-param") {
      args.signContarctParam = value();
    } else if (flag == "--skip-tutorial") {
      args.skipTutorial = true;
    } else if (flag == "--help") {
      usage("embeds TalvexFramework as a host application would", 0);
    } else if (flag == "--no-tables") {
      printTables = false;
    } else {
      usage("unknown flag");
    }
  }
  return args;
}

void showSampleChecks() {
  struct Sample {
    const char* what;
    TalvexInitModel::Arguments args;
  };
  const std::vector<Sample> samples = {
      {"onboarding, nothing optional",
       {.tenantId = "t",
        .tenantSecret = "s",
        .localizationCode = talvex::LocalizationEnum::en,
        .talvexMode = TalvexMode::onboarding,
        .isEgyptionNationalId = false}},
      {"empty tenant id and secret",
       {.tenantId = "",
        .tenantSecret = "",
        .localizationCode = talvex::LocalizationEnum::en,
        .talvexMode = TalvexMode::onboarding,
        .isEgyptionNationalId = false}},
      {"update without an applicant id",
       {.tenantId = "t",
        .tenantSecret = "s",
        .localizationCode = talvex::LocalizationEnum::ar,
        .talvexMode = TalvexMode::update,
        .isEgyptionNationalId = false}},
      {"authentication without a level of trust",
       {.tenantId = "t",
        .tenantSecret = "s",
        .localizationCode = talvex::LocalizationEnum::en,
        .talvexMode = TalvexMode::authentication,
        .applicantId = "a",
        .isEgyptionNationalId = false}},
      {"sign contract without a template id",
       {.tenantId = "t",
        .tenantSecret = "s",
        .localizationCode = talvex::LocalizationEnum::en,
        .talvexMode = TalvexMode::signContarct,
        .applicantId = "a",
        .isEgyptionNationalId = false}},
  };
  std::cout << "\nSample records:\n";
  for (const auto& sample : samples) {
    try {
      TalvexInitModel model(sample.args);
      std::cout << "  " << sample.what << ": accepted (environment " << environmentName(model.environment()) << ")\n";
    } catch (const platform::NSError& error) {
      std::cout << "  " << sample.what << ": refused, domain \"" << error.domain() << "\", code " << error.code()
                << "\n";
    }
  }
}

void showTables() {
  const auto& texts = talvex::TalvexLocalizations::shared();
  std::vector<std::string_view> keys;
  for (const auto& [key, text] : texts.englishDictionary()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  std::cout << "\nText tables (" << keys.size() << " keys):\n";
  for (std::string_view key : keys) {
    std::cout << key << "\n  en: " << texts.englishDictionary().at(key) << "\n  ar: " << texts.arabicDictionry().at(key)
              << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool printTables = true;
  TalvexInitModel::Arguments args = argumentsFromFlags(argc, argv, printTables);
  try {
    TalvexInitModel model(std::move(args));
    std::cout << "Configuration accepted: tenant " << model.tenantId() << ", environment "
              << environmentName(model.environment()) << ", skip tutorial " << (model.skipTutorial() ? "yes" : "no")
              << "\n";
  } catch (const platform::NSError& error) {
    std::cout << error.domain() << "\n";
    return 2;
  }
  showSampleChecks();
  if (printTables) showTables();
  return 0;
}
