/*
 * Splits the pattern into grapheme clusters and maps each cluster to a token once. process() then
 * walks tokens and input clusters together and builds two strings: masked output with literal
 * symbols, and unmasked output with only the accepted input. Equality checks try a byte comparison
 * first and fall back to canonical equivalence.
 */
#include "TalvexFramework/uikit/controls/veil.h"

#include <unicode/uchar.h>

#include "TalvexFramework/core/validators/character_properties.h"
#include "platform/foundation/unicode.h"

namespace talvex {
namespace {

// The byte comparison is tried first; canonical equivalence is only checked when the bytes differ.
bool sameCharacter(std::string_view a, std::string_view b) { return a == b || internal::canonicallyEqual(a, b); }

// Only a single ASCII byte passes, so digits from other scripts are refused.
bool isDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

bool isLetter(std::string_view c) {
  for (char32_t scalar : platform::foundation::codePoints(c)) {
    // A cluster counts as a letter if any of its code points is in L or M; for example, "e"
    // followed by a combining accent passes.
    if ((U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK)) != 0) return true;
  }
  return false;
}

}  // namespace

bool operator==(const Veil::Token& a, const Veil::Token& b) {
  if (a.kind != b.kind) return false;
  // Placeholders compare by kind alone; symbols must also have the same character.
  return a.kind != Veil::Token::Kind::symbol || sameCharacter(a.character, b.character);
}

Veil::Veil(std::string_view pattern, Config config) : config_(std::move(config)) {
  for (std::string& c : platform::foundation::graphemes(pattern)) {
    if (sameCharacter(c, config_.digitChar)) {
      pattern_.push_back(Token::digit());
    } else if (sameCharacter(c, config_.letterChar)) {
      pattern_.push_back(Token::letter());
    } else if (sameCharacter(c, config_.anyChar)) {
      pattern_.push_back(Token::any());
    } else {
      pattern_.push_back(Token::symbol(std::move(c)));
    }
  }
}

Veil::Result Veil::process(std::string_view input, bool exhaustive) const {
  const std::vector<std::string> characters = platform::foundation::graphemes(input);
  Result result;
  std::size_t next = 0;
  for (std::size_t t = 0; t < pattern_.size(); ++t) {
    const Token& token = pattern_[t];
    if (next == characters.size()) {
      if (!exhaustive) return result;
      // Example: "##/##" with input "12" and exhaustive set gives "12/##"; without exhaustive it
      // gives "12".
      for (; t < pattern_.size(); ++t) {
        switch (pattern_[t].kind) {
          case Token::Kind::symbol:
            result.masked += pattern_[t].character;
            break;
          case Token::Kind::digit:
            result.masked += config_.digitChar;
            break;
          case Token::Kind::any:
            result.masked += config_.anyChar;
            break;
          case Token::Kind::letter:
            result.masked += config_.letterChar;
            break;
        }
      }
      return result;
    }
    const std::string& c = characters[next];
    switch (token.kind) {
      case Token::Kind::symbol:
        result.masked += token.character;
        // The symbol is always written, but input is consumed only when it matches. So "1234" with
        // pattern "##/##" gives "12/34", with "3" left for the next token.
        if (sameCharacter(c, token.character)) ++next;
        break;
      case Token::Kind::digit:
      case Token::Kind::letter:
        // Example: "##/##" with input "1a" stops at "a", giving masked "1" and unmasked "1".
        if (!(token.kind == Token::Kind::digit ? isDigit(c) : isLetter(c))) return result;
        [[fallthrough]];
      case Token::Kind::any:
        result.masked += c;
        result.unmasked += c;
        ++next;
        break;
    }
  }
  return result;
}

}  // namespace talvex
