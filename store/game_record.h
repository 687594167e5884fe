#pragma once
// The table record GAMEREC of the table file "DATA/Jack1.dat" (key length 1),
// 300 bytes, packed, little-endian:
//
//   offset   0   4  RECNO      owned by the data-file layer (free-chain link)
//   offset   4   2  CODENO     KEY1: chr(32 + table number); " " = master
//   offset   6  10  CHAIRS     5 x int16: player NUMBER in seat i, 0 = empty
//   offset  16  10  BETS       5 x int16: seat i's bet this round
//   offset  26  10  CARDS      dealer's hand
//   offset  36  10  DATA       first two cards of each seat (2i-1, 2i)
//   offset  46   5  TOTALD     dealer's totals
//   offset  51  10  TOTALP     reserved
//   offset  61   2  TOPCARD    int16: next card of SHOE; 0 = never shuffled
//   offset  63   1  FUNC       the table's phase
//   offset  64   1  BLACKJACK  blackjack marker of the round
//   offset  65   5  ACTIONS    what seat i is asked to do now
//   offset  70   5  SAVEACT    action codes kept for the round's later phases
//   offset  75  16  IMPULSE    4 x int32: [1] deadline time stamp,
//                              [2] date stamp of the last change, [3] reserved,
//                              [4] time stamp of the last change
//   offset  91 208  SHOE       four decks
//   offset 299   1  EXTRA      reserved, 0
//
// The master record is a GAMEREC under " ": CHAIRS[1] counts the player
// numbers issued, and the 20 bytes at offset 16 (where a table keeps BETS
// and CARDS) hold ten int16 table limits, table t at 16 + 2(t - 1).

#include <array>
#include <cstdint>

#include "store/types.h"

namespace store {

struct GAMEREC {
  static constexpr std::uint16_t SIZE = 300;
  using Image = std::array<unsigned char, SIZE>;

  std::int32_t RECNO = 0;
  KEY1 CODENO;
  DAT5III CHAIRS;
  DAT5III BETS;
  DATXBBB CARDS;
  DATXBBB DATA;
  DAT5BBB TOTALD;
  DATXBBB TOTALP;
  std::int16_t TOPCARD = 0;
  std::uint8_t FUNC = 0;
  std::uint8_t BLACKJACK = 0;
  DAT5BBB ACTIONS;
  DAT5BBB SAVEACT;
  DAT4LLL IMPULSE;
  DAT208BBB SHOE;
  std::uint8_t EXTRA = 0;

  friend bool operator==(const GAMEREC&, const GAMEREC&) = default;
};

// The seats of a table, 1..SEATS, as its per-seat arrays count them.
inline constexpr std::uint8_t SEATS = 5;
inline bool valid_seat(int seat) { return seat >= 1 && seat <= SEATS; }

// IMPULSE's slots: the deadline of the current phase (a time stamp), and
// the date stamp and time stamp of the record's last change.
inline std::int32_t& deadline(GAMEREC& rec) { return rec.IMPULSE[1]; }
inline std::int32_t deadline(const GAMEREC& rec) { return rec.IMPULSE[1]; }
inline std::int32_t& changed_day(GAMEREC& rec) { return rec.IMPULSE[2]; }
inline std::int32_t changed_day(const GAMEREC& rec) { return rec.IMPULSE[2]; }
inline std::int32_t& changed_time(GAMEREC& rec) { return rec.IMPULSE[4]; }
inline std::int32_t changed_time(const GAMEREC& rec) { return rec.IMPULSE[4]; }
inline void stamp_change(GAMEREC& rec, std::int32_t today, std::int32_t now) {
  changed_day(rec) = today;
  changed_time(rec) = now;
}

// The largest record of the system.
using MAXDATATYPE = GAMEREC;

GAMEREC::Image encode(const GAMEREC& rec);
void decode(const GAMEREC::Image& image, GAMEREC& rec);

// The master record's view of a GAMEREC.
inline constexpr int MASTERTABLES = 10;
// REQUIRES: 1 <= table <= MASTERTABLES
std::int16_t master_limit(const GAMEREC& master, int table);
void set_master_limit(GAMEREC& master, int table, std::int16_t limit);
inline std::int16_t& master_count(GAMEREC& master) { return master.CHAIRS[1]; }

}  // namespace store
