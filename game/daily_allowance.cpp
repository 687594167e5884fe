/*
 * Resets the day's figures and tops up a low bank; until the caller moves STAMP, another call the
 * same day can pay again.
 */
#include "game/daily_allowance.h"

#include "base/saturating.h"

namespace game {
namespace {

constexpr std::int32_t kAllowance = 100;
constexpr std::int32_t kAllowanceBelow = 1000;

}  // namespace

void start_players_day(store::PLAYERREC& rec, std::int32_t today) {
  if (today <= rec.STAMP) return;
  rec.TIMEON = 0;
  if (rec.MONEY < 0) rec.MONEY = 0;
  if (rec.MONEY < kAllowanceBelow) rec.MONEY = base::saturating_add(rec.MONEY, kAllowance);
  rec.TODAY = 0;
}

}  // namespace game
