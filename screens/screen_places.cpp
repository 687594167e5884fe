#include "screens/screen_places.h"

namespace screens {

// The other seats go round the table clockwise from the caller's left in
// seat order, as at a real table, where the seat after one's own plays
// next and sits on one's left: own seat + 1 at place 2 (left, lower),
// + 2 at place 3 (left, upper), + 3 at place 4 (right, upper), + 4 at
// place 5 (right, lower), counting past seat 5 back to seat 1.
//
// An onlooker (own seat 0) has no hand of its own, so place 1 is free: the
// onlooker sees the table from seat 1, with seat 1 itself at place 1.
// Seats outside 1..5 get place 0 (nowhere).
void ADJUSTSEAT(std::uint8_t own_seat, std::uint8_t seat, std::uint8_t& place) {
  constexpr int kSeats = 5;
  place = 0;
  if (seat < 1 || seat > kSeats || own_seat > kSeats) return;
  if (own_seat == 0) own_seat = 1;
  const int after = (seat - own_seat + kSeats) % kSeats;  // 0 = the own seat
  place = static_cast<std::uint8_t>(after == 0 ? OWNPLACE : after + 1);
}

}  // namespace screens
