/*
 * Turns lines of the cadastral register into the texts other code shows or writes: owner-list rows
 * built from fixed-width columns, the lines of the CSV export, the property-type option for the
 * calculation page, and the conversions of notes, shares and separators. Gruppi and
 * RigheProprietario both order records through PosizioniPerGruppo, so the group order is the same
 * in both. Register lines are read field by field through shell::LettoreCampi and shell::CampoDi.
 * No state is kept between calls.
 */
#include "archives/RegistroCatasto.h"

#include <unordered_set>

#include "platform/Text.h"
#include "shell/CampiRiga.h"
#include "shell/Modulo1.h"

namespace archives {

namespace {

// `testo` cut or filled with blanks on the right to exactly `n` characters.
std::string Colonna(std::string_view testo, size_t n) {
  // The text is widened to code points so that resize counts characters, not bytes: "Forlì" (5
  // characters, 6 bytes) padded to 12 gets 7 blanks, and a longer text is cut after its 12th
  // character.
  std::u32string caratteri = platform::text::toU32(testo);
  caratteri.resize(n, U' ');
  return platform::text::toUtf8(caratteri);
}

// An empty amount prints as four blanks and three dashes; any other amount is copied unpadded.
std::string ImportoOTrattini(const std::string& campo) { return campo.empty() ? "    ---" : campo; }

// One field of a CSV line: as it stands, or, when it holds a ",", a double
// quote or a line break, enclosed in double quotes with its quotes doubled.
void AggiungiCampoCsv(std::string& riga, std::string_view campo) {
  // A field with none of the four characters is copied unchanged, so such a line exports exactly
  // as it is stored.
  if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
    riga += campo;
    return;
  }
  riga += '"';
  for (const char c : campo) {
    // Each quote is written twice: a"b becomes "a""b".
    if (c == '"') riga += '"';
    riga += c;
  }
  riga += '"';
}

// A register line as a CSV line: its ";"-separated fields joined by ",".
std::string RigaCsv(std::string_view riga) {
  std::string csv;
  csv.reserve(riga.size() + 8);
  // The first field is taken before the loop, so the CSV line has one comma fewer than the fields
  // read.
  shell::LettoreCampi campi(riga);
  AggiungiCampoCsv(csv, campi.Prossimo());
  while (!campi.Finito()) {
    csv += ',';
    AggiungiCampoCsv(csv, campi.Prossimo());
  }
  return csv;
}

// The positions in `immobili` of the records of each group of the list.
std::array<std::vector<size_t>, 3> PosizioniPerGruppo(const std::vector<CatastoRecord>& immobili) {
  // Each group keeps positions in ascending order, which is the order of `immobili`; a negative
  // Tipo is left out of every group.
  std::array<std::vector<size_t>, 3> gruppi;
  for (size_t i = 0; i < immobili.size(); ++i)
    if (const int tipo = immobili[i].Tipo(); tipo >= 0) gruppi[static_cast<size_t>(tipo)].push_back(i);
  return gruppi;
}

std::string_view SenzaSpaziAiLati(std::string_view s) {
  // Only spaces are trimmed; a text made only of spaces gives an empty view.
  const size_t inizio = s.find_first_not_of(' ');
  if (inizio == std::string_view::npos) return {};
  return s.substr(inizio, s.find_last_not_of(' ') - inizio + 1);
}

}  // namespace

// The two amounts are not padded, so only the first two columns have a fixed width.
std::string RigaElenco(const CatastoRecord& record, std::string_view separatore) {
  std::string r = Colonna(record.Comune, 12);
  r += separatore;
  r += Colonna(record.Ubicazione, 25);
  r += separatore;
  r += ImportoOTrattini(record.RenditaCatastale);
  r += separatore;
  r += ImportoOTrattini(record.RedditoDominicale);
  return r;
}

GruppiCatasto Gruppi(const std::vector<CatastoRecord>& immobili) {
  // The records are copied into their groups, so the result does not depend on `immobili` staying
  // alive.
  const auto posizioni = PosizioniPerGruppo(immobili);
  GruppiCatasto gruppi;
  for (size_t g = 0; g < gruppi.size(); ++g)
    for (size_t i : posizioni[g]) gruppi[g].push_back(immobili[i]);
  return gruppi;
}

std::vector<RigaProprietario> RigheProprietario(shell::VistaRighe righe, std::string_view nome,
                                                std::string_view separatore) {
  // suoi and indici run in parallel: indici[k] is the position in `righe` of suoi[k], so each row
  // keeps its register line after the regrouping. Only lines whose name field equals `nome`
  // exactly are parsed.
  std::vector<CatastoRecord> suoi;
  std::vector<int> indici;
  for (int i = 0; i < static_cast<int>(righe.size()); ++i) {
    const std::string_view riga = righe[i];
    if (shell::CampoDi(riga, CatastoRecord::kNome) != nome) continue;
    suoi.push_back(CatastoRecord::fromLine(riga));
    indici.push_back(i);
  }
  std::vector<RigaProprietario> elenco;
  // suoi.size() is an upper bound, since records of a type outside the groups are dropped.
  elenco.reserve(suoi.size());
  for (const auto& posizioni : PosizioniPerGruppo(suoi))
    for (size_t i : posizioni) elenco.push_back({RigaElenco(suoi[i], separatore), indici[i]});
  return elenco;
}

std::vector<std::string> ValoriDistinti(shell::VistaRighe righe, int n) {
  std::vector<std::string> valori;
  // The set holds a copy of every value seen; the vector keeps the order of first appearance.
  std::unordered_set<std::string> visti;
  for (const std::string_view riga : righe) {
    std::string valore(shell::CampoDi(riga, n));
    if (visti.insert(valore).second) valori.push_back(std::move(valore));
  }
  return valori;
}

std::vector<std::string> RigheEsportazione(const std::vector<std::string>& righe) {
  static const char* const kIntestazione =
      "Nome;Comune;Ubicazione;Tipologia;Partita;Sezione;Foglio;Numero;Subalterno;Categoria;Classe;Vani;Metri;"
      "Possesso;Rendita catastale;Renddito agrario;Reddito domenicale;Annotazioni";
  std::vector<std::string> csv;
  csv.reserve(righe.size() + 1);
  // The header goes through the same conversion as the data, so its ";"-separated names become the
  // comma-separated first line.
  csv.push_back(RigaCsv(kIntestazione));
  for (const std::string& riga : righe) csv.push_back(RigaCsv(riga));
  return csv;
}

std::string TogliPercento(std::string_view Testo) {
  // Only one "%" is removed: "50%%" gives "50%".
  if (!Testo.empty() && Testo.back() == '%') Testo.remove_suffix(1);
  return std::string(Testo);
}

std::string PossessoStampato(std::string_view Possesso) {
  const std::string quota = TogliPercento(Possesso);
  // "50" and "50%" both print as "50%"; "" and "%" both print as "--".
  return quota.empty() ? "--" : quota + "%";
}

int OpzioneTipologia(int tipo, std::string_view categoria) {
  // Types other than 0 and 2 return before the category is read.
  if (tipo == 2) return 3;  // building area, at its market value
  if (tipo != 0) return -1;
  // The category is trimmed and upper-cased in ASCII, so " c/1 " is compared as "C/1" and returns
  // 2.
  std::string c(SenzaSpaziAiLati(categoria));
  for (char& ch : c)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  const auto finisceCon = [&c](std::string_view fine) { return c.ends_with(fine); };
  if (c == "A/10") return 1;
  if (c.starts_with('B') || c == "C/3" || c == "C/4" || c == "C/5") return 4;
  if (c == "C/1") return 2;
  if (c == "D/5") return 7;
  if (c == "D/10") return 6;
  // D/5 and D/10 have already returned above. Any other D category whose text ends in "5" or "10"
  // falls through to 0; for example, "D/7" gives 5.
  if (c.starts_with('D') && !finisceCon("5") && !finisceCon("10")) return 5;
  return 0;
}

std::string NoteInCampo(std::string_view note) {
  std::string campo;
  campo.reserve(note.size());
  for (size_t i = 0; i < note.size(); ++i) {
    // A CR followed by LF counts as one break: "a\r\nb" gives "a\b". An LF followed by a CR gives
    // two "\".
    if (note[i] == '\r') {
      if (i + 1 < note.size() && note[i + 1] == '\n') ++i;
      campo += '\\';
    } else if (note[i] == '\n') {
      campo += '\\';
    } else {
      campo += note[i];
    }
  }
  return campo;
}

std::string CampoInNote(std::string_view campo) {
  std::string note(campo);
  // A round trip through NoteInCampo and back turns every break, LF or CR alone included, into CR
  // LF.
  return shell::Sostituisci(note, "\\", "\r\n");
}

std::string SenzaSeparatore(std::string_view testo) {
  std::string s;
  s.reserve(testo.size());
  // Only ";" is removed; line breaks and every other character are kept.
  for (char c : testo)
    if (c != ';') s += c;
  return s;
}

}  // namespace archives
