/*
 * Shows, enters or modifies the cadastral record of one property. The mode is read from the
 * application's ModoCatasto at load. In mode 0 the window shows the record selected in the
 * Immobili window and turns "Salva" into a print command. In mode 2 it shows that record for
 * modification. In any other mode the entry starts blank, with the owner and municipality lists
 * filled from the register file. On save the boxes are checked and gathered into a CatastoRecord,
 * then added to or replaced in the Immobili register, which then refreshes its lists before this
 * window unloads.
 */
#include "archives/Catasto.h"

#include "archives/Immobili.h"
#include "archives/RegistroCatasto.h"
#include "archives/frmCategorie.h"
#include "forms/Text.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"
#include "kit/Applicazione.h"
#include "kit/Convenzioni.h"
#include "kit/FileArchivio.h"
#include "kit/Messaggi.h"
#include "kit/ProcedureStampa.h"
#include "shell/Modulo1.h"
#include "shell/Numeri.h"

namespace archives {

using namespace forms;

namespace {

// Text1 boxes that take any character besides digits and ",": Sezione,
// Foglio, Numero, Categoria, Classe.
bool TestoLibero(int Index) { return Index == 1 || Index == 2 || Index == 3 || Index == 5 || Index == 6; }

// A key typed into Text1(Index): 0 when refused, "," for ".".
int FiltroDati(int Index, int KeyAscii) {
  // Digits and "," pass in every data box, and "." becomes ",": typing "12.5" into Foglio leaves
  // "12,5".
  if ((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ',') return KeyAscii;
  if (KeyAscii == '.') return ',';
  // Control keys are let through before the ";" test, so editing keys work in every box.
  if (shell::TastoControllo(KeyAscii)) return KeyAscii;
  // Even the free-text boxes refuse ";", because it splits the fields of a record's line.
  if (KeyAscii == ';') return 0;
  // Any other character, such as "A", passes only in the free-text boxes; in Partita (index 0) it
  // returns 0 and is refused.
  return TestoLibero(Index) ? KeyAscii : 0;
}

}  // namespace

Catasto::Catasto() {
  setCaption("Dati catastali");
  setBorderStyle(3);
  setStartUpPosition(2);
  setClientSize(8940, 6780);

  const auto etichetta = [](Label& l, Container& dove, int x, int y, int larghezza, const char* testo) {
    l.create(dove, x, y, larghezza, 255);
    l.setCaption(testo);
  };
  etichetta(lblNome, *this, 240, 285, 1900, "Proprietario:");
  txtNome.create(*this, 2200, 240, 6500, 315);
  txtNome.setSorted(true);
  etichetta(lblComune, *this, 240, 685, 1900, "Comune:");
  txtComune.create(*this, 2200, 640, 6500, 315);
  txtComune.setSorted(true);
  etichetta(lblUbicazione, *this, 240, 1085, 1900, "Ubicazione o descrizione:");
  txtUbicazione.create(*this, 2200, 1040, 6500, 315);

  fraTipologia.create(*this, 240, 1500, 8460, 615);
  fraTipologia.setCaption("Tipologia:");
  const char* const tipi[] = {"Fabbricato", "Terreno", "Area fabbricabile"};
  for (int i = 0; i < 3; ++i) {
    CheckBox& c = Check1.Add(i);
    c.create(fraTipologia, 360 + i * 2760, 270, 2400, 255);
    c.setCaption(tipi[i]);
  }

  fraDati.create(*this, 240, 2235, 8460, 2115);
  fraDati.setCaption("Dati");
  const char* const dati[] = {
      "Partita:",   "Sezione:", "Foglio:",         "Numero:",         "Subalterno:",
      "Categoria:", "Classe:",  "Vani catastali:", "Metri quadrati:", "Percentuale di possesso:"};
  for (int i = 0; i < 10; ++i) {
    // Indices 0 to 4 fill the left column and 5 to 9 the right. For example i = 7 ("Vani
    // catastali") lands in column 1, row 2, at y = 315 + 2 × 345 = 1005.
    const int colonna = i / 5, riga = i % 5;
    const int y = 315 + riga * 345;
    etichetta(lblDati.Add(i), fraDati, colonna == 0 ? 240 : 4200, y + 45, colonna == 0 ? 1300 : 2160, dati[i]);
    TextBox& t = Text1.Add(i);
    t.create(fraDati, colonna == 0 ? 1560 : 6360, y, colonna == 0 ? 2160 : 1440, 315);
    t.setAlignment(vbRightJustify);
  }
  // Sits on row 0 of the right column, just past the Categoria box (6360 + 1440 = 7800).
  cmdCat.create(fraDati, 7860, 315 + 0 * 345, 360, 315);
  cmdCat.setCaption("?");

  fraRendita.create(*this, 240, 4470, 4200, 1515);
  fraRendita.setCaption("Rendita o reddito");
  etichetta(lblRendita, fraRendita, 240, 360, 1800, "Rendita catastale:");
  etichetta(lblRA, fraRendita, 240, 720, 1800, "Reddito agrario:");
  etichetta(lblRD, fraRendita, 240, 1080, 1800, "Reddito dominicale:");
  TextBox* importi[] = {&txtRendita, &txtRA, &txtRD};
  for (int i = 0; i < 3; ++i) {
    importi[i]->create(fraRendita, 2160, 315 + i * 360, 1800, 315);
    importi[i]->setFontBold(true);
    importi[i]->setAlignment(vbRightJustify);
    importi[i]->setMaxLength(15);
    shell::CasellaImporto(*importi[i]);
  }

  fraNote.create(*this, 4560, 4470, 4140, 1515);
  fraNote.setCaption("Annotazioni");
  txtNote.create(fraNote, 150, 285, 3840, 1095);
  txtNote.setMultiLine(true);

  Command2.create(*this, 4560, 6180, 1980, 435);
  Command2.setCaption("Salva");
  Command1.create(*this, 6720, 6180, 1980, 435);
  Command1.setCaption("Chiudi");

  // Tab order: the boxes top to bottom, the buttons, "?" last.
  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&txtNome, &txtComune, &txtUbicazione}) c->setTabIndex(tab++);
  for (int i = 0; i < 3; ++i) Check1[i].setTabIndex(tab++);
  for (int i = 0; i < 10; ++i) Text1[i].setTabIndex(tab++);
  for (Control* c :
       std::initializer_list<Control*>{&txtRendita, &txtRA, &txtRD, &txtNote, &Command2, &Command1, &cmdCat})
    c->setTabIndex(tab++);

  Load = [this] { Form_Load(); };
  Check1.Click = [this](int Index) { Check1_Click(Index); };
  shell::CasellaMaiuscolaInFondo(Text1);
  Text1.KeyPress = [this](int Index, int& KeyAscii) { Text1_KeyPress(Index, KeyAscii); };
  // Only the boxes limited to digits and "," (0, 4, 7, 8, 9) get the decimal IncollaValore
  // handling.
  for (int i = 0; i < 10; ++i)
    if (!TestoLibero(i)) shell::IncollaValore(Text1[i], {shell::TipoValore::Decimale});
  for (EditControl* c : std::initializer_list<EditControl*>{&txtNome, &txtComune, &txtUbicazione})
    c->KeyPress = [this, c](int& KeyAscii) { Testo_KeyPress(*c, KeyAscii); };
  for (int i = 0; i < 3; ++i) shell::InvioEsc(Check1[i]);
  for (TextBox* t : importi) t->LostFocus = [this, t] { Importo_LostFocus(*t); };
  txtNote.KeyPress = [this](int& KeyAscii) { txtNote_KeyPress(KeyAscii); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  cmdCat.Click = [this] { cmdCat_Click(); };
}

void Catasto::Form_Load() {
  Immobili& immobili = shell::app().form<Immobili>();
  // Kept in modo_ so that Command2_Click acts on the mode the window was opened with.
  modo_ = shell::app().ModoCatasto;
  // Opened to view, the window only shows: Esc closes it, as the other such
  // windows; to enter or modify a record Esc goes back a box.
  setEscapeCloses(modo_ == 0);
  switch (modo_) {
    case 0:
      Command2.setCaption("Stampa");
      [[fallthrough]];
    case 2:
      // Modes 0 and 2 both read the selected row of lstCatasto; its ItemData is the index of the
      // record's line in the Immobili window's List1, which MostraImmobile reads. The same index
      // is kept for ModificaImmobile.
      IndiceRecord = immobili.lstCatasto.ItemData(immobili.lstCatasto.ListIndex());
      MostraImmobile(IndiceRecord);
      break;
    default:
      CaricaElenchi();
      break;
  }
}

void Catasto::CaricaElenchi() {
  txtNome.Clear();
  txtComune.Clear();
  // In file order, so that names differing only in case keep the order of
  // their first appearance.
  const std::string& percorso = shell::app().form<Immobili>().Registro().Percorso();
  // The register's shared lines, read again only when the file changed.
  std::shared_ptr<const shell::RigheArchivio> righe = std::make_shared<const shell::RigheArchivio>();
  if (shell::FileLeggibile(percorso)) {
    try {
      righe = shell::RigheCondivise(percorso);
    } catch (const platform::FileError&) {
      // The cadastral page has already said that the register cannot be read.
    }
  }
  for (const std::string& nome : ValoriDistinti(righe->Righe, CatastoRecord::kNome)) txtNome.AddItem(nome);
  for (const std::string& comune : ValoriDistinti(righe->Righe, CatastoRecord::kComune)) txtComune.AddItem(comune);
}

void Catasto::MostraImmobile(int Indice) {
  const CatastoRecord r = CatastoRecord::fromLine(shell::app().form<Immobili>().List1.List(Indice));
  txtNome.setText(r.Nome);
  txtComune.setText(r.Comune);
  txtUbicazione.setText(r.Ubicazione);
  // A type outside the three ticks no box.
  const long long tipo = shell::Val(r.Tipologia);
  if (tipo >= 0 && tipo <= 2) Check1[static_cast<int>(tipo)].setValue(vbChecked);
  // The ten data boxes map in order onto the fields that follow from kPartita; Record() writes
  // them back with the same mapping.
  for (int i = 0; i < 10; ++i) Text1[i].setText(r.campo(CatastoRecord::kPartita + i));
  txtRendita.setText(r.RenditaCatastale);
  txtRA.setText(r.RedditoAgrario);
  txtRD.setText(r.RedditoDominicale);
  // Paired with NoteInCampo in Record(), which turns the box text back into the stored field.
  txtNote.setText(CampoInNote(r.Annotazioni));
}

void Catasto::Check1_Click(int Index) {
  // Makes the three boxes act as a single choice. Unticking the ticked box leaves none ticked, and
  // Record() then stores type "0" (Fabbricato).
  if (Check1[Index].Value() != vbChecked) return;
  for (int i = 0; i < 3; ++i)
    if (i != Index) Check1[i].setValue(vbUnchecked);
}

void Catasto::Text1_KeyPress(int Index, int& KeyAscii) {
  if (shell::InvioEsc(KeyAscii)) return;
  const int filtrato = FiltroDati(Index, KeyAscii);
  // A key already cleared to 0 is not refused again; otherwise the filtered key replaces the typed
  // one, as "." becomes ",".
  if (filtrato == 0 && KeyAscii != 0)
    shell::RifiutaTasto(Text1[Index], KeyAscii);
  else
    KeyAscii = filtrato;
}

void Catasto::Testo_KeyPress(EditControl& Casella, int& KeyAscii) {
  if (shell::InvioEsc(KeyAscii)) return;
  if (KeyAscii == ';') shell::RifiutaTasto(Casella, KeyAscii);
}

void Catasto::txtNote_KeyPress(int& KeyAscii) {
  if (KeyAscii == ';') shell::RifiutaTasto(txtNote, KeyAscii);
}

void Catasto::Importo_LostFocus(TextBox& Casella) {
  // An empty amount stays empty. Text that LeggiNumero cannot read is left as typed; only a
  // readable number is rewritten by FormattaEuro.
  if (Casella.Text().empty()) return;
  if (const auto valore = shell::LeggiNumero(Casella.Text())) Casella.setText(shell::FormattaEuro(*valore));
}

void Catasto::Command2_Click() {
  const int modo = modo_;
  if (modo == 0) {
    // Printing also requires the PDF procedure to be set; without it, a confirmed print does
    // nothing.
    if (shell::Domanda("Vuoi stampare i dati catastali di questo immobile?") && shell::Stampe().StampaImmobilePdf)
      shell::Stampe().StampaImmobilePdf();
    return;
  }
  const char* domanda = modo == 1 ? "Vuoi archiviare questi dati catastali?" : "Vuoi modificare questi dati catastali?";
  if (!shell::Domanda(domanda)) return;
  // Asking comes before the check, and the check before the write. Any refusal or failure returns
  // with the window still open and the boxes kept.
  if (!ControllaDatiCatastali()) return;
  // Mode 1 adds a new record; any other mode that gets here replaces the record at IndiceRecord.
  if (!(modo == 1 ? ArchiviaImmobile() : ModificaImmobile())) return;
  shell::Messaggio("Dati catastali archiviati!");
  Immobili& immobili = shell::app().form<Immobili>();
  // The Immobili window is refreshed before unloading, so its lists include the saved record.
  immobili.CaricaComboCatasto();
  immobili.RicaricaNome();
  app().unload(*this);
}

bool Catasto::ControllaDatiCatastali() {
  const auto manca = [](Control& casella, const char* messaggio) {
    // Each missing item returns Rifiuta's result, so the check stops at the first empty required
    // box.
    return shell::Rifiuta(casella, messaggio, vbInformation);
  };
  if (txtNome.Text().empty()) return manca(txtNome, "Devi immettere il nome del proprietario.");
  if (txtComune.Text().empty()) return manca(txtComune, "Devi immettere il nome del Comune.");
  if (txtUbicazione.Text().empty()) return manca(txtUbicazione, "Devi immettere una descrizione per l'immobile.");
  // Any one of the three amounts is enough. When all three are empty, the message points to
  // Rendita.
  if (txtRendita.Text().empty() && txtRA.Text().empty() && txtRD.Text().empty())
    return manca(txtRendita, "Devi immettere una rendita o un reddito per l'immobile.");
  return true;
}

CatastoRecord Catasto::Record() const {
  CatastoRecord r;
  r.Nome = txtNome.Text();
  r.Comune = txtComune.Text();
  r.Ubicazione = txtUbicazione.Text();
  int tipo = 0;
  for (int i = 0; i < 3; ++i)
    if (Check1[i].Value() == vbChecked) tipo = i;
  r.Tipologia = std::to_string(tipo);
  for (int i = 0; i < 10; ++i) r.campo(CatastoRecord::kPartita + i) = Text1[i].Text();
  r.RenditaCatastale = txtRendita.Text();
  r.RedditoAgrario = txtRA.Text();
  r.RedditoDominicale = txtRD.Text();
  r.Annotazioni = NoteInCampo(txtNote.Text());
  // Whatever reached a box by other ways than typing, no ";" splits the line.
  for (int n = 1; n <= CatastoRecord::kNumeroCampi; ++n) r.campo(n) = SenzaSeparatore(r.campo(n));
  return r;
}

bool Catasto::ArchiviaImmobile() {
  const CatastoRecord r = Record();
  // A record already in the register gets this message, and the false result keeps the window
  // open.
  return shell::app().form<Immobili>().Registro().Archivia(r,
                                                           "Questo immobile è già presente nell'archivio catastale.");
}

bool Catasto::ModificaImmobile() {
  return shell::app().form<Immobili>().Registro().Sostituisci(IndiceRecord, Record());
}

reports::SchedaImmobile Catasto::Scheda() const {
  reports::SchedaImmobile s;
  s.Nome = txtNome.Text();
  s.Comune = txtComune.Text();
  s.Ubicazione = txtUbicazione.Text();
  // Going from 2 down means the lowest ticked index wins. With none ticked, Tipologia keeps its
  // default in SchedaImmobile.
  for (int i = 2; i >= 0; --i)
    if (Check1[i].Value() == vbChecked) s.Tipologia = i;
  for (int i = 0; i < 10; ++i) s.Dati[i] = Text1[i].Text();
  s.Rendita = txtRendita.Text();
  s.RedditoAgrario = txtRA.Text();
  s.RedditoDominicale = txtRD.Text();
  // The sheet takes the notes as shown in the box, not converted through NoteInCampo.
  s.Note = txtNote.Text();
  return s;
}

// Closes without saving; anything typed is lost.
void Catasto::Command1_Click() { app().unload(*this); }

void Catasto::cmdCat_Click() { shell::app().form<frmCategorie>().Show(vbModal); }

}  // namespace archives
