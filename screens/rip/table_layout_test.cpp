/*
 * Checks the table geometry by arithmetic on rectangles, with nothing drawn. The first test walks
 * the seven places and holds cards, label, bet, score and face against the box of their place. The
 * second relies on that: it compares whole boxes with the other regions, pair by pair, then checks
 * the regions that are meant to nest. After moving a place or a region, the failure text names the
 * ones that collide.
 */
#include "screens/rip/table_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screens::rip {
namespace {

TEST(TableLayoutTest, TenCardsAtEveryPlaceStayInsideThePlaceAndTheFelt) {
  for (std::uint8_t place = 1; place <= 7; ++place) {
    const PlaceGeometry g = place_geometry(place);
    // The cast prints the place as a number; a std::uint8_t would be streamed as a character.
    EXPECT_TRUE(g.box.on_screen()) << int(place);
    EXPECT_TRUE(layout::kFelt.contains(g.box)) << int(place);
    for (std::uint8_t slot = 1; slot <= kSlots; ++slot) {
      const Rect card = card_rect(place, slot);
      EXPECT_TRUE(g.box.contains(card)) << int(place) << "/" << int(slot);
      EXPECT_EQ(card.width(), kCardWidth);
      EXPECT_EQ(card.height(), kCardHeight);
    }
    for (const Rect& part : {g.label, g.bet, g.score}) EXPECT_TRUE(g.box.contains(part));
    // Places without a face have an empty rectangle there, so these checks would say nothing about
    // them.
    if (g.has_face) {
      EXPECT_TRUE(g.box.contains(g.face));
      // Slot 1 is the leftmost card, so a face clear of it is clear of the later slots too.
      EXPECT_FALSE(g.face.overlaps(card_rect(place, 1)));
    }
  }
}

// Nothing drawn on one part of the picture may cover another, and the
// resting text window (where stray text scrolls) lies on bare background.
TEST(TableLayoutTest, RegionsDoNotOverlap) {
  std::vector<std::pair<std::string, Rect>> regions;
  for (std::uint8_t place = 1; place <= 7; ++place) {
    regions.emplace_back("place " + std::to_string(place), place_geometry(place).box);
  }
  // kDialog is left out on purpose: it covers both chat regions and would fail the pair check. A
  // new region that must stay clear of the others belongs in this list.
  regions.insert(regions.end(), {{"message", layout::kMessageStrip},
                                 {"chat received", layout::kChatReceived},
                                 {"chat typing", layout::kChatTyping},
                                 {"bank", layout::kBank},
                                 {"commands", layout::kCommandRow},
                                 {"help", layout::kHelpButton},
                                 {"exit", layout::kExitButton},
                                 {"choices", layout::kChoiceRow},
                                 {"chat", layout::kChatButton},
                                 {"mute", layout::kMuteButton},
                                 {"entry", layout::kEntryRow},
                                 {"time left", layout::kTimeLeft},
                                 {"resting text", layout::kRestingWindow.pixels()}});
  for (std::size_t i = 0; i < regions.size(); ++i) {
    EXPECT_TRUE(regions[i].second.on_screen()) << regions[i].first;
    // Starting at i + 1 compares each pair once and never a region with itself.
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      EXPECT_FALSE(regions[i].second.overlaps(regions[j].second))
          << regions[i].first << " and " << regions[j].first;
    }
  }
  EXPECT_TRUE(layout::kDialog.contains(layout::kChatReceived));
  EXPECT_TRUE(layout::kDialog.contains(layout::kChatTyping));
  // Text cells are 8 x 14 pixels: columns 30..50 and rows 10..11 give 240..407 by 140..167, inside
  // the typing region.
  EXPECT_TRUE(layout::kChatTyping.contains(layout::kChatTypingWindow.pixels()));
  EXPECT_TRUE(layout::kEntryRow.contains(layout::kBetEntryWindow.pixels()));
  for (int n = 0; n < 4; ++n) EXPECT_TRUE(layout::kCommandRow.contains(layout::command_button(n)));
  for (int seat = 1; seat <= 5; ++seat) {
    EXPECT_TRUE(layout::kChoiceRow.contains(layout::seat_button(seat)));
  }
}

}  // namespace
}  // namespace screens::rip
