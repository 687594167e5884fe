/*
 * Damages a sound player set in two ways within one locked step and expects check_set to report
 * exactly those two faults. The records are made through ADDPLAYER, so the check must first come
 * back empty; otherwise the later faults would prove nothing.
 */
#include "store/store_check.h"

#include <gtest/gtest.h>

#include "store/locked_step.h"
#include "store/players.h"
#include "store/keys.h"
#include "store/store_fixture.h"

namespace store {
namespace {

using StoreCheckTest = testing::StoreTest;

PLAYERREC player(std::int16_t number) {
  PLAYERREC rec;
  INITPLAYER(rec);
  rec.NUMBER = number;
  IN100(number, rec.CODENO);
  return rec;
}

TEST_F(StoreCheckTest, ARecordWithoutKeyAndAKeyOnAStrangeRecordAreReported) {
  bool ok = false;
  for (std::int16_t n : {1, 2, 3}) {
    PLAYERREC rec = player(n);
    ADDPLAYER(rec, ok);
  }
  EXPECT_EQ(check_set(state.PLAYER), std::vector<std::string>{});

  locked_step(state.PLAYER, SizeRefresh::none, Flush::always, [](LockedSet& t) {
    std::int32_t recno = 0;
    const auto image = encode(player(4));
    // Records 1 to 3 are in use, so this one becomes record 4.
    keyed::ADDREC(state.PLAYER.FILE, recno, image.data());  // no key
    PLAYERREC renamed = player(9);
    ASSERT_TRUE(t.find(player(2).CODENO));
    t.write(renamed);  // key of player 2 on a record that says player 9
  });
  const std::vector<std::string> faults = check_set(state.PLAYER);
  ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
  // Key faults come first because the walk over the keys runs before the search for unnamed
  // records.
  EXPECT_NE(faults[0].find("its CODENO is"), std::string::npos) << faults[0];
  EXPECT_EQ(faults[1], "record 4 has no key");
}

}  // namespace
}  // namespace store
