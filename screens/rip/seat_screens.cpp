// What the table shows of each seat besides its cards: name, face, bet.

#include "screens/rip/face_icon.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/rip/turn_mark.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"

namespace screens {

using namespace rip;

namespace {

bool seat_place(std::uint8_t place) { return place >= 1 && place <= 7 && place != DEALERPLACE; }

std::uint8_t turn_marked = 0;  // the place marked; 0 = none

// Below the label (which a new label repaints) and one pixel outside the
// rest of the place, so no card, face or bet drawn later covers it.
void frame_place(Scene& scene, std::uint8_t place, int colour) {
  if (!seat_place(place)) return;
  const PlaceGeometry g = place_geometry(place);
  scene.colour(colour).rectangle({g.box.x0 - 1, g.label.y1 + 1, g.box.x1 + 1, g.box.y1 + 1});
}

}  // namespace

void WRITENAMEWHERER(std::uint8_t place, const std::string& label) {
  if (!seat_place(place)) return;
  Scene scene;
  write_line(scene, place_geometry(place).label, label, kWhite);
  scene.send();
}

void SHOWFACEWHERER(std::uint8_t place, const std::string& seat_text,
                    const std::string& face_code) {
  if (!seat_place(place) || !place_geometry(place).has_face) return;
  Scene scene;
  draw_face(scene, place_geometry(place).face, face_code, seat_text);
  scene.send();
}

void SHOWPLAYERBETS(std::int16_t bet, std::uint8_t place) {
  if (!seat_place(place)) return;
  Scene scene;
  write_line(scene, place_geometry(place).bet, bet > 0 ? "Bet " + STRINGMONEY(bet) : "No bet",
             kYellow);
  scene.send();
}

void rip::forget_turn_mark() { turn_marked = 0; }

void SHOWTURNR(std::uint8_t place) {
  if (place == turn_marked) return;
  Scene scene;
  frame_place(scene, turn_marked, kFeltColour);
  frame_place(scene, place, kYellow);
  turn_marked = place;
  scene.send();
}

void SHOWMYFACER() {
  Scene scene;
  draw_face(scene, place_geometry(OWNPLACE).face, unit.MYFACE, "");
  scene.send();
}

}  // namespace screens
