/*
 * Keeps the municipality table in six parallel vectors indexed by table row, loaded from a file in
 * the temporary folder that EstraiFileComuni writes from a resource, and answers lookups by name
 * and day. Names are compared through ChiaveNome keys computed once at loading; a row is in use on
 * a day on or after dal and before al, 0 meaning an open end. The public Comuni references read
 * the same vectors, so they show the last load and are empty after SvuotaComuni.
 * CalcolaCodiceFiscale joins three surname letters, three name letters, date and sex, the
 * four-character code and a check letter.
 */
#include "fiscalcode/modCodFis.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Lines.h"
#include "platform/Paths.h"
#include "resources/Resources.h"
#include "shell/CampiRiga.h"

namespace fiscalcode {

namespace {

// Row i of each vector belongs to the same place; aggiungiRiga pushes to all of them together.
std::vector<std::string> nomi, codici, province;
// Days as yyyymmdd numbers; 0 is an open end and al is the first day no longer in use.
std::vector<int> dal, al;
// ChiaveNome of every name, computed once at loading.
std::vector<std::string> chiavi;

constexpr std::string_view NomeFileComuni = "codfis.imu";

// The vowel of an accented Latin-1 vowel of either case ('È' -> 'E'), else 0.
char vocaleSenzaAccento(char32_t cp) {
  // Latin-1 lower-case letters sit 0x20 above their capitals, ÷ excepted: 'è' (0xE8) becomes 0xC8
  // and gives 'E'.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) cp -= 0x20;
  if (cp >= 0xC0 && cp <= 0xC5) return 'A';
  if (cp >= 0xC8 && cp <= 0xCB) return 'E';
  if (cp >= 0xCC && cp <= 0xCF) return 'I';
  if (cp >= 0xD2 && cp <= 0xD6) return 'O';
  if (cp >= 0xD9 && cp <= 0xDC) return 'U';
  return 0;
}

// The plain letters a letter of Windows-1252 counts as in the code, either
// case: the letter itself, the vowel of an accented vowel, and the letters
// with other marks ('Ñ' -> "N", 'Æ' -> "AE", 'ß' -> "SS"); "" for any other
// character (apostrophe, hyphen, digit, full stop, 'Ð', 'Þ').
std::string_view letteraSemplice(char32_t cp) {
  static constexpr std::string_view alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (cp >= 'a' && cp <= 'z') cp -= 0x20;
  if (cp >= 'A' && cp <= 'Z') return alfabeto.substr(cp - 'A', 1);
  if (char v = vocaleSenzaAccento(cp)) return alfabeto.substr(static_cast<size_t>(v - 'A'), 1);
  switch (platform::capitalLetter(cp)) {
    case 0xC7:  // Ç
      return "C";
    case 0xD1:  // Ñ
      return "N";
    case 0xD8:  // Ø
      return "O";
    case 0xDD:   // Ý
    case 0x178:  // Ÿ
      return "Y";
    case 0x160:  // Š
      return "S";
    case 0x17D:  // Ž
      return "Z";
    case 0xC6:  // Æ
      return "AE";
    case 0x152:  // Œ
      return "OE";
    case 0xDF:  // ß, which has no capital in Windows-1252
      return "SS";
    default:
      return "";
  }
}

bool lettera(char32_t cp) {
  // ASCII letters and the Latin-1 block from 0xC0 to 0xFF without × and ÷: used by ChiaveNome to
  // tell whether an accented vowel ends a word.
  return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0xFF && cp != 0xD7 && cp != 0xF7);
}

char32_t maiuscola(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 0x20;
  // Latin-1 lower case only up to 0xFE: 'ÿ' stays as it is.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  return cp;
}

// The calendar day of a number yyyymmdd.
std::chrono::year_month_day giornoDelNumero(int numero) {
  // No check here: giornoDelCampo calls ok() on the result.
  return std::chrono::year_month_day{std::chrono::year{numero / 10000},
                                     std::chrono::month{static_cast<unsigned>(numero / 100 % 100)},
                                     std::chrono::day{static_cast<unsigned>(numero % 100)}};
}

// A day of the table, "YYYY-MM-DD", as its number; 0 for the empty field, -1
// for anything else.
int giornoDelCampo(std::string_view campo) {
  if (campo.empty()) return 0;
  // Example: "2014-02-22" gives 20140222; "2014-2-22" (nine characters) and "2014-02-30" (no such
  // day) give -1.
  if (campo.size() != 10 || campo[4] != '-' || campo[7] != '-') return -1;
  int numero = 0;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (campo[i] < '0' || campo[i] > '9') return -1;
    numero = numero * 10 + (campo[i] - '0');
  }
  return giornoDelNumero(numero).ok() ? numero : -1;
}

void aggiungiRiga(std::string_view riga) {
  std::array<std::string_view, 5> campi;
  shell::LettoreCampi lettore(riga, ",");
  size_t letti = 0;
  while (letti < campi.size() && !lettore.Finito()) campi[letti++] = lettore.Prossimo();
  // Rows with fewer than three fields are dropped; with exactly three, both days stay empty,
  // become 0, and the row is in use on every day.
  if (letti < 3) return;
  const int primo = giornoDelCampo(campi[3]), ultimo = giornoDelCampo(campi[4]);
  // One malformed day drops the whole row.
  if (primo < 0 || ultimo < 0) return;
  nomi.push_back(platform::cp1252ToUtf8(campi[0]));
  codici.push_back(platform::cp1252ToUtf8(campi[1]));
  province.push_back(platform::cp1252ToUtf8(campi[2]));
  dal.push_back(primo);
  al.push_back(ultimo);
  // The key is built from the converted UTF-8 name, the same form the lookups receive.
  chiavi.push_back(ChiaveNome(nomi.back()));
}

// A cadastral code of four characters: a capital letter and three digits.
bool formaCodice(std::string_view codice) {
  return codice.size() == 4 && codice[0] >= 'A' && codice[0] <= 'Z' &&
         std::all_of(codice.begin() + 1, codice.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A calendar day as the table's days are numbered: 2014-02-22 is 20140222.
int numeroGiorno(std::chrono::year_month_day giorno) {
  return static_cast<int>(giorno.year()) * 10000 + static_cast<int>(static_cast<unsigned>(giorno.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(giorno.day()));
}

bool inUso(size_t riga, int giorno) {
  // al is excluded: with dal 20140222 and al 0 a row is out on 20140221 and in from 20140222; with
  // al 20140222 it is out from that day.
  return (dal[riga] == 0 || dal[riga] <= giorno) && (al[riga] == 0 || giorno < al[riga]);
}

// The key a lookup searches for: "SAN REMO" stands in the table as "SANREMO".
std::string chiaveRicerca(std::string_view nome) {
  std::string chiave = ChiaveNome(nome);
  // ChiaveNome has already upper-cased the key.
  if (chiave == "SAN REMO") chiave = "SANREMO";
  return chiave;
}

// The letters that count for the code, upper case, marks removed.
std::string lettereCodice(std::string_view testo) {
  std::string lettere;
  // Each code point gives zero, one or two letters: "D'Ambrosio" gives "DAMBROSIO", 'Æ' gives
  // "AE".
  for (size_t pos = 0; pos < testo.size();) lettere += letteraSemplice(platform::nextCodePoint(testo, pos));
  return lettere;
}

bool vocale(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

std::string larghezzaFissa(std::string testo, size_t larghezza) {
  testo.resize(larghezza, ' ');
  return testo;
}

// Surname and first name differ only in the rule for four or more consonants.
std::string parteNome(std::string_view testo, bool nome) {
  std::string consonanti, vocali;
  // Vowels and consonants keep their order of appearance.
  for (char c : lettereCodice(TogliSpazi(testo))) (vocale(c) ? vocali : consonanti) += c;
  std::string parte;
  // Example: name "Alessandro" has consonants LSSNDR, so it takes the first, third and fourth:
  // "LSN"; surname "Fo" gives F, then O, then X: "FOX".
  if (nome && consonanti.size() >= 4)
    parte = {consonanti[0], consonanti[2], consonanti[3]};
  else
    parte = (consonanti + vocali + "XXX").substr(0, 3);
  // With no letter at all there is nothing to fill with "X".
  if (consonanti.empty() && vocali.empty()) parte.clear();
  // Always three characters: no letters at all give three spaces.
  return larghezzaFissa(parte, 3);
}

int cifre2(std::string_view testo, size_t pos) {
  char a = testo[pos], b = testo[pos + 1];
  // -1 for a non-digit; the caller checks the ranges.
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

// Read-only views of the internal vectors; they follow every load and clear.
const std::vector<std::string>& ComuniNome = nomi;
const std::vector<std::string>& ComuniCodice = codici;
const std::vector<std::string>& ComuniProvincia = province;
const std::vector<int>& ComuniDal = dal;
const std::vector<int>& ComuniAl = al;

std::string PeriodoComune(size_t riga) {
  // A row outside the table gives "".
  if (riga >= dal.size()) return {};
  const auto testo = [](std::chrono::year_month_day g) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d", static_cast<unsigned>(g.day()),
                  static_cast<unsigned>(g.month()), static_cast<int>(g.year()));
    return std::string(buffer);
  };
  std::string periodo;
  if (dal[riga] != 0) periodo = "dal " + testo(giornoDelNumero(dal[riga]));
  if (al[riga] != 0) {
    // al is the first day out of use, so one day is subtracted: dal 20090101, al 20140222 gives
    // "dal 01/01/2009 al 21/02/2014".
    const std::chrono::year_month_day ultimo{std::chrono::sys_days{giornoDelNumero(al[riga])} - std::chrono::days{1}};
    periodo += (periodo.empty() ? "fino al " : " al ") + testo(ultimo);
  }
  return periodo;
}

std::string PercorsoFileComuni() { return platform::tempFolder() + std::string(NomeFileComuni); }

bool EstraiFileComuni() {
  auto dati = resources::find(NomeFileComuni);
  if (!dati) return false;
  try {
    // A failed write turns into false, as does a missing resource.
    platform::writeFileAtomic(PercorsoFileComuni(), std::string(*dati));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool CaricaComuni() { return CaricaComuni(PercorsoFileComuni()); }

bool CaricaComuni(const std::string& percorso) {
  // Emptied before reading, so a failed read leaves an empty table, never the previous one.
  SvuotaComuni();
  std::string dati;
  try {
    dati = platform::readFile(percorso);
  } catch (const std::exception&) {
    return false;
  }
  std::string_view testo(dati);
  // Anything after the first NUL byte is ignored.
  testo = testo.substr(0, testo.find('\0'));
  platform::LineReader righe(testo);
  // Malformed lines are skipped one by one; the result is true even when no line is kept.
  for (std::string_view riga; righe.next(riga);) aggiungiRiga(riga);
  return true;
}

void SvuotaComuni() {
  nomi.clear();
  codici.clear();
  province.clear();
  dal.clear();
  al.clear();
  chiavi.clear();
}

void CancellaFileComuni() {
  std::string percorso = PercorsoFileComuni();
  // Only a readable file is removed.
  if (platform::fileReadable(percorso)) platform::removeFile(percorso);
}

std::string ChiaveNome(std::string_view nome) {
  std::string chiave;
  for (size_t pos = 0; pos < nome.size();) {
    char32_t cp = platform::nextCodePoint(nome, pos);
    // A backquote becomes an apostrophe; an accented vowel becomes its plain vowel, followed by an
    // apostrophe when no letter follows: "Cantù" and "Cantu'" both give "CANTU'", "Sèrvola" gives
    // "SERVOLA".
    if (cp == '`') {
      chiave += '\'';
    } else if (char v = vocaleSenzaAccento(cp)) {
      chiave += v;
      size_t dopo = pos;
      // dopo peeks at the next code point without moving pos.
      if (pos == nome.size() || !lettera(platform::nextCodePoint(nome, dopo))) chiave += '\'';
    } else {
      platform::appendUtf8(chiave, maiuscola(cp));
    }
  }
  return chiave;
}

std::vector<size_t> TrovaComuni(std::string_view nome) {
  std::vector<size_t> righe;
  // An empty name finds nothing.
  if (nome.empty()) return righe;
  std::string chiave = chiaveRicerca(nome);
  // Table order; every row with an equal key is kept.
  for (size_t i = 0; i < chiavi.size(); ++i)
    if (chiavi[i] == chiave) righe.push_back(i);
  return righe;
}

std::vector<size_t> TrovaComuni(std::string_view nome, std::chrono::year_month_day giorno) {
  std::vector<size_t> righe = TrovaComuni(nome);
  const int numero = numeroGiorno(giorno);
  // Keeps only the rows whose code was in use on that day.
  std::erase_if(righe, [numero](size_t i) { return !inUso(i, numero); });
  return righe;
}

std::vector<size_t> ComuniCheIniziano(std::string_view prefisso, size_t limite, std::chrono::year_month_day giorno) {
  std::vector<size_t> righe;
  // The prefix is keyed the same way, so "Cantù" matches only keys beginning "CANTU'".
  if (prefisso.empty()) return righe;
  std::string chiave = ChiaveNome(prefisso);
  const int numero = numeroGiorno(giorno);
  // Stops after limite rows, taken in table order.
  for (size_t i = 0; i < chiavi.size() && righe.size() < limite; ++i)
    if (chiavi[i].starts_with(chiave) && inUso(i, numero)) righe.push_back(i);
  return righe;
}

std::string MessaggioComuneAltraData(std::string_view nome, std::string_view data) {
  return "Alla data di nascita (" + std::string(data) + ") il comune " + std::string(nome) +
         " aveva un altro codice catastale o non esisteva: indicare il comune di quella data.";
}

// Text shorter than four characters comes back whole.
std::string TagliaCodice(std::string_view codice) { return std::string(codice.substr(0, 4)); }

std::optional<std::string> CodiceManuale(std::string_view risposta) {
  std::string codice = TagliaCodice(risposta);
  if (!codice.empty() && codice[0] >= 'a' && codice[0] <= 'z') codice[0] = static_cast<char>(codice[0] - 'a' + 'A');
  if (!formaCodice(codice)) return std::nullopt;
  return codice;
}

std::string CalcolaCodiceFiscale(std::string_view Cognome, std::string_view Nome, std::string_view Data,
                                 std::string_view Sesso, std::string_view CodiceComune) {
  std::string dataSesso = CodiceDataSesso(Data, Sesso);
  // Any missing part gives "", the only failure result.
  if (!ContieneLettere(Cognome) || !ContieneLettere(Nome) || dataSesso.empty()) return {};
  const std::string catasto = TagliaCodice(CodiceComune);
  // The table code is cut to four characters and must be a capital letter and three digits.
  if (!formaCodice(catasto)) return {};
  // Three, three, five and four characters: fifteen, and the check letter makes sixteen.
  std::string codice = CodiceCognome(Cognome) + CodiceNome(Nome) + dataSesso + catasto;
  return codice + CalcolaCarattereControllo(codice);
}

bool ContieneLettere(std::string_view testo) { return !lettereCodice(testo).empty(); }

std::string TogliSpazi(std::string_view testo) {
  std::string senza;
  std::copy_if(testo.begin(), testo.end(), std::back_inserter(senza), [](char c) { return c != ' '; });
  return senza;
}

std::string CodiceCognome(std::string_view Cognome) { return parteNome(Cognome, false); }

std::string CodiceNome(std::string_view Nome) { return parteNome(Nome, true); }

std::string CodiceDataSesso(std::string_view Data, std::string_view Sesso) {
  // Only "dd/mm/yy", two-digit year: "05/03/85" with "F" gives day 45, so "85", the letter of
  // month 3, then "45".
  if (Data.size() != 8 || Data[2] != '/' || Data[5] != '/') return {};
  int giorno = cifre2(Data, 0), mese = cifre2(Data, 3), anno = cifre2(Data, 6);
  if (giorno < 1 || giorno > 31 || mese < 1 || mese > 12 || anno < 0) return {};
  // Only exactly "F" adds 40; any other text counts as male.
  if (Sesso == "F") giorno += 40;
  std::string parte = std::string(Data.substr(6, 2)) + LettereMesi[static_cast<size_t>(mese - 1)];
  parte += static_cast<char>('0' + giorno / 10);
  parte += static_cast<char>('0' + giorno % 10);
  return parte;
}

char CalcolaCarattereControllo(std::string_view codice) {
  int somma = 0;
  // Positions past the text count as spaces, worth 0 in both tables.
  for (size_t i = 0; i < 15; ++i) {
    char c = i < codice.size() ? codice[i] : ' ';
    // Positions are counted from 1: index 0 is the first odd position.
    somma += i % 2 == 0 ? ValoreDispari(c) : ValorePari(c);
  }
  // somma % 26 is 0 to 25, so a letter always comes back here.
  return LetteraControllo(somma % 26);
}

int ValoreDispari(char c) {
  static constexpr std::array<int, 26> valori = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
  // A digit uses the same entry as the letter in its place: '0' and 'A' give the same value.
  if (c >= '0' && c <= '9') return valori[static_cast<size_t>(c - '0')];
  if (c >= 'A' && c <= 'Z') return valori[static_cast<size_t>(c - 'A')];
  return 0;
}

int ValorePari(char c) {
  // Digit d and the letter in place d are both worth d.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return 0;
}

// '\0' for any number outside 0 to 25.
char LetteraControllo(int numero) { return numero >= 0 && numero <= 25 ? static_cast<char>('A' + numero) : '\0'; }

}  // namespace fiscalcode
