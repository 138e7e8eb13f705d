/*
 * Computes a fiscal code from surname, name, birth date, sex and birthplace. Form_Load reads the
 * municipality table, and when it is missing the first Activate reports it and unloads the window.
 * "Calcola Codice Fiscale" validates the boxes, requires letters in the surname and name, and
 * looks the birthplace up for that date, with a choice asked when several rows match. Only then is
 * the code computed. The bottom button copies a code shown to the clipboard and, when CodFisDaF24
 * is set, writes it back into the payer window. Form_Unload always empties the table and shows the
 * window that opened this one.
 */
#include "fiscalcode/frmCFdati.h"

#include "f24/frmF24.h"
#include "fiscalcode/DataNascita.h"
#include "fiscalcode/frmSceltaComune.h"
#include "fiscalcode/modCodFis.h"
#include "kit/Applicazione.h"
#include "kit/Convenzioni.h"
#include "kit/Messaggi.h"

namespace fiscalcode {

using namespace forms;

frmCFdati::frmCFdati() {
  setCaption("Calcolo Codice Fiscale");
  setEscapeCloses(true);  // Esc cancels: nothing copied, nothing handed back
  setBorderStyle(1);
  setStartUpPosition(2);
  setClientSize(6840, 4560);

  FrameCF.create(*this, 120, 120, 6600, 3600);
  FrameCF.setCaption("Calcolo codice fiscale:");
  Picture2.create(*this, 120, 3900, 6600, 525);
  Picture2.setBorderStyle(0);
  cmdReturn.create(Picture2, 1320, 45, 3960, 435);
  cmdReturn.setCaption(kChiudi);

  // Labels: one column on the left, the boxes beside them.
  const char* titoli[] = {"Cognome:", "Nome:", "Data di nascita:", "Comune di nascita:", "Sesso:"};
  // The sex label sits at x 3840 on the row of the date (1215).
  const int sinistra[] = {240, 240, 240, 240, 3840};
  const int alto[] = {375, 795, 1215, 1635, 1215};
  const int largo[] = {1800, 1800, 1800, 1800, 720};
  for (int i = 0; i < 5; ++i) {
    Label& l = Label1.Add(i);
    l.create(FrameCF, sinistra[i], alto[i], largo[i], 255);
    l.setCaption(titoli[i]);
  }
  txtCognome.create(FrameCF, 2160, 330, 4200, 315);
  txtNome.create(FrameCF, 2160, 750, 4200, 315);
  txtData.create(FrameCF, 2160, 1170, 1335, 315);
  txtData.setMaxLength(10);
  txtSesso.create(FrameCF, 4620, 1170, 495, 315);
  txtSesso.setMaxLength(1);
  txtSesso.setAlignment(vbCenter);
  txtComuneNascita.create(FrameCF, 2160, 1590, 3360, 315);
  // The province is a framed label, not a box: it is filled only from the table.
  lblProv.create(FrameCF, 5640, 1590, 720, 315);
  lblProv.setBorderStyle(1);
  lblProv.setBackColor(vbWindowBackground);
  lblProv.setAlignment(vbCenter);
  Picture1.create(FrameCF, 2160, 2070, 4200, 495);
  Picture1.setBorderStyle(0);
  cmdCF.create(Picture1, 0, 30, 4200, 435);
  cmdCF.setCaption("Calcola Codice Fiscale");
  Label2.create(FrameCF, 240, 2910, 1800, 255);
  Label2.setCaption("Codice fiscale:");
  txtCF.create(FrameCF, 2160, 2820, 4200, 405);
  txtCF.setMaxLength(16);
  txtCF.setFontSize(11);
  txtCF.setFontBold(true);
  txtCF.setAlignment(vbCenter);

  int ordine = 0;
  // Tab indexes run 0 to 7 in the order listed.
  for (Control* c : std::initializer_list<Control*>{&txtCognome, &txtNome, &txtData, &txtSesso, &txtComuneNascita,
                                                    &cmdCF, &txtCF, &cmdReturn})
    c->setTabIndex(ordine++);

  for (TextBox* t : {&txtCognome, &txtNome, &txtComuneNascita, &txtCF}) shell::CasellaMaiuscolaInFondo(*t);
  shell::CasellaMaiuscolaInFondo(txtSesso);
  // The date box gets the default mask here, which Form_Load then writes into it.
  shell::CasellaData(txtData);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Unload = [this](int&) { Form_Unload(); };
  // Whatever handler txtCF.Change already held is captured by value and runs first, so this wiring
  // must stay after the line above that sets up txtCF.
  txtCF.Change = [this, kit = txtCF.Change] {
    kit();
    txtCF_Change();
  };
  txtSesso.KeyPress = [this](int& KeyAscii) { txtSesso_KeyPress(KeyAscii); };
  cmdCF.Click = [this] { cmdCF_Click(); };
  cmdReturn.Click = [this] { cmdReturn_Click(); };
}

void frmCFdati::Form_Load() {
  // The failure is only recorded here; it is reported from Form_Activate.
  tabellaMancante_ = !CaricaComuni();
  // The mask is cut to the MaxLength of 10.
  txtData.setText(std::string("  /  /    ").substr(0, static_cast<size_t>(txtData.MaxLength())));
}

void frmCFdati::Form_Activate() {
  if (!tabellaMancante_) return;
  // The flag is cleared before the message, so it is shown only once. Unloading then runs
  // Form_Unload, which shows the opener again.
  tabellaMancante_ = false;
  shell::Messaggio(std::string(MessaggioTabellaMancante), vbExclamation);
  app().unload(*this);
}

// However the window closes, the window that opened it shows again; only the
// close button with a code shown copies and hands back (cmdReturn_Click).
void frmCFdati::Form_Unload() {
  SvuotaComuni();
  shell::Applicazione& a = shell::app();
  if (a.ended()) return;
  if (a.CodFisDaF24) {
    // The flag is reset before the payer window is shown, so a later opening from the frame does
    // not hand back into it.
    a.CodFisDaF24 = false;
    a.form<f24::frmF24>().Show();
  } else {
    a.frame().Show();
  }
}

// The button reads kChiudiCopia only while there is a code to copy.
void frmCFdati::txtCF_Change() { cmdReturn.setCaption(txtCF.Text().empty() ? kChiudi : kChiudiCopia); }

void frmCFdati::txtSesso_KeyPress(int& KeyAscii) {
  if (shell::InvioEsc(KeyAscii)) return;
  // Only F, M, f and m, plus control keys, get through; Enter and Esc are handled by the shell
  // first.
  switch (KeyAscii) {
    case 'F':
    case 'M':
    case 'f':
    case 'm':
      break;
    default:
      if (!shell::TastoControllo(KeyAscii)) shell::RifiutaTasto(txtSesso, KeyAscii);
  }
}

void frmCFdati::ValidaDati(bool& Esito) {
  // The first empty or wrong box, in screen order, receives the value of Rifiuta; the date must be
  // a real calendar date.
  Esito = true;
  if (txtCognome.Text().empty())
    Esito = shell::Rifiuta(txtCognome, "Devi inserire il cognome");
  else if (txtNome.Text().empty())
    Esito = shell::Rifiuta(txtNome, "Devi inserire il nome");
  else if (!DataValida(txtData.Text()))
    Esito = shell::Rifiuta(txtData, "Devi inserire la data di nascita");
  else if (txtSesso.Text().empty())
    Esito = shell::Rifiuta(txtSesso, "Devi inserire il sesso");
  else if (txtComuneNascita.Text().empty())
    Esito = shell::Rifiuta(txtComuneNascita, "Devi inserire il comune di nascita");
}

void frmCFdati::cmdCF_Click() {
  bool valido = false;
  ValidaDati(valido);
  if (!valido) return;
  // A surname or name without a letter that counts for the code gives none:
  // said before the birthplace is looked up, so that no choice is asked for
  // nothing.
  for (TextBox* box : {&txtCognome, &txtNome}) {
    if (!ContieneLettere(box->Text())) {
      shell::Rifiuta(*box, "Impossibile calcolare il codice fiscale: cognome e nome devono contenere lettere.");
      return;
    }
  }
  // No row means nothing is computed; LuogoDiNascita has already told the user why.
  const std::optional<size_t> riga = LuogoDiNascita();
  if (!riga) return;
  const std::string codice = CalcolaCodiceFiscale(txtCognome.Text(), txtNome.Text(), DataPerCodice(txtData.Text()),
                                                  txtSesso.Text(), ComuniCodice[*riga]);
  txtCF.setText(codice);
  // The province is shown only beside a code that was actually computed.
  lblProv.setCaption(codice.empty() ? std::string() : ComuniProvincia[*riga]);
}

std::optional<size_t> frmCFdati::LuogoDiNascita() {
  const std::string comune = txtComuneNascita.Text();
  // Only called after ValidaDati accepted the date, so GiornoDiNascita holds a value here.
  const std::vector<size_t> righe = TrovaComuni(comune, *GiornoDiNascita(txtData.Text()));
  if (righe.empty()) {
    txtCF.setText("");
    lblProv.setCaption("");
    // A second search, without the date, chooses the message: a name known for other dates, or one
    // not found at all.
    const std::vector<size_t> altreDate = TrovaComuni(comune);
    shell::Rifiuta(txtComuneNascita, altreDate.empty()
                                         ? std::string(MessaggioComuneNonTrovato)
                                         : MessaggioComuneAltraData(ComuniNome[altreDate[0]], txtData.Text()));
    return std::nullopt;
  }
  // A single row is taken directly; with several, the user chooses, with the first row's name as
  // the title.
  if (righe.size() == 1) return righe[0];
  std::optional<size_t> scelta = frmSceltaComune::Scegli(ComuniNome[righe[0]], righe);
  // Cancelled: nothing computed, the code shown stays.
  if (!scelta) txtComuneNascita.SetFocus();
  return scelta;
}

// With a code shown: copied, and handed back to the payer window that opened
// this one. Without one ("Chiudi"), nothing: the payer window keeps its boxes.
void frmCFdati::cmdReturn_Click() {
  if (!txtCF.Text().empty()) {
    desktop().clearClipboard();
    desktop().setClipboardText(txtCF.Text());
    // CodFisDaF24 is read before unload, because Form_Unload resets it.
    if (shell::app().CodFisDaF24) RestituisciAF24();
  }
  app().unload(*this);
}

void frmCFdati::RestituisciAF24() {
  f24::frmF24& f = app().form<f24::frmF24>();
  f.txtCognome.setText(txtCognome.Text());
  f.txtNome.setText(txtNome.Text());
  f.txtData.setText(txtData.Text());
  // "M" selects index 0 and anything else selects index 1, in the order frmF24::Form_Load adds
  // "Maschio" and "Femmina".
  f.cboSesso.setListIndex(txtSesso.Text() == "M" ? 0 : 1);
  f.txtComuneN.setText(txtComuneNascita.Text());
  // The province comes from the label filled from the table.
  f.txtProvN.setText(lblProv.Caption());
  f.txtCodFis.setText(txtCF.Text());
}

}  // namespace fiscalcode
