/*
 * Checks a typed table limit and, when it passes, hands it to both the caller's variable and the
 * master record.
 */
#include "game/table_limit.h"

#include <charconv>

#include "screens/entries.h"
#include "store/master.h"

namespace game {
namespace {

constexpr int kLowestLimit = 101;
constexpr int kHighestLimit = 10000;

}  // namespace

bool parse_table_limit(const std::string& text, std::int16_t& limit) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no blanks, so " 500" fails here; "5000x" parses as 5000 but leaves rest short
  // of end.
  const auto [rest, fault] = std::from_chars(text.data(), end, value);
  if (fault != std::errc() || rest != end || text.empty()) return false;
  if (value < kLowestLimit || value > kHighestLimit) return false;
  // The range check comes first, so the narrowing cast cannot lose digits.
  limit = static_cast<std::int16_t>(value);
  return true;
}

void CHANGELIMITS(std::uint8_t table, std::int16_t& limit) {
  std::string text;
  bool b1 = false, b2 = false;
  screens::FRAMEENTRY(5, 33, 13, text, b1, b2, 0);
  std::int16_t typed = 0;
  if (!parse_table_limit(text, typed)) return;
  limit = typed;
  store::UPLIMITMASTER(table, typed);
}

}  // namespace game
