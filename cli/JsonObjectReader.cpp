#include "cli/JsonObjectReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/JsonText.h"

namespace {

constexpr int MaxDepth = 64;
// An exponent beyond this is kept as written (no field holds such a number).
constexpr long MaxShift = 400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

class TReader {
 public:
  explicit TReader(std::string_view s) : FS(s) {}

  bool Fail(const char* what) {
    if (FProblem.empty()) FProblem = std::string("is not JSON: ") + what + " at character " + std::to_string(FPos + 1);
    return false;
  }
  const std::string& Problem() const { return FProblem; }

  void SkipBlanks() {
    while (FPos < FS.size() && (FS[FPos] == ' ' || FS[FPos] == '\t' || FS[FPos] == '\n' || FS[FPos] == '\r')) ++FPos;
  }
  bool AtEnd() const { return FPos >= FS.size(); }
  char Peek() const { return FPos < FS.size() ? FS[FPos] : '\0'; }
  std::size_t Pos() const { return FPos; }

  bool Expect(char c, const char* what) {
    SkipBlanks();
    if (Peek() != c) return Fail(what);
    ++FPos;
    return true;
  }

  bool Hex4(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i, ++FPos) {
      if (AtEnd()) return Fail("an unfinished \\u escape");
      const char c = FS[FPos];
      const int d = IsDigit(c)               ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
      if (d < 0) return Fail("a \\u escape that is not 4 hex digits");
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
  }

  // A string at the current position (its opening quote), decoded into Out.
  bool String(std::string& out) {
    out.clear();
    if (Peek() != '"') return Fail("a missing string");
    ++FPos;
    while (true) {
      // A run of plain characters at once.
      std::size_t end = FPos;
      while (end < FS.size() && FS[end] != '"' && FS[end] != '\\' && static_cast<unsigned char>(FS[end]) >= 0x20) ++end;
      out.append(FS, FPos, end - FPos);
      FPos = end;
      if (AtEnd()) return Fail("an unfinished string");
      const char c = FS[FPos++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) return Fail("an unfinished escape");
      const char e = FS[FPos++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (FS.substr(FPos, 2) != "\\u") return Fail("a lone surrogate");
            FPos += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return Fail("a lone surrogate");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: --FPos; return Fail("an unknown escape");
      }
    }
  }

  // A number at the current position as a plain decimal text in Out.
  bool Number(std::string& out) {
    const std::size_t start = FPos;
    const bool negative = Peek() == '-';
    if (negative) ++FPos;
    const std::size_t intStart = FPos;
    if (Peek() == '0') {
      ++FPos;
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) ++FPos;
    } else {
      return Fail("a number without digits");
    }
    const std::string_view whole = FS.substr(intStart, FPos - intStart);
    std::string_view fraction;
    if (Peek() == '.') {
      const std::size_t fracStart = ++FPos;
      while (IsDigit(Peek())) ++FPos;
      if (FPos == fracStart) return Fail("a number without digits after its full stop");
      fraction = FS.substr(fracStart, FPos - fracStart);
    }
    if (Peek() != 'e' && Peek() != 'E') {
      out.assign(FS.substr(start, FPos - start));
      return true;
    }
    ++FPos;
    const bool expNegative = Peek() == '-';
    if (Peek() == '+' || Peek() == '-') ++FPos;
    if (!IsDigit(Peek())) return Fail("a number without digits in its exponent");
    long exponent = 0;
    while (IsDigit(Peek())) {
      if (exponent <= MaxShift) exponent = exponent * 10 + (FS[FPos] - '0');
      ++FPos;
    }
    if (exponent > MaxShift) {
      out.assign(FS.substr(start, FPos - start));
      return true;
    }
    // The full stop moved by the exponent: digits of the whole part and the
    // fraction, the point after Point of them.
    const std::string digits = std::string(whole) + std::string(fraction);
    const long point = static_cast<long>(whole.size()) + (expNegative ? -exponent : exponent);
    out.assign(negative ? "-" : "");
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<std::size_t>(-point), '0');
      out += digits;
    } else if (point >= static_cast<long>(digits.size())) {
      out += digits;
      out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
      out.append(digits, 0, static_cast<std::size_t>(point));
      out += '.';
      out.append(digits, static_cast<std::size_t>(point), std::string::npos);
    }
    return true;
  }

  bool Literal(std::string_view word) {
    if (FS.substr(FPos, word.size()) != word) return Fail("an unknown word");
    FPos += word.size();
    return true;
  }

  // Any value, only checked.
  bool Skip(int depth) {
    if (depth > MaxDepth) return Fail("values nested too deep");
    SkipBlanks();
    switch (Peek()) {
      case '"': return String(FScratch);
      case 't': return Literal("true");
      case 'f': return Literal("false");
      case 'n': return Literal("null");
      case '{':
      case '[': {
        const bool object = Peek() == '{';
        const char close = object ? '}' : ']';
        ++FPos;
        SkipBlanks();
        if (Peek() == close) {
          ++FPos;
          return true;
        }
        while (true) {
          if (object) {
            SkipBlanks();
            if (!String(FScratch) || !Expect(':', "a missing colon")) return false;
          }
          if (!Skip(depth + 1)) return false;
          SkipBlanks();
          if (Peek() == ',') {
            ++FPos;
            continue;
          }
          if (Peek() == close) {
            ++FPos;
            return true;
          }
          return Fail(object ? "a missing comma or }" : "a missing comma or ]");
        }
      }
      default:
        if (Peek() == '-' || IsDigit(Peek())) return Number(FScratch);
        return Fail(AtEnd() ? "an unfinished text" : "an unexpected character");
    }
  }

  bool Object(const std::function<void(const TJsonMember&)>& onMember) {
    SkipBlanks();
    if (Peek() != '{') {
      // Any other JSON value is named as such; anything else is not JSON.
      if (AtEnd()) return Fail("no text");
      if (!Skip(0)) return false;
      SkipBlanks();
      if (!AtEnd()) return Fail("more text after the value");
      FProblem = "is not a JSON object";
      return false;
    }
    ++FPos;
    SkipBlanks();
    if (Peek() == '}') {
      ++FPos;
      return true;
    }
    TJsonMember m;
    while (true) {
      SkipBlanks();
      if (!String(FKey) || !Expect(':', "a missing colon")) return false;
      SkipBlanks();
      const std::size_t start = FPos;
      switch (Peek()) {
        case '"':
          if (!String(FValue)) return false;
          m.Kind = TJsonMember::TKind::String;
          m.Text = FValue;
          break;
        case '{':
        case '[':
          m.Kind = Peek() == '{' ? TJsonMember::TKind::Object : TJsonMember::TKind::Array;
          if (!Skip(1)) return false;
          m.Text = FS.substr(start, FPos - start);
          break;
        case 't':
        case 'f':
        case 'n': {
          const char first = Peek();
          if (!Skip(1)) return false;
          m.Kind = first == 't'   ? TJsonMember::TKind::True
                   : first == 'f' ? TJsonMember::TKind::False
                                  : TJsonMember::TKind::Null;
          m.Text = {};
          break;
        }
        default:
          if (Peek() != '-' && !IsDigit(Peek()))
            return Fail(AtEnd() ? "an unfinished text" : "an unexpected character");
          if (!Number(FValue)) return false;
          m.Kind = TJsonMember::TKind::Number;
          m.Text = FValue;
          break;
      }
      m.Key = FKey;
      onMember(m);
      SkipBlanks();
      if (Peek() == ',') {
        ++FPos;
        continue;
      }
      if (Peek() == '}') {
        ++FPos;
        return true;
      }
      return Fail("a missing comma or }");
    }
  }

 private:
  std::string_view FS;
  std::size_t FPos = 0;
  std::string FProblem;
  std::string FKey;
  std::string FValue;
  std::string FScratch;
};

}  // namespace

bool ReadJsonObject(std::string_view json, const std::function<void(const TJsonMember&)>& onMember,
                    std::string& problem) {
  TReader r(json);
  bool ok = r.Object(onMember);
  if (ok) {
    r.SkipBlanks();
    if (!r.AtEnd()) ok = r.Fail("more text after the object");
  }
  if (!ok) problem = r.Problem();
  return ok;
}

void AppendJsonString(std::string& out, std::string_view text) { out += JsonQuoted(text); }
