#pragma once
// The chat file: one record per ordered pair of seats at a table, holding
// the last message between them and a counter that changes with every
// message. Each read and each store is one locked step on the chat set, so
// a reader sees a whole message, never half of two.

#include <cstdint>
#include <string>

#include "store/chat_record.h"

namespace store {

// A blank record: CODENO two blanks, DELETEOK, counters 0, both lines 21
// blanks.
void INITCHAT(CHATREC& rec);

// Reads the record of the message from `sender` to `receiver`.
void FINDCHATLOCK(CHATREC& rec, std::uint8_t table, std::uint8_t sender, std::uint8_t receiver,
                  bool& found);

// Stores a message (each line cut to 21 characters) and raises the pair's
// counter; the pair's first message starts it at a random 1..254.
void SENDCHAT(std::uint8_t table, std::uint8_t sender, std::uint8_t receiver,
              const std::string& line1, const std::string& line2);

// Seeds a new chat file: the twenty pairs of table 1, counter 1, both lines
// "Initialization Messag". A pair already in the file keeps its record.
void WRITEFIRSTCHAT();

}  // namespace store
