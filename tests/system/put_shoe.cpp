// Test-only: puts a known shoe into a table (table 1 when not given) while
// it is taking bets, so that the next deal takes exactly these cards in
// this order.
//
//   put_shoe [-T <table>] [-t <top>] <game directory> <card> ...
//
// Cards are bytes 1..52 (1 an ace, 13 a king), put in from SHOE[top] on
// (top 1 when not given), and the next deal starts at SHOE[top]: a top
// near the end leaves the shoe due for a reshuffle after one round. The
// rest of the shoe is filled with the four decks in order. One locked step on the table file,
// as every node changes it. Exit code 0 when the shoe is in place, 2 when
// the table has no record or is not taking bets, 3 on bad arguments.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "keyed/status.h"
#include "store/game_files.h"
#include "store/game_record.h"
#include "store/keys.h"
#include "store/locked_step.h"
#include "store/share.h"
#include "store/state.h"

namespace {

constexpr int kBetting = 1;

int usage(const char* message) {
  std::fprintf(stderr,
               "put_shoe: %s\nusage: put_shoe [-T <table>] [-t <top>] <game directory> <card 1..52> ...\n",
               message);
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  int first_arg = 1;
  long top = 1;
  long table = 1;
  while (argc > first_arg + 1 && (std::string(argv[first_arg]) == "-t" ||
                                  std::string(argv[first_arg]) == "-T")) {
    const bool is_top = std::string(argv[first_arg]) == "-t";
    char* end = nullptr;
    const long value = std::strtol(argv[first_arg + 1], &end, 10);
    if (is_top && (*end != '\0' || value < 1 || value > 208)) {
      return usage("the top is a number from 1 to 208");
    }
    if (!is_top && (*end != '\0' || value < 1 || value > store::MASTERTABLES)) {
      return usage("the table is a number from 1 to 10");
    }
    (is_top ? top : table) = value;
    first_arg += 2;
  }
  if (argc < first_arg + 2) return usage("no cards given");
  const int cards = argc - first_arg - 1;
  if (top - 1 + cards > static_cast<long>(store::DAT208BBB::size())) {
    return usage("the cards run past the end of the shoe");
  }
  store::DAT208BBB shoe;
  for (std::size_t i = 1; i <= shoe.size(); ++i) {
    shoe[i] = static_cast<std::uint8_t>((i - 1) % 52 + 1);
  }
  for (int n = 0; n < cards; ++n) {
    char* end = nullptr;
    const long card = std::strtol(argv[first_arg + 1 + n], &end, 10);
    if (*end != '\0' || card < 1 || card > 52) return usage("a card is a number from 1 to 52");
    shoe[static_cast<std::size_t>(top + n)] = static_cast<std::uint8_t>(card);
  }

  std::string path = argv[first_arg];
  if (path.back() != '/') path += '/';
  keyed::unit_startup();
  store::state.GAMEFILEPATH = path;
  if (!store::start_sharing()) return usage("the data directory cannot be locked");
  store::SETFILEPATHS(path);
  bool created = false;
  store::OPENDATABASE1(created);
  bool placed = false;
  store::locked_step(store::state.GAME, store::SizeRefresh::none, store::Flush::if_changed,
                     [&](store::LockedSet& t) {
                       store::GAMEREC rec;
                       if (!t.find_read(store::table_key(static_cast<int>(table)), rec) || rec.FUNC != kBetting) return;
                       rec.SHOE = shoe;
                       rec.TOPCARD = static_cast<std::int16_t>(top);
                       t.write(rec);
                       placed = true;
                     });
  store::CLEANUP1();
  store::restore_sharing();
  return placed ? 0 : 2;
}
