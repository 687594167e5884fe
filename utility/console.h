#pragma once
// The maintenance utility's local text console: 80 columns by 25 rows,
// positions counted from 1 in the top left corner, PC colour numbers, and
// keys as the PC keyboard delivers them: one code per key, or a 0 followed
// by a second code for cursor and function keys.

#include <cstdint>
#include <string_view>

namespace utility {

class Console {
 public:
  virtual ~Console() = default;

  virtual void clear_screen() = 0;
  virtual void goto_xy(int column, int row) = 0;
  // Foreground 0..15, background 0..7.
  virtual void set_color(int foreground, int background) = 0;
  // Writes at the cursor and moves it on.
  virtual void write(std::string_view text) = 0;
  // Waits for the next key code; nothing is echoed.
  virtual std::uint8_t read_key() = 0;
};

}  // namespace utility
