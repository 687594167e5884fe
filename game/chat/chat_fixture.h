#pragma once
// A seated caller's node for chat tests: a real chat file in a fresh game
// directory and the caller's terminal on a memory line.

#include <gtest/gtest.h>

#include <string>

#include "screens/ansi/ansi_layout.h"
#include "screens/ansi/ansi_screen_test_support.h"
#include "screens/clock_service.h"
#include "screens/rip/rip_check.h"
#include "screens/text_service.h"
#include "screens/unit_state.h"
#include "store/chat_store.h"
#include "store/locked_step.h"
#include "store/keys.h"
#include "store/store_fixture.h"

namespace game::chat::testing {

inline constexpr std::uint8_t kTable = 1;

class ChatTest : public store::testing::StoreTest {
 protected:
  // The caller's terminal in `graphics` mode, `keys` typed ahead; nothing
  // drawn yet.
  void start(std::uint8_t graphics, std::string keys = {}) {
    line = &screens::test::start_visit(graphics, std::move(keys));
    line->output.clear();
    screens::unit.SC1 = screens::BLANKSTRING21();
    screens::unit.SC2 = screens::BLANKSTRING21();
  }

  screens::test::AnsiScreen screen() const {
    screens::test::AnsiScreen s;
    s.feed(line->output);
    return s;
  }

  // Line 1 or 2 of the received message box on the ANSI screen.
  std::string received_line(int n) const {
    return screen().text(screens::ansi::kChatReceivedColumn + screens::ansi::kChatTextOffset,
                         screens::ansi::kChatTopRow + n, screens::ansi::kChatLineWidth);
  }

  bool shows(const std::string& text) const { return line->output.find(text) != std::string::npos; }

  static store::CHATREC record(std::uint8_t sender, std::uint8_t receiver, bool* found = nullptr) {
    store::CHATREC rec;
    bool there = false;
    store::FINDCHATLOCK(rec, kTable, sender, receiver, there);
    if (found != nullptr) *found = there;
    return rec;
  }

  // Sets a pair's counter as another node's messages would have left it.
  static void set_counter(std::uint8_t sender, std::uint8_t receiver, std::uint8_t counter) {
    store::locked_step(store::state.CHAT, store::SizeRefresh::before, store::Flush::if_changed,
                       [&](store::LockedSet& t) {
                         store::CHATREC rec;
                         ASSERT_TRUE(t.find_read(store::chat_key(kTable, sender, receiver), rec));
                         rec.FLAG1 = counter;
                         t.write(rec);
                       });
  }

  static std::string padded(const std::string& text) { return text + std::string(21 - text.size(), ' '); }

  static void expect_valid_rip(const std::string& output) {
    EXPECT_EQ(screens::rip::check::parse(output).faults, std::vector<std::string>{});
  }

  door::MemoryCallerIo* line = nullptr;
};

}  // namespace game::chat::testing
