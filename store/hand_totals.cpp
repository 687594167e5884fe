/*
 * Sums a hand with each ace as 1, then tries one ace as 11.
 */
#include "store/hand_totals.h"

namespace store {
namespace {

int point_value(std::uint8_t card) {
  const int r = card % 13;
  if (r == 0 || r >= 10) return 10;
  return r;
}

}  // namespace

void CHECKVALUE(const DATXBBB& hand, DAT5BBB& totals) {
  totals.fill(0);
  int hard = 0;
  bool ace = false;
  for (std::uint8_t card : hand) {
    if (card == 0) continue;  // a gap mid-hand does not end the count
    hard += point_value(card);
    ace = ace || card % 13 == 1;
  }
  // Ace and 6 give hard 7, soft 17. With a 9 added, 16 + 10 passes 21, so soft is 0.
  int soft = ace && hard + 10 <= 21 ? hard + 10 : 0;
  if (soft == 21) {
    hard = 21;
    soft = 0;
  }
  totals[1] = static_cast<std::uint8_t>(hard);
  totals[2] = static_cast<std::uint8_t>(soft);
}

}  // namespace store
