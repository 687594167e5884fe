/*
 * Separates a caller's telnet stream into data for the game and replies to option requests, and
 * doubles 255 bytes on the way out. `feed` is a state machine over single bytes whose state, verb
 * and collected subnegotiation are members, so a command may be split between calls at any point.
 * `opening` and `answer` share the `ours_` and `theirs_` tables, which record the options in force
 * on each side. With `telnet_` off, bytes pass unchanged both ways.
 */
#include "door/telnet_filter.h"

namespace door {
namespace {

constexpr unsigned char kIac = 255, kDont = 254, kDo = 253, kWont = 252, kWill = 251, kSb = 250,
                        kSe = 240;
constexpr unsigned char kBinary = 0, kEcho = 1, kSuppressGoAhead = 3, kWindowSize = 31;
// A subnegotiation longer than any this door reads is not kept whole.
constexpr std::size_t kLongestSubnegotiation = 16;

bool door_offers(unsigned char option) {
  return option == kBinary || option == kEcho || option == kSuppressGoAhead;
}

// Differs from what the door offers: echo is the door's side only, so a caller's WILL for it is
// refused, while the window size is only taken from the caller.
bool door_accepts(unsigned char option) {
  return option == kBinary || option == kSuppressGoAhead || option == kWindowSize;
}

void send(std::string& replies, unsigned char verb, unsigned char option) {
  replies += static_cast<char>(kIac);
  replies += static_cast<char>(verb);
  replies += static_cast<char>(option);
}

}  // namespace

std::string TelnetFilter::opening() {
  if (!telnet_) return {};
  std::string out;
  for (unsigned char option : {kEcho, kSuppressGoAhead, kBinary}) {
    // Marked as on before the caller agrees, so the DO that comes back finds nothing to change and
    // gets no reply.
    ours_[option] = true;
    send(out, kWill, option);
  }
  for (unsigned char option : {kSuppressGoAhead, kBinary, kWindowSize}) {
    theirs_[option] = true;
    send(out, kDo, option);
  }
  return out;
}

// Replies only to refuse an option or when its state changes. After `opening`, DO 1 finds
// `ours_[1]` already set and is met with silence; answering every agreement could keep both ends
// acknowledging each other forever.
void TelnetFilter::answer(unsigned char verb, unsigned char option, std::string& replies) {
  switch (verb) {
    case kDo:
      if (!door_offers(option)) {
        send(replies, kWont, option);
      } else if (!ours_[option]) {
        ours_[option] = true;
        send(replies, kWill, option);
      }
      break;
    case kDont:
      if (ours_[option]) {
        ours_[option] = false;
        send(replies, kWont, option);
      }
      break;
    case kWill:
      if (!door_accepts(option)) {
        send(replies, kDont, option);
      } else if (!theirs_[option]) {
        theirs_[option] = true;
        send(replies, kDo, option);
      }
      break;
    case kWont:
      if (theirs_[option]) {
        theirs_[option] = false;
        send(replies, kDont, option);
      }
      break;
  }
}

void TelnetFilter::end_subnegotiation() {
  const auto byte = [this](std::size_t at) { return static_cast<unsigned char>(sub_[at]); };
  // The option byte is followed by width and height, two bytes each, high byte first: 31 0 80 0 25
  // gives 0 * 256 + 25 = 25 rows. A report is ignored while the option is off.
  if (sub_.size() == 5 && byte(0) == kWindowSize && theirs_[kWindowSize]) {
    window_rows_ = byte(3) * 256 + byte(4);
  }
  sub_.clear();
}

void TelnetFilter::feed(std::string_view bytes, std::string& data, std::string& replies) {
  if (!telnet_) {
    data += bytes;
    return;
  }
  for (char ch : bytes) {
    // Plain char may be signed, and 255 would then compare as -1.
    auto byte = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Data:
        if (byte == kIac) {
          state_ = State::Command;
        } else {
          data += ch;
        }
        break;
      case State::Command:
        if (byte == kIac) {
          data += ch;
          state_ = State::Data;
        } else if (byte >= kWill && byte <= kDont) {
          verb_ = byte;
          state_ = State::Option;
        } else if (byte == kSb) {
          sub_.clear();
          state_ = State::Sub;
        } else {
          state_ = State::Data;  // NOP, GA, AYT and the like carry nothing for the game
        }
        break;
      case State::Option:
        answer(verb_, byte, replies);
        state_ = State::Data;
        break;
      case State::Sub:
        if (byte == kIac) {
          state_ = State::SubCommand;
        } else if (sub_.size() <= kLongestSubnegotiation) {
          sub_ += ch;
        }
        break;
      case State::SubCommand:
        if (byte == kSe) {
          end_subnegotiation();
          state_ = State::Data;
        } else {
          // A doubled 255 inside a subnegotiation stands for one byte of its content; after any
          // other command byte, collecting simply resumes.
          if (byte == kIac && sub_.size() <= kLongestSubnegotiation) sub_ += ch;
          state_ = State::Sub;
        }
        break;
    }
  }
}

// Undoes what the Command state does on the way in: the three bytes A 255 B go out as four, so the
// far end does not read the 255 as the start of a command.
std::string TelnetFilter::escape(std::string_view data) const {
  if (!telnet_ || data.find(static_cast<char>(kIac)) == std::string_view::npos) {
    return std::string(data);
  }
  std::string out;
  out.reserve(data.size() + 8);
  for (char ch : data) {
    out += ch;
    if (static_cast<unsigned char>(ch) == kIac) out += ch;
  }
  return out;
}

}  // namespace door
