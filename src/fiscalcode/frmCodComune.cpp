/*
 * Builds the municipality-code window and wires its events. Form_Load reads the table, typing
 * refills lstComuni through RiempiElenco, and a list click, a search or a pick from the list ends
 * in MostraRiga, which fills lblCatasto and lblProv. Form_Unload passes lblCatasto on and empties
 * the table. aggiornaElenco_ is raised around every change the code makes to txtComune or to the
 * list's selection, so the Change and Click handlers those changes fire do nothing. When Form_Load
 * found no table, Form_Activate shows the message and closes the window.
 */
#include "fiscalcode/frmCodComune.h"

#include <algorithm>

#include "calculation/MainForm.h"
#include "fiscalcode/frmSceltaComune.h"
#include "fiscalcode/modCodFis.h"
#include "forms/Text.h"
#include "kit/Applicazione.h"
#include "kit/Convenzioni.h"
#include "kit/Dialoghi.h"
#include "kit/Messaggi.h"
#include "shell/Modulo1.h"

namespace fiscalcode {

using namespace forms;

frmCodComune::frmCodComune() {
  setCaption("Ricerca Codice Catastale Comune");
  setEscapeCloses(true);  // a window that only shows or picks
  setBorderStyle(1);
  setStartUpPosition(2);
  setClientSize(6360, 4230);

  Command2.create(*this, 240, 3600, 3840, 435);
  Command2.setCaption("Inserisci codice catastale manualmente");
  Command3.create(*this, 4920, 3600, 1200, 435);
  Command3.setCaption("Chiudi");
  Command1.create(*this, 3960, 465, 2160, 375);
  Command1.setCaption("Cerca codice catastale");
  txtComune.create(*this, 240, 480, 3540, 345);
  txtComune.setMaxLength(40);
  lblCatasto.create(*this, 3960, 1395, 2160, 375);
  Label1.create(*this, 240, 210, 3540, 255);
  Label1.setCaption("Comune da ricercare:");
  lblProv.create(*this, 3960, 2355, 2160, 375);
  Label2.create(*this, 3960, 1110, 2160, 255);
  Label2.setCaption("Codice catastale:");
  Label3.create(*this, 3960, 2070, 2160, 255);
  Label3.setCaption("Provincia:");
  lstComuni.create(*this, 240, 960, 3540, 2430);

  for (Label* esito : {&lblCatasto, &lblProv}) {
    esito->setBorderStyle(1);
    esito->setBackColor(vbWindowBackground);
    esito->setAlignment(vbCenter);
    esito->setFontSize(10);
    esito->setFontBold(true);
  }

  txtComune.setTabIndex(0);
  lstComuni.setTabIndex(1);
  Command1.setTabIndex(2);
  Command2.setTabIndex(3);
  Command3.setTabIndex(4);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Unload = [this](int&) { Form_Unload(); };
  shell::CasellaTesto(txtComune);
  txtComune.Change = [this] { txtComune_Change(); };
  txtComune.KeyPress = [this](int& KeyAscii) { txtComune_KeyPress(KeyAscii); };
  lstComuni.Click = [this] { lstComuni_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  shell::DialogoNonModale(*this, Command3);
}

// CaricaComuni empties the table first and returns false only when the file cannot be read; the
// message and the closing wait for Form_Activate.
void frmCodComune::Form_Load() { tabellaMancante_ = !CaricaComuni(); }

void frmCodComune::Form_Activate() {
  if (!tabellaMancante_) return;
  shell::Messaggio(std::string(MessaggioTabellaMancante), vbExclamation);
  // Nothing was looked up: the calculation window keeps the code it has.
  shell::app().CodCatDaMainForm = false;
  // Unloading runs Form_Unload, which, with the flag now false, leaves lblCodCat as it was.
  app().unload(*this);
}

// However the window closes, the caller gets its code (and the frame comes back).
void frmCodComune::Form_Unload() {
  shell::Applicazione& a = shell::app();
  if (a.CodCatDaMainForm) {
    // The caption can be empty: a failed search or an empty manual answer clears lblCatasto, and
    // that empty caption is handed on as well.
    a.form<calculation::MainForm>().lblCodCat.setCaption(lblCatasto.Caption());
    a.CodCatDaMainForm = false;
  }
  SvuotaComuni();
}

void frmCodComune::txtComune_Change() {
  if (shell::MaiuscoloInFondo(txtComune)) return;  // its own Change did the rest
  // Skipped while lstComuni_Click writes the chosen name, so the rows and the selection stay as
  // they are.
  if (!aggiornaElenco_) RiempiElenco();
}

void frmCodComune::txtComune_KeyPress(int& KeyAscii) {
  switch (KeyAscii) {
    case vbKeyReturn:
      // Cancels the keystroke before the search runs.
      KeyAscii = 0;
      Command1_Click();
      break;
    case vbKeyEscape:
      shell::InvioEsc(KeyAscii);
      break;
    case ',':
    case ';':
      shell::RifiutaTasto(txtComune, KeyAscii);
      break;
  }
}

void frmCodComune::lstComuni_Click() {
  // Clicks made by code and clicks on no row are ignored; ItemData holds the table row, not the
  // list position.
  if (aggiornaElenco_ || lstComuni.ListIndex() < 0) return;
  auto riga = static_cast<size_t>(lstComuni.ItemData(lstComuni.ListIndex()));
  // The list stays as typed, so that the next row is one key away.
  aggiornaElenco_ = true;
  txtComune.setText(ComuniNome[riga]);
  aggiornaElenco_ = false;
  MostraRiga(riga);
}

void frmCodComune::Command1_Click() {
  // Only places in use today count, matched on the search key with case and accents folded, so
  // several rows can come back.
  std::vector<size_t> righe = TrovaComuni(txtComune.Text(), desktop().today());
  if (righe.empty()) {
    shell::Messaggio(std::string(MessaggioComuneNonTrovato), vbExclamation);
    lblCatasto.setCaption("");
    lblProv.setCaption("");
    return;
  }
  // A foreign state is never taken here: of a name shared with a municipality
  // only the municipalities are offered.
  if (std::any_of(righe.begin(), righe.end(), [](size_t r) { return ComuniProvincia[r] != "EE"; }))
    std::erase_if(righe, [](size_t r) { return ComuniProvincia[r] == "EE"; });
  // Example: a name with one municipality and one "EE" row keeps only the municipality and shows
  // it here; when all rows are states, none is removed and MostraRiga refuses the one shown or
  // picked.
  if (righe.size() == 1) return MostraRiga(righe[0]);
  std::optional<size_t> evidenziata;
  // The row highlighted in lstComuni starts highlighted in the pick list if it is among righe.
  if (lstComuni.ListIndex() >= 0) evidenziata = static_cast<size_t>(lstComuni.ItemData(lstComuni.ListIndex()));
  // All rows share the search key, so the first row's name stands for all of them.
  const std::optional<size_t> scelta = frmSceltaComune::Scegli(ComuniNome[righe[0]], righe, evidenziata);
  if (scelta)
    MostraRiga(*scelta);
  else
    txtComune.SetFocus();  // cancelled: the labels keep what they showed
}

void frmCodComune::Command2_Click() {
  std::string risposta = InputBox("Immetti il codice catastale del Comune:", "Codice catastale", "");
  // An empty answer clears the code; lblProv keeps what it showed.
  if (risposta.empty()) {
    lblCatasto.setCaption("");
    return;
  }
  // Only the first four characters count and only the first is upper-cased: "h501x" gives "H501",
  // "h5o1" is refused.
  auto codice = CodiceManuale(risposta);
  if (!codice) {
    shell::Messaggio("Il codice catastale deve essere una lettera seguita da tre cifre (es. H501).", vbExclamation);
    return;
  }
  lblCatasto.setCaption(*codice);
}

void frmCodComune::Command3_Click() { app().unload(*this); }

void frmCodComune::RiempiElenco() {
  // Any Click the list raises while it is rebuilt is ignored.
  aggiornaElenco_ = true;
  lstComuni.Clear();
  // At most RigheElenco rows, in table order; an empty text leaves the list empty.
  for (size_t riga : ComuniCheIniziano(txtComune.Text(), RigheElenco, desktop().today())) {
    lstComuni.AddItem(ComuniNome[riga] + " (" + ComuniProvincia[riga] + ")");
    lstComuni.setItemData(lstComuni.NewIndex(), static_cast<int>(riga));
  }
  aggiornaElenco_ = false;
}

void frmCodComune::MostraRiga(size_t riga) {
  EvidenziaRiga(riga);
  // The list follows the row even when a foreign state is then refused.
  if (ComuniProvincia[riga] == "EE") {
    shell::Messaggio("Gli stati stranieri non sono accettati.", vbExclamation);
    lblCatasto.setCaption("");
    lblProv.setCaption("");
    txtComune.SetFocus();
    return;
  }
  // Only the first four characters of the table code are shown.
  lblCatasto.setCaption(TagliaCodice(ComuniCodice[riga]));
  lblProv.setCaption(ComuniProvincia[riga]);
}

void frmCodComune::EvidenziaRiga(size_t riga) {
  int trovata = -1;
  // -1 when the row is not listed, which leaves no row selected.
  for (int i = 0; i < lstComuni.ListCount() && trovata < 0; ++i)
    if (static_cast<size_t>(lstComuni.ItemData(i)) == riga) trovata = i;
  aggiornaElenco_ = true;
  lstComuni.setListIndex(trovata);
  aggiornaElenco_ = false;
}

}  // namespace fiscalcode
