#include "utility/terminal_console.h"

#include "base/halt.h"
#include "door/pc_screen_codes.h"

namespace utility {
namespace {

constexpr unsigned char kEscape = 27;
constexpr std::uint8_t kBackspace = 8;
constexpr unsigned char kDelete = 127;
// The bytes of one key's sequence arrive together; a lone ESC is Escape.
constexpr int kSequenceGapMs = 40;
constexpr int kLongestSequence = 8;

bool final_byte(unsigned char ch) { return ch >= 0x40 && ch <= 0x7e; }

// The PC's second codes of the keys a terminal sends as ESC [ <number> ~
// and as ESC [ <letter> or ESC O <letter>.
struct SecondCode {
  int sent;
  std::uint8_t code;
};
constexpr SecondCode kNumberedKeys[] = {
    {1, 71},  {7, 71},  {2, 82},   {3, 83},  {4, 79},  {8, 79},  {5, 73},  {6, 81},   // editing
    {11, 59}, {12, 60}, {13, 61},  {14, 62}, {15, 63}, {17, 64}, {18, 65}, {19, 66},  // F1..F8
    {20, 67}, {21, 68}, {23, 133}, {24, 134}};                                        // F9..F12
constexpr SecondCode kLetterKeys[] = {{'A', 72}, {'B', 80}, {'C', 77}, {'D', 75},
                                      {'H', 71}, {'F', 79},  // cursor, Home, End
                                      {'P', 59}, {'Q', 60}, {'R', 61}, {'S', 62}};  // F1..F4

template <std::size_t N>
std::uint8_t second_code(const SecondCode (&table)[N], int sent) {
  for (const SecondCode& key : table) {
    if (key.sent == sent) return key.code;
  }
  return 0;
}

}  // namespace

void TerminalConsole::clear_screen() { write("\x1b[2J\x1b[H"); }

void TerminalConsole::goto_xy(int column, int row) { write(door::goto_sequence(column, row)); }

void TerminalConsole::set_color(int foreground, int background) {
  write(door::pc_color_sequence(foreground, background));
}

void TerminalConsole::write(std::string_view text) {
  if (io_->send(text) != door::LineState::Ok) base::Halt(0);
}

bool TerminalConsole::byte_arrives(int real_ms) {
  while (typed_.empty()) {
    switch (io_->receive(typed_, real_ms)) {
      case door::LineState::Ok:
        break;
      case door::LineState::Quiet:
        if (real_ms >= 0) return false;
        break;
      case door::LineState::Hangup:
      case door::LineState::Stopped:
        base::Halt(0);
    }
  }
  return true;
}

std::optional<unsigned char> TerminalConsole::next_byte(int real_ms) {
  if (!byte_arrives(real_ms)) return std::nullopt;
  const auto byte = static_cast<unsigned char>(typed_.front());
  typed_.erase(0, 1);
  return byte;
}

// After ESC [ or ESC O: the rest of the key, as a 0 and the PC's second code.
void TerminalConsole::read_escape_sequence() {
  const unsigned char introducer = *next_byte(kSequenceGapMs);
  std::uint8_t second = 0;
  if (introducer == 'O') {
    if (std::optional<unsigned char> letter = next_byte(kSequenceGapMs)) {
      second = second_code(kLetterKeys, *letter);
    }
  } else {
    int number = 0;  // the first parameter; later ones are modifiers (Shift, Ctrl)
    bool first_parameter = true;
    for (int i = 0; i < kLongestSequence; ++i) {
      std::optional<unsigned char> part = next_byte(kSequenceGapMs);
      if (!part) break;
      if (final_byte(*part)) {
        second =
            *part == '~' ? second_code(kNumberedKeys, number) : second_code(kLetterKeys, *part);
        break;
      }
      if (*part == ';') first_parameter = false;
      if (first_parameter && *part >= '0' && *part <= '9' && number < 100) {
        number = number * 10 + (*part - '0');
      }
    }
  }
  codes_.push_back(0);
  if (second != 0) codes_.push_back(second);
}

std::uint8_t TerminalConsole::read_key() {
  if (codes_.empty()) {
    const unsigned char byte = *next_byte(-1);
    if (byte == kDelete) return kBackspace;
    if (byte != kEscape) return byte;
    // Whatever follows a lone Escape is the next key.
    if (!byte_arrives(kSequenceGapMs) || (typed_[0] != '[' && typed_[0] != 'O')) return kEscape;
    read_escape_sequence();
  }
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

}  // namespace utility
