/*
 * Turns plain values into short display strings; the functions share no state and do not call one
 * another.
 */
#include "screens/text_service.h"

#include "door/caller_text.h"

namespace screens {

std::string IN36(std::int16_t n) {
  static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Negative numbers become 0 and large ones wrap at 1296, which keeps both indexes in 0..35: 60
  // gives 1 and 24, so "1O".
  const int v = n < 0 ? 0 : n % (36 * 36);
  return {digits[v / 36], digits[v % 36]};
}

std::string STRINGMONEY(std::int32_t amount) {
  const bool negative = amount < 0;
  // Widened before the sign change, because the lowest 32-bit value has no positive counterpart in
  // 32 bits.
  std::int64_t rest = amount;
  if (negative) rest = -rest;
  std::string digits = std::to_string(rest);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 breaks at i = 1 and i
    // = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return negative ? "-" + text : text;
}

std::string seats_waited_for(const std::vector<SeatWaitedFor>& seats, bool by_alias) {
  std::string text = by_alias ? "" : seats.size() == 1 ? "seat " : "seats ";
  for (std::size_t i = 0; i < seats.size(); ++i) {
    if (i > 0) text += i + 1 == seats.size() ? " and " : ", ";
    text += by_alias ? door::printable_text(seats[i].alias) : std::to_string(seats[i].seat);
  }
  return text;
}

std::string BLANKSTRING21() { return std::string(21, ' '); }

}  // namespace screens
