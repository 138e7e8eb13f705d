// The tools page, driven by a scripted user: the folder and file dialogs
// answered by the headless desktop, the archives in a folder of each test.
#include "archives/Strumenti.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "archives/Immobili.h"
#include "calculation/MainForm.h"
#include "f24/frmTributi.h"
#include "f24/frmF24.h"
#include "fiscalcode/frmCFdati.h"
#include "fiscalcode/frmCodComune.h"
#include "fiscalcode/modCodFis.h"
#include "kit/Applicazione.h"
#include "shell/Modulo1.h"
#include "frame/Principale.h"
#include "kit/Risorse.h"
#include "support/Pdf.h"
#include "support/ProgramTest.h"
#include "widgets/clsCoolbar.h"

namespace {

using namespace forms;
using archives::Strumenti;
namespace fs = std::filesystem;

// Builds one calculation record of 28 fields: the name, then the numbers 2 to 28, each after a
// ";", ended by CRLF; 27 separators in all.
const std::string kCalcolo = [] {
  std::string r = "ROSSI MARIO";
  for (int i = 2; i <= 28; ++i) r += ";" + std::to_string(i);
  return r + "\r\n";
}();
// One cadastral record of 18 fields; its fourth field, 0, is the type that the restore and import
// checks accept only as 0, 1 or 2.
const std::string kCatasto = "ROSSI MARIO;ROMA;VIA ROMA 1;0;12;;3;45;2;A/2;1;5,5;80;100;1.234,56;;;\r\n";
// One F24 record of 14 fields, the last one empty; the line "wrong field count" case counts on
// this 14 against the cadastral 18.
const std::string kF24 = "RSSMRA80A01H501U;ROSSI;MARIO;01/01/1980;M;ROMA;RM;ROMA;RM;VIA ROMA 1;BANCA;ROMA 3;RM;\r\n";
// One valid record per archive, keyed by the file name that backup, restore and the comparisons of
// folder contents all use.
const std::map<std::string, std::string> kArchivi{
    {"tasi.dat", kCalcolo}, {"tasicat.dat", kCatasto}, {"tasif24.dat", kF24}};

// The message box expected for good news: OK button only, information icon, the program's title.
MsgBoxCheck informa(const std::string& testo) {
  return {.prompt = testo, .title = "Quotara", .buttons = vbOKOnly, .icon = vbInformation};
}
// The same box with the exclamation icon, used for failures and refusals.
MsgBoxCheck avverte(const std::string& testo) {
  return {.prompt = testo, .title = "Quotara", .buttons = vbOKOnly, .icon = vbExclamation};
}
// The Yes/No question every click on restore asks before any folder dialog opens.
const MsgBoxCheck kDomandaRipristino{
    .prompt = "Attenzione: i file presenti nella cartella del programma verranno sovrascritti.\r\nVuoi continuare?",
    .title = "Quotara",
    .buttons = vbYesNo,
    .icon = vbQuestion};

// Each test drives the real program through `application`, answers its dialogs through `desk` and
// acts as the user through `user`.
class StrumentiTest : public quotara::testing::ProgramTest {
 protected:
  // The copies folder exists before every test, so the folder dialog can return it even when a
  // test writes nothing into it.
  StrumentiTest() { fs::create_directories(copie()); }
  // Every queued dialog answer must have been used: an answer left over means a dialog the test
  // expected never opened.
  void TearDown() override { EXPECT_EQ(desk.pendingAnswers(), 0u); }

  // The folder the user picks for the copies and the files to import.
  std::string copie() const { return (cartella() / "copie").string(); }
  shell::Principale& principale() { return application.form<shell::Principale>(); }
  // The page as its toolbar button opens it.
  Strumenti& pagina() {
    // Opens the page through the toolbar command on each call, as the user would.
    principale().EseguiComando(shell::Principale::Strumenti);
    return application.form<Strumenti>();
  }

  static void scrivi(const std::string& percorso, const std::string& byte) {
    quotara::testing::ScriviFile(percorso, byte);
  }
  static std::string leggi(const std::string& percorso) { return quotara::testing::LeggiFile(percorso); }
  // Maps each entry of a folder to its bytes, a subfolder to "<cartella>", so a comparison also
  // catches a folder where a file should be.
  static std::map<std::string, std::string> contenuto(const std::string& cartella) {
    std::map<std::string, std::string> c;
    for (const auto& e : fs::directory_iterator(cartella))
      c[e.path().filename().string()] = e.is_directory() ? "<cartella>" : leggi(e.path().string());
    return c;
  }
  void scriviArchivi(const std::string& cartella, const std::map<std::string, std::string>& archivi) {
    for (const auto& [nome, byte] : archivi) scrivi(cartella + "/" + nome, byte);
  }
};

TEST_F(StrumentiTest, ThePageOpensFromTheToolbarInItsColours) {
  // A page number set before the page opens, to check that opening the tools page keeps it.
  application.PaginaAttiva = 3;
  Strumenti& s = pagina();
  EXPECT_TRUE(s.isShown());
  EXPECT_EQ(principale().ActiveForm(), &s);
  EXPECT_EQ(s.Caption(), "Strumenti di utilità");
  EXPECT_EQ(application.PaginaAttiva, 3) << "the page number is kept";
  // Printing has nothing to act on in this page, so its toolbar button is off.
  EXPECT_FALSE(principale().BarraComandi().ButtonEnabled(shell::Principale::Stampa));

  const Color sfondo = RGB(213, 249, 255);
  EXPECT_EQ(s.BackColor(), sfondo);
  for (const Control* c : std::initializer_list<const Control*>{&s.Frame1, &s.Frame2, &s.Frame3, &s.Frame4, &s.Picture1,
                                                                &s.Picture2, &s.Picture3, &s.Picture4})
    EXPECT_EQ(c->BackColor(), sfondo);
  for (int i : {1, 2}) EXPECT_EQ(s.Label1[i].Caption(), "Strumenti di utilità");
  EXPECT_EQ(s.Frame1.Caption(), "Copie di sicurezza archivio dati");
  EXPECT_EQ(s.Frame2.Caption(), "Calcolo codice fiscale e ricerca codice catastale comuni");
  EXPECT_EQ(s.Frame3.Caption(), "Importazione dati catastali e F24");
  EXPECT_EQ(s.Frame4.Caption(), "Modello F24 - Modello editabile, Dichiarazione TASI, istruzioni e codici tributi");

  // Another page closes it.
  principale().EseguiComando(shell::Principale::Info);
  // Switching to another page unloads the tools form, not just hides it.
  EXPECT_FALSE(application.isLoaded<Strumenti>());
}

TEST_F(StrumentiTest, TabGoesThroughTheButtonsThatWork) {
  Strumenti& s = pagina();
  // The two F24 buttons work only when the program carries their resource; Tab must skip a button
  // that is off.
  const bool modelli = shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24).has_value();
  EXPECT_EQ(s.cmdDownloadF24.Enabled(), modelli);
  EXPECT_EQ(s.cmdEsempio.Enabled(),
            shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24Semplificato).has_value());
  EXPECT_TRUE(s.cmdCodFis.Enabled());
  EXPECT_TRUE(s.cmdCodiciTributi.Enabled());

  std::vector<Control*> attesi{&s.cmdBackup, &s.cmdRestore, &s.cmdImport, &s.cmdImportF24, &s.cmdCodCat, &s.cmdCodFis};
  if (modelli) attesi.insert(attesi.end(), {&s.cmdDownloadF24, &s.cmdEsempio});
  attesi.insert(attesi.end(), {&s.cmdDicIMU, &s.cmdCodiciTributi});
  user.focus(s.cmdBackup);
  // Starting on cmdBackup, press i lands on attesi[i]; the last press (i equal to the size) wraps,
  // via the modulo, back to cmdBackup.
  for (size_t i = 1; i <= attesi.size(); ++i) {
    user.pressTab();
    EXPECT_EQ(s.ActiveControl(), attesi[i % attesi.size()]) << i;
  }
  // From cmdBackup, Shift+Tab goes back to the last working button.
  user.pressShiftTab();
  EXPECT_EQ(s.ActiveControl(), &s.cmdCodiciTributi);
}

TEST_F(StrumentiTest, BackupCopiesTheArchivesPresentIntoTheChosenFolder) {
  // Each case names the archives present, how the dialog spells the folder and the count line the
  // success message must carry.
  const struct {
    const char* caso;
    std::vector<std::string> presenti;
    const char* cartella;  // as the dialog gives it: "/" at the end or not
    std::string seconda;   // the message's second line
  } casi[] = {
      {"cadastral only", {"tasicat.dat"}, "/", "Salvato 1 archivio."},
      {"all three", {"tasi.dat", "tasicat.dat", "tasif24.dat"}, "", "Salvati 3 archivi."},
  };
  Strumenti& s = pagina();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    // Both folders are emptied between cases so no file from the previous case changes the count.
    fs::remove_all(dati());
    fs::remove_all(copie());
    fs::create_directories(dati());
    fs::create_directories(copie());
    std::map<std::string, std::string> attesi;
    for (const auto& nome : c.presenti) attesi[nome] = kArchivi.at(nome);
    scriviArchivi(dati(), attesi);
    // A stale copy already in the backup folder; tasicat.dat is present in both cases, so it must
    // be overwritten each time.
    scrivi(copie() + "/tasicat.dat", "copia vecchia\r\n");
    if (attesi.size() == 1) attesi["tasicat.dat"] = kCatasto;

    // Queues the folder the dialog returns, with "/" appended in the first case, to check a
    // trailing slash still finds the folder.
    desk.expectFolder(copie() + c.cartella);
    desk.expectMsgBox(vbOK, informa("Copia di sicurezza effettuata.\r\n" + c.seconda));
    user.click(s.cmdBackup);
    EXPECT_EQ(contenuto(copie()), attesi);
  }
}

TEST_F(StrumentiTest, BackupWithoutArchivesOrCancelledCopiesNothing) {
  Strumenti& s = pagina();
  // With no archive the message comes at once; no folder answer is queued, so TearDown would fail
  // if the dialog were still consumed.
  desk.expectMsgBox(vbOK, informa("La cartella del programma non contiene nessun archivio."));
  user.click(s.cmdBackup);  // no folder dialog: none was queued

  scriviArchivi(dati(), kArchivi);
  // A cancelled folder dialog: nothing is copied and no message follows.
  desk.expectFolder(std::nullopt);
  user.click(s.cmdBackup);
  EXPECT_TRUE(contenuto(copie()).empty());
  EXPECT_EQ(desk.msgBoxes().size(), 1u) << "a cancel is silent";
}

// A folder in place of an archive is never copied, and the backup names it:
// after what it saved, or, when nothing else is there, after saying so
// without opening the folder dialog.
TEST_F(StrumentiTest, BackupNamesAFolderInPlaceOfAnArchive) {
  Strumenti& s = pagina();
  scriviArchivi(dati(), kArchivi);
  fs::remove(dati("tasi.dat"));
  // A non-empty folder where tasi.dat should be; the last check shows the backup leaves it and its
  // entry in place.
  fs::create_directories(dati("tasi.dat/dentro"));
  const std::string cartella = "\r\nAl posto dell'archivio \"tasi.dat\" c'è una cartella: non è stato copiato.";
  desk.expectFolder(copie());
  // The message counts only the two archives saved, then names the folder it skipped.
  desk.expectMsgBox(vbOK, informa("Copia di sicurezza effettuata.\r\nSalvati 2 archivi." + cartella));
  user.click(s.cmdBackup);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(contenuto(copie()), (std::map<std::string, std::string>{{"tasicat.dat", kArchivi.at("tasicat.dat")},
                                                                    {"tasif24.dat", kArchivi.at("tasif24.dat")}}));

  // With every archive a folder, the "no archive" message lists each skipped folder in name order.
  for (const char* nome : {"tasicat.dat", "tasif24.dat"}) {
    fs::remove(dati(nome));
    fs::create_directories(dati(nome));
  }
  desk.expectMsgBox(vbOK, informa("La cartella del programma non contiene nessun archivio." + cartella +
                                  "\r\nAl posto dell'archivio \"tasicat.dat\" c'è una cartella: non è stato "
                                  "copiato.\r\nAl posto dell'archivio \"tasif24.dat\" c'è una cartella: non è stato "
                                  "copiato."));
  user.click(s.cmdBackup);  // no folder dialog: none was queued
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_TRUE(fs::is_directory(dati("tasi.dat/dentro")));
}

TEST_F(StrumentiTest, RestoreAsksFirstAndReplacesTheArchivesFound) {
  Strumenti& s = pagina();
  scriviArchivi(dati(), kArchivi);

  // Answering No ends the restore before any folder dialog.
  desk.expectMsgBox(vbNo, kDomandaRipristino);
  user.click(s.cmdRestore);  // No opens no dialog

  desk.expectMsgBox(vbYes, kDomandaRipristino);
  desk.expectFolder(std::nullopt);
  user.click(s.cmdRestore);  // cancelled silently

  // The copies folder is still empty here, so the restore refuses and the program folder keeps its
  // archives.
  desk.expectMsgBox(vbYes, kDomandaRipristino);
  desk.expectFolder(copie());
  desk.expectMsgBox(
      vbOK, informa("La cartella selezionata non conteneva nessun archivio.\r\nSeleziona una cartella valida."));
  user.click(s.cmdRestore);
  EXPECT_EQ(contenuto(dati()), kArchivi);

  // Replaces the first field ("ROSSI MARIO", 11 characters; the fiscal code, 16) so the copy
  // differs but keeps its field count.
  const std::string calcolo = "SALVATO" + kCalcolo.substr(11), f24 = "SALVATO" + kF24.substr(16);
  scrivi(copie() + "/tasi.dat", calcolo);
  scrivi(copie() + "/tasif24.dat", f24);
  desk.expectMsgBox(vbYes, kDomandaRipristino);
  desk.expectFolder(copie() + "/");
  // Only two copies exist, so the cadastral archive stays as it was and the count says 2.
  desk.expectMsgBox(vbOK, informa("Copia di sicurezza ripristinate.\r\nRipristinati 2 archivi."));
  user.click(s.cmdRestore);
  EXPECT_EQ(contenuto(dati()), (std::map<std::string, std::string>{
                                   {"tasi.dat", calcolo}, {"tasicat.dat", kCatasto}, {"tasif24.dat", f24}}));
  // Six boxes: four questions, the "no archive" notice and the success message.
  EXPECT_EQ(desk.msgBoxes().size(), 6u);
  // The folder dialog says what it asks for.
  EXPECT_EQ(
      desk.dialogTitles(),
      std::vector<std::string>(3, "Seleziona la cartella o il drive dove sono le copie di sicurezza degli archivi:"));
}

TEST_F(StrumentiTest, RestoreWithOneBadFileReplacesNothing) {
  Strumenti& s = pagina();
  scriviArchivi(dati(), kArchivi);
  scrivi(copie() + "/tasi.dat", "SALVATO" + kCalcolo.substr(11));
  // The cadastral copy carries type 7; the tasi.dat copy is valid, yet neither replaces anything:
  // the restore checks every copy before replacing.
  scrivi(copie() + "/tasicat.dat", "ROSSI MARIO;ROMA;VIA ROMA 1;7;12;;3;45;2;A/2;1;5,5;80;100;1.234,56;;;\r\n");
  desk.expectMsgBox(vbYes, kDomandaRipristino);
  desk.expectFolder(copie());
  desk.expectMsgBox(vbOK, avverte("La riga 1 del file \"" + copie() +
                                  "/tasicat.dat\" ha la tipologia \"7\" invece di 0, 1 o 2.\r\n"
                                  "Ripristino annullato: nessun archivio è stato sostituito."));
  user.click(s.cmdRestore);
  EXPECT_EQ(contenuto(dati()), kArchivi);
}

TEST_F(StrumentiTest, ImportsReplaceTheArchiveOrRefuseTheFile) {
  const std::string vecchioCatasto = "VECCHIO;ROMA;VIA ROMA 1;1;;;;;;;;;;;;;;\r\n";
  const std::string vecchioF24 = "VECCHIO;;;;;;;;;;;;;\r\n";
  const std::string annullata = "\r\nImportazione annullata: l'archivio non è stato modificato.";
  const std::string nullaDaImportare = "non c'è nulla da importare.\r\nL'archivio non è stato modificato.";
  // Each import case: which button, the file chosen, its bytes, the message expected and whether
  // the archive must change.
  const struct {
    const char* caso;
    bool catasto;  // the cadastral import, else the F24 one
    const char* nome;
    std::string byte;
    std::string messaggio;  // "%" stands for the file's path
    bool riuscita;
    // Defaults to `riuscita`; the empty-file cases set it so a file with nothing to import is told
    // with the information icon, not the warning.
    bool notizia = riuscita;  // said with the information icon
  } casi[] = {
      {"cadastral", true, "imucat.dat", kCatasto, "Importazione catasto completata con successo.", true},
      {"cadastral, upper-case name", true, "IMUCAT.DAT", kCatasto + kCatasto,
       "Importazione catasto completata con successo.", true},
      {"F24", false, "imuf24.dat", kF24, "Importazione dati F24 completata con successo.", true},
      {"wrong field count", true, "imucat.dat", kCatasto + kF24,
       "La riga 2 del file \"%\" ha 14 campi invece di 18." + annullata, false},
      {"type 7", true, "imucat.dat", "A;B;C;7;;;;;;;;;;;;;;\r\n",
       "La riga 1 del file \"%\" ha la tipologia \"7\" invece di 0, 1 o 2." + annullata, false},
      {"empty cadastral file", true, "imucat.dat", "", "Il file \"%\" è vuoto: " + nullaDaImportare, false, true},
      {"empty F24 file", false, "imuf24.dat", "\r\n", "Il file \"%\" è vuoto: " + nullaDaImportare, false, true},
      {"cadastral file as F24", false, "imuf24.dat", kCatasto,
       "La riga 1 del file \"%\" ha 18 campi invece di 14." + annullata, false},
  };
  Strumenti& s = pagina();
  for (const auto& c : casi) {
    SCOPED_TRACE(c.caso);
    const std::string file = copie() + "/" + c.nome;
    scrivi(file, c.byte);
    scrivi(dati("tasicat.dat"), vecchioCatasto);
    scrivi(dati("tasif24.dat"), vecchioF24);
    std::string messaggio = c.messaggio;
    // Puts the chosen file's full path where the message template has "%".
    if (const size_t p = messaggio.find('%'); p != std::string::npos) messaggio.replace(p, 1, file);

    desk.expectOpenFile(file);
    desk.expectMsgBox(vbOK, c.notizia ? informa(messaggio) : avverte(messaggio));
    user.click(c.catasto ? s.cmdImport : s.cmdImportF24);
    // The cadastral archive changes only on a successful cadastral import, and the F24 one only on
    // a successful F24 import; every other case leaves both archives as written above.
    EXPECT_EQ(leggi(dati("tasicat.dat")), c.catasto && c.riuscita ? c.byte : vecchioCatasto);
    EXPECT_EQ(leggi(dati("tasif24.dat")), !c.catasto && c.riuscita ? c.byte : vecchioF24);
    // Removed so an upper-case name in one case and a lower-case one in the next never both sit in
    // the folder.
    fs::remove(file);
  }
  // A cancelled dialog does nothing.
  desk.expectOpenFile(std::nullopt);
  user.click(s.cmdImport);
  desk.expectOpenFile(std::nullopt);
  user.click(s.cmdImportF24);
  // The two cancelled dialogs add no box: one box per case.
  EXPECT_EQ(desk.msgBoxes().size(), std::size(casi));
}

// An imported register whose lines have no type: the owner's lines are
// listed, printed and loaded into the calculation as buildings, as the
// record window shows them.
TEST_F(StrumentiTest, AnImportedLineWithoutTypeIsListedPrintedAndLoadedAsABuilding) {
  const std::string file = copie() + "/imucat.dat";
  // Both lines leave the field after the address with no 0, 1 or 2 type; they are written straight
  // to the import file.
  scrivi(file,
         "VERDI LUCIA;ROMA;VIA APPIA 5;;7;;12;345;6;A/2;3;6;110;50;987,65;;;\r\n"
         "VERDI LUCIA;ROMA;CAMPO DEL LAGO;1;8;;4;55;;;;;1500;100;;9,00;12,00;\r\n");
  desk.expectOpenFile(file);
  desk.expectMsgBox(vbOK, informa("Importazione catasto completata con successo."));
  user.click(pagina().cmdImport);

  principale().EseguiComando(shell::Principale::Catasto);
  auto& p = application.form<archives::Immobili>();
  // Picks the owner by the text shown, wherever the list sorts it.
  for (int i = 0; i < p.cboUtente.ListCount(); ++i)
    if (p.cboUtente.List(i) == "VERDI LUCIA") user.pickRow(p.cboUtente, i);
  ASSERT_EQ(p.lstCatasto.ListCount(), 2);
  // rfind with position 0 tests that the row starts with the town.
  EXPECT_EQ(p.lstCatasto.List(0).rfind("ROMA", 0), 0u);
  EXPECT_NE(p.lstCatasto.List(0).find("VIA APPIA 5"), std::string::npos);
  EXPECT_NE(p.lstCatasto.List(0).find("987,65"), std::string::npos);

  // Answers the question printing asks; its text is not checked.
  desk.expectMsgBox(vbYes);
  principale().EseguiComando(shell::Principale::Stampa);
  const std::string stampa = shell::CartellaTemp() + "catastotasi.pdf";
  EXPECT_EQ(quotara::testing::ControllaPdf(stampa), "");
  const auto parole = quotara::testing::Parole(stampa);
  EXPECT_TRUE(quotara::testing::TestoIn(parole, "Fabbricati", 1.5, 26.5));
  EXPECT_TRUE(quotara::testing::TestoIn(parole, "1. ROMA - VIA APPIA 5", 1.5, 26));
  EXPECT_TRUE(quotara::testing::TestoIn(parole, "Rendita catastale: 987,65 - Percentuale di possesso: 50%", 2, 25));
  EXPECT_TRUE(quotara::testing::TestoIn(parole, "Terreni", 1.5, 24));

  user.pickRow(p.lstCatasto, 0);
  // With the first row selected, this button loads it into the calculation window.
  user.click(p.Command1[4]);
  auto& calcolo = application.form<calculation::MainForm>();
  EXPECT_TRUE(calcolo.isShown());
  // The building lands in the first option, with its rent, share and address in the matching
  // fields.
  EXPECT_TRUE(calcolo.Option1[0].Value());  // a dwelling, category A/2
  EXPECT_EQ(calcolo.Text3.Text(), "987,65");
  EXPECT_EQ(calcolo.Text9.Text(), "50");
  EXPECT_EQ(calcolo.Combo3.Text(), "VIA APPIA 5");
}

// The tests run as root, so a folder where the target file goes is what
// makes a copy fail.
TEST_F(StrumentiTest, ACopyFailureIsReportedAndNoSuccessFollows) {
  Strumenti& s = pagina();
  scriviArchivi(dati(), kArchivi);
  // A folder named like the target: writing tasicat.dat fails even with root's rights.
  fs::create_directories(copie() + "/tasicat.dat");
  desk.expectFolder(copie());
  desk.expectMsgBox(vbOK, avverte("Copia di sicurezza non riuscita.\r\nImpossibile scrivere il file \"" + copie() +
                                  "/tasicat.dat\": è una cartella\r\nNessun archivio è stato copiato."));
  user.click(s.cmdBackup);
  // Only the blocking folder is there: the archives written before the failure were taken back, as
  // the message says.
  EXPECT_EQ(contenuto(copie()), (std::map<std::string, std::string>{{"tasicat.dat", "<cartella>"}}));

  fs::remove(dati("tasif24.dat"));
  // The F24 archive replaced by a folder makes the import's write fail and leaves the folder
  // untouched.
  fs::create_directories(dati("tasif24.dat"));
  scrivi(copie() + "/imuf24.dat", kF24);
  desk.expectOpenFile(copie() + "/imuf24.dat");
  desk.expectMsgBox(vbOK, avverte("Importazione non riuscita.\r\nImpossibile scrivere il file \"" +
                                  dati("tasif24.dat") + "\": è una cartella\r\nL'archivio non è stato modificato."));
  user.click(s.cmdImportF24);
  // One failure box per action, no success box after either.
  EXPECT_EQ(desk.msgBoxes().size(), 2u);
}

TEST_F(StrumentiTest, TheDeclarationOpensUnderTheHourglass) {
  Strumenti& s = pagina();
  user.click(s.cmdDicIMU);
  const std::string file = shell::CartellaTemp() + "dichiarazioneIMUTASI.pdf";
  // The hourglass is shown while the document is written and the default pointer restored after it
  // opens.
  EXPECT_EQ(desk.pointerChanges(), (std::vector<int>{vbHourglass, vbDefault}));
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{file});
  const auto risorsa = shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaDichiarazione);
  ASSERT_TRUE(risorsa.has_value());
  // The file opened holds exactly the bytes of the program's resource.
  EXPECT_EQ(leggi(file), std::string(*risorsa));
}

TEST_F(StrumentiTest, TheF24FormsOpenUnderTheHourglassWhenTheProgramHasThem) {
  Strumenti& s = pagina();
  const struct {
    CommandButton& pulsante;
    int risorsa;
    const char* file;
  } casi[] = {{s.cmdDownloadF24, shell::RisorsaModelloF24, "f24tasi.pdf"},
              {s.cmdEsempio, shell::RisorsaModelloF24Semplificato, "f24tasisemplificato.pdf"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.file);
    // A form the program lacks leaves its button off and opens nothing.
    if (!shell::CaricaRisorsa(shell::TipoRisorsa::Custom, c.risorsa)) {
      EXPECT_FALSE(c.pulsante.Enabled());
      continue;
    }
    const size_t aperti = desk.openedDocuments().size();
    user.click(c.pulsante);
    EXPECT_EQ(desk.openedDocuments().size(), aperti + 1);
    EXPECT_EQ(desk.openedDocuments().back(), shell::CartellaTemp() + c.file);
    // Each opening adds its own hourglass and default pointer at the end of the list.
    EXPECT_EQ(std::vector<int>(desk.pointerChanges().end() - 2, desk.pointerChanges().end()),
              (std::vector<int>{vbHourglass, vbDefault}));
  }
}

TEST_F(StrumentiTest, TheTaxCodesOpenModallyOverTheVisibleFrame) {
  Strumenti& s = pagina();
  bool vistaAperta = false;
  // Runs while the modal window is open: checks it is modal over a visible frame, with seven
  // codes, then closes it with its button.
  desk.script([&] {
    auto& codici = application.form<f24::frmTributi>();
    vistaAperta = codici.isShown() && principale().isShown() && application.modalForm() == &codici;
    EXPECT_EQ(codici.List1.ListCount(), 7);
    user.click(codici.Command2);
  });
  user.click(s.cmdCodiciTributi);
  EXPECT_TRUE(vistaAperta);
  EXPECT_FALSE(application.isLoaded<f24::frmTributi>());
  EXPECT_TRUE(s.isShown());
  EXPECT_EQ(desk.pendingScript(), 0u);
}

TEST_F(StrumentiTest, TheMunicipalityWindowOpensOverTheHiddenFrameAndBringsItBack) {
  ASSERT_TRUE(fiscalcode::EstraiFileComuni());
  Strumenti& s = pagina();
  // A stale flag from another window; opening from the tools page must clear it.
  application.CodCatDaMainForm = true;  // left over: the window must not write into the calculation
  user.click(s.cmdCodCat);
  auto& finestra = application.form<fiscalcode::frmCodComune>();
  EXPECT_FALSE(application.CodCatDaMainForm);
  EXPECT_TRUE(finestra.isShown());
  EXPECT_FALSE(principale().isShown());

  // Typing the town and Enter fills the cadastral code.
  user.type(finestra.txtComune, "roma\r");
  EXPECT_EQ(finestra.lblCatasto.Caption(), "H501");
  user.close(finestra);  // the close box
  EXPECT_FALSE(application.isLoaded<fiscalcode::frmCodComune>());
  EXPECT_TRUE(principale().isShown());
  EXPECT_TRUE(s.isShown()) << "the tools page is still the frame's page";
  EXPECT_FALSE(application.isLoaded<calculation::MainForm>());
}

TEST_F(StrumentiTest, TheFiscalCodeWindowOpensOverTheHiddenFrameAndBringsItBack) {
  ASSERT_TRUE(fiscalcode::EstraiFileComuni());
  Strumenti& s = pagina();
  application.CodFisDaF24 = true;  // left over: the window must not write into the F24 window
  user.click(s.cmdCodFis);
  auto& finestra = application.form<fiscalcode::frmCFdati>();
  EXPECT_FALSE(application.CodFisDaF24);
  EXPECT_TRUE(finestra.isShown());
  EXPECT_FALSE(principale().isShown());

  user.type(finestra.txtCognome, "rossi\rmario\r01011980\rm\rroma\r");
  user.click(finestra.cmdCF);
  EXPECT_EQ(finestra.txtCF.Text(), "RSSMRA80A01H501U");
  // Clipboard text set before the close, so an unchanged value proves the close box copied
  // nothing.
  desk.setClipboardText("prima");
  user.close(finestra);  // the close box: nothing copied
  EXPECT_FALSE(application.isLoaded<fiscalcode::frmCFdati>());
  EXPECT_FALSE(application.isLoaded<f24::frmF24>());
  EXPECT_EQ(desk.clipboardText(), "prima");
  EXPECT_TRUE(principale().isShown());
  EXPECT_TRUE(s.isShown());

  // "Chiudi e copia negli appunti il codice fiscale" copies.
  user.click(s.cmdCodFis);
  auto& copia = application.form<fiscalcode::frmCFdati>();
  user.type(copia.txtCognome, "rossi\rmario\r01011980\rm\rroma\r");
  user.click(copia.cmdCF);
  // The return button closes the window and copies the computed code.
  user.click(copia.cmdReturn);
  EXPECT_FALSE(application.isLoaded<fiscalcode::frmCFdati>());
  EXPECT_FALSE(application.isLoaded<f24::frmF24>());
  EXPECT_EQ(desk.clipboardText(), "RSSMRA80A01H501U");
  EXPECT_TRUE(principale().isShown());
  EXPECT_TRUE(s.isShown());
}

}  // namespace
