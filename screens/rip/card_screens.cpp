// Cards and scores on the RIP table.

#include "screens/card_screens.h"

#include "screens/rip/hand_view.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/screen_places.h"

namespace screens {

using namespace rip;

namespace {

// Besides drawing the card, draw_hand_card remembers it, so that a later card in a lower slot can
// lay this one back on top. A place, slot or card out of range adds nothing to the scene.
void show_card(std::uint8_t place, std::uint8_t slot, std::uint8_t card) {
  Scene scene;
  draw_hand_card(scene, place, slot, card);
  scene.send();
}

void show_score(std::uint8_t place, const std::string& prefix, const std::string& text) {
  Scene scene;
  write_line(scene, place_geometry(place).score, prefix + text, kYellow);
  scene.send();
}

}  // namespace

// A hidden card passed here sends nothing; its back is drawn through SHOW_DOWNCARDSR instead.
void SHOW_UPCARDSR(std::uint8_t card, std::uint8_t place, std::uint8_t slot) {
  if (card == kFaceDown) return;
  show_card(place, slot, card);
}

void SHOW_DOWNCARDSR(std::uint8_t place, std::uint8_t slot) { show_card(place, slot, kFaceDown); }

void SHOWDEALER_CARDSR(std::uint8_t card, std::uint8_t slot) {
  if (card == kFaceDown) return;
  show_card(DEALERPLACE, slot, card);
}

// Turning this card up later is a SHOWDEALER_CARDSR call for the same slot 1, which replaces the
// remembered back.
void SHOWDEALERHOLECR() { show_card(DEALERPLACE, 1, kFaceDown); }

void SHOWDEALERSCORER(const std::string& text) { show_score(DEALERPLACE, "", text); }

void SHOWYOURSCORER(const std::string& text) { show_score(OWNPLACE, "Score ", text); }

void SHOWYOURSCORE2R(const std::string& text) {
  Scene scene;
  const PlaceGeometry g = place_geometry(SECONDHANDPLACE);
  write_line(scene, g.label, "Second hand", kWhite);
  // The line runs from the top left of the bet area to the bottom right of the score area, using
  // the room of both.
  write_line(scene, {g.bet.x0, g.bet.y0, g.score.x1, g.score.y1}, "Score " + text, kYellow);
  scene.send();
}

}  // namespace screens
