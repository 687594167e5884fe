#pragma once
// The table picture, the seats and the messages around the play.

#include <cstdint>
#include <string>

namespace screens {

void SHOWTABLEA();  // the empty table
void SHOWTABLER();
// The hint of the keys that work at the table: "X to leave" and the help,
// with the chat and the mute choice when `chat` (another caller is seated).
void SHOWEXITA(bool chat);
void ERASEEXITA();  // no key works at the table meanwhile
void SHOWEXITR();
void SHOWHELPR();  // the RIP help button
// The help, waiting for a key after each screen (before the caller sits
// down; at the table it is the play cycle's mode, help_pages.h).
void HELP_A(const std::string& game_path);
void HELP_R(const std::string& game_path);
void SHOWJOINTABLEA();  // "sit down at this table?"
void SHOWJOINTABLER();
void SORRYA();  // refused or declined
void SORRYR();
void LEAVEMESSAGEA();  // the bank is empty: the caller must leave
void LEAVEMESSAGER();
void SHOWALIASA(const std::string& alias);
void SHOWALIASR(const std::string& alias);
// The seconds from `now` to `deadline`, both on the deadline's day scale
// (base::since_stamp_day).
void WRITETIMELEFT(std::int32_t deadline, std::int32_t now);

void WRITENAMEWHEREA(std::uint8_t place, const std::string& label);
void WRITENAMEWHERER(std::uint8_t place, const std::string& label);
void SHOWFACEWHERER(std::uint8_t place, const std::string& seat_text, const std::string& face_code);
void SHOWPLAYERBETS(std::int16_t bet, std::uint8_t place);
// A seat given up: its place (2..5, or 1 on an onlooker's table) as on the
// empty table, with no label, card, face or bet left on it.
void SHOWEMPTYSEATA(std::uint8_t place);
void SHOWEMPTYSEATR(std::uint8_t place);
// Marks the place whose turn it is (0: nobody's) and takes the mark away
// from the place marked before. The table picture takes every mark away.
void SHOWTURNA(std::uint8_t place);
void SHOWTURNR(std::uint8_t place);
void SHOWMYFACER();
void CHATBUTTONSR();

void SHOWSHUFFLEA();
void SHOWSHUFFLER();
void SHOWBANKA(std::int32_t bank);
void SHOWBANKR(std::int32_t bank);

}  // namespace screens
