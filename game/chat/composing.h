#pragma once
// Writing a message to another seat and muting seats, as modes of the play
// cycle: a choice or the editor opens on the caller's key and then takes
// the caller's keys one at a time as the cycle reads them; the table beats
// on meanwhile and nothing here waits. On an ANSI screen a choice lies over
// the prompt's row (door::lay_cover): when it closes, the row shows the
// prompt as the table left it (without a picture of the screen, the prompt
// is drawn again).

#include <cstdint>

#include "door/keys.h"
#include "game/chat/chat_state.h"

namespace game::chat {

// How long a choice waits for its digit, in seconds.
inline constexpr std::int32_t kChoiceSeconds = 10;

// Opens the seat choice ('C') or the mute choice ('O') over the seats of
// `others` (other than `seat`); it waits for a digit until `now` +
// kChoiceSeconds on the scale of `today`.
void open_choice(ChatState& chat, Composer choice, std::uint8_t seat, const SeatFlags& others,
                 std::int32_t now, std::int32_t today);

// A key (as screens::answer_of gives it) while a choice is open. The seat
// choice: another seat's digit opens the editor for it (an empty seat's as
// well: the message waits in the file); any other key closes it. The mute
// choice: a seat's digit toggles that seat and shows its new state until
// the choice's time is up or the next key, which is the table's again (one
// seat per 'O'); any other key closes it. Each says what a choice it
// closed leaves to draw again.
Redraw CHATINPUT(ChatState& chat, std::uint8_t seat, char key);
Redraw CHATOFF(ChatState& chat, std::uint8_t seat, char key, const SeatFlags& others);

// Closes the choice shown.
Redraw close_choice(ChatState& chat);

// An open choice whose time is up at `now` (on today's scale `today`)
// closes.
Redraw close_choice_when_due(ChatState& chat, std::int32_t now, std::int32_t today);

// A key typed into the open editor; the message that key finishes goes from
// `seat` to the target (both lines as printable text only, since another
// caller's terminal will show them) and the editor closes.
void OUTCHAT(ChatState& chat, std::uint8_t table, std::uint8_t seat, const door::Key& key);

// The editor's lines again, the cursor where the next character goes, after
// the table drew elsewhere or the screen was drawn afresh (`afresh`: its
// typing area too).
void show_editor(ChatState& chat, bool afresh);

}  // namespace game::chat
