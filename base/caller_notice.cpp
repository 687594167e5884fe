#include "base/caller_notice.h"

namespace base {
namespace {

CallerNotice installed = nullptr;

}  // namespace

void set_caller_notice(CallerNotice notice) { installed = notice; }

void tell_caller(std::string_view text) {
  if (installed != nullptr) installed(text);
}

}  // namespace base
