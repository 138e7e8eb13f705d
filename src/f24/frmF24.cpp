/*
 * Runs the F24 payer window: the payer as a person or an entity, the bank of the delegation, the
 * IBAN and the form to fill. The constructor lays out and wires every control, and Form_Load then
 * reads the archive into the hidden List1 and sets the sex list, the date mask and the form
 * choice. "Salva dati" and "Compila F24" both check the payer through ControllaContribuente first.
 * They then either store Record() through archivio_ or pass it, with the shell's rows, to
 * EseguiCompilaF24. Two flags decide which window shows next when one is hidden or unloaded: the
 * shell's CodFisDaF24 for the fiscal-code window, and versoArchivio_ for the archive.
 */
#include "f24/frmF24.h"

#include <initializer_list>

#include "f24/ArchivioF24.h"
#include "f24/CodiciPagatore.h"
#include "f24/LimitiF24.h"
#include "f24/Verifica.h"
#include "f24/frmModelliF24.h"
#include "fiscalcode/DataNascita.h"
#include "fiscalcode/frmCFdati.h"
#include "kit/Applicazione.h"
#include "kit/Convenzioni.h"
#include "kit/Documenti.h"
#include "kit/Finestre.h"
#include "kit/Liste.h"
#include "kit/Messaggi.h"
#include "shell/Modulo1.h"
#include "kit/Risorse.h"

namespace f24 {

using namespace forms;

namespace {

// Places a label 45 units below the y of the box beside it, so that its text lines up with the
// box's text; the height is always 255.
void etichetta(Label& l, Container& dentro, int x, int y, int w, const char* testo) {
  l.create(dentro, x, y + 45, w, 255);
  l.setCaption(testo);
}

// Every box is 315 high; a massimo of 0 or less sets no length limit at all.
void casella(TextBox& t, Container& dentro, int x, int y, int w, int massimo = 0) {
  t.create(dentro, x, y, w, 315);
  if (massimo > 0) t.setMaxLength(massimo);
}

}  // namespace

// The program folder from the shell, with "/tasif24.dat" joined on.
std::string PercorsoArchivioF24() { return shell::PercorsoApp() + "/tasif24.dat"; }

// The braced values go in the order of VersamentoF24's members or constructor, so a change of
// either order must be matched here.
VersamentoF24 VersamentoCorrente(const std::string& contribuente, const std::string& codiceCatastale,
                                 const std::string& anno) {
  const auto& a = shell::app();
  return {a.RigheF24,     a.NumRigheF24, a.ChiusuraF24,   a.TipoVersamento,
          a.F24PiuComuni, contribuente,  codiceCatastale, anno};
}

EsitoF24 EseguiCompilaF24(const DatiContribuenteF24& dati, bool ente, ModelloF24 modello,
                          const VersamentoF24& versamento) {
  // clessidra lives until the function returns, which covers the whole run and the messages shown
  // after it.
  shell::Clessidra clessidra;
  // Both templates are read from the program's resources on every run; CompilaF24 picks one of
  // them by modello.
  const ModelliF24 modelli{shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24),
                           shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24Semplificato)};
  // The notice of two forms is passed in as a lambda, so it reaches the user through
  // shell::Messaggio and not through CompilaF24 itself.
  EsitoF24 esito = CompilaF24(dati, ente, modello, versamento, CartellaModelliF24(), modelli,
                              [] { shell::Messaggio(kAvvisoDueModelli); });
  // Only a run that produced a name overwrites NomeFileF24; a failed run keeps the name of the
  // previous one.
  if (!esito.NomeFileF24.empty()) shell::app().NomeFileF24 = esito.NomeFileF24;
  MostraEsitoF24(esito);
  return esito;
}

void MostraEsitoF24(const EsitoF24& esito) {
  // Notices always come first, with style 0, and only then the opened copies or the error. Guasto
  // chooses the critical icon over the informative one.
  for (const std::string& avviso : esito.Avvisi) shell::Messaggio(avviso, 0);
  if (esito.Riuscito)
    shell::ApriDocumenti(esito.Compilati);
  else
    shell::Messaggio(esito.Errore, esito.Guasto ? vbCritical : vbInformation);
}

// List1 is declared before archivio_, so it is already constructed when passed here. It is created
// on screen only later in this body, and archivio_ first fills it in Form_Load.
frmF24::frmF24() : archivio_(PercorsoArchivioF24(), List1, DatiContribuenteF24::chiaveDi) {
  setCaption("Compilazione F24");
  setBorderStyle(1);
  setStartUpPosition(2);
  setClientSize(10200, 8160);

  constexpr int xBox = 2040;  // left edge of the boxes in every frame

  Frame1.create(*this, 120, 120, 9960, 1140);
  Frame1.setCaption("Delega");
  etichetta(Label1, Frame1, 240, 300, 1740, "Delega a:");
  casella(txtDelega, Frame1, xBox, 300, 4200);
  etichetta(Label2, Frame1, 240, 690, 1740, "Agenzia:");
  casella(txtAgenzia, Frame1, xBox, 690, 4200);
  etichetta(Label3, Frame1, 6480, 690, 1080, "Provincia:");
  casella(txtProv, Frame1, 7620, 690, 495, 2);

  Frame2.create(*this, 120, 1380, 9960, 2040);
  Frame2.setCaption("Contribuente");
  etichetta(Label4, Frame2, 240, 300, 1740, "Codice fiscale:");
  // Sixteen characters is the length of a person's fiscal code.
  casella(txtCodFis, Frame2, xBox, 300, kLarghezzaCodFis, 16);
  Picture1.create(Frame2, 6900, 255, 1620, 405);
  Picture1.setBorderStyle(0);
  cmdCodFis.create(Picture1, 0, 0, 1620, 405);
  cmdCodFis.setCaption("Calcola CF");
  etichetta(Label5, Frame2, 240, 690, 1740, "Cognome:");
  casella(txtCognome, Frame2, xBox, 690, kLarghezzaCognome);
  etichetta(Label6, Frame2, 5160, 690, 960, "Nome:");
  casella(txtNome, Frame2, 6180, 690, 3540);
  etichetta(Label7, Frame2, 240, 1080, 1740, "Data di nascita:");
  // Ten characters hold "dd/mm/yyyy" exactly.
  casella(txtData, Frame2, xBox, 1080, 1335, 10);
  etichetta(Label8, Frame2, 5160, 1080, 960, "Sesso:");
  cboSesso.create(Frame2, 6180, 1080, 1620, 315);
  cboSesso.setStyle(vbComboDropDownList);
  etichetta(Label9, Frame2, 240, 1470, 1740, "Comune nascita:");
  casella(txtComuneN, Frame2, xBox, 1470, kLarghezzaCognome);
  etichetta(Label10, Frame2, 5160, 1470, 1860, "Provincia di nascita:");
  casella(txtProvN, Frame2, 7080, 1470, 495, 2);
  // The note covers the rows of birth date and birthplace (y 1110 to 1590), which chkEnte_Click
  // hides for an entity, so it takes their place.
  lblNote.create(Frame2, 240, 1110, 9480, 480);
  lblNote.setCaption("Inserire il codice fiscale dell'ente giuridico e la denominazione o la ragione sociale.");
  lblNote.setForeColor(RGB(0, 0, 192));
  lblNote.setVisible(false);

  Frame3.create(*this, 120, 3540, 9960, 1140);
  Frame3.setCaption("Domicilio fiscale");
  etichetta(Label11, Frame3, 240, 300, 1740, "Comune:");
  casella(txtComuneR, Frame3, xBox, 300, 4200);
  etichetta(Label12, Frame3, 6480, 300, 1080, "Provincia:");
  casella(txtProvR, Frame3, 7620, 300, 495, 2);
  etichetta(Label13, Frame3, 240, 690, 1740, "Via e numero civico:");
  casella(txtIndirizzo, Frame3, xBox, 690, 7680);

  Frame4.create(*this, 120, 4800, 9960, 750);
  Frame4.setCaption("Coordinate bancarie (facoltativo):");
  etichetta(Label14, Frame4, 240, 300, 1740, "IBAN:");
  casella(txtIban, Frame4, xBox, 300, 4200);

  Frame7.create(*this, 120, 5670, 9960, 690);
  Frame7.setCaption("Soggetto dichiarante");
  chkEnte.create(Frame7, 240, 300, 9480, 285);
  chkEnte.setCaption("Seleziona se si tratta di ente giuridico o persona non fisica");

  Frame6.create(*this, 120, 6480, 4800, 1020);
  Frame6.setCaption("Modello F24");
  Picture3.create(Frame6, 120, 255, 4560, 705);
  Picture3.setBorderStyle(0);
  const char* modelli[] = {"Modello F24 normale", "Modello F24 semplificato"};
  // Option i sits 345 lower than option i - 1, and its index is the one cmdF24_Click reads: 1
  // means simplified.
  for (int i = 0; i < 2; ++i) {
    OptionButton& o = modF24.Add(i);
    o.create(Picture3, 120, 30 + 345 * i, 4320, 285);
    o.setCaption(modelli[i]);
  }
  modF24[0].setValue(true);

  Frame5.create(*this, 5040, 6480, 5040, 1020);
  Frame5.setCaption("Gestione F24");
  Picture2.create(Frame5, 120, 300, 4800, 555);
  Picture2.setBorderStyle(0);
  cmdLoad.create(Picture2, 0, 60, 1500, 435);
  cmdLoad.setCaption("Carica dati");
  cmdSave.create(Picture2, 1650, 60, 1500, 435);
  cmdSave.setCaption("Salva dati");
  cmdF24.create(Picture2, 3300, 60, 1500, 435);
  cmdF24.setCaption("Compila F24");

  cmdExit.create(*this, 8580, 7620, 1500, 435);
  cmdExit.setCaption("Chiudi");

  // The list stays hidden; it only holds the lines of the archive for archivio_.
  List1.create(*this, 120, 7620, 1200, 300);
  List1.setVisible(false);

  // Tab indexes follow the list order: the 22 controls get 0 to 21, from txtDelega to cmdExit.
  int ordine = 0;
  for (Control* c : std::initializer_list<Control*>{
           &txtDelega,  &txtAgenzia, &txtProv,    &txtCodFis, &txtCognome,   &txtNome, &txtData,   &cboSesso,
           &txtComuneN, &txtProvN,   &txtComuneR, &txtProvR,  &txtIndirizzo, &txtIban, &cmdCodFis, &chkEnte,
           &modF24[0],  &modF24[1],  &cmdLoad,    &cmdSave,   &cmdF24,       &cmdExit})
    c->setTabIndex(ordine++);

  // Every text box but txtData and txtIban gets the same behaviour; those two get their own below.
  for (TextBox* t : {&txtDelega, &txtAgenzia, &txtProv, &txtCodFis, &txtCognome, &txtNome, &txtComuneN, &txtProvN,
                     &txtComuneR, &txtProvR, &txtIndirizzo})
    shell::CasellaMaiuscolaInFondo(*t);
  shell::CasellaIban(txtIban);
  // Only the first 10 characters of kMascheraData are used, matching the length of txtData.
  shell::CasellaData(txtData, std::string_view(kMascheraData).substr(0, 10));
  shell::InvioEsc(chkEnte);
  shell::InvioEsc(modF24);

  // Each event only forwards to its handler, so the handlers can be changed without touching the
  // layout above.
  Load = [this] { Form_Load(); };
  Unload = [this](int&) { Form_Unload(); };
  chkEnte.Click = [this] { chkEnte_Click(); };
  cboSesso.KeyPress = [this](int& KeyAscii) { cboSesso_KeyPress(KeyAscii); };
  cmdCodFis.Click = [this] { cmdCodFis_Click(); };
  cmdLoad.Click = [this] { cmdLoad_Click(); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdF24.Click = [this] { cmdF24_Click(); };
  cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmF24::Form_Load() {
  // The archive is read first, so the list is filled before the user can open the archive or save.
  CaricaListaF24();
  cboSesso.AddItem("Maschio");
  cboSesso.AddItem("Femmina");
  // The date box starts as the mask, cut to the box's MaxLength of 10.
  txtData.setText(std::string(kMascheraData).substr(0, static_cast<size_t>(txtData.MaxLength())));
  // The ordinary forms take 8 rows at most: more, and only the simplified one
  // can be filled, on every load (also after "Carica dati").
  if (shell::app().NumRigheF24 > kRigheDueModelli) {
    modF24[1].setValue(true);
    modF24[0].setEnabled(false);
  }
}

// However the window closes, but for a payer chosen in the payer archive:
// the hand-over from the totals page ends and the frame comes back.
void frmF24::Form_Unload() {
  shell::Applicazione& a = shell::app();
  // While the archive holds this window, or when the program is ending, nothing is emptied and the
  // frame stays hidden.
  if (versoArchivio_ || a.ended()) return;
  a.F24PiuComuni = false;
  shell::SvuotaRigheF24();
  // The totals page's archive button follows the models folder, which a run of "Compila F24" in
  // this window may have created.
  if (a.isLoaded<Verifica>()) a.form<Verifica>().cmdArchivioF24.setEnabled(shell::EsisteCartella(CartellaModelliF24()));
  a.frame().Show();
}

void frmF24::chkEnte_Click() {
  // Eleven controls of the person's data are hidden for an entity and shown again for a person.
  const bool ente = chkEnte.Value() == vbChecked;
  for (Control* c : std::initializer_list<Control*>{&Picture1, &txtData, &cboSesso, &txtComuneN, &txtProvN, &Label7,
                                                    &Label8, &Label9, &Label10, &Label6, &txtNome})
    c->setVisible(!ente);
  Label5.setCaption(ente ? "Denominazione:" : "Cognome:");
  // An entity has wider boxes: both code and denomination become 5985 wide, against 4725 and 2985
  // for a person.
  txtCodFis.setWidth(ente ? kLarghezzaEnte : kLarghezzaCodFis);
  txtCognome.setWidth(ente ? kLarghezzaEnte : kLarghezzaCognome);
  lblNote.setVisible(ente);
  // EnteGiuridico is set last and is what Record and the checks read.
  EnteGiuridico = ente;
}

void frmF24::cboSesso_KeyPress(int& KeyAscii) {
  // Enter and Esc are handled by the shell first; otherwise a comma, a full stop or a semicolon is
  // refused.
  if (shell::InvioEsc(KeyAscii)) return;
  if (KeyAscii == ',' || KeyAscii == '.' || KeyAscii == ';') shell::RifiutaTasto(cboSesso, KeyAscii);
}

void frmF24::cmdCodFis_Click() {
  // The window is hidden, not unloaded, so its boxes keep their text. CodFisDaF24 tells the
  // fiscal-code window, when it closes, to show this one again and to hand the code back.
  Hide();
  shell::app().CodFisDaF24 = true;
  auto& cf = app().form<fiscalcode::frmCFdati>();
  cf.txtCognome.setText(txtCognome.Text());
  cf.txtNome.setText(txtNome.Text());
  cf.txtData.setText(txtData.Text());
  // Only the first letter of "Maschio" or "Femmina" is passed; with no choice made, an empty text
  // is passed.
  cf.txtSesso.setText(cboSesso.Text().substr(0, 1));
  cf.txtComuneNascita.setText(txtComuneN.Text());
  cf.lblProv.setCaption(txtProvN.Text());
  cf.Show();
}

// Hidden, not unloaded: the archive window closed without a payer chosen
// brings it back as the user left it.
void frmF24::cmdLoad_Click() {
  // The flag is set before Hide, so that Form_Unload, if the archive unloads this window for a
  // chosen payer, leaves the frame hidden.
  versoArchivio_ = true;
  Hide();
  app().form<ArchivioF24>().Show();
}

void frmF24::RitornoDaArchivio() {
  // The flag is cleared, and the list read again, before the window shows.
  versoArchivio_ = false;
  CaricaListaF24();
  Show();
}

void frmF24::cmdSave_Click() {
  // The question comes before the checks, so a refusal costs no messages; success is announced
  // only when Archivia reports it.
  if (!shell::Domanda("Vuoi archiviare questi dati?")) return;
  if (!ControllaContribuente()) return;
  bool salvato = false;
  SalvaDatiF24(salvato);
  if (salvato) shell::Messaggio("Dati archiviati!");
}

void frmF24::cmdF24_Click() {
  // A form for nobody is never produced: the payer passes the checks of "Salva dati" first.
  if (!ControllaContribuente()) return;
  // The taxpayer, municipality code and year of the totals page that handed the rows over.
  std::string contribuente, codice, anno;
  // Without the totals page loaded, the three values are passed empty.
  if (app().isLoaded<Verifica>()) {
    const Verifica& v = app().form<Verifica>();
    contribuente = v.Combo1.Text();
    codice = v.lblCodCat.Caption();
    anno = v.Combo3.Text();
  }
  EseguiCompilaF24(Record(), EnteGiuridico, modF24[1].Value() ? ModelloF24::Semplificato : ModelloF24::Normale,
                   VersamentoCorrente(contribuente, codice, anno));
}

// Unloading runs Form_Unload, which ends the hand-over unless versoArchivio_ is set.
void frmF24::cmdExit_Click() { app().unload(*this); }

bool frmF24::ControllaPersona() {
  // Checked in this order: date, fiscal code, surname, name. The first failure sends the user to
  // that box and stops, with the value of Rifiuta passed on as the result.
  if (!fiscalcode::DataValida(txtData.Text()))
    return shell::Rifiuta(txtData, "Devi inserire una data valida.", vbInformation);
  if (!ControllaCodiceFiscale()) return false;
  if (txtCognome.Text().empty())
    return shell::Rifiuta(txtCognome, "Devi immettere il cognome del contribuente.", vbInformation);
  if (txtNome.Text().empty()) return shell::Rifiuta(txtNome, "Devi immettere il nome del contribuente.", vbInformation);
  return true;
}

// Present, then right for a person or an entity as the box says.
bool frmF24::ControllaCodiceFiscale() {
  const std::string codice = txtCodFis.Text();
  if (codice.empty())
    return shell::Rifiuta(txtCodFis, "Devi immettere il codice fiscale del contribuente.", vbInformation);
  // The code is judged against a person or an entity according to EnteGiuridico. An empty error
  // text means the code is accepted, and Rifiuta runs only otherwise.
  const std::string errore = ErroreCodiceFiscale(codice, EnteGiuridico);
  return errore.empty() || shell::Rifiuta(txtCodFis, errore, vbExclamation);
}

bool frmF24::ControllaIban() {
  const std::string iban = txtIban.Text();
  // The IBAN is optional, so an empty box passes without any check.
  if (iban.empty()) return true;
  const std::string errore = ErroreIban(iban);
  return errore.empty() || shell::Rifiuta(txtIban, errore, vbExclamation);
}

bool frmF24::ControllaEnte() {
  // An entity is checked only for its code and its denomination; its person's boxes are hidden and
  // not read.
  if (!ControllaCodiceFiscale()) return false;
  if (txtCognome.Text().empty())
    return shell::Rifiuta(txtCognome, "Devi immettere la denominazione del contribuente.", vbInformation);
  return true;
}

// archivio_ refills the hidden List1 from the archive file.
void frmF24::CaricaListaF24() { archivio_.Carica(); }

DatiContribuenteF24 frmF24::Record() const {
  DatiContribuenteF24 r;
  r.CodiceFiscale = txtCodFis.Text();
  r.Cognome = txtCognome.Text();
  if (EnteGiuridico) {
    // An entity always stores the full kMascheraData as its date and leaves name, sex and
    // birthplace empty.
    r.DataNascita = kMascheraData;
  } else {
    r.Nome = txtNome.Text();
    r.DataNascita = txtData.Text();
    // Only the first letter of the sex is stored; with nothing chosen it is empty.
    r.Sesso = cboSesso.Text().substr(0, 1);
    r.ComuneNascita = txtComuneN.Text();
    r.ProvinciaNascita = txtProvN.Text();
  }
  r.ComuneDomicilio = txtComuneR.Text();
  r.ProvinciaDomicilio = txtProvR.Text();
  r.Indirizzo = txtIndirizzo.Text();
  r.Delega = txtDelega.Text();
  r.Agenzia = txtAgenzia.Text();
  r.ProvinciaAgenzia = txtProv.Text();
  r.Iban = txtIban.Text();
  return r;
}

void frmF24::SalvaDatiF24(bool& Esito) {
  const DatiContribuenteF24 r = Record();
  // Esito takes the result of Archivia, which is given the message for a payer already stored.
  Esito = archivio_.Archivia(r, "Questo nominativo è già presente nell'archivio.");
}

}  // namespace f24
