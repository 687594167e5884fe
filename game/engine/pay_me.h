#pragma once
// Phase 7: each dealt-in seat's own node reveals the dealer's hand on its
// caller's screen, pays the caller's hands and insurance into the bank and
// marks the seat paid. A seat is paid at most once: the payment is written
// before the seat's action is cleared, and the step acts only while it is
// set.
//
// The dealer turns one card at a time, so that the caller can follow the
// draw: after the payment the hole card is turned up, and the play cycle
// turns each drawn card kRevealPauseMs after the one before (it takes the
// caller's keys meanwhile, and beats only once the seat is settled). The
// seat's action is cleared after the last card, as when the reveal paused
// inside the step.

#include <cstdint>
#include <optional>

#include "store/player_record.h"
#include "store/types.h"

namespace game::engine {

inline constexpr std::int64_t kRevealPauseMs = 999;  // clock milliseconds

// A paid seat whose caller is shown the dealer's hand.
struct Settling {
  store::KEY1 table_key;
  std::uint8_t seat = 0;
  store::DATXBBB dealer{};
  std::uint8_t shown = 2;  // the dealer's slots turned up so far
  store::PLAYERREC player;  // as paid
  bool won = false;
  std::int32_t paid = 0;
  std::int64_t next_at = 0;  // when the next card is turned (base::clock_ms)
};

// The phase-7 step. Seats not paid once the deadline has passed by more
// than the command wait are skipped, so a gone caller never holds the
// table. A seat paid now is `settling` while the dealer's drawn cards are
// still to be turned up; else it is settled at once. The player number is
// not used.
void PAY_ME(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
            std::uint8_t seat, std::optional<Settling>& settling);

// Turns up the dealer's next card with the running total; after the last,
// the caller's doubled card, total, what came back and the bank, and the
// seat's settlement ends (`settling` is reset).
void turn_next_card(std::optional<Settling>& settling);

// The dealer's hand as far as it is turned up, after the screen was drawn
// afresh.
void show_turned_up(const Settling& settling);

// The dealer's cards in slots 1..`up_to_slot` face up with their total
// (the final one once no drawn card is left after them).
void show_dealer_turned_up(const store::DATXBBB& cards, std::uint8_t up_to_slot);

}  // namespace game::engine
