/*
 * Two separate slots hold the notice function, a plain pointer for the program's own thread and an
 * atomic one that another thread may read.
 */
#include "base/caller_notice.h"

#include <atomic>

namespace base {
namespace {

CallerNotice installed = nullptr;
std::atomic<CallerNotice> installed_for_any_thread{nullptr};

}  // namespace

void set_caller_notice(CallerNotice notice) { installed = notice; }

void tell_caller(std::string_view text) {
  if (installed != nullptr) installed(text);
}

void set_caller_notice_from_any_thread(CallerNotice notice) { installed_for_any_thread = notice; }

void tell_caller_from_any_thread(std::string_view text) {
  // One load serves both test and call, so a concurrent reset to null cannot come between them.
  if (CallerNotice notice = installed_for_any_thread.load()) notice(text);
}

}  // namespace base
