#include "utility/terminal_console.h"

#include <gtest/gtest.h>

#include <vector>

namespace utility {
namespace {

struct Terminal {
  explicit Terminal(std::string typed) {
    auto io = std::make_unique<door::MemoryCallerIo>(std::move(typed));
    line = io.get();
    console = std::make_unique<TerminalConsole>(std::move(io));
  }
  door::MemoryCallerIo* line;
  std::unique_ptr<TerminalConsole> console;
};

TEST(TerminalConsoleTest, TerminalKeysArriveAsPcKeyCodes) {
  struct Case {
    std::string typed;
    std::vector<std::uint8_t> codes;
  };
  const Case cases[] = {
      {"aZ1 ~", {'a', 'Z', '1', ' ', '~'}},
      {"\r\n\t\x01\n", {13, 9, 1, 13}},  // CR LF is one Enter, LF alone one too
      {"\x7f\b", {8, 8}},    // the Backspace key, either way
      {"\x1b", {27}},        // Escape alone
      {"\x1bx", {27, 'x'}},  // Escape, then a key
      {"\x1b\x1b", {27, 27}},
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {0, 72, 0, 80, 0, 77, 0, 75}},
      {"\x1bOA\x1bOH\x1bOF", {0, 72, 0, 71, 0, 79}},
      {"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~", {0, 71, 0, 82, 0, 83, 0, 79, 0, 73, 0, 81}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~", {0, 59, 0, 62, 0, 63, 0, 68, 0, 134}},
      {"\x1b[1;5C\x1b[3;2~", {0, 77, 0, 83}},  // with Ctrl or Shift held
      {"\x1b[Z\x1b[99~a", {0, 0, 'a'}},        // keys the PC has no code for
  };
  for (const Case& c : cases) {
    Terminal t(c.typed);
    std::vector<std::uint8_t> codes;
    for (std::size_t i = 0; i < c.codes.size(); ++i) codes.push_back(t.console->read_key());
    EXPECT_EQ(codes, c.codes) << c.typed.substr(1);
    EXPECT_TRUE(t.line->input.empty());
  }
}

TEST(TerminalConsoleTest, DrawsWithAnsiSequences) {
  Terminal t("");
  t.console->clear_screen();
  t.console->goto_xy(40, 12);
  t.console->set_color(14, 5);
  t.console->write("x");
  EXPECT_EQ(t.line->output, "\x1b[2J\x1b[H\x1b[12;40H\x1b[0;1;33;45mx");
}

}  // namespace
}  // namespace utility
