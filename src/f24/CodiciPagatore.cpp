#include "f24/CodiciPagatore.h"

#include <algorithm>

#include "fiscalcode/modCodFis.h"
#include "platform/Text.h"
#include "shell/Modulo1.h"

namespace f24 {

namespace {

// The letters that stand for the digits 0 to 9 in the codes of namesakes.
constexpr std::string_view kCifreOmocodia = "LMNPQRSTUV";
// A person's code: 'L' a letter, 'C' a digit (or the letter standing for it).
constexpr std::u32string_view kSchema = U"LLLLLLCCLCCLCCCL";

bool lettera(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool cifra(char32_t c) { return c >= U'0' && c <= U'9'; }

// The value of a digit's place: the digit, or the one its letter stands for; -1 otherwise.
int valoreCifra(char32_t c) {
  if (cifra(c)) return static_cast<int>(c - U'0');
  const size_t i = lettera(c) ? kCifreOmocodia.find(static_cast<char>(c)) : std::string_view::npos;
  return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// "Il 7° carattere", "L'8° carattere" (l'ottavo, l'undicesimo): a place counted from 1.
std::string ilCarattere(size_t indice) {
  const size_t n = indice + 1;
  return (n == 8 || n == 11 ? "L'" : "Il ") + std::to_string(n) + "° carattere";
}

std::string carattere(char32_t c) { return platform::text::toUtf8(std::u32string(1, c)); }

// What is wrong with a person's code, or the empty text.
std::string difettoPersona(std::u32string_view c) {
  if (c.size() != kSchema.size()) {
    std::string motivo = "Il codice fiscale di una persona ha 16 caratteri: questo ne ha " + std::to_string(c.size());
    if (c.size() == 11 && std::all_of(c.begin(), c.end(), cifra))
      motivo += ". Se è il codice di un ente, selezionate la casella dell'ente giuridico";
    return motivo + ".";
  }
  for (size_t i = 0; i < c.size(); ++i) {
    if (kSchema[i] == U'L' && !lettera(c[i]))
      return ilCarattere(i) + " (\"" + carattere(c[i]) + "\") deve essere una lettera.";
    if (kSchema[i] == U'C' && valoreCifra(c[i]) < 0)
      return ilCarattere(i) + " (\"" + carattere(c[i]) +
             "\") deve essere una cifra, o una delle lettere L, M, N, P, Q, R, S, T, U, V che nei codici degli "
             "omonimi ne prendono il posto.";
  }
  if (fiscalcode::LettereMesi.find(static_cast<char>(c[8])) == std::string_view::npos)
    return "Il 9° carattere (\"" + carattere(c[8]) +
           "\") deve essere la lettera del mese di nascita: A, B, C, D, E, H, L, M, P, R, S o T.";
  const int giorno = valoreCifra(c[9]) * 10 + valoreCifra(c[10]);
  if (giorno < 1 || (giorno > 31 && giorno < 41) || giorno > 71)
    return "Il 10° e l'11° carattere (\"" + carattere(c[9]) + carattere(c[10]) +
           "\") devono essere il giorno di nascita: da 01 a 31, da 41 a 71 per le donne.";
  std::string primi;
  for (size_t i = 0; i < 15; ++i) primi += static_cast<char>(c[i]);
  if (fiscalcode::CalcolaCarattereControllo(primi) != static_cast<char>(c[15]))
    return "L'ultimo carattere, quello di controllo, non corrisponde agli altri 15: verificatelo sulla tessera "
           "sanitaria.";
  return {};
}

// What is wrong with an entity's code of 11 digits, or the empty text.
std::string difettoEnte(std::u32string_view c) {
  if (c.size() != 11)
    return "Il codice fiscale di un ente ha 11 cifre (quello di una ditta individuale è il codice di 16 caratteri "
           "del titolare): questo ne ha " +
           std::to_string(c.size()) + ".";
  int somma = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    if (!cifra(c[i]))
      return ilCarattere(i) + " (\"" + carattere(c[i]) +
             "\") deve essere una cifra: il codice fiscale di un ente ha 11 cifre.";
    int v = static_cast<int>(c[i] - U'0');
    // The VAT number's rule: the digits in the even places doubled, less 9 when above 9.
    if (i % 2 == 1 && (v *= 2) > 9) v -= 9;
    if (i < 10) somma += v;
  }
  if ((10 - somma % 10) % 10 != static_cast<int>(c[10] - U'0'))
    return "L'ultima cifra, quella di controllo, non corrisponde alle prime 10: verificatela sul certificato di "
           "attribuzione della partita IVA.";
  return {};
}

bool soloCifre(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The international check: the IBAN with its first four characters moved to
// the end, every letter read as 10 (A) to 35 (Z), leaves 1 divided by 97.
bool mod97(std::string_view Iban) {
  const std::string girato = std::string(Iban.substr(4)) + std::string(Iban.substr(0, 4));
  int resto = 0;
  for (const char c : girato) {
    const int valore = c <= '9' ? c - '0' : c - 'A' + 10;
    resto = (resto * (valore >= 10 ? 100 : 10) + valore) % 97;
  }
  return resto == 1;
}

// The Italian check letter of ABI, CAB and account: the places valued as the
// fiscal code's (odd and even tables), the sum modulo 26 as a letter.
char cinDi(std::string_view AbiCabConto) {
  int somma = 0;
  for (size_t i = 0; i < AbiCabConto.size(); ++i)
    somma += i % 2 == 0 ? fiscalcode::ValoreDispari(AbiCabConto[i]) : fiscalcode::ValorePari(AbiCabConto[i]);
  return fiscalcode::LetteraControllo(somma % 26);
}

}  // namespace

std::string ErroreCodiceFiscale(std::string_view Codice, bool Ente) {
  const std::u32string c = platform::text::toU32(Codice);
  const std::string difetto = Ente && c.size() != kSchema.size() ? difettoEnte(c) : difettoPersona(c);
  if (difetto.empty()) return {};
  return "Il codice fiscale " + std::string(Codice) + " non è valido.\r\n" + difetto;
}

std::string ErroreIban(std::string_view Iban) {
  const std::string testa = "L'IBAN " + std::string(Iban) + " non è valido.\r\n";
  const std::string verifica = ": verificatelo sull'estratto conto o sul contratto della banca.";
  const std::string generale =
      testa + "L'IBAN italiano ha 27 caratteri, inizia con IT e le sue cifre di controllo devono corrispondere" +
      verifica;
  if (Iban.size() != static_cast<size_t>(shell::kLunghezzaIban) || Iban.substr(0, 2) != "IT" ||
      shell::IbanCompatto(Iban) != Iban || !soloCifre(Iban.substr(2, 2)))
    return generale;
  // IT, check digits, CIN, ABI, CAB, account: the account's 12 letters or
  // digits already hold (27 letters and digits in all).
  const char cin = Iban[4];
  const std::string_view abi = Iban.substr(5, 5), cab = Iban.substr(10, 5);
  if (cin < 'A' || cin > 'Z')
    return testa + "Il 5° carattere, il CIN, deve essere una lettera: qui c'è \"" + cin + "\"" + verifica;
  if (!soloCifre(abi))
    return testa + "Dal 6° al 10° carattere va il codice ABI della banca, di 5 cifre: qui c'è \"" + std::string(abi) +
           "\"" + verifica;
  if (!soloCifre(cab))
    return testa + "Dall'11° al 15° carattere va il codice CAB dello sportello, di 5 cifre: qui c'è \"" +
           std::string(cab) + "\"" + verifica;
  if (!mod97(Iban)) return generale;
  if (cinDi(Iban.substr(5)) != cin)
    return testa + "Il CIN, il 5° carattere (\"" + cin +
           "\"), non corrisponde ai codici ABI e CAB e al numero di conto che lo seguono" + verifica;
  return {};
}

}  // namespace f24
