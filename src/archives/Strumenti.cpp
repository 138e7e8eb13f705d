/*
 * Builds the "Strumenti di utilità" child window in code and sends its buttons to the archive
 * backup, restore and import routines, to the blank F24 and declaration forms, and to the
 * fiscal-code and municipality-code dialogs. The constructor creates the controls. It enables the
 * two F24 buttons only when their resource templates load, and binds each Click. Form_Load then
 * paints the page, the frames and the button rows in one background colour. Backup, restore and
 * import results come back as Esito values and are shown by Mostra. The code dialogs learn through
 * shell::Applicazione flags that this page opened them.
 */
#include "archives/Strumenti.h"

#include "archives/CopiaSicurezza.h"
#include "f24/frmTributi.h"
#include "fiscalcode/frmCFdati.h"
#include "fiscalcode/frmCodComune.h"
#include "kit/Applicazione.h"
#include "kit/Dialoghi.h"
#include "kit/Finestre.h"
#include "kit/Messaggi.h"
#include "shell/Modulo1.h"
#include "kit/Risorse.h"

namespace archives {

using namespace forms;

namespace {

// The one background colour Form_Load gives the page, its four frames and its four button rows.
const Color kSfondo = RGB(213, 249, 255);

// An Esito marked as an error is shown with the exclamation icon; any other with the information
// icon.
void Mostra(const Esito& esito) { shell::Messaggio(esito.messaggio, esito.errore ? vbExclamation : vbInformation); }

// The hourglass while a blank form is written and handed to the viewer.
void ConClessidra(void (*apri)()) {
  // The guard is declared before the call, so it lives for the whole of apri.
  shell::Clessidra clessidra;
  apri();
}

// The file dialog lists only files named `nome` (the IMU program's file); the
// chosen one replaces the archive `archivio` once it holds its layout.
void Importa(const std::string& nome, const std::string& descrizione, const std::string& archivio, Tracciato tracciato,
             const std::string& riuscito) {
  // The filter pairs the description with the exact file name, and the dialog opens in
  // shell::CartellaDialoghi().
  const std::string file =
      shell::DialogoFile("Importa file " + nome, descrizione + "|" + nome, shell::CartellaDialoghi());
  // A cancelled dialog gives an empty name and nothing is imported.
  if (file.empty()) return;
  // The target is always the archive in the program folder. ImportaArchivio receives the layout
  // and the success text, and its Esito is shown in either case.
  Mostra(ImportaArchivio(file, shell::PercorsoApp() + "/" + archivio, tracciato, riuscito));
}

// A control with a caption, placed on its container.
template <class C>
void Posa(C& c, Container& dove, int left, int top, int width, int height, const char* caption) {
  // The control is created on its container before its caption is set.
  c.create(dove, left, top, width, height);
  c.setCaption(caption);
}

// The button row of a frame: a borderless picture box the buttons stand on.
void RigaPulsanti(PictureBox& p, Frame& f, int top, int height) {
  // The row leaves 120 twips on each side of the frame.
  p.create(f, 120, top, f.Width() - 240, height);
  p.setBorderStyle(0);
  // The row itself takes no focus; tabbing goes to the buttons on it.
  p.setTabStop(false);
}

// One of the two frames side by side at the top: two buttons one above the
// other, and what they do below them.
void MezzoRiquadro(Form& pagina, Frame& f, int left, const char* titolo, PictureBox& riga, CommandButton& primo,
                   const char* testoPrimo, CommandButton& secondo, const char* testoSecondo, Label& spiegazione,
                   const char* testo) {
  // Both top frames share this geometry and differ only in their left edge: 150 for the backup
  // frame, 5775 for the import frame.
  Posa(f, pagina, left, 900, 5460, 2850, titolo);
  RigaPulsanti(riga, f, 330, 1170);
  Posa(primo, riga, 240, 30, 4740, 495, testoPrimo);
  Posa(secondo, riga, 240, 645, 4740, 495, testoSecondo);
  Posa(spiegazione, f, 240, 1620, 4980, 1500, testo);
}

}  // namespace

// Everything here is created in code, in twips; events are bound only after every control exists.
Strumenti::Strumenti() {
  setMDIChild();
  setCaption("Strumenti di utilità");
  setClientSize(11385, 8175);  // the page area of the frame window

  // Two labels with the same title, 45 twips apart, index 1 in grey and index 2 in dark blue. Both
  // are transparent so that both show on the page colour.
  for (int i : {1, 2}) {
    Label& l = Label1.Add(i);
    l.create(*this, i == 1 ? 195 : 150, i == 1 ? 165 : 120, 6000, 600);
    l.setCaption("Strumenti di utilità");
    l.setFontSize(18);
    l.setFontBold(true);
    l.setBackStyle(0);
    l.setForeColor(i == 1 ? RGB(160, 160, 160) : RGB(0, 0, 160));
  }

  // Left frame: backup and restore.
  MezzoRiquadro(*this, Frame1, 150, "Copie di sicurezza archivio dati", Picture1, cmdBackup,
                "Copie di sicurezza archivi", cmdRestore, "Ripristino dati archivi", Label2,
                "La copia di sicurezza salva gli archivi del programma (archivio TASI, dati catastali e dati F24) in "
                "una cartella a scelta. Il ripristino ricopia gli archivi salvati da quella cartella nella cartella "
                "del programma, dopo aver chiesto se sovrascrivere gli archivi presenti.");
  // Right frame: the imports from the IMU program's files.
  MezzoRiquadro(*this, Frame3, 5775, "Importazione dati catastali e F24", Picture3, cmdImport,
                "Importa dati catastali da programma IMU", cmdImportF24, "Importa dati F24 da programma IMU", Label3,
                "Questi comandi importano i dati catastali e i dati F24 archiviati da un programma per il calcolo "
                "dell'IMU, dai suoi file IMUCAT.DAT e IMUF24.DAT. L'archivio importato sostituisce quello del "
                "programma.");

  // Full-width frame for the fiscal-code and municipality-code dialogs.
  Posa(Frame2, *this, 150, 3990, 11085, 1650, "Calcolo codice fiscale e ricerca codice catastale comuni");
  RigaPulsanti(Picture2, Frame2, 330, 585);
  Posa(cmdCodCat, Picture2, 120, 30, 3600, 495, "Ricerca Codice Catastale Comune");
  Posa(cmdCodFis, Picture2, 3840, 30, 3000, 495, "Calcola Codice Fiscale");
  Posa(Label6.Add(3), Frame2, 240, 1050, 10605, 480,
       "In questa sezione è possibile calcolare il codice fiscale o reperire il codice catastale dei Comuni.");

  // Full-width frame for the blank forms and the tax-code list.
  Posa(Frame4, *this, 150, 5880, 11085, 1650,
       "Modello F24 - Modello editabile, Dichiarazione TASI, istruzioni e codici tributi");
  RigaPulsanti(Picture4, Frame4, 330, 585);
  Posa(cmdDownloadF24, Picture4, 120, 30, 2460, 495, "Modello F24 editabile");
  Posa(cmdEsempio, Picture4, 2700, 30, 3300, 495, "Modello F24 semplificato editabile");
  Posa(cmdDicIMU, Picture4, 6120, 30, 2460, 495, "Dichiarazione IMU-TASI");
  Posa(cmdCodiciTributi, Picture4, 8700, 30, 2085, 495, "Codici tributi F24");
  Posa(Label6.Add(0), Frame4, 240, 1050, 10605, 480,
       "Viene messo qui a disposizione il modello F24 completo in formato PDF e EDITABILE e la dichiarazione TASI.");

  // The explanatory labels are made transparent so that the frame colour shows through them.
  for (Label* l : {&Label2, &Label3, &Label6[3], &Label6[0]}) l->setBackStyle(0);

  // The blank F24 forms need their templates among the resources.
  cmdDownloadF24.setEnabled(shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24).has_value());
  // The templates are checked once, at construction; a missing resource leaves its button disabled
  // for the life of the window.
  cmdEsempio.setEnabled(
      shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24Semplificato).has_value());

  // Each event calls the method of the same name, as the rest of the program expects.
  Load = [this] { Form_Load(); };
  cmdBackup.Click = [this] { cmdBackup_Click(); };
  cmdRestore.Click = [this] { cmdRestore_Click(); };
  cmdImport.Click = [this] { cmdImport_Click(); };
  cmdImportF24.Click = [this] { cmdImportF24_Click(); };
  cmdDownloadF24.Click = [this] { cmdDownloadF24_Click(); };
  cmdEsempio.Click = [this] { cmdEsempio_Click(); };
  cmdDicIMU.Click = [this] { cmdDicIMU_Click(); };
  cmdCodCat.Click = [this] { cmdCodCat_Click(); };
  cmdCodFis.Click = [this] { cmdCodFis_Click(); };
  cmdCodiciTributi.Click = [this] { cmdCodiciTributi_Click(); };
}

void Strumenti::Form_Load() {
  setBackColor(kSfondo);
  for (Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4}) f->setBackColor(kSfondo);
  // The borderless button rows are painted too, so that they blend into their frames.
  for (PictureBox* p : {&Picture1, &Picture2, &Picture3, &Picture4}) p->setBackColor(kSfondo);
}

void Strumenti::cmdBackup_Click() {
  // With no archives in the program folder, a message is shown and no folder is asked for.
  if (ArchiviPresenti(shell::PercorsoApp()).empty()) {
    shell::Messaggio(NessunArchivio(shell::PercorsoApp()));
    return;
  }
  const std::string cartella = shell::SfogliaCartella("Seleziona la cartella o il drive dove salvare gli archivi:");
  if (cartella.empty()) return;
  // The copy goes from the program folder to the chosen folder, passed through shell::TogliBarra.
  Mostra(SalvaArchivi(shell::PercorsoApp(), shell::TogliBarra(cartella)));
}

void Strumenti::cmdRestore_Click() {
  // The overwrite warning comes before the folder choice; answering no leaves at once.
  if (!shell::Domanda(
          "Attenzione: i file presenti nella cartella del programma verranno sovrascritti.\r\nVuoi continuare?"))
    return;
  const std::string cartella =
      shell::SfogliaCartella("Seleziona la cartella o il drive dove sono le copie di sicurezza degli archivi:");
  if (cartella.empty()) return;
  // Restore runs in the opposite direction to backup: from the chosen folder into the program
  // folder.
  Mostra(RipristinaArchivi(shell::TogliBarra(cartella), shell::PercorsoApp()));
}

void Strumenti::cmdImport_Click() {
  // imucat.dat replaces tasicat.dat and is checked against the cadastral layout.
  Importa("imucat.dat", "Catasto IMU (*.dat)", "tasicat.dat", TracciatoCatasto,
          "Importazione catasto completata con successo.");
}

void Strumenti::cmdImportF24_Click() {
  // imuf24.dat replaces tasif24.dat and is checked against the F24 layout.
  Importa("imuf24.dat", "F24 IMU (*.dat)", "tasif24.dat", TracciatoF24,
          "Importazione dati F24 completata con successo.");
}

void Strumenti::cmdDownloadF24_Click() { ConClessidra(shell::ApriModelloF24); }

// The tax-code list is modal, so this page waits until it closes.
void Strumenti::cmdCodiciTributi_Click() { shell::app().form<f24::frmTributi>().Show(vbModal); }

void Strumenti::cmdEsempio_Click() { ConClessidra(shell::ApriModelloF24Semplificato); }

void Strumenti::cmdDicIMU_Click() { ConClessidra(shell::ApriDichiarazione); }

void Strumenti::cmdCodCat_Click() {
  shell::Applicazione& a = shell::app();
  // False tells the municipality-code dialog that the calculation page did not open it (MainForm
  // sets true). It is reset on every opening.
  a.CodCatDaMainForm = false;
  shell::ApriDialogo(a.form<fiscalcode::frmCodComune>());
}

void Strumenti::cmdCodFis_Click() {
  shell::Applicazione& a = shell::app();
  // False tells the fiscal-code dialog that the F24 page did not open it.
  a.CodFisDaF24 = false;
  shell::ApriDialogo(a.form<fiscalcode::frmCFdati>());
}

}  // namespace archives
