#include "cli/CliText.h"

#include <array>
#include <charconv>

#include "cli/StreamIO.h"
#include "support/TextHelpers.h"

bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const TUtf8Step step = Utf8StepAt(s, i);
    if (!step.Valid) return false;
    i += step.Bytes;
  }
  return true;
}

std::string InputToUtf8(std::string_view s) { return IsUtf8(s) ? std::string(s) : Win1252ToUtf8(s); }

std::string QuoteInput(std::string_view s, std::size_t maxChars) {
  const bool cut = s.size() > maxChars;
  std::string shown(s.substr(0, maxChars));
  BlankControls(shown);
  // A cut through a UTF-8 sequence would make the rest look like Windows-1252.
  while (cut && !shown.empty() && !IsUtf8(shown) && IsUtf8(s)) shown.pop_back();
  return "\"" + InputToUtf8(shown) + (cut ? "...\"" : "\"");
}

void BlankControls(std::string& text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) text[i] = ' ';
  }
}

std::string FileErrorText(const EFileError& e) {
  if (e.Path().empty()) return InputToUtf8(e.what());
  std::string text = e.Action() == EFileError::TAction::Open ? "cannot open file " : "cannot create file ";
  text += QuoteInput(e.Path(), 200);
  text += ": ";
  text += InputToUtf8(e.Reason());
  if (!text.ends_with('.')) text += '.';
  return text;
}

void WriteError(std::FILE* err, std::string_view command, std::string_view sentence) {
  std::string line = "quillon-cli";
  if (!command.empty()) {
    line += ' ';
    line += command;
  }
  line += ": ";
  line += sentence;
  line += '\n';
  // Nothing more to say when even this cannot be written.
  (void)WriteText(err, line);
}

void AppendDecimal(std::string& out, std::uint64_t value) {
  std::array<char, 20> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  (void)ec;  // 20 digits hold every 64-bit value
  out.append(digits.data(), end);
}

namespace {

// How AppendJsonText writes each byte: as it is (0), a two-character escape
// (its letter), or \u00xx (1).
constexpr std::array<char, 256> MakeJsonEscapes() {
  std::array<char, 256> e{};
  for (int c = 0; c < 0x20; ++c) e[static_cast<std::size_t>(c)] = 1;
  e[static_cast<unsigned char>('"')] = '"';
  e[static_cast<unsigned char>('\\')] = '\\';
  e[static_cast<unsigned char>('\b')] = 'b';
  e[static_cast<unsigned char>('\f')] = 'f';
  e[static_cast<unsigned char>('\n')] = 'n';
  e[static_cast<unsigned char>('\r')] = 'r';
  e[static_cast<unsigned char>('\t')] = 't';
  return e;
}
constexpr std::array<char, 256> JsonEscapes = MakeJsonEscapes();

void AppendEscaped(std::string& out, unsigned char c) {
  static constexpr char Hex[] = "0123456789abcdef";
  const char e = JsonEscapes[c];
  if (e == 1) {
    const char code[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
    out.append(code, sizeof code);
  } else {
    out += '\\';
    out += e;
  }
}

}  // namespace

void AppendJsonText(std::string& out, std::string_view utf8) {
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet appended
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (JsonEscapes[c] == 0) continue;
    out.append(utf8, run, i - run);
    AppendEscaped(out, c);
    run = i + 1;
  }
  out.append(utf8, run, std::string_view::npos);
  out += '"';
}

namespace {

// Each byte of a Windows-1252 text as AppendJsonWin1252 writes it when it is
// not written as it is: an escape, or its character in UTF-8.
struct TWin1252Json {
  std::array<std::string, 256> Text;
  std::array<bool, 256> Special{};

  TWin1252Json() {
    for (int c = 0; c < 256; ++c) {
      const auto b = static_cast<unsigned char>(c);
      if (b >= 0x80) {
        const char ch = static_cast<char>(b);
        Text[b] = Win1252ToUtf8(std::string_view(&ch, 1));
      } else if (JsonEscapes[b] != 0) {
        AppendEscaped(Text[b], b);
      } else {
        continue;
      }
      Special[b] = true;
    }
  }
};

}  // namespace

void AppendJsonWin1252(std::string& out, std::string_view text) {
  static const TWin1252Json table;
  out += '"';
  std::size_t run = 0;  // start of the bytes not yet appended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!table.Special[c]) continue;
    out.append(text, run, i - run);
    out += table.Text[c];
    run = i + 1;
  }
  out.append(text, run, std::string_view::npos);
  out += '"';
}
