#pragma once
// The caller's data bytes out of a telnet line.
//
// On a telnet socket the client mixes protocol commands into the data: IAC
// (255) starts a command, IAC IAC is a data byte 255, IAC WILL/WONT/DO/DONT
// <option> negotiates an option, IAC SB ... IAC SE carries a subnegotiation.
// None of it may ever reach the game as a key (a stray 3 from "IAC DO SGA"
// would read as Ctrl-C). The data bytes go on to the key decoder
// (key_decoder.h), which also folds telnet's CR LF and CR NUL into one Enter.
//
// Negotiation: the door echoes what the caller types and wants no go-aheads,
// so it offers WILL ECHO, WILL SUPPRESS-GO-AHEAD and binary transmission both
// ways (CP437 needs all eight bits), and asks DO NAWS for the caller's window
// size: the client then sends IAC SB NAWS <width: 2 bytes> <height: 2 bytes>
// IAC SE (high byte first, a 255 among them doubled), again whenever the
// window changes. Options are answered only when their state changes, so two
// parties that disagree never loop; every option the door does not know is
// refused.
//
// Without telnet (standard input, the local console) every byte is data and
// byte 255 is an ordinary key.

#include <array>
#include <string>
#include <string_view>

namespace door {

class TelnetFilter {
 public:
  explicit TelnetFilter(bool telnet) : telnet_(telnet) {}

  // The door's opening offers, sent once when the line opens. Marks those
  // options as asked, so the client's agreement is not answered again.
  std::string opening();

  // Feeds bytes from the line: the data bytes among them are appended to
  // `data`, the negotiation answers to send back to `replies`.
  void feed(std::string_view bytes, std::string& data, std::string& replies);

  // Doubles every 255 in data bytes bound for a telnet client.
  std::string escape(std::string_view data) const;

  // The rows of the caller's window as its last size report gave them; 0
  // until one came (or when it said it does not know).
  int window_rows() const { return window_rows_; }

 private:
  enum class State { Data, Command, Option, Sub, SubCommand };

  void answer(unsigned char verb, unsigned char option, std::string& replies);
  void end_subnegotiation();

  bool telnet_;
  State state_ = State::Data;
  unsigned char verb_ = 0;
  std::array<bool, 256> ours_{};    // options the door has on (or offered)
  std::array<bool, 256> theirs_{};  // options the client has on (or was asked for)
  std::string sub_;                 // the subnegotiation under way, option first
  int window_rows_ = 0;
};

}  // namespace door
