/*
 * Turns clipboard text into the value an edit box would hold after a paste, or nullopt when the
 * box must refuse it. IncollaValore trims the text to one line, then hands dates to Data and every
 * other type to Numeri. Numeri cleans the pasted number with Numero, splices it into the box's
 * text in place of the selection, and checks the result against the rule and the box. Amounts are
 * then regrouped by thousands and the caret is moved. Data accepts either a whole date in a pasted
 * form or digits typed over the mask, and returns the text with the new caret.
 */
#include "shell/Incolla.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/Text.h"

namespace shell {

namespace {

using platform::text::toU32;
using platform::text::toUtf8;

// The empty date box: blanks for the digit places, slashes at index 2 and 5, 10 characters; that
// length is also the caret after a whole date.
constexpr std::u32string_view kMaschera = U"  /  /    ";

bool Cifra(char32_t c) { return c >= U'0' && c <= U'9'; }

// A blank as a spreadsheet or a web page may write it between groups of
// digits: the space, the tab, the no-break spaces.
bool Spazio(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u2007' || c == U'\u202F'; }

bool FineRiga(char32_t c) { return c == U'\r' || c == U'\n'; }

// The clipboard's text without the blanks and line ends around it; nullopt
// when a line end is left inside (two lines are no value).
std::optional<std::u32string> UnaRiga(std::string_view appunti) {
  // Example: "  12\r\n" gives "12", while "1\n2" gives nullopt because a line end is still inside
  // after trimming.
  const std::u32string t = toU32(appunti);
  size_t da = 0, a = t.size();
  while (da < a && (Spazio(t[da]) || FineRiga(t[da]))) ++da;
  while (a > da && (Spazio(t[a - 1]) || FineRiga(t[a - 1]))) --a;
  std::u32string riga = t.substr(da, a - da);
  for (char32_t c : riga)
    if (FineRiga(c)) return std::nullopt;
  return riga;
}

std::u32string Senza(const std::u32string& t, bool (*via)(char32_t)) {
  std::u32string r;
  for (char32_t c : t)
    if (!via(c)) r += c;
  return r;
}

// "1.234", "12.345.678", "1.234,5": groups of three digits after the first
// one to three, separated by ".", then perhaps a "," and the decimals.
bool Migliaia(const std::u32string& t) {
  const size_t virgola = t.find(U',');
  const std::u32string intera = t.substr(0, virgola);
  const size_t primo = intera.find(U'.');
  // The first dot must follow one to three digits: ".123" and "1234.567" fail.
  if (primo == std::u32string::npos || primo < 1 || primo > 3) return false;
  for (size_t i = 0; i < intera.size(); ++i) {
    // Dots belong at primo, primo+4, primo+8 and so on. For "12.345.678", primo is 2, the dots sit
    // at 2 and 6, and the size (10-2)%4 leaves 0.
    const bool punto = i >= primo && (i - primo) % 4 == 0;
    if (punto ? intera[i] != U'.' : !Cifra(intera[i])) return false;
  }
  // The last group must have three digits: in "1.23", (4-1)%4 is 3, so it is rejected.
  if ((intera.size() - primo) % 4 != 0) return false;
  if (virgola == std::u32string::npos) return true;
  for (size_t i = virgola + 1; i < t.size(); ++i)
    if (!Cifra(t[i])) return false;
  return true;
}

// The pasted number as the box would take it typed: digits, and commas where
// the box takes a decimal one; nullopt for anything else.
std::optional<std::u32string> Numero(const std::u32string& riga, TipoValore tipo) {
  std::u32string t;
  for (char32_t c : riga)
    if (!Spazio(c) && c != U'\u20AC') t += c;  // "€"
  if (t.empty()) return std::nullopt;
  for (char32_t c : t)
    if (!Cifra(c) && c != U'.' && c != U',') return std::nullopt;
  if (Migliaia(t)) {
    const size_t punti = t.size() - Senza(t, [](char32_t c) { return c == U'.'; }).size();
    // A lone "1.234" in a decimal box is typed 1,234.
    if (punti > 1 || t.find(U',') != std::u32string::npos || tipo != TipoValore::Decimale)
      t = Senza(t, [](char32_t c) { return c == U'.'; });
  }
  if (tipo == TipoValore::Cifre) {
    // A digits-only box refuses any separator that is left, such as the dot of "1.5".
    if (t.find_first_of(U".,") != std::u32string::npos) return std::nullopt;
    return t;
  }
  for (char32_t& c : t)
    if (c == U'.') c = U',';
  return t;
}

// The value of digits with at most one decimal comma.
double Valore(const std::u32string& t) {
  std::string s;
  for (char32_t c : t) s += c == U',' ? '.' : static_cast<char>(c);
  return std::strtod(s.c_str(), nullptr);
}

// The whole part grouped by three with ".", without leading zeros ("" and
// zeros give "0").
std::u32string Raggruppa(const std::u32string& cifre) {
  // Leading zeros are skipped but the last digit is kept, so "000" gives "0". "0001234" gives
  // "1234", with a dot before k=1 because (4-1)%3 is 0, so the result is "1.234".
  size_t i = 0;
  while (i + 1 < cifre.size() && cifre[i] == U'0') ++i;
  const std::u32string c = cifre.empty() ? U"0" : cifre.substr(i);
  std::u32string r;
  for (size_t k = 0; k < c.size(); ++k) {
    if (k > 0 && (c.size() - k) % 3 == 0) r += U'.';
    r += c[k];
  }
  return r;
}

std::optional<ValoreIncollato> Numeri(const RegolaValore& regola, const CasellaValore& casella,
                                      const std::u32string& riga) {
  const std::optional<std::u32string> incollato = Numero(riga, regola.Tipo);
  if (!incollato) return std::nullopt;
  const bool importo = regola.Tipo == TipoValore::Importo || regola.Tipo == TipoValore::ImportoIntero;
  std::u32string testo = toU32(casella.Testo);
  // Selection start and length are clamped into the text, so a negative or oversized selection
  // cannot cut outside it.
  const size_t inizio = std::min(static_cast<size_t>(std::max(casella.SelStart, 0)), testo.size());
  const size_t fine = std::min(inizio + static_cast<size_t>(std::max(casella.SelLength, 0)), testo.size());
  std::u32string prima = testo.substr(0, inizio), dopo = testo.substr(fine);
  if (importo) {
    // The amount editor's own separators go; its "0" is the empty amount.
    if (testo == U"0") prima = dopo = U"";
    prima = Senza(prima, [](char32_t c) { return c == U'.'; });
    dopo = Senza(dopo, [](char32_t c) { return c == U'.'; });
  }
  const std::u32string unito = prima + *incollato + dopo;

  const size_t virgola = unito.find(U',');
  const bool decimali = regola.Tipo == TipoValore::Decimale || regola.Tipo == TipoValore::Importo;
  // A comma in a box without decimals, or a second comma anywhere, rejects the paste.
  if (virgola != std::u32string::npos && (!decimali || unito.find(U',', virgola + 1) != std::u32string::npos))
    return std::nullopt;
  bool cifre = false;
  for (char32_t c : unito) {
    if (!Cifra(c) && c != U',') return std::nullopt;
    cifre = cifre || Cifra(c);
  }
  if (!cifre) return std::nullopt;
  // Importo allows at most two decimals: "12,345" is refused.
  if (regola.Tipo == TipoValore::Importo && virgola != std::u32string::npos && unito.size() - virgola - 1 > 2)
    return std::nullopt;
  // A negative Massimo means no upper limit.
  if (regola.Massimo >= 0 && Valore(unito) > regola.Massimo) return std::nullopt;

  std::u32string risultato = unito;
  int cursore = static_cast<int>(prima.size() + incollato->size());
  if (importo) {
    // With no comma, virgola is npos and the whole text is grouped.
    risultato = Raggruppa(unito.substr(0, virgola));
    if (virgola != std::u32string::npos) risultato += unito.substr(virgola);
    // The caret before the same digits that followed the paste.
    size_t seguono = 0;
    for (char32_t c : dopo) seguono += Cifra(c) || c == U',';
    cursore = static_cast<int>(risultato.size());
    // Example: the text "1.234" with the caret after "1", pasting "5". Here dopo becomes "234", so
    // unito is "15234" and risultato is "15.234". Walking back over three digits puts the caret at
    // 3, just before "234".
    for (size_t trovate = 0; cursore > 0 && trovate < seguono; --cursore) {
      const char32_t c = risultato[static_cast<size_t>(cursore) - 1];
      trovate += Cifra(c) || c == U',';
    }
  }
  // MaxLength is checked on the final text, including the grouping dots.
  if (casella.MaxLength > 0 && static_cast<int>(risultato.size()) > casella.MaxLength) return std::nullopt;
  return ValoreIncollato{toUtf8(risultato), cursore};
}

bool DataDelCalendario(int giorno, int mese, int anno) {
  using namespace std::chrono;
  // The range checks keep the unsigned casts in range; ok() then rejects days beyond the month,
  // such as day 29 of month 2 outside a leap year.
  return anno >= 1 && mese >= 1 && giorno >= 1 && mese <= 12 && giorno <= 31 &&
         year_month_day{year{anno}, month{static_cast<unsigned>(mese)}, day{static_cast<unsigned>(giorno)}}.ok();
}

int Intero(const std::u32string& cifre) {
  int v = 0;
  for (char32_t c : cifre) v = v * 10 + static_cast<int>(c - U'0');
  return v;
}

bool SoloCifre(const std::u32string& t) {
  if (t.empty()) return false;
  for (char32_t c : t)
    if (!Cifra(c)) return false;
  return true;
}

std::u32string DueCifre(int v) { return {static_cast<char32_t>(U'0' + v / 10), static_cast<char32_t>(U'0' + v % 10)}; }

// A whole date written in one of the forms people paste; "dd/mm/yyyy" or nothing.
std::optional<std::u32string> DataIntera(const std::u32string& t) {
  int giorno = 0, mese = 0, anno = 0;
  // Eight bare digits are read as ddmmyyyy.
  if (t.size() == 8 && SoloCifre(t)) {
    giorno = Intero(t.substr(0, 2));
    mese = Intero(t.substr(2, 2));
    anno = Intero(t.substr(4));
  } else {
    // All three parts are split on the first separator found, so mixed separators leave a
    // non-digit in a part and fail below.
    const size_t primo = t.find_first_of(U"/-.");
    if (primo == std::u32string::npos) return std::nullopt;
    const char32_t separatore = t[primo];
    std::vector<std::u32string> parti;
    for (size_t da = 0;;) {
      const size_t a = t.find(separatore, da);
      parti.push_back(t.substr(da, a == std::u32string::npos ? std::u32string::npos : a - da));
      if (a == std::u32string::npos) break;
      da = a + 1;
    }
    if (parti.size() != 3) return std::nullopt;
    for (const std::u32string& p : parti)
      if (!SoloCifre(p)) return std::nullopt;
    const auto breve = [](const std::u32string& p) { return p.size() <= 2; };
    // Only year-first or year-last forms are taken, with a four-digit year and a day and month of
    // one or two digits.
    if (parti[0].size() == 4 && breve(parti[1]) && breve(parti[2])) {
      anno = Intero(parti[0]);
      mese = Intero(parti[1]);
      giorno = Intero(parti[2]);
    } else if (breve(parti[0]) && breve(parti[1]) && parti[2].size() == 4) {
      giorno = Intero(parti[0]);
      mese = Intero(parti[1]);
      anno = Intero(parti[2]);
    } else {
      return std::nullopt;
    }
  }
  if (!DataDelCalendario(giorno, mese, anno)) return std::nullopt;
  std::u32string anni;
  // The year is always written with four digits, zero-padded.
  for (int v = anno, i = 0; i < 4; ++i, v /= 10) anni.insert(anni.begin(), static_cast<char32_t>(U'0' + v % 10));
  return DueCifre(giorno) + U"/" + DueCifre(mese) + U"/" + anni;
}

std::optional<ValoreIncollato> Data(const CasellaValore& casella, const std::u32string& riga) {
  const int lunghezza = static_cast<int>(kMaschera.size());
  // A box shorter than the mask could never hold a full date.
  if (casella.MaxLength > 0 && casella.MaxLength < lunghezza) return std::nullopt;
  const std::u32string t = Senza(riga, Spazio);
  if (std::optional<std::u32string> data = DataIntera(t)) return ValoreIncollato{toUtf8(*data), lunghezza};
  // Digits for part of the date, written over the mask's digit places.
  if (!SoloCifre(t) || t.size() >= 8) return std::nullopt;
  std::u32string testo = toU32(casella.Testo);
  // The box text is padded from the mask or cut to its length, so the index checks below stay in
  // range.
  if (testo.size() < kMaschera.size()) testo += kMaschera.substr(testo.size());
  testo.resize(kMaschera.size());
  int p = std::clamp(casella.SelStart, 0, lunghezza);
  for (int i = p; i < std::min(p + std::max(casella.SelLength, 0), lunghezza); ++i)
    testo[static_cast<size_t>(i)] = kMaschera[static_cast<size_t>(i)];
  for (char32_t c : t) {
    while (p < lunghezza && kMaschera[static_cast<size_t>(p)] == U'/') ++p;
    if (p >= lunghezza) return std::nullopt;
    testo[static_cast<size_t>(p++)] = c;
  }
  // The caret steps past a slash that directly follows the last digit.
  if (p < lunghezza && kMaschera[static_cast<size_t>(p)] == U'/') ++p;
  // The paste succeeds only if every digit place ends up filled, so the result must be a complete
  // date.
  for (size_t i = 0; i < testo.size(); ++i)
    if (kMaschera[i] == U'/' ? testo[i] != U'/' : !Cifra(testo[i])) return std::nullopt;
  // Day at indices 0-1, month at 3-4, year from index 6.
  if (!DataDelCalendario(Intero(testo.substr(0, 2)), Intero(testo.substr(3, 2)), Intero(testo.substr(6))))
    return std::nullopt;
  return ValoreIncollato{toUtf8(testo), p};
}

}  // namespace

std::optional<ValoreIncollato> IncollaValore(const RegolaValore& Regola, const CasellaValore& Casella,
                                             std::string_view Appunti) {
  const std::optional<std::u32string> riga = UnaRiga(Appunti);
  // Text that is blank after trimming is refused for every type.
  if (!riga || riga->empty()) return std::nullopt;
  if (Regola.Tipo == TipoValore::Data) return Data(Casella, *riga);
  return Numeri(Regola, Casella, *riga);
}

}  // namespace shell
