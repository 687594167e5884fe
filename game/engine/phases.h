#pragma once
// The table's phase and action codes, as the store names them
// (store/table_phases.h), under the engine's own namespace.

#include "store/table_phases.h"

namespace game::engine {

using store::ALL_BUST;
using store::BETTING;
using store::BETWEEN_ROUNDS;
using store::DEALERS_HAND;
using store::DEALING;
using store::HAS_TURN;
using store::INSURANCE_SURRENDER;
using store::MUST_ACT;
using store::NO_BETS;
using store::NOTHING_PENDING;
using store::PICKING_UP;
using store::SETTLEMENT;
using store::TURNS;

}  // namespace game::engine
