#pragma once
// Reading small outside text files (configuration, drop files) whose shape
// is never trusted: the whole file, its lines, and number and name fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace door {

// No drop file or configuration is larger.
constexpr std::size_t kMostTextFileBytes = 65536;

// The whole file, or nothing when it cannot be opened or read or holds
// more than `limit` bytes; `too_large`, when given, tells the last apart.
std::optional<std::string> read_text_file(const std::string& path,
                                          std::size_t limit = kMostTextFileBytes,
                                          bool* too_large = nullptr);

// Lines split at LF with a trailing CR removed; a last line without a line
// end counts, an empty text has no lines.
std::vector<std::string_view> split_lines(std::string_view text);

std::string_view trim(std::string_view text);

// ASCII letters in upper case; other bytes as they are.
std::string upper(std::string_view text);

// A whole decimal number (optional sign) within [min, max].
std::optional<long long> parse_number(std::string_view text, long long min, long long max);

// The width the game keeps a name in: each part of a caller's name, and the
// whole name filed in the player record.
inline constexpr std::size_t kNameWidth = 30;

struct PersonName {
  std::string first;
  std::string last;
};

// "Jane van Doe" → "Jane" / "van Doe": the first word, then the rest. Each part
// is cut to kNameWidth characters.
PersonName split_full_name(std::string_view full);

}  // namespace door
