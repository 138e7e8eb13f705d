#include "archives/CopiaSicurezza.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "platform/Lines.h"
#include "platform/Reasons.h"
#include "shell/CampiRiga.h"

namespace archives {
namespace {

// What a restore and an import write in the journal of their replacement.
constexpr const char* kRipristino = "ripristino";
constexpr const char* kImportazione = "importazione";

std::string nomeDi(const std::string& percorso) { return percorso.substr(percorso.rfind('/') + 1); }

std::string cartellaDi(const std::string& percorso) {
  const size_t barra = percorso.rfind('/');
  if (barra == std::string::npos) return ".";
  return barra == 0 ? "/" : percorso.substr(0, barra);
}

// Writes every file beside its target, then puts them in place as one step:
// with a journal in `cartellaDiario` (when not empty) that the next start
// finishes should the program be stopped half-way. `fatti` receives the names
// put in place. A failure while writing leaves every target as it was; one
// after the first file is in place leaves the rest to the next start, when
// there is a journal: its text is given back then ("" when all is in place).
std::string MettiAlPosto(const std::vector<platform::NewFile>& nuovi, const std::string& cartellaDiario,
                         const char* operazione, std::vector<std::string>& fatti) {
  std::vector<std::string> percorsi;
  try {
    platform::replaceFiles(nuovi, cartellaDiario, operazione, percorsi);
  } catch (const platform::FileError& e) {
    // `percorsi` follows the order of `nuovi` (a link's own name is the one shown).
    for (size_t i = 0; i < percorsi.size(); ++i) fatti.push_back(nomeDi(nuovi[i].path));
    if (!cartellaDiario.empty() && !percorsi.empty() && percorsi.size() < nuovi.size()) return e.what();
    throw;
  }
  for (const auto& f : nuovi) fatti.push_back(nomeDi(f.path));
  return "";
}

// Nothing when `percorso` is missing or a regular file (after links);
// otherwise why it is no archive to bring in. Looks without opening.
std::optional<std::string> NonUnFile(const std::string& percorso) {
  const std::string cosa = platform::nonFileKind(percorso);
  if (cosa.empty()) return std::nullopt;
  return "Il file \"" + percorso + "\" non è un file di dati ma " + cosa + ".";
}

// For each archive of `cartella` in whose place stands a folder or another
// non-file, which a backup never copies, a line that says so, after CR LF.
std::string NonFileNonCopiati(const std::string& cartella) {
  std::string righe;
  for (const auto nome : CopiaSicurezzaArchivi)
    if (const std::string cosa = platform::nonFileKind(cartella + "/" + std::string(nome)); !cosa.empty())
      righe += "\r\nAl posto dell'archivio \"" + std::string(nome) + "\" c'è " + cosa + ": non è stato copiato.";
  return righe;
}

// A file that holds no record (empty, or line ends only).
bool SenzaRecord(std::string_view byte) { return byte.find_first_not_of("\r\n") == std::string_view::npos; }

// "tasi.dat, tasicat.dat"
std::string elenco(const std::vector<std::string>& nomi) {
  std::string testo;
  for (const auto& n : nomi) testo += (testo.empty() ? "" : ", ") + n;
  return testo;
}

// What had been done when a command failed.
std::string giaFatti(const std::vector<std::string>& fatti, const char* nessuno, const char* uno, const char* piu) {
  if (fatti.empty()) return nessuno;
  return std::string(fatti.size() == 1 ? uno : piu) + elenco(fatti) + ".";
}

// "Salvato 1 archivio." / "Salvati 3 archivi."
std::string conteggio(size_t n, const char* singolare, const char* plurale) {
  if (n == 1) return std::string(singolare) + " 1 archivio.";
  return std::string(plurale) + " " + std::to_string(n) + " archivi.";
}

}  // namespace

Tracciato TracciatoArchivio(std::string_view nome) {
  if (nome == "tasicat.dat") return TracciatoCatasto;
  if (nome == "tasif24.dat") return TracciatoF24;
  return TracciatoCalcolo;
}

namespace {

// Nothing when `riga` (not empty) is one the program's readers load as a
// record of `tracciato`; otherwise why not, as the words after "La riga 3 del
// file ...": "ha 17 campi invece di 18."
std::optional<std::string> DifettoRiga(std::string_view riga, Tracciato tracciato) {
  // Text only, as an archive's field holds it (a tab, stored as a space,
  // included): a control character means a file of another kind.
  for (const char c : riga) {
    const auto u = static_cast<unsigned char>(c);
    if (!platform::archiveFieldChar(platform::cp1252ToCodePoint(u)))
      return "contiene un carattere non ammesso (codice " + std::to_string(u) + ").";
  }
  // As the readers take a line: the fields it lacks would be empty, those
  // beyond the record's last are left out. A short line or one with more
  // data than the record holds is of another layout.
  int n = 0;
  bool oltre = false;
  std::string_view tipo;
  for (shell::LettoreCampi campi(riga); !campi.Finito();) {
    const std::string_view campo = campi.Prossimo();
    if (++n == CatastoRecord::kTipologia) tipo = campo;
    if (n > tracciato.campi && !campo.empty()) oltre = true;
  }
  if (n < tracciato.campi || oltre)
    return "ha " + std::to_string(n) + (n == 1 ? " campo" : " campi") + " invece di " +
           std::to_string(tracciato.campi) + ".";
  // The cadastral window shows an empty type as a building.
  if (tracciato.tipologia && tipo != "" && tipo != "0" && tipo != "1" && tipo != "2")
    return "ha la tipologia \"" + std::string(tipo) + "\" invece di 0, 1 o 2.";
  return std::nullopt;
}

// Takes out of `byte` every line that is no record of `tracciato`, with its
// line end: a piece an append cut short left, as the last line or, once a
// later append followed it, anywhere. Every other byte stays as it is. What
// the backup says of the archive `nome` then ("" when nothing went).
std::string TogliPezzi(std::string& byte, Tracciato tracciato, const std::string& nome) {
  std::vector<int> numeri;
  // [from, to) of each line taken out, its line end included.
  std::vector<std::pair<size_t, size_t>> tratti;
  bool ultimaSenzaFine = false;
  int numero = 0;
  platform::LineReader lettore(byte);
  for (std::string_view riga; lettore.next(riga);) {
    const auto inizio = static_cast<size_t>(riga.data() - byte.data());
    if (!tratti.empty() && tratti.back().second == std::string::npos) tratti.back().second = inizio;
    ++numero;
    if (riga.empty() || !DifettoRiga(riga, tracciato)) continue;
    numeri.push_back(numero);
    tratti.emplace_back(inizio, std::string::npos);
    ultimaSenzaFine = inizio + riga.size() == byte.size();
  }
  if (tratti.empty()) return "";
  if (tratti.back().second == std::string::npos) tratti.back().second = byte.size();
  std::string resto;
  resto.reserve(byte.size());
  size_t da = 0;
  for (const auto& [inizio, fine] : tratti) {
    resto.append(byte, da, inizio - da);
    da = fine;
  }
  resto.append(byte, da);
  byte = std::move(resto);

  const std::string archivio = " dell'archivio " + nome;
  if (numeri.size() == 1)
    return (ultimaSenzaFine ? "L'ultima riga" : "La riga " + std::to_string(numeri[0])) + archivio +
           " è incompleta: non è stata copiata.";
  // A handful named, the rest counted.
  constexpr size_t kNominate = 5;
  std::string elenco;
  const size_t nominate = std::min(numeri.size(), kNominate);
  for (size_t i = 0; i < nominate; ++i)
    elenco += (i == 0 ? "" : i + 1 == numeri.size() ? " e " : ", ") + std::to_string(numeri[i]);
  if (numeri.size() > kNominate) elenco += " e altre " + std::to_string(numeri.size() - kNominate);
  return "Le righe " + elenco + archivio + " sono incomplete: non sono state copiate.";
}

}  // namespace

std::optional<std::string> ControllaTracciato(std::string_view byte, const std::string& percorso, Tracciato tracciato) {
  const std::string file = "del file \"" + percorso + "\"";
  int numero = 0;
  bool righe = false;
  // Lines end as the archives' readers end them: CR LF, LF or CR.
  platform::LineReader lettore(byte);
  for (std::string_view riga; lettore.next(riga);) {
    ++numero;
    if (riga.empty()) continue;
    righe = true;
    if (auto difetto = DifettoRiga(riga, tracciato))
      return "La riga " + std::to_string(numero) + " " + file + " " + *difetto;
  }
  if (!righe) return "Il file \"" + percorso + "\" è vuoto.";
  return std::nullopt;
}

std::vector<std::string> ArchiviPresenti(const std::string& cartella) {
  std::vector<std::string> presenti;
  for (const auto nome : CopiaSicurezzaArchivi)
    if (platform::fileReadable(cartella + "/" + std::string(nome))) presenti.emplace_back(nome);
  return presenti;
}

std::string NessunArchivio(const std::string& cartellaProgramma) {
  return "La cartella del programma non contiene nessun archivio." + NonFileNonCopiati(cartellaProgramma);
}

Esito SalvaArchivi(const std::string& cartellaProgramma, const std::string& destinazione) {
  Esito esito;
  std::vector<platform::NewFile> file;
  // The archives whose last line, cut short, stays out of the copy.
  std::string interrotte;
  try {
    for (const auto& nome : ArchiviPresenti(cartellaProgramma)) {
      platform::NewFile f{destinazione + "/" + nome, platform::readFile(cartellaProgramma + "/" + nome)};
      // A piece of a line is no record, and would make the whole copy one
      // that cannot be restored: it stays out of the copy.
      if (const std::string detto = TogliPezzi(f.bytes, TracciatoArchivio(nome), nome); !detto.empty())
        interrotte += "\r\n" + detto;
      // An archive without records is one that is not there: its copy could not be restored.
      if (!SenzaRecord(f.bytes)) file.push_back(std::move(f));
    }
    if (file.empty()) return {NessunArchivio(cartellaProgramma), false, {}};
    MettiAlPosto(file, "", "", esito.copiati);
  } catch (const platform::FileError& e) {
    esito.errore = true;
    esito.messaggio =
        "Copia di sicurezza non riuscita.\r\n" + std::string(e.what()) + "\r\n" +
        giaFatti(esito.copiati, "Nessun archivio è stato copiato.", "Archivio già copiato: ", "Archivi già copiati: ");
    return esito;
  }
  esito.messaggio = "Copia di sicurezza effettuata.\r\n" + conteggio(esito.copiati.size(), "Salvato", "Salvati") +
                    interrotte + NonFileNonCopiati(cartellaProgramma);
  return esito;
}

Esito RipristinaArchivi(const std::string& origine, const std::string& cartellaProgramma) {
  Esito esito;
  std::vector<platform::NewFile> file;
  // The empty files of the backup: skipped, and said.
  std::string vuoti;
  constexpr const char* kAnnullato = "\r\nRipristino annullato: nessun archivio è stato sostituito.";
  try {
    for (const auto nome : CopiaSicurezzaArchivi) {
      const std::string percorso = origine + "/" + std::string(nome);
      // Only a regular file is read: a pipe or a device could hang the program.
      if (auto errore = NonUnFile(percorso)) return {*errore + kAnnullato, true, {}};
      if (!platform::fileReadable(percorso)) continue;
      platform::NewFile f{cartellaProgramma + "/" + std::string(nome), platform::readFile(percorso)};
      if (SenzaRecord(f.bytes)) {
        vuoti += "\r\nIl file \"" + percorso + "\" è vuoto: " + std::string(nome) + " non è stato ripristinato.";
        continue;
      }
      if (auto errore = ControllaTracciato(f.bytes, percorso, TracciatoArchivio(nome)))
        return {*errore + kAnnullato, true, {}};
      file.push_back(std::move(f));
    }
    if (file.empty())
      return {"La cartella selezionata non conteneva nessun archivio.\r\nSeleziona una cartella valida." + vuoti,
              false,
              {}};
    if (const std::string resto = MettiAlPosto(file, cartellaProgramma, kRipristino, esito.copiati); !resto.empty()) {
      esito.errore = true;
      esito.messaggio = "Ripristino non riuscito.\r\n" + resto + "\r\n" +
                        giaFatti(esito.copiati, "", "Archivio già ripristinato: ", "Archivi già ripristinati: ") +
                        "\r\nIl ripristino sarà completato al prossimo avvio del programma.";
      return esito;
    }
  } catch (const platform::FileError& e) {
    esito.errore = true;
    esito.messaggio = "Ripristino non riuscito.\r\n" + std::string(e.what()) + "\r\n" +
                      giaFatti(esito.copiati, "Nessun archivio è stato sostituito.",
                               "Archivio già ripristinato: ", "Archivi già ripristinati: ");
    return esito;
  }
  esito.messaggio =
      "Copia di sicurezza ripristinate.\r\n" + conteggio(esito.copiati.size(), "Ripristinato", "Ripristinati") + vuoti;
  return esito;
}

Esito ImportaArchivio(const std::string& file, const std::string& archivio, Tracciato tracciato,
                      const std::string& riuscito) {
  Esito esito;
  constexpr const char* kAnnullata = "\r\nImportazione annullata: l'archivio non è stato modificato.";
  try {
    // Only a regular file is read: a pipe or a device could hang the program.
    if (auto errore = NonUnFile(file)) return {*errore + kAnnullata, true, {}};
    std::string byte = platform::readFile(file);
    if (SenzaRecord(byte))
      return {"Il file \"" + file + "\" è vuoto: non c'è nulla da importare.\r\nL'archivio non è stato modificato.",
              false,
              {}};
    if (auto errore = ControllaTracciato(byte, file, tracciato)) return {*errore + kAnnullata, true, {}};
    std::vector<platform::NewFile> nuovo;
    nuovo.push_back({archivio, std::move(byte)});
    MettiAlPosto(nuovo, cartellaDi(archivio), kImportazione, esito.copiati);
  } catch (const platform::FileError& e) {
    return {
        "Importazione non riuscita.\r\n" + std::string(e.what()) + "\r\nL'archivio non è stato modificato.", true, {}};
  }
  esito.messaggio = riuscito;
  return esito;
}

namespace {

// The words of the message for the step a journal names.
struct Passo {
  const char* nome;             // "Il ripristino degli archivi, interrotto nell'ultima sessione,"
  const char* nonCompletabile;  // " non può essere completato"
  const char* nonCompletato;    // " non è stato completato."
  const char* prima;            // "prima del ripristino"
  const char* ripetibile;       // "Il ripristino può essere eseguito di nuovo."
};

Passo PassoDi(const std::string& etichetta) {
  if (etichetta == kImportazione)
    return {"L'importazione dell'archivio, interrotta nell'ultima sessione,", " non può essere completata",
            " non è stata completata.", "prima dell'importazione", "L'importazione può essere eseguita di nuovo."};
  if (etichetta == kRipristino)
    return {"Il ripristino degli archivi, interrotto nell'ultima sessione,", " non può essere completato",
            " non è stato completato.", "prima del ripristino", "Il ripristino può essere eseguito di nuovo."};
  return {"Il ripristino o l'importazione degli archivi, interrotti nell'ultima sessione,",
          " non possono essere completati", " non sono stati completati.", "prima del ripristino o dell'importazione",
          "Il ripristino o l'importazione possono essere eseguiti di nuovo."};
}

// Why the journal could not be used.
std::string MotivoGiornale(int errore) {
  switch (errore) {
    case ENODATA:
      return "è vuoto";
    case EBADMSG:
      return "è danneggiato";
    case EISDIR:
      return "è una cartella";
    case EINVAL:
      return "non è un file";
    default:
      return "non può essere letto (" + platform::reasonText(errore) + ")";
  }
}

// Why a file of the set could not be put in place.
std::string MotivoFile(int errore) {
  switch (errore) {
    case ENOENT:
      return "il nuovo file manca";
    case EISDIR:
      return "al posto del nuovo file c'è una cartella";
    case EINVAL:
      return "al posto del nuovo file c'è qualcosa che non è un file";
    default:
      return platform::reasonText(errore);
  }
}

}  // namespace

std::optional<Esito> CompletaSostituzioneInterrotta(const std::string& cartellaProgramma) {
  const std::optional<platform::FinishedReplacement> finita = platform::finishInterruptedReplacement(
      cartellaProgramma, {CopiaSicurezzaArchivi.begin(), CopiaSicurezzaArchivi.end()}, {kRipristino, kImportazione});
  if (!finita) return std::nullopt;
  Esito esito;
  for (const auto& p : finita->paths) esito.copiati.push_back(nomeDi(p));
  const bool uno = esito.copiati.size() == 1;
  const std::string giornale = cartellaProgramma + "/" + platform::kReplacementJournal;
  const Passo passo = PassoDi(finita->label);
  const bool importazione = finita->label == kImportazione;
  // Where the journal went, as the last line.
  const std::string spostato = !finita->setAside.empty()
                                   ? "\r\nIl registro è stato spostato in \"" + finita->setAside + "\"."
                               : finita->setAsideError ? "\r\nImpossibile spostare il registro \"" + giornale +
                                                             "\": " + platform::reasonText(finita->setAsideError) + "."
                                                       : "";

  if (finita->journalError) {
    std::vector<std::string> nomi;
    for (const auto& p : finita->named) nomi.push_back(nomeDi(p));
    esito.errore = true;
    esito.messaggio =
        std::string(passo.nome) + passo.nonCompletabile + ": il registro \"" + giornale + "\" " +
        MotivoGiornale(finita->journalError) + ".\r\n" +
        (nomi.empty() ? std::string("Non si sa quali archivi riguardava.")
                      : std::string(nomi.size() == 1 ? "Archivio interessato: " : "Archivi interessati: ") +
                            elenco(nomi) + ".") +
        "\r\nGli archivi sono come erano " + passo.prima + " o come li aveva lasciati l'operazione interrotta.\r\n" +
        passo.ripetibile + spostato;
    return esito;
  }
  if (!finita->failed.empty()) {
    esito.errore = true;
    esito.messaggio = std::string(passo.nome) + passo.nonCompletato;
    if (!esito.copiati.empty())
      esito.messaggio +=
          std::string(importazione ? (uno ? "\r\nArchivio importato: " : "\r\nArchivi importati: ")
                                   : (uno ? "\r\nArchivio ripristinato: " : "\r\nArchivi ripristinati: ")) +
          elenco(esito.copiati) + ".";
    for (const auto& f : finita->failed)
      esito.messaggio += "\r\nImpossibile mettere al suo posto " + nomeDi(f.path) + ": " + MotivoFile(f.error) +
                         "; l'archivio è rimasto com'era.";
    esito.messaggio += std::string("\r\n") + passo.ripetibile + spostato;
    return esito;
  }
  if (importazione)
    esito.messaggio = "L'importazione dell'archivio, interrotta nell'ultima sessione, è stata completata.\r\n" +
                      std::string(uno ? "Archivio importato: " : "Archivi importati: ") + elenco(esito.copiati) + ".";
  else
    esito.messaggio = "Il ripristino degli archivi, interrotto nell'ultima sessione, è stato completato.\r\n" +
                      std::string(uno ? "Archivio ripristinato: " : "Archivi ripristinati: ") + elenco(esito.copiati) +
                      ".";
  return esito;
}

std::optional<Esito> TogliRigheInterrotte(const std::string& cartellaProgramma) {
  Esito esito;
  for (const auto nome : CopiaSicurezzaArchivi) {
    const std::string archivio(nome);
    const std::string percorso = cartellaProgramma + "/" + archivio;
    struct stat st {};
    if (::stat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) continue;
    platform::FileTail coda;
    try {
      // What a power cut leaves after the last byte written is never text.
      platform::trimTrailingNuls(percorso);
    } catch (const platform::FileError&) {
      // Left in place, the bytes are no record: said below when they end the file.
    }
    try {
      coda = platform::fileTail(percorso);
      // A whole record that only lacks its line end (or the LF of it) gets
      // it: the next record must not join it.
      if (coda.bareCr || (!coda.unended.empty() && !DifettoRiga(coda.unended, TracciatoArchivio(archivio)))) {
        platform::endLastLine(percorso);
        continue;
      }
    } catch (const platform::FileError&) {
      // The window that uses the archive says what is wrong with it; an
      // append ends the last line first all the same.
      continue;
    }
    if (coda.unended.empty()) continue;
    const std::string prima = esito.messaggio.empty() ? "" : "\r\n";
    try {
      const std::string pezzo = platform::moveUnendedTail(percorso, percorso + kSuffissoRigaInterrotta);
      esito.messaggio += prima + "L'ultima riga dell'archivio " + archivio +
                         " era incompleta (un salvataggio interrotto) ed è stata tolta dall'archivio.\r\n" +
                         "La riga è conservata nel file \"" + pezzo + "\".";
      esito.copiati.push_back(archivio);
    } catch (const platform::FileError& e) {
      esito.messaggio += prima + "L'ultima riga dell'archivio " + archivio +
                         " è incompleta e non può essere tolta dall'archivio.\r\n" + e.what() +
                         "\r\nLe copie di sicurezza non la comprendono.";
    }
  }
  if (esito.messaggio.empty()) return std::nullopt;
  esito.errore = true;
  return esito;
}

void SistemaArchivi(const std::string& cartellaProgramma) {
  for (const auto nome : CopiaSicurezzaArchivi) {
    const std::string percorso = cartellaProgramma + "/" + std::string(nome);
    try {
      struct stat st {};
      if (::stat(percorso.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      if (st.st_size > 0) platform::trimTrailingNuls(percorso);
      // A link stays a link: the program keeps it, pointing to an emptied file.
      if (!platform::isSymlink(percorso) && ::stat(percorso.c_str(), &st) == 0 && st.st_size == 0)
        platform::removeFileDurably(percorso);
    } catch (const platform::FileError&) {
      // The window that uses the archive says what is wrong with it.
    }
  }
}

}  // namespace archives
