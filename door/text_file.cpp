/*
 * Reads a bounded regular file into memory and cuts text into lines, numbers and names. Bad input
 * gives an empty result instead of an exception from parsing. split_lines() and trim() return
 * views into the text they are given, so that text must outlive them; parse_number() and
 * split_full_name() trim first.
 */
#include "door/text_file.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace door {

std::optional<std::string> read_text_file(const std::string& path, std::size_t limit,
                                          bool* too_large) {
  if (too_large != nullptr) *too_large = false;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat info {};
  // Checks the open descriptor, not the path, so the answer is about the very file being read. A
  // directory gives nothing.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.emplace();
    char buffer[4096];
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      // The error test comes first because a negative count cast to size_t would be huge. Exactly
      // `limit` bytes still pass.
      if (got < 0 || text->size() + static_cast<std::size_t>(got) > limit) {
        if (got > 0 && too_large != nullptr) *too_large = true;
        text.reset();
        break;
      }
      if (got == 0) break;
      text->append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return text;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // "a\r\nb\n" gives "a" and "b": the last LF leaves nothing to loop on, so no empty line follows.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

std::string_view trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::optional<long long> parse_number(std::string_view text, long long min, long long max) {
  text = trim(text);
  // from_chars takes no plus sign, so one is removed here; "+-5" keeps its plus and is refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping early means trailing characters, as in "12x"; overflow arrives as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

PersonName split_full_name(std::string_view full) {
  full = trim(full);
  std::size_t blank = full.find_first_of(" \t");
  PersonName name;
  // With a single word `blank` is npos, so the minimum is the name width and the last name stays
  // empty.
  name.first = std::string(full.substr(0, std::min(blank, kNameWidth)));
  if (blank != std::string_view::npos) {
    name.last = std::string(trim(full.substr(blank)).substr(0, kNameWidth));
  }
  return name;
}

}  // namespace door
