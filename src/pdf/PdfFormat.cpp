#include "pdf/PdfFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pdf {
namespace {

constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// A value of 10^7 or more units of the last decimal: the 32-bit float of the rounded value
// keeps 7 significant digits, laid out without exponent.
void appendLarge(std::string& out, double rounded) {
  const float f = static_cast<float>(rounded);
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f), std::chars_format::scientific, 6);
  std::string_view s(buf, res.ptr - buf);  // [-]d.dddddde[+-]XX
  if (s.front() == '-') {
    out += '-';
    s.remove_prefix(1);
  }
  const std::string digits{s[0], s[2], s[3], s[4], s[5], s[6], s[7]};
  const int exp = std::atoi(std::string(s.substr(9)).c_str());
  if (exp >= 6) {
    out += digits;
    out.append(static_cast<size_t>(exp - 6), '0');
    return;
  }
  std::string frac;
  if (exp >= 0) {
    out.append(digits, 0, static_cast<size_t>(exp) + 1);
    frac = digits.substr(static_cast<size_t>(exp) + 1);
  } else {
    out += '0';
    frac = std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += '.' + frac;
}

// `v` rounded to a whole number, a tie to the even neighbour (as nearbyint in
// the default rounding mode): adding 2^52 leaves no bit below the units, so
// the sum is rounded there, and taking 2^52 away again is exact.
double roundedToEven(double v) {
  constexpr double k2p52 = 4503599627370496.0;
  if (!(std::fabs(v) < k2p52)) return v;  // already whole
  return v < 0 ? -((-v + k2p52) - k2p52) : (v + k2p52) - k2p52;
}

}  // namespace

char* writeNumberPdf(char* out, float Value, int Decimals) {
  if (!std::isfinite(Value)) throw PdfError("a number of the PDF file is not finite");
  if (Decimals < 0 || Decimals > 6) throw PdfError("PDF numbers carry 0 to 6 decimals");
  // A float times a power of ten up to 10^6 is exact in double.
  const double units = roundedToEven(static_cast<double>(Value) * kPow10[Decimals]);
  if (units == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::fabs(units) >= 1e7) {
    std::string large;
    appendLarge(large, units / kPow10[Decimals]);
    return std::copy(large.begin(), large.end(), out);
  }
  // Up to 7 digits: the float of the rounded value reads back as exactly these
  // digits. They are laid out from the last one back, then moved to `out`.
  auto magnitude = static_cast<std::uint32_t>(std::fabs(units));
  char buf[16];
  char* const end = buf + sizeof buf;
  char* p = end;
  int decimals = Decimals;
  while (decimals > 0 && magnitude % 10 == 0) {  // trailing zeros of the decimals go
    magnitude /= 10;
    --decimals;
  }
  if (decimals > 0) {
    for (; decimals > 0; --decimals) {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    }
    *--p = '.';
  }
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (units < 0) *--p = '-';
  return std::copy(p, end, out);
}

std::string FormattaNumeroPdf(float Value, int Decimals) {
  char buf[kNumeroPdfMax];
  return std::string(buf, writeNumberPdf(buf, Value, Decimals));
}

char* writeEscapedPdf(char* out, std::string_view Text) {
  // The bytes between two that need a backslash go as one run.
  size_t run = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\\' || c == '(' || c == ')') {
      out = std::copy(Text.begin() + run, Text.begin() + i, out);
      *out++ = '\\';
      run = i;
    }
  }
  return std::copy(Text.begin() + run, Text.end(), out);
}

std::string EscapeTestoPdf(std::string_view Text) {
  std::string out(2 * Text.size(), '\0');
  out.resize(static_cast<size_t>(writeEscapedPdf(out.data(), Text) - out.data()));
  return out;
}

std::string CodificaASCII85(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve(bytes.size() / 4 * 5 + 7);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const size_t n = std::min<size_t>(4, bytes.size() - i);
    std::uint32_t value = 0;
    for (size_t k = 0; k < 4; ++k) value = value << 8 | (k < n ? bytes[i + k] : 0);
    if (n == 4 && value == 0) {
      out += 'z';
      continue;
    }
    char digits[5];
    for (int k = 4; k >= 0; --k) {
      digits[k] = static_cast<char>('!' + value % 85);
      value /= 85;
    }
    out.append(digits, n + 1);
  }
  out += "~>";
  return out;
}

bool isPdfName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (c < '!' || c > '~') return false;
    switch (c) {
      case '(':
      case ')':
      case '<':
      case '>':
      case '[':
      case ']':
      case '{':
      case '}':
      case '/':
      case '%':
      case '#':
        return false;
      default:
        break;
    }
  }
  return true;
}

}  // namespace pdf
