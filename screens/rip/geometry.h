#pragma once
// Pixel geometry of the RIP screen: 640 x 350 (EGA), origin top left,
// corners inclusive as RIPscrip takes them.

namespace screens::rip {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  constexpr int width() const { return x1 - x0 + 1; }
  constexpr int height() const { return y1 - y0 + 1; }
  constexpr bool on_screen() const {
    return x0 >= 0 && y0 >= 0 && x0 <= x1 && y0 <= y1 && x1 < kScreenWidth && y1 < kScreenHeight;
  }
  constexpr bool contains(const Rect& r) const {
    return r.x0 >= x0 && r.y0 >= y0 && r.x1 <= x1 && r.y1 <= y1;
  }
  constexpr bool overlaps(const Rect& r) const {
    return r.x0 <= x1 && x0 <= r.x1 && r.y0 <= y1 && y0 <= r.y1;
  }
};

}  // namespace screens::rip
