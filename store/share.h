#pragma once
// Whether nodes can lock the shared files, and the multitasker calls.

#include <cstdint>

namespace store {

// The error code a sharing-retry request returns when byte-range locks are
// not available (the system's "invalid function").
inline constexpr std::uint16_t SHARE_UNAVAILABLE = 1;

// Records the pause and retry count and answers whether region locks work
// in the data directory (game path + "DATA"): 0 when they do, else
// SHARE_UNAVAILABLE. Lock conflicts are retried by the lock itself, so the
// two numbers are bookkeeping only.
std::uint16_t SETSHARERETRY(std::uint16_t pause, std::uint16_t retries);

// The start-up of both programs, before any file is opened: the setting 16
// and 16, and locking switched on (keyed::sf.SHAREOK) exactly when the
// setting was accepted. Returns SHAREOK; the caller says what it found.
// REQUIRES: the game path is set.
bool start_sharing();

// start_sharing for the two programs' start-up, which tell the sysop what it
// found in a console line: "Share.exe detected" or "Share.exe not detected".
bool start_sharing_on_console();

// Puts the setting back to the system's default of 1 and 3.
void restore_sharing();

// No DESQview here: DV_AWARE_ON answers 0 and leaves the flag clear.
std::uint16_t DV_AWARE_ON();
// Gives up the rest of the time slice.
void DV_PAUSE();
// Task switches cannot be held off on this system: these do nothing.
void DV_BEGIN_CRITICAL();
void DV_END_CRITICAL();

}  // namespace store
