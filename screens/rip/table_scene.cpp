// The RIP table picture and what stays on it between the rounds.

#include "screens/screen_places.h"
#include "screens/rip/backdrop.h"
#include "screens/rip/controls.h"
#include "screens/rip/hand_view.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/rip/turn_mark.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"

namespace screens {

using namespace rip;

namespace {

// Two overlapping card outlines, slot 2 starting 15 pixels right of slot 1, and the face outline
// where the place has one. The background must already be painted, since only lines are drawn.
void draw_empty_place(Scene& scene, std::uint8_t place) {
  const PlaceGeometry g = place_geometry(place);
  scene.colour(kLightGreen);
  for (std::uint8_t slot = 1; slot <= 2; ++slot) scene.rectangle(card_rect(place, slot));
  if (g.has_face) scene.colour(kDarkGrey).rectangle(g.face);
}

}  // namespace

namespace rip {

// Starts the picture from nothing, so what is remembered about the old one is forgotten as well. A
// turn mark still remembered would make SHOWTURNR return early for the same place and leave it
// without a frame.
void draw_empty_table(Scene& scene) {
  const TextCells rest = layout::kRestingWindow;
  scene.reset_windows().text_window(rest.col0, rest.row0, rest.col1, rest.row1);
  forget_fields();
  forget_hands();
  forget_turn_mark();
  scene.solid(kFeltColour).bar(layout::kFelt).colour(kBrown);
  // Three nested frames make a border three pixels wide. The turn mark of a place at x 4 runs at x
  // 3, just inside it.
  scene.rectangle(layout::kFelt).rectangle({1, 1, 638, 250}).rectangle({2, 2, 637, 249});
  // Place 7 gets no outline, as it is used only after a split.
  for (std::uint8_t place = 1; place <= 6; ++place) draw_empty_place(scene, place);
  const PlaceGeometry dealer = place_geometry(DEALERPLACE);
  // The text stops at the end of the left half, so the dealer's score on the right half stays
  // clear of it.
  write_at(scene, {dealer.label.x0, dealer.label.y0 + 1}, dealer.bet.x1, "Dealer", kYellow);
  write_at(scene, {layout::kBank.x0 + 8, layout::kBank.y0 + 10}, layout::kBank.x1, "Your bank",
           kYellow);
  scene.colour(kBrown).line({0, layout::kPanel.y0 + 2}, {639, layout::kPanel.y0 + 2});
}

}  // namespace rip

void SHOWTABLER() {
  Scene scene;
  draw_empty_table(scene);
  scene.send();
}

void SHOWEMPTYSEATR(std::uint8_t place) {
  // Only places 1..5 are seats that can be given up; 0, the dealer and the second hand are
  // ignored.
  if (place < OWNPLACE || place >= DEALERPLACE) return;
  Scene scene;
  scene.solid(kFeltColour).bar(place_geometry(place).box);
  draw_empty_place(scene, place);
  forget_hand(place);
  scene.send();
}

void SHOWSHUFFLER() {
  Scene scene;
  scene.panel(layout::kMessageStrip, kBlue, kYellow);
  // The strip has room for 22 glyphs from here and the text takes 20. An offset of 9 centres
  // 8-pixel glyphs in the 27 rows.
  write_at(scene, {layout::kMessageStrip.x0 + 12, layout::kMessageStrip.y0 + 9},
           layout::kMessageStrip.x1, "Shuffling a new shoe", kWhite);
  scene.send();
}

void SHOWBANKR(std::int32_t bank) {
  Scene scene;
  const std::string money = STRINGMONEY(bank);
  const Rect amount{layout::kBank.x0 + 4, layout::kBank.y0 + 24, layout::kBank.x1,
                    layout::kBank.y0 + 43};
  // Clearing the whole amount box first keeps digits of a longer old amount from showing beside a
  // shorter new one.
  scene.solid(kFeltColour).bar(amount);
  // At size 2 a glyph is 16 pixels wide, so 12 characters fill x 12..203 exactly, up to the edge
  // of the bank. Longer amounts such as "1,234,567,890" take size 1.
  const int size = money.size() <= 12 ? 2 : 1;
  scene.font(0, size).colour(kWhite).text_at({amount.x0 + 4, amount.y0 + 2}, money);
  scene.send();
}

void SHOWALIASR(const std::string& alias) {
  Scene scene;
  // This is the same box WRITENAMEWHERER paints for place 1, so whichever is sent last shows.
  write_line(scene, place_geometry(OWNPLACE).label, alias, kWhite);
  scene.send();
}

void SHOWEXITR() {
  Scene scene;
  // The group's old fields go before the button is added, so a repeated call replaces the button
  // instead of adding to it.
  drop_fields(scene, FieldGroup::Exit);
  add_button(scene, FieldGroup::Exit, layout::kExitButton, "X Exit", "X");
  scene.end_of_scene().send();
}

void SHOWHELPR() {
  Scene scene;
  drop_fields(scene, FieldGroup::Help);
  add_button(scene, FieldGroup::Help, layout::kHelpButton, "? Help", "?");
  scene.end_of_scene().send();
}

}  // namespace screens
