#pragma once
// Which seated players still have a running node. A node holds a lock on
// one byte of DATA/Seats.lck, at the offset of its player's number, from
// the moment it sits down until its process ends; the system drops the lock
// when the process dies, however it dies. So a seat whose player's byte is
// free has no node behind it, while a node that is merely slow keeps its
// byte. The file holds no data.
//
// A node takes its byte before its seat is written, so no node ever finds a
// live seat whose byte is free. Nothing is held or asked when locking is
// off (a single node).

#include <cstdint>

namespace store {

// Takes this process's byte for `player`. False when another process holds
// it: that player is playing on another node. Any other failure (the file
// cannot be opened, the lock call fails) ends the program through the fatal
// report: the node would play on looking dead to the others.
bool hold_seat_liveness(std::int16_t player);

// False when no running process holds the byte of `player`. Only asks: it
// takes nothing, so it never stands in the way of a node sitting down.
bool seat_holder_alive(std::int16_t player);

}  // namespace store
