#pragma once
// What the caller types, as bytes from the line, turned into keys.
//
// On a telnet socket the client mixes protocol commands into the data: IAC
// (255) starts a command, IAC IAC is a data byte 255, IAC WILL/WONT/DO/DONT
// <option> negotiates an option, IAC SB ... IAC SE carries a subnegotiation.
// None of it may ever reach the game as a key (a stray 3 from "IAC DO SGA"
// would read as Ctrl-C). Enter arrives as CR LF or CR NUL; both become one
// CR key. A lone LF also counts as Enter, since pipes and some clients send it.
//
// Negotiation: the door echoes what the caller types and wants no go-aheads,
// so it offers WILL ECHO, WILL SUPPRESS-GO-AHEAD and binary transmission both
// ways (CP437 needs all eight bits). Options are answered only when their
// state changes, so two parties that disagree never loop; every option the
// door does not know is refused.
//
// Without telnet (standard input, the local console) only the line-end
// folding applies and byte 255 is an ordinary key.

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

  // Feeds bytes from the line: the keys they complete are appended to `keys`,
  // the negotiation answers to send back to `replies`.
  void feed(std::string_view bytes, std::string& keys, std::string& replies);

  // Doubles every 255 in data bytes bound for a telnet client.
  std::string escape(std::string_view data) const;

 private:
  enum class State { Data, AfterCr, Command, Option, Sub, SubCommand };

  void answer(unsigned char verb, unsigned char option, std::string& replies);

  bool telnet_;
  State state_ = State::Data;
  State resume_ = State::Data;  // where a command returns to (CR still pending or not)
  unsigned char verb_ = 0;
  std::array<bool, 256> ours_{};    // options the door has on (or offered)
  std::array<bool, 256> theirs_{};  // options the client has on (or was asked for)
};

}  // namespace door
