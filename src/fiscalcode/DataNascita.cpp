/*
 * Reads a "dd/mm/yyyy" date by fixed positions into a std::chrono date; DataValida and
 * DataPerCodice both rest on GiornoDiNascita.
 */
#include "fiscalcode/DataNascita.h"

namespace fiscalcode {

namespace {

// The number written by the digits Testo[da, da + n); -1 when one is not a digit.
int cifre(std::string_view Testo, size_t da, size_t n) {
  int v = 0;
  // The caller keeps da + n within Testo; here every position lies inside a 10-character text.
  for (size_t i = da; i < da + n; ++i) {
    if (Testo[i] < '0' || Testo[i] > '9') return -1;
    v = v * 10 + (Testo[i] - '0');
  }
  return v;
}

}  // namespace

std::optional<std::chrono::year_month_day> GiornoDiNascita(std::string_view Testo) {
  // Length and slashes are checked first, so every index read by cifre is in range.
  if (Testo.size() != 10 || Testo[2] != '/' || Testo[5] != '/') return std::nullopt;
  const int g = cifre(Testo, 0, 2), m = cifre(Testo, 3, 2), a = cifre(Testo, 6, 4);
  // A blank of the mask makes cifre give -1, so -1 and zero are both refused here.
  if (g < 1 || m < 1 || a < 1) return std::nullopt;
  using namespace std::chrono;
  const year_month_day giorno{year{a}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(g)}};
  // ok() refuses a day the month does not have, such as 31/02.
  if (!giorno.ok()) return std::nullopt;
  return giorno;
}

bool DataValida(std::string_view Testo) { return GiornoDiNascita(Testo).has_value(); }

std::string DataPerCodice(std::string_view Testo) {
  if (!DataValida(Testo)) return "";
  // The day, month and slashes, then the last two digits of the year: "05/03/1975" gives
  // "05/03/75".
  return std::string(Testo.substr(0, 6)) + std::string(Testo.substr(8, 2));
}

}  // namespace fiscalcode
