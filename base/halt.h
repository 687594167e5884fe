#pragma once
// Exit procedures and the one way the program ends.
//
// Every end of the program (normal end, carrier loss, time limit, a fatal
// storage error) goes through Halt, so the procedures that give back a seat,
// credit the player and close the shared files always run.

namespace base {

using ExitProc = void (*)();

// Procedures run last installed first. Installing the same procedure twice
// runs it twice.
void install_exit_proc(ExitProc proc);

// Runs the installed exit procedures, then ends the process with `code`.
// Each procedure is taken off the list before it runs, so a Halt from inside
// a procedure runs only the ones still waiting and never repeats one.
[[noreturn]] void Halt(int code);

}  // namespace base
