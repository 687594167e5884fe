#pragma once
// Phase 7: each dealt-in seat's own node reveals the dealer's hand on its
// caller's screen, pays the caller's hands and insurance into the bank and
// marks the seat paid. A seat is paid at most once: the payment is written
// before the seat's action is cleared, and the step acts only while it is
// set.

#include <cstdint>

#include "store/types.h"

namespace game::engine {

// The phase-7 step. Seats not paid once the deadline has passed by more
// than the command wait are skipped, so a gone caller never holds the
// table. The player number is not used.
void PAY_ME(const store::KEY1& key, const store::KEY2& player_key, std::int16_t player_no,
            std::uint8_t seat);

// The dealer's hand turned over: the hole card face up, then each card
// the dealer drew, one at a time with the running total, then the final
// total.
void reveal_dealer(const store::DATXBBB& cards);

}  // namespace game::engine
