#include "door/screen_layer.h"

#include <utility>

#include "door/screen_diff.h"

namespace door {

void ScreenLayer::write(std::string_view bytes) {
  if (!cells_) {
    out_ += bytes;
    return;
  }
  tokens_.feed(bytes, [this](const AnsiToken& token) { step(token); });
}

void ScreenLayer::step(const AnsiToken& token) {
  if (diffing_) {
    // A false apply on a known state leaves the cells as they were: put
    // back the rest, bring the terminal exactly there, then let the token
    // through.
    const auto cursor = target_.cursor;
    const int column = target_.column, row = target_.row;
    const Attribute pen = target_.pen;
    if (apply(target_, token)) {
      drawn_ = true;
      return;
    }
    target_.cursor = cursor;
    target_.column = column;
    target_.row = row;
    target_.pen = pen;
    target_.pen_known = true;
    target_.cells_known = true;
    out_ += screen_diff(shown_, target_, charset_, true);
  }
  out_ += token.bytes;
  apply(shown_, token);
  diffing_ = shown_.known();
  if (diffing_) target_ = shown_;
}

void ScreenLayer::forget_screen() {
  if (diffing_ && drawn_) out_ += screen_diff(shown_, target_, charset_, false);
  drawn_ = false;
  diffing_ = false;
  shown_ = TerminalState{};
}

std::string ScreenLayer::take(bool finish) {
  if (diffing_ && drawn_) out_ += screen_diff(shown_, target_, charset_, false);
  drawn_ = false;
  if (finish && !tokens_.partial().empty()) {
    out_ += tokens_.partial();
    apply(shown_, AnsiToken{tokens_.take_partial()});
    diffing_ = false;
  }
  return std::exchange(out_, {});
}

}  // namespace door
