/*
 * Checks ADJUSTSEAT for every own seat from 0 to 5 against all five seats, then a few single
 * cases, including seats out of range.
 */
#include <gtest/gtest.h>

#include <set>

#include "screens/screen_places.h"

namespace screens {
namespace {

TEST(ScreenPlacesTest, EverySeatGetsAPlaceOfItsOwn) {
  for (std::uint8_t own = 0; own <= 5; ++own) {
    std::set<int> places;
    for (std::uint8_t seat = 1; seat <= 5; ++seat) {
      // 99 is no valid place, so a call that left `place` unwritten would show up.
      std::uint8_t place = 99;
      ADJUSTSEAT(own, seat, place);
      places.insert(place);
      if (seat == own) {
        EXPECT_EQ(place, OWNPLACE);
      } else if (own != 0) {
        EXPECT_GE(place, 2) << int(own) << " sees " << int(seat);
        EXPECT_LE(place, 5) << int(own) << " sees " << int(seat);
      }
    }
    // Five seats fill this set only if no two share a place.
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5})) << "own seat " << int(own);
  }
  std::uint8_t place = 99;
  ADJUSTSEAT(0, 1, place);
  EXPECT_EQ(place, OWNPLACE) << "an onlooker sees seat 1 where a seated caller sees their own hand";
  ADJUSTSEAT(3, 4, place);
  EXPECT_EQ(place, 2) << "the next seat sits on the caller's left";
  ADJUSTSEAT(3, 0, place);
  EXPECT_EQ(place, 0);
  ADJUSTSEAT(3, 6, place);
  EXPECT_EQ(place, 0);
}

}  // namespace
}  // namespace screens
