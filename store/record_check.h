#pragma once
// Field ranges of the three record kinds, for the sysop's check: values
// that no operation of the game writes. Read from the record image itself,
// so a string length byte beyond its field is seen (decoding would cut it).
// Each fault found is one line of text naming the field.
//
//   table record   key of table 0 (master) to 10; in a table: seats hold
//                  player numbers 0..22399, bets are not negative, cards
//                  are 0..52, TOPCARD 0..209 and, once shuffled, the shoe
//                  is four whole decks; in the master: a player count in
//                  0..22399
//   player record  NUMBER 1..22399 whose key is CODENO; NAME and GAMBLER
//                  at most 30 characters; cards 0..52; TIMEON not
//                  negative; FACEID 0..60
//   chat record    key of table 1..10 from seat 1..5 to another seat;
//                  lines at most 21 characters

#include <string>
#include <vector>

namespace store {

using RecordFaults = std::vector<std::string> (*)(const unsigned char* image);

std::vector<std::string> table_record_faults(const unsigned char* image);
std::vector<std::string> player_record_faults(const unsigned char* image);
std::vector<std::string> chat_record_faults(const unsigned char* image);

}  // namespace store
