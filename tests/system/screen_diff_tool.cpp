// Test-only: runs the screen layer of an ANSI line over output a node sent
// with every screen drawn whole, as the layer would have sent it.
//
//   screen_diff_tool CP437|UTF8 < pieces > differences
//
// Both streams are pieces of a 4-byte little-endian length and that many
// bytes: for each piece of the game's drawing (CP437) read, the bytes the
// layer sends for it, flushed at its end, are written (CP437; the charset
// is what the line sends, which decides the shortest moves). Exit code 0,
// 3 on bad arguments, 4 on a cut piece.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "door/screen_layer.h"

namespace {

enum class Read { Piece, End, Cut };

Read read_piece(std::string& piece) {
  unsigned char size[4];
  const std::size_t got = std::fread(size, 1, 4, stdin);
  if (got == 0 && std::feof(stdin)) return Read::End;
  if (got != 4) return Read::Cut;
  piece.resize(size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24);
  return std::fread(piece.data(), 1, piece.size(), stdin) == piece.size() ? Read::Piece : Read::Cut;
}

void write_piece(std::string_view piece) {
  const auto n = static_cast<std::uint32_t>(piece.size());
  const unsigned char size[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                 static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  std::fwrite(size, 1, 4, stdout);
  std::fwrite(piece.data(), 1, piece.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string charset = argc == 2 ? argv[1] : "";
  if (charset != "CP437" && charset != "UTF8") {
    std::fprintf(stderr, "usage: screen_diff_tool CP437|UTF8 < pieces > differences\n");
    return 3;
  }
  door::ScreenLayer layer(true, charset == "CP437" ? door::Charset::Cp437 : door::Charset::Utf8);
  std::string piece;
  Read read;
  while ((read = read_piece(piece)) == Read::Piece) {
    layer.write(piece);
    write_piece(layer.take());
  }
  if (read == Read::Cut) {
    std::fprintf(stderr, "screen_diff_tool: a piece is cut short\n");
    return 4;
  }
  return 0;
}
