/*
 * Turns the game's output into updates for the caller's terminal. Written bytes are cut into
 * tokens and applied to `target_`; `take` then sends what differs from `shown_`, which
 * `screen_diff` brings up to date. While `shown_` is not known, tokens go straight to `out_` and
 * are applied to `shown_` until it is. A cover keeps a second picture with its own tokenizer,
 * merged into `target_` at each take and replacing it at the lift.
 */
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
  // Bytes the picture cannot follow go out as they are: what stands beside
  // a cover is no longer known.
  cover_.kept = cover_.kept && !cover_.laid;
  out_ += token.bytes;
  apply(shown_, token);
  // A token may pass through and still leave the screen known, as a bell does; differences then go
  // on from a fresh copy of `shown_`.
  diffing_ = shown_.known();
  if (diffing_) target_ = shown_;
}

void ScreenLayer::forget_screen() {
  // The pending difference has to be made before `shown_` is reset, since it is measured against
  // it.
  if (diffing_ && drawn_) out_ += screen_diff(shown_, target_, charset_, false);
  drawn_ = false;
  diffing_ = false;
  shown_ = TerminalState{};
}

bool ScreenLayer::lay_cover(int first_row, int last_row) {
  if (!cells_ || !diffing_ || cover_.laid) return false;
  cover_ = Cover{};
  cover_.laid = true;
  cover_.first_row = first_row;
  cover_.last_row = last_row;
  cover_.beneath = target_;
  return true;
}

bool ScreenLayer::write_beneath(std::string_view bytes) {
  if (!cover_.laid || !cover_.kept) return false;
  cover_.tokens.feed(bytes, [this](const AnsiToken& token) {
    // After the first failure the remaining tokens are skipped, since `beneath` no longer matches
    // what was drawn.
    if (cover_.kept && !apply(cover_.beneath, token)) cover_.kept = false;
  });
  cover_.changed = true;
  return cover_.kept;
}

void ScreenLayer::show_beside_cover() {
  if (!cover_.changed || !cover_.kept || !diffing_) return;
  cover_.changed = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row >= cover_.first_row && row <= cover_.last_row) continue;
    for (int column = 1; column <= kScreenColumns; ++column) {
      target_.at(column, row) = cover_.beneath.at(column, row);
    }
  }
  drawn_ = true;
}

bool ScreenLayer::lift_cover() {
  if (!cover_.laid) return false;
  // An unfinished sequence beneath also counts as lost, because its first bytes go away with the
  // cover's tokenizer.
  const bool kept = cover_.kept && diffing_ && cover_.tokens.partial().empty();
  if (kept) {
    target_ = cover_.beneath;
    drawn_ = true;
  }
  cover_ = Cover{};
  return kept;
}

std::string ScreenLayer::take(bool finish) {
  // Must come before the difference, which would otherwise miss the rows changed beside the cover.
  if (cover_.laid) show_beside_cover();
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
