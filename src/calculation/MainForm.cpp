/*
 * Drives the "Calcola TASI" page. It builds every control in code at pixel positions turned into
 * twips, keeps related boxes consistent as they change, and hands their texts to
 * calculation::ControllaDati and then to CalcolaImposta or Fondivomanuale before showing the
 * result labels. Any change to an input clears the results, and Label8 holding a caption is what
 * enables archiving (Command3). The archive tasi.dat is loaded into the hidden List1 and
 * summarised into the combo lists and a map from municipality to cadastral code. PreparaArchivio
 * can build that summary in advance under a mutex, and CaricaArchivio takes it only if it belongs
 * to the same lines.
 */
#include "calculation/MainForm.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "calculation/frmAcconto.h"
#include "calculation/frmPertinenze.h"
#include "fiscalcode/frmCodComune.h"
#include "forms/Text.h"
#include "platform/Files.h"
#include "kit/Applicazione.h"
#include "kit/Convenzioni.h"
#include "kit/Dialoghi.h"
#include "kit/Editori.h"
#include "kit/Messaggi.h"
#include "shell/CampiRiga.h"
#include "shell/Modulo1.h"
#include "shell/Numeri.h"

namespace calculation {

using namespace forms;

namespace {

// Layout in pixels of the page (759 x 545, the frame's client area less its
// toolbar and status bar), turned into twips.
constexpr int P(int pixel) { return pixel * TwipsPerPixel; }

// The index of each description is the Option1 index, the value TipologiaSelezionata returns and
// the option archives::OpzioneTipologia gives. Index 3, building areas, is the one Option1_Click
// treats apart.
constexpr const char* kTipologie[8] = {
    "Abitazioni e box destinaz. ordinaria (cat. A e C esclusi A10 e C1)",
    "Uffici e studi privati (A10)",
    "Negozi e botteghe (C1)",
    "Aree fabbricabili (valore venale)",
    "Collegi, convitti, case di cura,, ecc. (cat. B -  C3 - C4 - C5)",
    "Alberghi, pensioni, residences, teatri, ecc. (D tranne D5 e D10)",
    "Immobili strumentali alle attività agricole (D10)",
    "Istituti di credito, cambio, assicurazioni con fini di lucro. (D5)",
};

// The multiplier labels: index of Label6 (there is no 3) and caption, in the
// order of the property types.
struct EtichettaMoltiplicatore {
  // Position i in kMoltiplicatori belongs to Option1[i]; indice is the Label6 entry shown beside
  // it.
  int indice;
  const char* testo;
};
// Azzera restores the captions from this same table.
constexpr EtichettaMoltiplicatore kMoltiplicatori[8] = {
    {0, "(x160)"}, {1, "(x  80)"}, {2, "(x  55)"}, {4, "(x    1)"},
    {5, "(x140)"}, {6, "(x  65)"}, {7, "(x  65)"}, {8, "(x  80)"},
};

// Spaces and tabs are trimmed, so the single blank a new calculation puts in each combo counts as
// empty.
std::string Pulito(const std::string& s) {
  const auto primo = s.find_first_not_of(" \t");
  if (primo == std::string::npos) return {};
  return s.substr(primo, s.find_last_not_of(" \t") - primo + 1);
}

// The year comes from the desktop clock, so it changes with the system date.
int AnnoCorrente() { return static_cast<int>(desktop().today().year()); }

// The value shell::Val reads, truncated toward zero by the cast.
int Valore(const TextBox& box) { return static_cast<int>(shell::Val(box.Text())); }

// What PreparaArchivio worked out, until the page that loads those lines
// takes it.
struct Preparato {
  // The mutex guards riepilogo between PreparaArchivio, which stores it, and RiepilogoDi, which
  // takes it.
  std::mutex mutex;
  std::optional<RiepilogoArchivio> riepilogo;
};

Preparato& preparato() {
  // A function-local static, created on first use and shared by every page.
  static Preparato p;
  return p;
}

// What the page offers from `righe`: the prepared summary when it belongs to
// them, else worked out now.
RiepilogoArchivio RiepilogoDi(const std::shared_ptr<const shell::RigheArchivio>& righe) {
  {
    Preparato& p = preparato();
    const std::lock_guard blocco(p.mutex);
    // The slot is emptied whether or not the summary matches, so a prepared summary is offered at
    // most once and a stale one is never kept.
    std::optional<RiepilogoArchivio> pronto = std::exchange(p.riepilogo, std::nullopt);
    // A summary matches only when it holds the very same line object, compared by pointer; a null
    // `righe` never matches.
    if (pronto && righe && pronto->Righe == righe) return std::move(*pronto);
  }
  // Without a matching prepared summary, the lines are summarised here, on the calling thread.
  return Riepiloga(righe);
}

// Formats the number in a box with `formato`; an empty box, or one that
// holds no number, stays as it is.
void Formatta(TextBox& box, const char* formato) {
  // A blank box, or one shell::LeggiNumero cannot read, keeps its text.
  if (Pulito(box.Text()).empty()) return;
  if (const auto v = shell::LeggiNumero(box.Text())) box.setText(shell::Formatta(*v, formato));
}

}  // namespace

MainForm::MainForm() {
  setMDIChild();
  // The controls must exist before CollegaEventi binds their events.
  CreaControlli();
  CollegaEventi();
}

// The archive always lives in the program folder.
std::string MainForm::PercorsoArchivio() { return shell::PercorsoApp() + "/tasi.dat"; }

void MainForm::CreaControlli() {
  setCaption("Calcola TASI");
  setBorderStyle(0);
  // The page is placed at the origin of the frame's client area, 759 x 545 pixels.
  Move(0, 0, P(759), P(545));

  // Fixed heights: labels 15 pixels, boxes 20, result labels 17; each result starts at x 75 and is
  // 160 wide.
  const auto etichetta = [](Label& l, Container& dove, int x, int y, int w, const char* testo) {
    l.create(dove, P(x), P(y), P(w), P(15));
    l.setCaption(testo);
  };
  const auto casella = [](TextBox& t, Container& dove, int x, int y, int w, int allineamento, int lunghezza) {
    t.create(dove, P(x), P(y), P(w), P(20));
    t.setAlignment(allineamento);
    t.setMaxLength(lunghezza);
  };
  const auto risultato = [](Label& l, Container& dove, int y) {
    l.create(dove, P(75), P(y), P(160), P(17));
    l.setAlignment(vbRightJustify);
    l.setBorderStyle(1);
  };

  // Left column: names, general settings, property type, commands.
  Frame1.create(*this, P(4), P(4), P(500), P(88));
  Frame1.setCaption("Dati anagrafici");
  // Rows 24 pixels apart: the boxes keep 4 pixels between them.
  etichetta(Label3, Frame1, 8, 19, 170, "Cognome e nome contribuente:");
  Combo1.create(Frame1, P(180), P(16), P(312), P(20));
  etichetta(Label4, Frame1, 8, 43, 170, "Indirizzo immobile:");
  Combo3.create(Frame1, P(180), P(40), P(312), P(20));
  etichetta(Label9, Frame1, 8, 67, 170, "Comune ubicazione immobile:");
  Combo2.create(Frame1, P(180), P(64), P(200), P(20));
  Picture3.create(Frame1, P(386), P(64), P(56), P(20));
  Picture3.setBorderStyle(0);
  // The Cod.Cat button stands on a borderless picture box, as the other small buttons on this page
  // do.
  cmdCodCat.create(Picture3, 0, 0, P(56), P(20));
  cmdCodCat.setCaption("Cod.Cat");
  // Its caption is the code of the municipality in Combo2; its Change handler records which
  // municipality that is.
  lblCodCat.create(Frame1, P(448), P(64), P(44), P(20));
  lblCodCat.setAlignment(vbCenter);
  lblCodCat.setBorderStyle(1);

  Frame2.create(*this, P(4), P(96), P(500), P(129));
  Frame2.setCaption("Impostazioni generali");
  etichetta(Label2.Add(0), Frame2, 8, 19, 404, "Anno d'imposta:");
  casella(Text2, Frame2, 418, 16, 40, vbCenter, 4);
  // The boxes are as wide as the longest value they take: the rendita
  // "999.999.999.123,00", the rate "999999". "Pert." stands by the rendita.
  etichetta(Label2.Add(5), Frame2, 8, 41, 270, "Reddito catastale in euro:");
  Picture5.create(Frame2, P(310), P(38), P(56), P(20));
  Picture5.setBorderStyle(0);
  cmdPertinenze.create(Picture5, 0, 0, P(56), P(20));
  cmdPertinenze.setCaption("Pert.");
  casella(Text3, Frame2, 370, 38, 124, vbRightJustify, 15);
  etichetta(Label2.Add(1), Frame2, 8, 63, 390, "Aliquota TASI:");
  casella(Text4, Frame2, 402, 60, 56, vbRightJustify, 0);
  etichetta(Label7.Add(0), Frame2, 462, 63, 32, "x1000");
  etichetta(Label2.Add(2), Frame2, 8, 85, 390, "Rivalutazione base del Reddito catastale:");
  casella(Text5, Frame2, 402, 82, 56, vbRightJustify, 0);
  etichetta(Label7.Add(1), Frame2, 462, 85, 12, "%");
  etichetta(Label2.Add(4), Frame2, 8, 107, 408, "Detrazione complessiva per abitaz. principale e figli (se prevista):");
  casella(Text7, Frame2, 418, 104, 76, vbRightJustify, 12);
  // The deduction box is enabled only while Check1 (principal residence) is ticked.
  Text7.setEnabled(false);

  Frame3.create(*this, P(4), P(229), P(500), P(238));
  Frame3.setCaption("Tipologia immobile");
  Picture1.create(Frame3, P(8), P(16), P(436), P(128));
  Picture1.setBorderStyle(0);
  for (int i = 0; i < 8; ++i) {
    OptionButton& o = Option1.Add(i);
    // Option rows are 16 pixels apart; each multiplier label sits one pixel lower on the same row.
    o.create(Picture1, 0, P(16 * i), P(436), P(16));
    o.setCaption(kTipologie[i]);
    etichetta(Label6.Add(kMoltiplicatori[i].indice), Frame3, 446, 17 + 16 * i, 50, kMoltiplicatori[i].testo);
  }
  Check1.create(Frame3, P(8), P(148), P(160), P(20));
  Check1.setCaption("Abitazione principale");
  chkInagibile.create(Frame3, P(260), P(148), P(232), P(20));
  chkInagibile.setCaption("Immobile inagibile o storico");
  etichetta(Label17, Frame3, 26, 173, 392, "Numero proprietari cui la casa è adibita ad abitazione principale");
  casella(txtNum, Frame3, 424, 170, 30, vbCenter, 2);
  chkLocata.create(Frame3, P(8), P(192), P(120), P(20));
  chkLocata.setCaption("Immobile locato");
  etichetta(Label19, Frame3, 134, 195, 216, "Percentuale a carico dell'inquilino");
  casella(txtLocata, Frame3, 352, 192, 30, vbCenter, 2);
  etichetta(Label20, Frame3, 386, 195, 12, "%");
  chkInquilino.create(Frame3, P(26), P(214), P(200), P(20));
  chkInquilino.setCaption("Calcola come inquilino");

  Frame6.create(*this, P(4), P(471), P(500), P(72));
  Frame6.setCaption("Gestione dati");
  Picture2.create(Frame6, P(8), P(16), P(484), P(52));
  Picture2.setBorderStyle(0);
  chkManuale.create(Picture2, 0, 0, P(336), P(20));
  chkManuale.setCaption("Calcola Saldo inserendo manualmente Acconto versato");
  chkUnica.create(Picture2, P(350), 0, P(134), P(20));
  chkUnica.setCaption("Soluzione unica");
  Command1.create(Picture2, 0, P(26), P(156), P(25));
  Command1.setCaption("&Calcola TASI");
  Command2.create(Picture2, P(164), P(26), P(156), P(25));
  Command2.setCaption("&Nuovo Calcolo");
  Command3.create(Picture2, P(328), P(26), P(156), P(25));
  Command3.setCaption("&Archivia dati");

  // Right column: possession, results, F24 tax code.
  Frame4.create(*this, P(512), P(4), P(243), P(107));
  Frame4.setCaption("Periodo e quota di possesso");
  etichetta(Label1.Add(0), Frame4, 8, 19, 150, "Numero totale mesi:");
  casella(Text8, Frame4, 160, 16, 40, vbRightJustify, 2);
  etichetta(Label1.Add(2), Frame4, 8, 41, 150, "Mesi nel I semestre:");
  casella(Text1, Frame4, 160, 38, 40, vbRightJustify, 1);
  etichetta(Label1.Add(3), Frame4, 8, 63, 150, "Mesi nel II semestre:");
  casella(Text10, Frame4, 160, 60, 40, vbRightJustify, 1);
  etichetta(Label1.Add(1), Frame4, 8, 85, 150, "Quota % possesso:");
  casella(Text9, Frame4, 160, 82, 40, vbRightJustify, 0);

  Frame5.create(*this, P(512), P(115), P(243), P(312));
  Frame5.setCaption("Calcolo");
  // Each result: its caption, and the amount right-aligned under it.
  struct Riga {
    int didascalia;
    Label* valore;
    const char* testo;
  };
  // The first member of each row is the Label5 index of its caption. The rows are in display
  // order, not index order.
  const Riga righe[8] = {
      {6, &Label8, "Imposta totale sull'immobile:"}, {0, &Label10, "Imposta totale del contribuente:"},
      {3, &Label11, "Detrazione totale spettante:"}, {7, &Label18, "Versamento TASI dovuto:"},
      {1, &Label12, "Rata in acconto (Giugno):"},    {4, &Label13, "Detrazione rata in acconto:"},
      {2, &Label14, "Rata a saldo (Dicembre):"},     {5, &Label15, "Detrazione rata a saldo:"},
  };
  for (int i = 0; i < 8; ++i) {
    // Rows are 32 pixels apart, and rows 4 to 7 drop 34 more: row 3 is at 114, row 4 at 18 + 128 +
    // 34 = 180. The gap holds the two lines at 152 and 176 and Label16 at 157.
    const int y = 18 + 32 * i + (i >= 4 ? 34 : 0);
    etichetta(Label5.Add(righe[i].didascalia), Frame5, 8, y, 227, righe[i].testo);
    // The amount sits 14 pixels under its caption: row 3's ends at 128 + 17 = 145, above the line
    // at 152.
    risultato(*righe[i].valore, Frame5, y + 14);
  }
  Line1.Add(0).create(Frame5, 0, 0, 0, 0);
  Line1[0].setPoints(P(8), P(152), P(235), P(152));
  etichetta(Label16, Frame5, 8, 157, 227, " Dati da riportare nel pagamento");
  Label16.setFontBold(true);
  Line1.Add(1).create(Frame5, 0, 0, 0, 0);
  Line1[1].setPoints(P(8), P(176), P(235), P(176));

  etichetta(lblTributo, *this, 520, 437, 150, "Codice tributo F24:");
  lblCodCom.create(*this, P(675), P(434), P(72), P(20));
  lblCodCom.setAlignment(vbCenter);
  lblCodCom.setBorderStyle(1);

  // The hidden list holds the archive lines. ArchivioCalcoli loads it, and the code map reads it
  // back.
  List1.create(*this, 0, 0, P(100), P(100));
  List1.setVisible(false);

  // The tab order; the controls not listed do not take the focus.
  std::vector<Control*> ordine = {&Combo1, &Combo3, &Combo2, &cmdCodCat, &Text2, &Text3,  &Text4,  &Text5,
                                  &Text7,  &Text8,  &Text1,  &Text10,    &Text9, &Check1, &txtNum, &txtLocata};
  for (int i = 0; i < 8; ++i) ordine.push_back(&Option1[i]);
  for (Control* c :
       {static_cast<Control*>(&chkUnica), static_cast<Control*>(&Command1), static_cast<Control*>(&Command2),
        static_cast<Control*>(&Command3), static_cast<Control*>(&chkInagibile), static_cast<Control*>(&cmdPertinenze),
        static_cast<Control*>(&chkManuale), static_cast<Control*>(&chkLocata), static_cast<Control*>(&chkInquilino)})
    ordine.push_back(c);
  // Tab indexes follow the vector: 16 boxes and combos (0 to 15), then the 8 options (16 to 23),
  // then 9 more controls (24 to 32).
  for (size_t i = 0; i < ordine.size(); ++i) ordine[i]->setTabIndex(static_cast<int>(i));
}

void MainForm::CollegaEventi() {
  Load = [this] { Form_Load(); };

  Option1.Click = [this](int i) { Option1_Click(i); };
  Check1.Click = [this] { Check1_Click(); };
  chkLocata.Click = [this] { chkLocata_Click(); };
  chkManuale.Click = [this] { chkManuale_Click(); };
  chkUnica.Click = [this] { chkUnica_Click(); };
  // These two boxes change no other control; they only clear the results.
  chkInquilino.Click = [this] { SvuotaRisultati(); };
  chkInagibile.Click = [this] { SvuotaRisultati(); };
  // Archiving follows the result: Command3 is enabled exactly while Label8 has a caption.
  Label8.Change = [this] { Label8_Change(); };
  lblCodCat.Change = [this] { lblCodCat_Change(); };
  cmdCodCat.Click = [this] { cmdCodCat_Click(); };
  cmdPertinenze.Click = [this] { cmdPertinenze_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };

  // The input conventions of each box.
  for (ComboBox* c : {&Combo1, &Combo3, &Combo2}) shell::CasellaNome(*c);
  Combo1.LostFocus = [this] { Combo1_LostFocus(); };
  // The handler that shell::CasellaNome has just installed is captured and run first, then
  // Combo2_Change. Rebinding Combo2.Change without the capture would drop that handler, so the
  // order of these lines matters.
  Combo2.Change = [this, completa = Combo2.Change] {
    completa();
    Combo2_Change();
  };
  Combo2.Click = [this] { Combo2_Click(); };
  for (TextBox* t : {&Text2, &Text8, &txtNum, &txtLocata}) shell::CasellaCifre(*t);
  for (TextBox* t : {&Text4, &Text5}) shell::CasellaDecimale(*t);
  shell::CasellaDecimale(Text9, 100);  // a share above 100 is corrected as it is typed
  for (TextBox* t : {&Text3, &Text7}) shell::CasellaImporto(*t);
  for (TextBox* t : {&Text1, &Text10}) shell::CasellaSemestre(*t);
  shell::InvioEsc(Option1);
  shell::InvioEsc(Check1);

  Text2.Change = [this] { Text2_Change(); };
  Text2.LostFocus = [this] { Text2_LostFocus(); };
  Text3.LostFocus = [this] { Text3_LostFocus(); };
  Text7.LostFocus = [this] { Text7_LostFocus(); };
  for (TextBox* t : {&Text4, &Text5})
    t->LostFocus = [t] {
      // Only an exactly empty box becomes "0"; a box of blanks keeps its text.
      if (t->Text().empty()) t->setText("0");
    };
  // The key arguments are ignored; the share is checked after every key.
  Text9.KeyUp = [this](int&, int) { Text9_KeyUp(); };
  Text9.LostFocus = [this] { Text9_LostFocus(); };
  Text8.Change = [this] { Text8_Change(); };
  Text8.LostFocus = [this] { Text8_LostFocus(); };
  Text1.Change = [this] { Text1_Change(); };
  Text10.Change = [this] { Text10_Change(); };
  Text1.LostFocus = [this] { Text1_LostFocus(); };
  Text10.LostFocus = [this] { Text10_LostFocus(); };
  for (TextBox* t : {&Text3, &Text4, &Text5, &Text7, &Text9, &txtNum, &txtLocata})
    t->Change = [this] { SvuotaRisultati(); };
}

void MainForm::Form_Load() {
  // Marks this page as the active one in the application state.
  shell::app().PaginaAttiva = 1;
  // Loading the archive, then resetting and loading it again as "Nuovo
  // Calcolo" does, ends in the state of the reset and one load.
  Command2_Click();
}

// --- Default state -----------------------------------------------------------

void MainForm::Azzera() {
  // The year always starts as the current one.
  Text2.setText(std::to_string(AnnoCorrente()));
  Text3.setText("0");
  Text4.setText("0");
  Text5.setText("0");
  Text5.setText("5");
  Text7.setText("0");

  // Each combo gets one blank, which ControllaIdentita's trimming treats as empty.
  Combo1.setText(" ");
  Combo2.setText(" ");
  Combo3.setText(" ");

  // A full year splits 6 + 6, with both half-years locked until Text8 holds something other than
  // "12".
  Text8.setText("12");
  Text9.setText("100");
  Text1.setText("6");
  Text10.setText("6");
  Text1.setEnabled(false);
  Text10.setEnabled(false);

  Option1[0].setValue(true);

  // Label18 and lblCodCom are cleared further down.
  for (Label* l : {&Label8, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15}) l->setCaption("");

  Check1.setValue(vbUnchecked);
  Command3.setEnabled(false);
  txtNum.setText("0");
  txtNum.setEnabled(false);
  chkLocata.setEnabled(true);
  chkLocata.setValue(vbUnchecked);
  txtLocata.setText("0");
  txtLocata.setEnabled(false);
  chkUnica.setValue(vbUnchecked);
  Label18.setCaption("");

  Label8.setWidth(2400);
  // Restores the multiplier captions from the same table the page was built from.
  for (const EtichettaMoltiplicatore& m : kMoltiplicatori) Label6[m.indice].setCaption(m.testo);
  lblCodCom.setCaption("");
  lblCodCat.setCaption("");

  cmdPertinenze.setVisible(false);
  chkInquilino.setValue(vbUnchecked);
  chkInquilino.setEnabled(false);

  // A new calculation starts without the halving and the manual balance of
  // the last one.
  chkInagibile.setValue(vbUnchecked);
  chkManuale.setValue(vbUnchecked);
}

// --- Option buttons, check boxes and commands --------------------------------

void MainForm::Option1_Click(int Index) {
  // Only type 0 may be a principal residence. Types 1 and 2 disable Check1 but leave its value,
  // while types 3 to 7 also untick it.
  switch (Index) {
    case 0:
      Check1.setEnabled(true);
      break;
    case 1:
    case 2:
      Check1.setEnabled(false);
      break;
    default:
      Check1.setValue(vbUnchecked);
      Check1.setEnabled(false);
      break;
  }
  // Building areas use their market value, so revaluation is 0, the label changes, and the
  // unfit-or-historic halving is cleared and disabled. Every other type restores revaluation 5.
  if (Index == 3) {
    Text5.setText("0");
    Label2[5].setCaption("Valore venale in euro:");
    chkInagibile.setValue(vbUnchecked);
    chkInagibile.setEnabled(false);
  } else {
    Text5.setText("5");
    Label2[5].setCaption("Reddito catastale in euro:");
    chkInagibile.setEnabled(true);
  }
  SvuotaRisultati();
}

void MainForm::Check1_Click() {
  shell::Applicazione& a = shell::app();
  // Ticked: the deduction and owner-count boxes open, leasing is excluded, and the appurtenances
  // button appears.
  if (Check1.Value() == vbChecked) {
    Text7.setEnabled(true);
    txtNum.setEnabled(true);
    // DaArchivio is consumed here, so only the first tick after it was set keeps the loaded
    // values.
    if (a.DaArchivio) {
      // A record being loaded keeps its owners and deduction.
      a.DaArchivio = false;
    } else {
      Text7.setText("0");
      txtNum.setText("1");
    }
    chkLocata.setEnabled(false);
    txtLocata.setText("0");
    txtLocata.setEnabled(false);
    cmdPertinenze.setVisible(true);
    // Focus moves to the owner count, the next value the residence needs.
    txtNum.SetFocus();
  } else {
    // Unticked: deduction and owner count return to 0 and are locked; leasing becomes available
    // again.
    Text7.setText("0");
    Text7.setEnabled(false);
    txtNum.setText("0");
    txtNum.setEnabled(false);
    chkLocata.setEnabled(true);
    txtLocata.setText("0");
    txtLocata.setEnabled(false);
    cmdPertinenze.setVisible(false);
  }
  SvuotaRisultati();
}

void MainForm::chkLocata_Click() {
  // Leased and principal residence exclude each other. Leasing unticks Check1, locks it and opens
  // the tenant percentage and the tenant option.
  if (chkLocata.Value() == vbChecked) {
    Check1.setValue(vbUnchecked);
    Check1.setEnabled(false);
    txtNum.setText("0");
    txtLocata.setText("0");
    txtLocata.setEnabled(true);
    txtLocata.SetFocus();
    chkInquilino.setEnabled(true);
    // The tenant option always starts unticked, both when leasing is ticked and when it is
    // unticked.
    chkInquilino.setValue(vbUnchecked);
  } else {
    Check1.setEnabled(true);
    txtLocata.setText("0");
    txtLocata.setEnabled(false);
    chkInquilino.setEnabled(false);
    chkInquilino.setValue(vbUnchecked);
  }
  SvuotaRisultati();
}

void MainForm::chkManuale_Click() {
  // A manual advance and a single payment exclude each other, in both directions (see
  // chkUnica_Click).
  if (chkManuale.Value() == vbChecked) {
    chkUnica.setValue(vbUnchecked);
    chkUnica.setEnabled(false);
  } else {
    chkUnica.setEnabled(true);
  }
}

void MainForm::chkUnica_Click() {
  const bool unica = chkUnica.Value() == vbChecked;
  if (unica) {
    chkManuale.setValue(vbUnchecked);
    chkManuale.setEnabled(false);
  } else {
    chkManuale.setEnabled(true);
  }
  SvuotaRisultati();
  // For tax year 2012 a single payment needs confirmation; answering no unticks it again.
  if (unica && shell::Val(Text2.Text()) == 2012 &&
      !shell::Domanda("Vista l'incertezza sulle aliquote per il 2012 si sconsiglia vivamente l'utilizzo del "
                      "pagamento in soluzione unica.\r\n\r\nVuoi comunque proseguire?",
                      vbInformation))
    chkUnica.setValue(vbUnchecked);
}

void MainForm::Label8_Change() { Command3.setEnabled(!Label8.Caption().empty()); }

// Records which municipality the code now shown belongs to, for Combo2_Change.
void MainForm::lblCodCat_Change() { comuneDelCodice_ = Pulito(Combo2.Text()); }

void MainForm::cmdCodCat_Click() {
  shell::Applicazione& a = shell::app();
  // True tells the municipality-code dialog that this page opened it. Its search box starts with
  // Combo2's text.
  a.CodCatDaMainForm = true;
  auto& finestra = a.form<fiscalcode::frmCodComune>();
  finestra.txtComune.setText(Combo2.Text());
  shell::ApriDialogo(finestra);
}

void MainForm::cmdPertinenze_Click() { shell::ApriDialogo(app().form<frmPertinenze>()); }

void MainForm::Command1_Click() {
  // ControllaDati sets ok. A rejection or a "no" answer stops here.
  bool ok = false;
  ControllaDati(ok);
  if (!ok) return;
  if (chkManuale.Value() == vbChecked) {
    // The dialog stores the advance paid and calls Fondivomanuale.
    shell::ApriDialogo(app().form<frmAcconto>());
    return;
  }
  CalcolaImposta();
}

void MainForm::Command2_Click() {
  Azzera();
  // The reset comes before the reload, so the combos are refilled on a cleared page.
  CaricaArchivio();
  Combo1.SetFocus();  // a new calculation starts with the taxpayer
}

void MainForm::Command3_Click() {
  // Confirm, then validate, then store; the message appears only when all three succeed.
  if (!shell::Domanda("Vuoi archiviare questi dati?")) return;
  if (!ControllaArchiviazione()) return;
  if (!ArchiviaCalcolo()) return;
  shell::Messaggio("Dati archiviati!");
}

// --- Boxes and combos --------------------------------------------------------

void MainForm::Combo1_LostFocus() {
  // Only the exact text "SAN REMO" is rewritten.
  if (Combo1.Text() == "SAN REMO") Combo1.setText("SANREMO");
}

void MainForm::Combo2_Click() {
  // The caption is cleared first, so setting it always changes it and lblCodCat_Change records
  // Combo2's current municipality.
  lblCodCat.setCaption("");
  lblCodCat.setCaption(CodiceArchiviato(Pulito(Combo2.Text())));
}

// The code follows the municipality: a text that is not the municipality of
// the code shown takes the code archived for it, or none.
void MainForm::Combo2_Change() {
  const std::string comune = Pulito(Combo2.Text());
  // A code stays while the text is still its municipality. For example, a code found for "ROMA"
  // through Cod.Cat survives a change that leaves "ROMA", while "ROMAX" takes whatever the map
  // holds for it.
  if (!lblCodCat.Caption().empty() && comune == comuneDelCodice_) return;
  lblCodCat.setCaption(CodiceArchiviato(comune));
}

std::string MainForm::CodiceArchiviato(const std::string& comune) const {
  // The lookup uses the exact trimmed text; a blank or unknown municipality gives no code.
  if (comune.empty()) return {};
  const auto trovato = codiciComuni_.find(comune);
  return trovato == codiciComuni_.end() ? std::string() : trovato->second;
}

// The code of an archive line counts only for a municipality without one yet.
void MainForm::AnnotaCodice(std::string_view riga) {
  // Lines without a code add nothing. try_emplace keeps the first code stored for a municipality,
  // keyed by its field as stored.
  const std::string_view codice = CodiceCatastaleDi(riga);
  if (!codice.empty())
    codiciComuni_.try_emplace(std::string(shell::CampoDi(riga, CalcoloRecord::kComuneUbicazione)), codice);
}

void MainForm::RicostruisciCodici() {
  // Rebuilt from every List1 line in order, so the first line with a code still wins.
  codiciComuni_.clear();
  for (int i = 0; i < List1.ListCount(); ++i) AnnotaCodice(List1.ListText(i));
}

// Keeps the cursor at the end of the year as it is typed.
void MainForm::Text2_Change() { Text2.setSelStart(text::length(Text2.Text())); }

void MainForm::Text2_LostFocus() {
  // An empty year, or one before 2012, becomes the current year; "abc" reads as 0 and is replaced
  // as well.
  const std::string anno = std::to_string(AnnoCorrente());
  if (Text2.Text().empty()) Text2.setText(anno);
  if (Valore(Text2) < 2012) Text2.setText(anno);
}

void MainForm::Text3_LostFocus() { Formatta(Text3, "#,##0.00"); }

// The deduction uses its own format string, unlike the rendita's "#,##0.00".
void MainForm::Text7_LostFocus() { Formatta(Text7, "#,##0.#0"); }

void MainForm::Text9_KeyUp() {
  // Above 100 the share is reset to 100 and selected so the next key replaces it; unreadable text
  // counts as 0 and is left alone.
  if (shell::LeggiNumero(Text9.Text()).value_or(0) > 100) {
    Text9.setText("100");
    shell::SelezionaTutto(Text9);
  }
}

void MainForm::Text9_LostFocus() {
  const auto quota = shell::LeggiNumero(Text9.Text());
  // A blank or zero share becomes 100; unreadable text that is not blank is kept.
  if (Pulito(Text9.Text()).empty() || (quota && *quota == 0)) Text9.setText("100");
}

void MainForm::Text8_Change() {
  // Only the exact text "12" locks the half-years at 6 + 6; any other text unlocks them.
  if (Text8.Text() == "12") {
    Text1.setText("6");
    Text10.setText("6");
    Text1.setEnabled(false);
    Text10.setEnabled(false);
  } else {
    Text1.setEnabled(true);
    Text10.setEnabled(true);
  }
  SvuotaRisultati();
}

void MainForm::Text8_LostFocus() {
  const int mesi = Valore(Text8);
  // Months outside 1 to 12 become 12. Up to 5 months, the first half-year asks for all of them.
  // From 6 up it asks for 6 and the rest goes to the second: "9" gives 6 + 3.
  if (mesi > 12 || mesi < 1) Text8.setText("12");
  AllineaSemestri(Valore(Text8) <= 5 ? Valore(Text8) : 6);
}

// The two half-years always add up to the months of possession, the first
// within what those months allow.
void MainForm::AllineaSemestri(int primo) {
  const Semestri s = DividiSemestri(Valore(Text8), primo);
  Text1.setText(std::to_string(s.primo));
  Text10.setText(std::to_string(s.secondo));
}

void MainForm::Text1_Change() {
  // An edited first half-year is taken as typed, and the second follows.
  AllineaSemestri(Valore(Text1));
  SvuotaRisultati();
}

void MainForm::Text10_Change() {
  // An edited second half-year fixes the first as the total minus it: total 9 and second 5 asks
  // for a first of 4.
  AllineaSemestri(Valore(Text8) - Valore(Text10));
  SvuotaRisultati();
}

// On leaving either box, the split is worked out again from the other box.
void MainForm::Text1_LostFocus() { AllineaSemestri(Valore(Text8) - Valore(Text10)); }

void MainForm::Text10_LostFocus() { AllineaSemestri(Valore(Text1)); }

// --- Checks and calculation ----------------------------------------------------

TestiCalcolo MainForm::LeggiTesti() const {
  // The calculation works on the raw texts; parsing and checking happen in
  // calculation::ControllaDati.
  TestiCalcolo t;
  t.anno = Text2.Text();
  t.rendita = Text3.Text();
  t.aliquota = Text4.Text();
  t.rivalutazione = Text5.Text();
  t.detrazione = Text7.Text();
  t.mesi = Text8.Text();
  t.mesiPrimoSemestre = Text1.Text();
  t.quota = Text9.Text();
  t.proprietari = txtNum.Text();
  t.percentualeInquilino = txtLocata.Text();
  t.tipologia = TipologiaSelezionata();
  t.inagibile = chkInagibile.Value() == vbChecked;
  t.locata = chkLocata.Value() == vbChecked;
  // Any state other than unchecked counts as ticked.
  t.calcolaInquilino = chkInquilino.Value() != vbUnchecked;
  t.abitazionePrincipale = Check1.Value() == vbChecked;
  t.soluzioneUnica = chkUnica.Value() == vbChecked;
  return t;
}

int MainForm::TipologiaSelezionata() const {
  // The first selected option; with none selected, type 0.
  for (int i = 0; i < 8; ++i)
    if (Option1[i].Value()) return i;
  return 0;
}

// Maps the box named in a rejection to its control. The final return covers a value outside the
// listed cases.
Control& MainForm::Casella(CasellaCalcolo c) {
  switch (c) {
    case CasellaCalcolo::Anno:
      return Text2;
    case CasellaCalcolo::Rendita:
      return Text3;
    case CasellaCalcolo::Aliquota:
      return Text4;
    case CasellaCalcolo::Rivalutazione:
      return Text5;
    case CasellaCalcolo::Detrazione:
      return Text7;
    case CasellaCalcolo::Quota:
      return Text9;
    case CasellaCalcolo::Proprietari:
      return txtNum;
    case CasellaCalcolo::PercentualeInquilino:
      return txtLocata;
  }
  return Text2;
}

void MainForm::Rifiuta(const Rifiuto& r) { shell::Rifiuta(Casella(r.casella), r.messaggio); }

void MainForm::ControllaDati(bool& Esito) {
  const ControlloDati controllo = calculation::ControllaDati(LeggiTesti());
  // A rejection stops before any question is asked.
  if (controllo.rifiuto) {
    Rifiuta(*controllo.rifiuto);
    Esito = false;
    return;
  }
  // When questions are asked, the answer to the last one decides.
  Esito = true;
  for (const std::string& domanda : controllo.domande) Esito = shell::Domanda(domanda);
}

void MainForm::CalcolaImposta() {
  // Runs the checks again and uses their data without looking at the rejection, so it relies on
  // being called only after ControllaDati accepted the same texts.
  MostraRisultato(calculation::CalcolaImposta(calculation::ControllaDati(LeggiTesti()).dati));
}

void MainForm::Fondivomanuale() {
  const ControlloDati controllo = calculation::ControllaDati(LeggiTesti());
  // Checks the texts again, then uses the advance and deduction already paid, stored in the
  // application state.
  if (controllo.rifiuto) return Rifiuta(*controllo.rifiuto);
  const shell::Applicazione& a = shell::app();
  MostraRisultato(calculation::Fondivomanuale(controllo.dati, a.TotaleVersato, a.DetrazioneAccontoVersata));
}

void MainForm::MostraRisultato(const RisultatoCalcolo& r) {
  const RisultatoCalcolo::Etichette& e = r.etichette;
  Label8.setCaption(e.Label8);
  Label10.setCaption(e.Label10);
  Label11.setCaption(e.Label11);
  Label18.setCaption(e.Label18);
  Label12.setCaption(e.Label12);
  Label13.setCaption(e.Label13);
  Label14.setCaption(e.Label14);
  Label15.setCaption(e.Label15);
  lblCodCom.setCaption(e.lblCodCom);
  // The notice's text for the clipboard is copied there before the message box shows.
  if (r.avviso) {
    desktop().setClipboardText(r.avviso->appunti);
    MsgBox(r.avviso->testo, vbOKOnly, vbInformation, r.avviso->titolo);
  }
  shell::Applicazione& a = shell::app();
  // The computed instalments are kept for RecordCorrente, which stores them in place of the shown
  // captions.
  a.ImportoAcconto = r.ImportoAcconto;
  a.ImportoSaldo = r.ImportoSaldo;
}

void MainForm::SvuotaRisultati() {
  // Clearing Label8 also disables Command3, through Label8_Change.
  for (Label* l : {&Label8, &Label10, &Label11, &Label18, &Label12, &Label13, &Label14, &Label15, &lblCodCom})
    l->setCaption("");
}

// --- Archive -------------------------------------------------------------------

shell::FileArchivio MainForm::ArchivioCalcoli() { return {PercorsoArchivio(), List1, CalcoloRecord::chiaveDi}; }

bool MainForm::PreparaArchivio(const std::string& percorso) {
  // A missing or unreadable file prepares nothing and still counts as success; only a
  // platform::FileError returns false.
  if (!platform::fileReadable(percorso)) return true;
  try {
    RiepilogoArchivio r = Riepiloga(shell::RigheCondivise(percorso));
    Preparato& p = preparato();
    const std::lock_guard blocco(p.mutex);
    // Stored under the lock, replacing any summary not yet taken.
    p.riepilogo = std::move(r);
  } catch (const platform::FileError&) {
    return false;
  }
  return true;
}

void MainForm::CaricaArchivio() {
  // Combo1 is refilled from scratch on every load; Combo2 and Combo3 only gain entries.
  Combo1.Clear();
  shell::FileArchivio archivio = ArchivioCalcoli();
  archivio.Carica();
  RiepilogoArchivio r = RiepilogoDi(archivio.Lette());
  // Each name once, in the order of first appearance; Combo2 and Combo3 keep
  // what they already offer. Each list is filled at once, so that its view is
  // told once, with the archive lines' own texts.
  const auto nuove = [](Voci& voci, Voci& viste, const std::vector<std::string_view>& trovate) {
    // On the first load the list adopts the summary's set of seen values and takes all of its
    // texts. Later loads add only the texts the set did not yet hold.
    if (voci.empty()) {
      voci = std::move(viste);
      return trovate;
    }
    std::vector<std::string_view> v;
    for (const std::string_view t : trovate)
      if (voci.insert(t)) v.push_back(t);
    return v;
  };
  Combo1.AddItems(r.Contribuenti, r.Righe);
  Combo2.AddItems(nuove(comuniInElenco_, r.ComuniVisti, r.Comuni), r.Righe);
  Combo3.AddItems(nuove(indirizziInElenco_, r.IndirizziVisti, r.Indirizzi), r.Righe);
  // The code map is replaced by the summary's codes.
  codiciComuni_.clear();
  for (const auto& [comune, codice] : r.Codici) codiciComuni_.emplace(comune, codice);
}

bool MainForm::ControllaIdentita(bool Stampa) {
  // A year other than the current one needs confirmation, and focus returns to the year on "no".
  if (Text2.Text() != std::to_string(AnnoCorrente()) &&
      !shell::Domanda("L'anno indicato non è quello corrente, proseguo?")) {
    Text2.SetFocus();
    return false;
  }
  // A blank box is as empty as an empty one (a new calculation puts one
  // blank into each combo).
  const auto manca = [](Control& casella, const char* messaggio) {
    return shell::Rifiuta(casella, messaggio, vbInformation);
  };
  // Printing needs a calculation already made; archiving needs the cadastral code.
  if (Stampa && Pulito(Label8.Caption()).empty())
    return manca(Command1, "Devi prima eseguire il calcolo per il contribuente.");
  if (Pulito(Combo1.Text()).empty()) return manca(Combo1, "Devi immettere il nome del contribuente.");
  if (Pulito(Combo3.Text()).empty()) return manca(Combo3, "Devi immettere l'indirizzo dell'immobile.");
  if (Pulito(Combo2.Text()).empty()) return manca(Combo2, "Devi immettere il comune di ubicazione dell'immobile.");
  if (!Stampa && lblCodCat.Caption().empty()) return manca(cmdCodCat, "Devi immettere il codice catastale del comune.");
  return true;
}

bool MainForm::ControllaArchiviazione() {
  if (!ControllaIdentita(false)) return false;
  // A ";" or a line break would split the archive line.
  if (const auto n = RecordCorrente().campoNonValido()) {
    Control* casella = nullptr;
    std::string nome(CalcoloRecord::nomeCampo(*n));
    // The three combos are named as their labels read and take the focus. A bad field elsewhere
    // gets only a message.
    if (*n == CalcoloRecord::kContribuente) casella = &Combo1, nome = "Cognome e nome contribuente";
    if (*n == CalcoloRecord::kIndirizzoImmobile) casella = &Combo3, nome = "Indirizzo immobile";
    if (*n == CalcoloRecord::kComuneUbicazione) casella = &Combo2, nome = "Comune ubicazione immobile";
    const std::string messaggio =
        "Il campo \"" + nome + "\" contiene un carattere non ammesso (\";\" o un ritorno a capo).";
    if (casella) return shell::Rifiuta(*casella, messaggio);
    shell::Messaggio(messaggio, vbExclamation);
    return false;
  }
  return true;
}

// The record as the page shows it: the boxes' texts and the result labels.
CalcoloRecord MainForm::CampiMostrati() const {
  CalcoloRecord r;
  r.Contribuente = Combo1.Text();
  r.IndirizzoImmobile = Combo3.Text();
  r.ComuneUbicazione = Combo2.Text();
  r.AnnoImposta = Text2.Text();
  r.RenditaCatastale = Text3.Text();
  r.AliquotaTasi = Text4.Text();
  r.Rivalutazione = Text5.Text();
  // The tick state is stored as its number.
  r.ImmobileLocato = std::to_string(chkLocata.Value());
  r.DetrazioneAbPrincipale = Text7.Text();
  r.MesiPossesso = Text8.Text();
  r.MesiPrimoSemestre = Text1.Text();
  r.MesiSecondoSemestre = Text10.Text();
  r.QuotaPossesso = Text9.Text();
  r.TipologiaImmobile = std::to_string(TipologiaSelezionata());
  // Shown as "1" or "0"; RecordCorrente stores the raw state instead.
  r.AbitazionePrincipale = Check1.Value() == vbChecked ? "1" : "0";
  r.ImpostaImmobile = Label8.Caption();
  r.ImpostaContribuente = Label10.Caption();
  r.DetrazioneTotale = Label11.Caption();
  r.RataAcconto = Label12.Caption();
  r.DetrazioneAcconto = Label13.Caption();
  r.RataSaldo = Label14.Caption();
  r.DetrazioneSaldo = Label15.Caption();
  r.NumeroProprietari = txtNum.Text();
  r.PercentualeInquilino = txtLocata.Text();
  r.CalcoloInquilino = std::to_string(chkInquilino.Value());
  r.CodiceTributo = lblCodCom.Caption();
  // Single payment and unfit-or-historic are stored together, in one field.
  r.OpzioniCalcolo =
      CalcoloRecord::opzioniCalcolo(chkUnica.Value() != vbUnchecked, chkInagibile.Value() != vbUnchecked);
  r.CodiceCatastale = lblCodCat.Caption();
  return r;
}

// The record as "tasi.dat" stores it: names cleaned, rates with a decimal
// point, the instalments as computed rather than as shown.
CalcoloRecord MainForm::RecordCorrente() const {
  const shell::Applicazione& a = shell::app();
  const auto punto = [](const TextBox& box) {
    std::string testo = box.Text();
    return shell::VirgolaInPunto(testo);
  };
  CalcoloRecord r = CampiMostrati();
  // The combo texts are trimmed, and the three decimal boxes have their comma turned into a point.
  r.Contribuente = Pulito(Combo1.Text());
  r.IndirizzoImmobile = Pulito(Combo3.Text());
  r.ComuneUbicazione = Pulito(Combo2.Text());
  r.AliquotaTasi = punto(Text4);
  r.Rivalutazione = punto(Text5);
  r.QuotaPossesso = punto(Text9);
  r.AbitazionePrincipale = std::to_string(Check1.Value());
  r.RataAcconto = a.ImportoAcconto;  // "0.00" when empty, set by ArchiviaCalcolo
  r.RataSaldo = a.ImportoSaldo;
  return r;
}

SchedaCalcolo MainForm::Scheda() const {
  SchedaCalcolo s;
  // The sheet uses the record as shown, not as stored, so its instalments are the captions.
  s.record = CampiMostrati();
  s.etichette = {Label8.Caption(),  Label10.Caption(), Label11.Caption(), Label18.Caption(),  Label12.Caption(),
                 Label13.Caption(), Label14.Caption(), Label15.Caption(), lblCodCom.Caption()};
  return s;
}

bool MainForm::ArchiviaCalcolo() {
  shell::Applicazione& a = shell::app();
  // Empty amounts become "0.00" before RecordCorrente reads them.
  if (a.ImportoAcconto.empty()) a.ImportoAcconto = "0.00";
  if (a.ImportoSaldo.empty()) a.ImportoSaldo = "0.00";

  const CalcoloRecord record = RecordCorrente();
  shell::FileArchivio archivio = ArchivioCalcoli();
  // The count before storing tells a new last line apart from a replaced one.
  const int righe = List1.ListCount();
  // When storing fails, the code map is left as it was.
  if (!archivio.Archivia(record)) return false;
  // A new line comes last; a replaced one may have carried the code of its
  // municipality.
  if (List1.ListCount() > righe)
    AnnotaCodice(List1.ListText(List1.NewIndex()));
  else
    RicostruisciCodici();
  return true;
}

}  // namespace calculation
