#pragma once
// The municipality table and the fiscal code (codice fiscale).
//
// The table of Italian municipalities and foreign states travels inside the
// program as the resource "codfis.imu": one line "NAME,CODE,PR[,FROM[,TO]]" per
// place, Windows-1252, CR LF; foreign states have the province "EE". FROM is the
// first day the code was in use, TO the first day it no longer was
// (YYYY-MM-DD, an empty or missing field sets no limit): the table also holds
// the municipalities of the past (suppressed, or merged into one with a new
// code), so that a birthplace is looked up as it was on the birth date, and a
// code out of use for a time has a line for each period. At
// start-up the table is written to the temporary folder; the two windows that
// need it load it into the parallel tables below when they open and empty them
// when they close.
//
// The fiscal code follows DM 23/12/1976: three letters of the surname, three of
// the first name, year, month letter, day (+ 40 for women), the cadastral code
// of the birth place and a check character. A letter with a mark counts as its
// plain letter (Ñ as N, Æ as AE, ß as SS).
//
// Names are compared as the user means them: case is ignored, "`" and "'" are
// the same character, and an accented vowel counts as the plain vowel, written
// with "'" when it ends a word ("FORLÌ" finds "FORLI'"). Spaces are kept as they
// are: "ROMA " is not "ROMA".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiscalcode {

// --- The table ---------------------------------------------------------------

// Name (UTF-8), cadastral code and province of row i at index i; as many rows as
// the loaded file holds, none when the table is empty.
extern const std::vector<std::string>& ComuniNome;
extern const std::vector<std::string>& ComuniCodice;
extern const std::vector<std::string>& ComuniProvincia;
// The days between which the code of row i was in use, as yyyymmdd numbers
// (2014-02-22 is 20140222): the first day (0: since the codes began) and the
// first day it no longer was (0: still in use). A code out of use for a time
// has a row for each period.
extern const std::vector<int>& ComuniDal;
extern const std::vector<int>& ComuniAl;

// The days of row `riga` as the pick list shows them: "dal 28/05/1975",
// "fino al 21/02/2014" (the last day of the code), "dal 28/12/2013 al
// 21/01/2024", or "" for a code always in use.
std::string PeriodoComune(size_t riga);

// Temporary folder + "codfis.imu".
std::string PercorsoFileComuni();

// Writes the embedded table to PercorsoFileComuni(), replacing an earlier copy.
// False when the resource is missing or the file cannot be written.
bool EstraiFileComuni();

// Loads PercorsoFileComuni() (or `percorso`) into the tables, replacing what they
// held. Reading stops at the first NUL byte; CR LF, LF and CR end a line; a line
// with fewer than three fields, or with a fourth or fifth field that is neither
// empty nor a day YYYY-MM-DD, is skipped; further fields are ignored. False,
// with the tables empty, when the file is missing or cannot be read.
bool CaricaComuni();
bool CaricaComuni(const std::string& percorso);

// Empties the tables.
void SvuotaComuni();

// Deletes PercorsoFileComuni() when it exists; errors are ignored.
void CancellaFileComuni();

// --- Looking up names --------------------------------------------------------

// The form of a name that lookups compare (see the top of this file).
std::string ChiaveNome(std::string_view nome);

// Every row whose name equals `nome`, in table order, whatever the days of its
// code (a place of the past included). An empty name matches nothing.
std::vector<size_t> TrovaComuni(std::string_view nome);
// The rows named `nome` whose code was in use on `giorno`: places that share a
// name (LIVO in CO and in TN) each have their row.
std::vector<size_t> TrovaComuni(std::string_view nome, std::chrono::year_month_day giorno);

// The first `limite` rows, in table order, whose name begins with `prefisso`
// and whose code is in use on `giorno` (the completion list of the search
// box); nothing for an empty prefix.
std::vector<size_t> ComuniCheIniziano(std::string_view prefisso, size_t limite, std::chrono::year_month_day giorno);

// Shown when a name is not in the table at all.
inline constexpr std::string_view MessaggioComuneNonTrovato = "Comune non trovato o non correttamente digitato.";
// Shown when the places of that name were not in use on the birth date, "dd/mm/yyyy".
std::string MessaggioComuneAltraData(std::string_view nome, std::string_view data);
// What a window that looks places up says when the table cannot be read.
inline constexpr std::string_view MessaggioTabellaMancante = "Impossibile leggere l'elenco dei comuni (codfis.imu).";

// A cadastral code cut to its 4 characters (the table has one of five, "B9262").
std::string TagliaCodice(std::string_view codice);

// A cadastral code typed by hand: its first 4 characters in upper case when they
// are a letter followed by three digits ("h501xyz" gives "H501"), else nothing.
std::optional<std::string> CodiceManuale(std::string_view risposta);

// --- The fiscal code ---------------------------------------------------------

// The letters of the months, January to December, as the code writes them.
inline constexpr std::string_view LettereMesi = "ABCDEHLMPRST";

// The 16 characters of the code of a person born in the place whose cadastral
// code is `CodiceComune` (a five-character one is cut to four), or the empty
// text when it cannot be made: the surname or the name has no letter, `Data` is
// not "dd/mm/yy" with a day of 1-31 and a month of 1-12, or `CodiceComune` is
// not a letter and three digits. `Sesso` "F" is a woman, anything else a man.
std::string CalcolaCodiceFiscale(std::string_view Cognome, std::string_view Nome, std::string_view Data,
                                 std::string_view Sesso, std::string_view CodiceComune);

// The text has a letter that counts for the code (one with a mark included).
bool ContieneLettere(std::string_view testo);

// The parts of the code, each cut or filled with spaces to its width.
std::string TogliSpazi(std::string_view testo);
std::string CodiceCognome(std::string_view Cognome);                         // 3
std::string CodiceNome(std::string_view Nome);                               // 3
std::string CodiceDataSesso(std::string_view Data, std::string_view Sesso);  // 5; "" for a bad date

// The check character of the first 15 characters of `codice`.
char CalcolaCarattereControllo(std::string_view codice);
int ValoreDispari(char c);
int ValorePari(char c);
// 'A' to 'Z' for 0 to 25, '\0' for any other number.
char LetteraControllo(int numero);

}  // namespace fiscalcode
