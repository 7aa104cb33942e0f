// Veil: formats free text against a pattern of placeholders and literal symbols (a phone number, a
// card number, a date), a utility of the framework's interface for the host.
//
//   talvex::Veil veil("##/##", talvex::Veil::Config::defaultConf());
//   veil.process("1234", false);  // {masked "12/34", unmasked "1234"}
//   veil.mask("12", true);        // "12/##"
//
// Characters are user-perceived characters (extended grapheme clusters), in the pattern and the
// input alike; two characters are equal when they are canonically equivalent.
// Thread contract: immutable once made; every member is safe from any thread.
#ifndef TALVEXFRAMEWORK_UIKIT_CONTROLS_VEIL_H_
#define TALVEXFRAMEWORK_UIKIT_CONTROLS_VEIL_H_

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class Veil {
 public:
  // The placeholder characters of a pattern, each one character in UTF-8.
  struct Config {
    std::string digitChar;
    std::string anyChar;
    std::string letterChar;
    // "#" for a digit, "*" for any character, "A" for a letter.
    static Config defaultConf() { return {"#", "*", "A"}; }
  };

  // One pattern character: a literal symbol, or a placeholder for a digit (ASCII 0 to 9), any
  // character, or a letter (a character with a code point of the Unicode categories L or M).
  struct Token {
    enum class Kind { symbol, digit, any, letter };
    Kind kind;
    std::string character;  // the symbol itself; empty for placeholders

    static Token symbol(std::string c) { return {Kind::symbol, std::move(c)}; }
    static Token digit() { return {Kind::digit, {}}; }
    static Token any() { return {Kind::any, {}}; }
    static Token letter() { return {Kind::letter, {}}; }
    friend bool operator==(const Token& a, const Token& b);
  };

  struct Result {
    std::string masked;
    std::string unmasked;
    friend bool operator==(const Result&, const Result&) = default;
  };

  // Reads `pattern` into one token per character: digitChar gives digit, else letterChar gives
  // letter, else anyChar gives any, else the character is a symbol (so a character configured
  // for two placeholders is read as the first of that order).
  Veil(std::string_view pattern, Config config);

  // Walks tokens and input from the front. A placeholder takes the next input character when it
  // fits (any always does) and writes it to both results; a symbol is written to the masked result
  // only and takes the input character only when it is that symbol. Formatting stops at the first
  // character a digit or letter placeholder refuses, and input beyond the pattern is dropped. When
  // the input runs out first and `exhaustive` is set, the remaining tokens are written out in the
  // masked result (placeholders as their configured characters).
  Result process(std::string_view input, bool exhaustive) const;
  // The masked part of process().
  std::string mask(std::string_view input, bool exhaustive) const { return process(input, exhaustive).masked; }

  const std::vector<Token>& pattern() const { return pattern_; }
  const Config& config() const { return config_; }

 private:
  std::vector<Token> pattern_;
  Config config_;
};

}  // namespace talvex

#endif  // TALVEXFRAMEWORK_UIKIT_CONTROLS_VEIL_H_
