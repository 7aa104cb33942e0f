// Feeds arbitrary text to what applicants and hosts type into: the input mask (Veil), the field
// validators and the one-time-code field's input filter.
//
// Input layout:
//   byte 0   which part (modulo 3): 0 Veil, 1 validators, 2 one-time-code field
//   Veil:        byte 1 bit 0 exhaustive, bit 1 the placeholders come from the input; then the
//                pattern, the text and (with bit 1) the digit, any and letter placeholders, separated
//                by NUL bytes
//   validators:  the text; the retyped-password check compares the text before the first NUL byte
//                with the text after it
//   field:       byte 1 the settings (bits 0-2 the slot count 1 to 6, bit 3 haptics, bit 4 the
//                last-digit pulse), byte 2 the per-digit animation, then edits of
//                {kind, location, length, n, n bytes of text}; a location or length of 255 is the
//                largest size
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TalvexFramework/core/validators/answer_field_validator.h"
#include "TalvexFramework/core/validators/card_expiry_validator.h"
#include "TalvexFramework/core/validators/card_holder_name_validator.h"
#include "TalvexFramework/core/validators/email_validator.h"
#include "TalvexFramework/core/validators/mobile_number_validator.h"
#include "TalvexFramework/core/validators/national_id_validator.h"
#include "TalvexFramework/core/validators/password_validator.h"
#include "TalvexFramework/core/validators/required_field_validator.h"
#include "TalvexFramework/core/validators/retype_password_validator.h"
#include "TalvexFramework/uikit/controls/otp/vadad_otp_field.h"
#include "TalvexFramework/uikit/controls/veil.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/unicode.h"
#include "platform/ui/animation.h"
#include "platform/ui/feedback_generator.h"
#include "platform/ui/window.h"

namespace {

namespace ui = platform::ui;

// Splits `bytes` at NUL bytes into at most `count` parts (the last part keeps later NULs).
std::vector<std::string_view> parts(std::string_view bytes, std::size_t count) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < count) {
    const std::size_t split = bytes.find('\0');
    if (split == std::string_view::npos) break;
    out.push_back(bytes.substr(0, split));
    bytes.remove_prefix(split + 1);
  }
  out.push_back(bytes);
  return out;
}

void veil(std::string_view bytes) {
  if (bytes.empty()) return;
  const std::uint8_t flags = static_cast<std::uint8_t>(bytes[0]);
  const auto fields = parts(bytes.substr(1), 5);
  const std::string_view pattern = fields[0];
  const std::string_view input = fields.size() > 1 ? fields[1] : std::string_view();
  talvex::Veil::Config config = talvex::Veil::Config::defaultConf();
  if (flags & 2) {
    if (fields.size() > 2) config.digitChar = fields[2];
    if (fields.size() > 3) config.anyChar = fields[3];
    if (fields.size() > 4) config.letterChar = fields[4];
  }
  const talvex::Veil mask(pattern, config);
  const bool exhaustive = flags & 1;
  const talvex::Veil::Result result = mask.process(input, exhaustive);
  if (mask.mask(input, exhaustive) != result.masked) std::abort();
  // Filling in the rest of the pattern only adds to what the plain run wrote.
  const talvex::Veil::Result plain = mask.process(input, false);
  const talvex::Veil::Result full = mask.process(input, true);
  if (plain.unmasked != full.unmasked || !full.masked.starts_with(plain.masked)) std::abort();
}

void check(talvex::TextFieldValidator& validator, std::string_view text) {
  const std::string key = validator.validate(text);
  if (validator.text() != text || validator.isValid() != key.empty()) std::abort();
}

void validators(std::string_view text) {
  talvex::AnswerFieldValidator answer;
  talvex::CardExpriryValidator expiry;
  talvex::CardHolderNameValidator holder;
  talvex::EmailValidator email;
  talvex::MobileNumberValidator mobile;
  talvex::NationalIdValidator nationalId;
  talvex::PasswordValidator password;
  talvex::RequiredFieldValidator required;
  for (talvex::TextFieldValidator* validator : std::initializer_list<talvex::TextFieldValidator*>{
           &answer, &expiry, &holder, &email, &mobile, &nationalId, &password, &required}) {
    check(*validator, text);
  }
  const auto pair = parts(text, 2);
  talvex::ReTypePasswordValidator retyped{std::string(pair[0])};
  check(retyped, pair.size() > 1 ? pair[1] : std::string_view());
}

std::size_t sizeOf(std::uint8_t byte) { return byte == 255 ? std::numeric_limits<std::size_t>::max() : byte; }

void otpField(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const std::uint8_t settings = static_cast<std::uint8_t>(bytes[0]);
  const std::uint8_t animation = static_cast<std::uint8_t>(bytes[1]);
  bytes.remove_prefix(2);

  auto field = std::make_shared<talvex::VadadOTPField>(ui::CGRect{0, 0, 300, 60});
  field->slotCount = 1 + (settings & 7) % 6;
  field->isVibrateEnabled = settings & 8;
  field->isAnimationEnabledOnLastDigit = settings & 16;
  constexpr int kAnimationCount = static_cast<int>(talvex::VadadOTPAnimationTypes::none) + 1;
  field->animationType = static_cast<talvex::VadadOTPAnimationTypes>(animation % kAnimationCount);
  field->build();
  if (!field->isConfigured()) std::abort();
  // On screen and tapped, as an applicant would, so that keys reach it.
  auto window = std::make_shared<ui::UIWindow>();
  window->addSubview(field);
  window->makeKeyAndVisible();
  if (!field->tapRecognizer()->simulateTap()) std::abort();

  while (bytes.size() >= 4) {
    const auto kind = static_cast<std::uint8_t>(bytes[0]);
    const ui::NSRange range{sizeOf(static_cast<std::uint8_t>(bytes[1])), sizeOf(static_cast<std::uint8_t>(bytes[2]))};
    const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[3]), bytes.size() - 4);
    const std::string text(bytes.substr(4, length));
    bytes.remove_prefix(4 + length);
    switch (kind % 4) {
      case 0:
        field->replaceCharacters(range, text);
        break;
      case 1:
        field->insertText(text);
        break;
      case 2:
        field->deleteBackward();
        break;
      default:
        field->clearAllSlotDigits();
        break;
    }
    // The field never holds more characters than it has slots.
    if (platform::foundation::graphemeCount(field->text) > field->digitsLabels().size()) std::abort();
    platform::dispatch::RunLoop::main().runUntilIdle();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(bytes + 1), size - 1);
  switch (bytes[0] % 3) {
    case 0:
      veil(rest);
      break;
    case 1:
      validators(rest);
      break;
    default:
      otpField(rest);
      // Animations and haptics are recorded, and delayed animation steps wait on the main queue:
      // drop them so that inputs do not pile them up.
      platform::dispatch::RunLoop::main().resetForTesting();
      ui::AnimationLog::reset();
      ui::HapticsLog::reset();
      break;
  }
  return 0;
}
