// What the table shows of each seat besides its cards: name, face, bet.

#include "screens/rip/face_icon.h"
#include "screens/rip/scene.h"
#include "screens/rip/table_layout.h"
#include "screens/rip/text_box.h"
#include "screens/screen_places.h"
#include "screens/table_screens.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"

namespace screens {

using namespace rip;

namespace {

bool seat_place(std::uint8_t place) { return place >= 1 && place <= 7 && place != DEALERPLACE; }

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

void SHOWMYFACER() {
  Scene scene;
  draw_face(scene, place_geometry(OWNPLACE).face, unit.MYFACE, "");
  scene.send();
}

}  // namespace screens
