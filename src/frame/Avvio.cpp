#include "frame/Avvio.h"

#include <exception>
#include <future>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "archives/CopiaSicurezza.h"
#include "calculation/MainForm.h"
#include "fiscalcode/modCodFis.h"
#include "platform/Files.h"
#include "platform/InstanceLock.h"
#include "platform/Paths.h"
#include "platform/Reasons.h"
#include "platform/Signals.h"
#include "kit/Applicazione.h"
#include "kit/FileArchivio.h"
#include "kit/Finestre.h"
#include "kit/Messaggi.h"
#include "frame/Principale.h"
#include "frame/Splash.h"

namespace shell {

using namespace forms;

namespace {

// The number shown after the description of a start-up error.
int numeroErrore(const std::exception& e) {
  if (const auto* s = dynamic_cast<const std::system_error*>(&e)) return s->code().value();
  return 0;
}

// A folder (or another non-file) in place of an archive is said once, at
// start; the page that would read it says so again when it opens later, not
// the one that opens now.
void DiciArchiviNonFile() {
  std::vector<std::string> archivi;
  try {
    const std::string cartella = platform::programFolder();
    for (const auto nome : archives::CopiaSicurezzaArchivi) archivi.push_back(cartella + "/" + std::string(nome));
  } catch (const platform::FileError&) {
    return;  // no program folder: nothing stands in an archive's place
  }
  const std::string messaggio = FileArchivio::NonUnFile(archivi);
  if (messaggio.empty()) return;
  Messaggio(messaggio, vbExclamation);
  FileArchivio::DettoAllAvvio(std::move(archivi));
}

}  // namespace

bool Main(platform::InstanceLock& istanza) {
  if (!istanza.acquire()) {
    // Another copy is running: that one is the program the user sees. A lock
    // file that cannot even be made means a program folder where no archive
    // could be kept either: said, and the start ends.
    if (!istanza.failure().empty())
      Messaggio(istanza.failure() + ".\r\nIl programma non può essere avviato.", vbCritical);
    return false;
  }
  // No other instance is running: a restore or an import stopped half-way is
  // finished before any window reads an archive, and what a write left behind
  // when the program was killed in the middle of it can go.
  std::optional<archives::Esito> ripresa, righeInterrotte;
  try {
    const std::string cartella = platform::programFolder();
    ripresa = archives::CompletaSostituzioneInterrotta(cartella);
    platform::removeInterruptedWrites(cartella);
    // A line an append left without its end is taken out before anything
    // reads or adds to the archive.
    righeInterrotte = archives::TogliRigheInterrotte(cartella);
    archives::SistemaArchivi(cartella);
  } catch (const platform::FileError&) {
    // The folder cannot even be made: the archives will say so when used.
  }
  try {
    // So does the new file of a report that was being written.
    std::string temporanea = platform::tempFolder();
    temporanea.pop_back();
    platform::removeInterruptedWrites(temporanea);
  } catch (const platform::FileError&) {
    // No temporary folder: the reports will say so when printed.
  }
  for (const auto& esito : {ripresa, righeInterrotte})
    if (esito) Messaggio(esito->messaggio, esito->errore ? vbExclamation : vbInformation);

  Desktop& d = desktop();
  const std::string schermo = std::to_string(d.screenWidthPx()) + "x" + std::to_string(d.screenHeightPx());
  if (schermo == "640x480") {
    Messaggio(
        "Il programma richiede una risoluzione video minima di\r\n800x600 per essere visualizzato correttamente.");
    return false;
  }

  DiciArchiviNonFile();
  fiscalcode::EstraiFileComuni();
  const bool avviato = AvviaProgramma();
  FileArchivio::DettoAllAvvio({});
  return avviato;
}

bool PreparaAvvio() { return calculation::MainForm::PreparaArchivio(calculation::MainForm::PercorsoArchivio()); }

bool AvviaProgramma() {
  Applicazione& a = app();
  CollegaCornice(a);
  Desktop& d = desktop();
  Application::Dispatch dispatch;
  try {
    Clessidra clessidra;  // until the page is shown, or gone before the message below
    // The archive is read meanwhile, off the windows' thread.
    std::future<bool> lettura = std::async(std::launch::async, PreparaAvvio);
    Splash& splash = a.form<Splash>();
    splash.Show();
    DoEvents();
    splash.setTopmost(true);
    d.Sleep(2000);
    splash.setTopmost(false);
    a.unload(splash);

    // An archive that cannot be read: the page's load says so over the frame.
    if (!lettura.get()) a.form<Principale>().Show();
    calculation::MainForm& pagina = a.form<calculation::MainForm>();
    pagina.Azzera();
    pagina.Show();
    return true;
  } catch (const std::exception& e) {
    if (a.isLoaded<Splash>()) {
      a.form<Splash>().setTopmost(false);
      a.unload<Splash>();
    }
    MsgBox(platform::errorText(e) + " - " + std::to_string(numeroErrore(e)), vbOKOnly, vbExclamation,
           "Errore durante il caricamento dell'applicazione");
    // Nothing half-started is left behind without a window to close it.
    a.unload<Principale>();
    a.End();
    return false;
  }
}

void FineSessione() {
  Applicazione& a = app();
  if (a.ended()) return;
  if (a.isLoaded<Principale>()) a.unload(a.form<Principale>(), vbAppWindows);
  if (a.ended()) return;
  CancellaTemporanei();
  a.End();
}

void AscoltaFineSessione() {
  const int segnali = platform::watchEndSignals();
  if (segnali < 0) return;
  desktop().watchReadable(segnali, [] {
    if (platform::takeEndSignals() > 0) FineSessione();
  });
}

}  // namespace shell
