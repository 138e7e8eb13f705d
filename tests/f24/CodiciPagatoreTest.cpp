// The payer's codes checked as the tax office and the bank check them: cases
// worked by hand from the published rules (the fiscal code's check character,
// the VAT number's check digit, the IBAN's mod 97 and the Italian CIN).
#include <gtest/gtest.h>

#include <string>

#include "f24/CodiciPagatore.h"
#include "fiscalcode/modCodFis.h"

namespace f24 {
namespace {

// What a check said of `codice`: nothing when `motivo` is empty, else the
// message naming the code (`testa`) followed by `motivo`.
void Controlla(const std::string& codice, const std::string& motivo, const std::string& errore,
               const std::string& testa) {
  SCOPED_TRACE(codice);
  EXPECT_EQ(errore, motivo.empty() ? "" : testa + motivo);
}

const char* const kControllo =
    "L'ultimo carattere, quello di controllo, non corrisponde agli altri 15: verificatelo sulla tessera sanitaria.";

// The month letters the fiscal code writes are the ones the payer's check
// takes, and no other letter: the code of a person born in each month is
// taken; the same code with any other letter in the month's place (and the
// check character made again) is refused for its month.
TEST(CodiciPagatore, TheMonthLettersOfTheCodeAreTheOnesChecked) {
  EXPECT_EQ(fiscalcode::LettereMesi, "ABCDEHLMPRST");
  for (int mese = 1; mese <= 12; ++mese) {
    const std::string data = std::string("15/") + (mese < 10 ? "0" : "") + std::to_string(mese) + "/80";
    SCOPED_TRACE(data);
    const std::string codice = fiscalcode::CalcolaCodiceFiscale("ROSSI", "MARIO", data, "M", "H501");
    ASSERT_EQ(codice.size(), 16u);
    EXPECT_EQ(codice[8], fiscalcode::LettereMesi[static_cast<size_t>(mese - 1)]);
    EXPECT_EQ(ErroreCodiceFiscale(codice, false), "");
  }
  for (char lettera = 'A'; lettera <= 'Z'; ++lettera) {
    if (fiscalcode::LettereMesi.find(lettera) != std::string_view::npos) continue;
    std::string codice = "RSSMRA80A15H501";
    codice[8] = lettera;
    codice += fiscalcode::CalcolaCarattereControllo(codice);
    SCOPED_TRACE(codice);
    EXPECT_EQ(ErroreCodiceFiscale(codice, false),
              "Il codice fiscale " + codice + " non è valido.\r\nIl 9° carattere (\"" + lettera +
                  "\") deve essere la lettera del mese di nascita: A, B, C, D, E, H, L, M, P, R, S o T.");
  }
}

// A person: ROSSI MARIO, born in ROMA on 1 January 1980, is RSSMRA80A01H501U:
// the odd places R S R 8 A 1 5 1 are worth 8 12 8 19 1 0 13 0 = 61, the even
// ones S M A 0 0 H 0 are worth 18 12 0 0 0 7 0 = 37; 98 mod 26 = 20, "U".
TEST(CodiciPagatore, APersonsFiscalCode) {
  const std::string persona = "Il codice fiscale di una persona ha 16 caratteri: questo ne ha ";
  const std::string lettera = "\") deve essere una lettera.";
  const std::string cifra =
      "\") deve essere una cifra, o una delle lettere L, M, N, P, Q, R, S, T, U, V che nei codici degli omonimi ne "
      "prendono il posto.";
  const std::string giorno = "\") devono essere il giorno di nascita: da 01 a 31, da 41 a 71 per le donne.";
  const std::string testi[][2] = {
      {"RSSMRA80A01H501U", ""},
      {"BNCGFR62S21F205E", ""},  // BIANCHI GIANFRANCO, MILANO, 21/11/1962
      {"FOXVEA01M41I138G", ""},  // FO EVA, SANREMO, 01/08/2001: a woman's day + 40
      // Namesakes: the last digits, then every one, written as their letters
      // (0 L, 1 M, 5 R, 8 U), each time with the check character of the new 15.
      {"RSSMRA80A01H50MM", ""},
      {"RSSMRA80A01HRLMS", ""},
      {"RSSMRAULALMHRLMD", ""},
      // The check character of the other 15 is U, G, M.
      {"RSSMRA80A01H501A", kControllo},
      {"FOXVEA01M41I138H", kControllo},
      {"RSSMRA80A01H50MU", kControllo},
      // A digit mistyped: the check character no longer fits.
      {"RSSMRA81A01H501U", kControllo},
      {"RSSMRA80A01H501", persona + "15."},
      {"RSSMRA80A01H501UX", persona + "17."},
      {"01234567897", persona + "11. Se è il codice di un ente, selezionate la casella dell'ente giuridico."},
      {"RSSMR480A01H501U", "Il 6° carattere (\"4" + lettera},
      {"RSSMRA80A01H501 ", "Il 16° carattere (\" " + lettera},
      {"RSSMRA80À01H501U", "Il 9° carattere (\"À" + lettera},
      {"RSSMRA8AA01H501U", "L'8° carattere (\"A" + cifra},
      {"RSSMRA80A01H50WU", "Il 15° carattere (\"W" + cifra},  // W stands for no digit
      {"RSSMRA80F01H501U",
       "Il 9° carattere (\"F\") deve essere la lettera del mese di nascita: A, B, C, D, E, H, L, M, P, R, S o T."},
      {"RSSMRA80A35H501U", "Il 10° e l'11° carattere (\"35" + giorno},
      {"RSSMRA80A00H501U", "Il 10° e l'11° carattere (\"00" + giorno},
      {"RSSMRA80AV2H501U", "Il 10° e l'11° carattere (\"V2" + giorno},  // V stands for 9: day 92
  };
  for (const auto& [codice, motivo] : testi)
    Controlla(codice, motivo, ErroreCodiceFiscale(codice, false), "Il codice fiscale " + codice + " non è valido.\r\n");
}

// An entity: 11 digits whose last is the check digit of the VAT number's rule
// (0123456789: odd places 0+2+4+6+8 = 20, even places doubled 2+6+1+5+9 = 23
// (10, 14, 18 less 9), 43: the check digit is 10 - 3 = 7); or a sole
// trader's own code.
TEST(CodiciPagatore, AnEntitysFiscalCode) {
  const std::string ente =
      "Il codice fiscale di un ente ha 11 cifre (quello di una ditta individuale è il codice di 16 caratteri del "
      "titolare): questo ne ha ";
  const std::string controllo =
      "L'ultima cifra, quella di controllo, non corrisponde alle prime 10: verificatela sul certificato di "
      "attribuzione della partita IVA.";
  const std::string cifra = "\") deve essere una cifra: il codice fiscale di un ente ha 11 cifre.";
  const std::string testi[][2] = {
      {"01234567897", ""},
      {"00743110157", ""},
      {"07643520567", ""},
      {"01234567890", controllo},
      {"00743110158", controllo},
      {"07643520576", controllo},  // the last two digits swapped
      {"0123456789", ente + "10."},
      {"012345678970", ente + "12."},
      {"0123456789A", "L'11° carattere (\"A" + cifra},
      {"A1234567897", "Il 1° carattere (\"A" + cifra},
      // A sole trader: the person's code and its rules.
      {"RSSMRA80A01H501U", ""},
      {"RSSMRA80A01HRLMS", ""},
      {"RSSMRA80A01H501A", kControllo},
  };
  for (const auto& [codice, motivo] : testi)
    Controlla(codice, motivo, ErroreCodiceFiscale(codice, true), "Il codice fiscale " + codice + " non è valido.\r\n");
}

// An Italian IBAN: mod 97 as every IBAN, then the layout and the CIN. The CIN
// of ABI 05428, CAB 11101, account 000000123456 is X: the 22 characters
// valued as the fiscal code's places, odd 53 and even 22, 75 mod 26 = 23.
TEST(CodiciPagatore, AnItalianIbanAsABankChecksIt) {
  const std::string verifica = ": verificatelo sull'estratto conto o sul contratto della banca.";
  const std::string generale =
      "L'IBAN italiano ha 27 caratteri, inizia con IT e le sue cifre di controllo devono corrispondere" + verifica;
  const std::string testi[][2] = {
      {"IT60X0542811101000000123456", ""},
      {"IT68D0300203280000400162854", ""},
      {"IT21V0542811101000000ABC456", ""},  // letters in the account
      // Mod 97 right, the CIN wrong.
      {"IT65A0542811101000000123456",
       "Il CIN, il 5° carattere (\"A\"), non corrisponde ai codici ABI e CAB e al numero di conto che lo seguono" +
           verifica},
      {"IT56A0300203280000400162854",
       "Il CIN, il 5° carattere (\"A\"), non corrisponde ai codici ABI e CAB e al numero di conto che lo seguono" +
           verifica},
      // A digit where the CIN goes, a letter in the ABI, in the CAB (mod 97 right).
      {"IT2910542811101000000123456", "Il 5° carattere, il CIN, deve essere una lettera: qui c'è \"1\"" + verifica},
      {"IT09X05A2811101000000123456",
       "Dal 6° al 10° carattere va il codice ABI della banca, di 5 cifre: qui c'è \"05A28\"" + verifica},
      {"IT80X0542811A01000000123456",
       "Dall'11° al 15° carattere va il codice CAB dello sportello, di 5 cifre: qui c'è \"11A01\"" + verifica},
      // Mod 97 wrong.
      {"IT61X0542811101000000123456", generale},
      {"IT60X0542811101000000123465", generale},
      {"IT60X054281110100000012345", generale},
      {"IT60X05428111010000001234567", generale},
      {"ITAAX0542811101000000123456", generale},
      {"IT60 X054 2811 1010 0000 0123 456", generale},
      {"it60x0542811101000000123456", generale},
      {"DE89370400440532013000", generale},
  };
  for (const auto& [iban, motivo] : testi)
    Controlla(iban, motivo, ErroreIban(iban), "L'IBAN " + iban + " non è valido.\r\n");
}

}  // namespace
}  // namespace f24
