// The calculation page driven by a scripted user: defaults, the boxes'
// editing rules, Enter and Esc, the coupling of options and check boxes, the
// checks before the calculation and the results it shows.
#include <functional>

#include "MainFormFixture.h"
#include "support/Convenzioni.h"
#include "fiscalcode/frmCodComune.h"
#include "fiscalcode/modCodFis.h"
#include "forms/FontEngine.h"
#include "forms/Text.h"
#include "frame/Principale.h"

namespace calculation::testing {
namespace {

// A fresh page: empty results, Command3 disabled until a calculation, and the dependent boxes
// disabled until their check boxes are ticked.
TEST_F(MainFormTest, StatoIniziale) {
  MainForm& f = apri();
  EXPECT_EQ(shell::app().PaginaAttiva, 1);
  EXPECT_EQ(f.Caption(), "Calcola TASI");
  // The year starts at the year that AnnoDiversoDalCorrente treats as current.
  EXPECT_EQ(f.Text2.Text(), "2026");
  EXPECT_EQ(f.Text3.Text(), "0");
  EXPECT_EQ(f.Text4.Text(), "0");
  EXPECT_EQ(f.Text5.Text(), "5");
  EXPECT_EQ(f.Text7.Text(), "0");
  EXPECT_FALSE(f.Text7.Enabled());
  EXPECT_EQ(f.Text8.Text(), "12");
  EXPECT_EQ(f.Text9.Text(), "100");
  EXPECT_EQ(f.Text1.Text(), "6");
  EXPECT_EQ(f.Text10.Text(), "6");
  EXPECT_FALSE(f.Text1.Enabled());
  EXPECT_FALSE(f.Text10.Enabled());
  EXPECT_TRUE(f.Option1[0].Value());
  for (const Label* l : {&f.Label8, &f.Label10, &f.Label11, &f.Label18, &f.Label12, &f.Label13, &f.Label14, &f.Label15,
                         &f.lblCodCom, &f.lblCodCat})
    EXPECT_EQ(l->Caption(), "");
  EXPECT_FALSE(f.Command3.Enabled());
  EXPECT_EQ(f.txtNum.Text(), "0");
  EXPECT_FALSE(f.txtNum.Enabled());
  EXPECT_FALSE(f.txtLocata.Enabled());
  EXPECT_FALSE(f.chkInquilino.Enabled());
  EXPECT_FALSE(f.cmdPertinenze.Visible());
  EXPECT_FALSE(f.List1.Visible());
  EXPECT_EQ(f.Label8.Width(), 2400);
  EXPECT_EQ(f.Label6[4].Caption(), "(x    1)");
  // Label6 is a control array with a gap: index 4 exists and index 3 does not.
  EXPECT_FALSE(f.Label6.exists(3));
  // The results frame says what it holds.
  EXPECT_EQ(f.Frame5.Caption(), "Calcolo");
}

// Every control lies inside its container and the page inside the frame's
// client area; no caption is wider than its control (headless metrics).
TEST_F(MainFormTest, Impaginazione) {
  MainForm& f = apri();
  const Form& cornice = application.form<shell::Principale>();
  EXPECT_LE(f.Width(), cornice.ScaleWidth());
  EXPECT_LE(f.Height(), cornice.pageHeight());

  const auto larghezza = [](const Element& e, const std::string& testo) {
    return fontEngine().textWidth(e.font(), stripAccessKey(testo)) * TwipsPerPixel;
  };
  for (Control* c : f.controls()) {
    // Hidden controls are skipped, except cmdPertinenze, which is hidden at the start and shown
    // when Check1 is ticked, so its place must fit too.
    if (!c->Visible() && c != &f.cmdPertinenze) continue;
    int larghezzaContenitore = f.Width(), altezzaContenitore = f.Height();
    if (const Control* k = c->containerControl()) {
      larghezzaContenitore = k->Width();
      altezzaContenitore = k->Height();
    }
    // Lines are left out of the bounds check. Every other control must fit inside its container,
    // or inside the page when it has none.
    if (!dynamic_cast<LineControl*>(c)) {
      EXPECT_GE(c->Left(), 0);
      EXPECT_GE(c->Top(), 0);
      EXPECT_LE(c->Left() + c->Width(), larghezzaContenitore);
      EXPECT_LE(c->Top() + c->Height(), altezzaContenitore);
    }
    if (auto* l = dynamic_cast<Label*>(c)) {
      EXPECT_LE(larghezza(*l, l->Caption()), l->Width()) << l->Caption();
    }
    if (auto* k = dynamic_cast<CheckBox*>(c)) {
      // Check boxes, option buttons and frames must fit their caption plus 16 pixels, buttons
      // their caption plus 8 pixels.
      EXPECT_LE(larghezza(*k, k->Caption()) + 16 * TwipsPerPixel, k->Width()) << k->Caption();
    }
    if (auto* o = dynamic_cast<OptionButton*>(c)) {
      EXPECT_LE(larghezza(*o, o->Caption()) + 16 * TwipsPerPixel, o->Width()) << o->Caption();
    }
    if (auto* b = dynamic_cast<CommandButton*>(c)) {
      EXPECT_LE(larghezza(*b, b->Caption()) + 8 * TwipsPerPixel, b->Width()) << b->Caption();
    }
    if (auto* r = dynamic_cast<Frame*>(c)) {
      EXPECT_LE(larghezza(*r, r->Caption()) + 16 * TwipsPerPixel, r->Width()) << r->Caption();
    }
  }
  // The longer caption of Label2(5) fits too.
  f.Option1[3].setValue(true);
  EXPECT_LE(larghezza(f.Label2[5], f.Label2[5].Caption()), f.Label2[5].Width());

  // The six frames do not overlap.
  const std::vector<const Frame*> cornici = {&f.Frame1, &f.Frame2, &f.Frame3, &f.Frame4, &f.Frame5, &f.Frame6};
  // Each pair of frames is checked once. Two rectangles are apart when one lies wholly to the left
  // of the other or wholly above it.
  for (size_t i = 0; i < cornici.size(); ++i)
    for (size_t j = i + 1; j < cornici.size(); ++j) {
      const Frame& a = *cornici[i];
      const Frame& b = *cornici[j];
      const bool separate = a.Left() + a.Width() <= b.Left() || b.Left() + b.Width() <= a.Left() ||
                            a.Top() + a.Height() <= b.Top() || b.Top() + b.Height() <= a.Top();
      EXPECT_TRUE(separate) << a.Caption() << " / " << b.Caption();
    }
}

TEST_F(MainFormTest, OrdineDiTabulazione) {
  MainForm& f = apri();
  user.focus(f.Combo1);
  // The tab order starts after Combo1 and comes back to it. Disabled controls are absent, and the
  // option group takes a single stop at Option1[0].
  const std::vector<const Control*> atteso = {&f.Combo3,     &f.Combo2,    &f.cmdCodCat, &f.Text2,    &f.Text3,
                                              &f.Text4,      &f.Text5,     &f.Text8,     &f.Text9,    &f.Check1,
                                              &f.Option1[0], &f.chkUnica,  &f.Command1,  &f.Command2, &f.chkInagibile,
                                              &f.chkManuale, &f.chkLocata, &f.Combo1};
  for (const Control* c : atteso) {
    user.pressTab();
    EXPECT_EQ(focused(), c) << "tab index " << c->TabIndex();
  }
}

// Enter moves on and Esc back, in the boxes, the combos, Check1 and the options.
TEST_F(MainFormTest, InvioEdEsc) {
  MainForm& f = apri();
  const struct {
    Control* da;
    const Control* avanti;
  } casi[] = {
      {&f.Combo1, &f.Combo3}, {&f.Text2, &f.Text3},  {&f.Text3, &f.Text4},       {&f.Text4, &f.Text5},
      {&f.Text8, &f.Text9},   {&f.Text9, &f.Check1}, {&f.Check1, &f.Option1[0]},
  };
  // Enter moves the focus forward to the next control in the table, and Esc brings it back to the
  // one it started from.
  for (const auto& c : casi) {
    user.focus(*c.da);
    user.pressEnter();
    EXPECT_EQ(focused(), c.avanti);
    user.pressEsc();
    EXPECT_EQ(focused(), c.da);
  }
  // From the options, Enter jumps to chkUnica. Text3 shows "0,00" because leaving it formatted the
  // value. Enter does not toggle Check1, and no key rang the bell.
  user.focus(f.Option1[0]);
  user.pressEnter();
  EXPECT_EQ(focused(), &f.chkUnica);
  EXPECT_EQ(f.Text3.Text(), "0,00");
  EXPECT_FALSE(f.Check1.Value());
  EXPECT_EQ(desk.beeps(), 0);
}

// What each box makes of what is typed, and of its text when it is left.
TEST_F(MainFormTest, Caselle) {
  MainForm& f = apri();
  const struct {
    TextBox MainForm::*casella;
    const char* digitato;
    const char* mentre;  // the text after the keys
    const char* dopo;    // after leaving the box
  } casi[] = {
      {&MainForm::Text3, "1234,5", "1.234,5", "1.234,50"},
      {&MainForm::Text3, "1234567", "1.234.567", "1.234.567,00"},
      {&MainForm::Text3, "12a", "12", "12,00"},
      {&MainForm::Text4, "2.5", "2,5", "2,5"},
      {&MainForm::Text4, "\b", "", "0"},
      {&MainForm::Text4, "x1", "1", "1"},
      {&MainForm::Text5, "\b", "", "0"},
      {&MainForm::Text2, "20a1", "201", "2026"},
      {&MainForm::Text2, "2011", "2011", "2026"},
      {&MainForm::Text2, "2012", "2012", "2012"},
      {&MainForm::Text2, "\b", "", "2026"},
      {&MainForm::Text9, "150", "100", "100"},
      {&MainForm::Text9, "100,5", "100", "100"},
      {&MainForm::Text9, "33.3", "33,3", "33,3"},
      {&MainForm::Text9, "0", "0", "100"},
      {&MainForm::Text9, "0,0", "0,0", "100"},
      {&MainForm::Text9, "\b", "", "100"},
      {&MainForm::Text8, "1x", "1", "1"},
  };
  for (const auto& c : casi) {
    TextBox& t = f.*c.casella;
    // "\b" stands for Backspace on focus. Focus selects the whole text, so Backspace empties the
    // box.
    if (std::string(c.digitato) == "\b") {
      user.focus(t);
      user.key(vbKeyBack);
    } else {
      user.type(t, c.digitato);
    }
    EXPECT_EQ(t.Text(), c.mentre) << c.digitato;
    user.focus(f.Combo1);
    EXPECT_EQ(t.Text(), c.dopo) << c.digitato;
  }
}

TEST_F(MainFormTest, DetrazioneFormattataAllUscita) {
  MainForm& f = apri();
  user.tick(f.Check1);
  // Text7 can take text only because Check1 was ticked first. It is formatted with thousands and
  // two decimals on leaving.
  user.type(f.Text7, "1200");
  user.focus(f.Combo1);
  EXPECT_EQ(f.Text7.Text(), "1.200,00");
}

TEST_F(MainFormTest, CombiRifiutanoVirgolaEPuntoEVirgola) {
  MainForm& f = apri();
  // Commas and semicolons are dropped as typed, and the blanks around them stay.
  user.type(f.Combo3, "Via Roma, 1; int. 2");
  EXPECT_EQ(f.Combo3.Text(), "Via Roma 1 int. 2");
  // In pasted text ";" and line breaks become one blank between the words.
  desk.setClipboardText("Rossi;Mario\r\nBis");
  user.focus(f.Combo1);
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Combo1.Text(), "Rossi Mario Bis");
  // A numeric box takes nothing of it: unchanged, with the bell and a flash.
  user.focus(f.Text4);
  const int beeps = desk.beeps();
  const size_t lampi = desk.flashes().size();
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text4.Text(), "0");
  EXPECT_EQ(desk.beeps() - beeps, 1);
  ASSERT_EQ(desk.flashes().size() - lampi, 1u);
  EXPECT_EQ(desk.flashes().back(), &f.Text4);
}

TEST_F(MainFormTest, SanRemo) {
  MainForm& f = apri();
  // After Tab, the blank in "SAN REMO" is gone and Combo1 holds "SANREMO".
  user.type(f.Combo1, "SAN REMO");
  user.pressTab();
  EXPECT_EQ(f.Combo1.Text(), "SANREMO");
}

TEST_F(MainFormTest, MesiDiPossesso) {
  MainForm& f = apri();
  const struct {
    const char* mesi;
    const char* attesi;
    const char* primo;
    const char* secondo;
    bool abilitati;
  } casi[] = {
      {"13", "12", "6", "6", false}, {"0", "12", "6", "6", false}, {"4", "4", "4", "0", true},
      {"9", "9", "6", "3", true},    {"6", "6", "6", "0", true},   {"12", "12", "6", "6", false},
  };
  for (const auto& c : casi) {
    user.type(f.Text8, c.mesi);
    user.pressTab();
    EXPECT_EQ(f.Text8.Text(), c.attesi) << c.mesi;
    EXPECT_EQ(f.Text1.Text(), c.primo) << c.mesi;
    EXPECT_EQ(f.Text10.Text(), c.secondo) << c.mesi;
    EXPECT_EQ(f.Text1.Enabled(), c.abilitati) << c.mesi;
    EXPECT_EQ(f.Text10.Enabled(), c.abilitati) << c.mesi;
  }
}

// The half-years always add up to the months, the first within what they allow.
TEST_F(MainFormTest, Semestri) {
  MainForm& f = apri();
  const struct {
    const char* mesi;
    TextBox MainForm::*casella;
    const char* digitato;
    const char* primo;
    const char* secondo;
  } casi[] = {
      {"9", &MainForm::Text1, "4", "4", "5"},  {"9", &MainForm::Text1, "2", "3", "6"},
      {"9", &MainForm::Text10, "5", "4", "5"}, {"9", &MainForm::Text10, "0", "6", "3"},
      {"4", &MainForm::Text1, "6", "4", "0"},  {"4", &MainForm::Text10, "3", "1", "3"},
      {"9", &MainForm::Text1, "7", "6", "3"},  {"9", &MainForm::Text1, "del", "3", "6"},
  };
  for (const auto& c : casi) {
    user.type(f.Text8, c.mesi);
    user.pressTab();
    if (std::string(c.digitato) == "del") {  // Delete with the whole text selected
      user.focus(f.*c.casella);
      user.key(vbKeyDelete);
    } else {
      user.type(f.*c.casella, c.digitato);
    }
    EXPECT_EQ(f.Text1.Text(), c.primo) << c.mesi << " " << c.digitato;
    EXPECT_EQ(f.Text10.Text(), c.secondo) << c.mesi << " " << c.digitato;
    // Leaving the box must not change the halves already settled while typing.
    user.focus(f.Combo1);
    EXPECT_EQ(f.Text1.Text(), c.primo) << c.mesi << " " << c.digitato;
    EXPECT_EQ(f.Text10.Text(), c.secondo) << c.mesi << " " << c.digitato;
  }
}

TEST_F(MainFormTest, AbitazionePrincipale) {
  MainForm& f = apri();
  user.tick(f.Check1);
  // Ticking Check1 proposes one owner, moves the focus to txtNum and disables chkLocata. Unticking
  // zeroes txtNum and Text7 and disables them again.
  EXPECT_EQ(f.txtNum.Text(), "1");
  EXPECT_EQ(f.Text7.Text(), "0");
  EXPECT_TRUE(f.txtNum.Enabled());
  EXPECT_TRUE(f.Text7.Enabled());
  EXPECT_TRUE(f.cmdPertinenze.Visible());
  EXPECT_FALSE(f.chkLocata.Enabled());
  EXPECT_EQ(focused(), &f.txtNum);

  user.type(f.txtNum, "2");
  user.type(f.Text7, "200");
  user.tick(f.Check1);
  EXPECT_EQ(f.txtNum.Text(), "0");
  EXPECT_EQ(f.Text7.Text(), "0");
  EXPECT_FALSE(f.txtNum.Enabled());
  EXPECT_FALSE(f.Text7.Enabled());
  EXPECT_FALSE(f.cmdPertinenze.Visible());
  EXPECT_TRUE(f.chkLocata.Enabled());
  EXPECT_FALSE(f.txtLocata.Enabled());
}

TEST_F(MainFormTest, AbitazionePrincipaleDaArchivio) {
  MainForm& f = apri();
  // With DaArchivio set, ticking Check1 keeps the deduction and owners already set instead of
  // resetting them. The flag is cleared after that one use.
  shell::app().DaArchivio = true;
  f.Text7.setText("300,00");
  f.txtNum.setText("2");
  f.Check1.setValue(vbChecked);
  EXPECT_EQ(f.Text7.Text(), "300,00");
  EXPECT_EQ(f.txtNum.Text(), "2");
  EXPECT_TRUE(f.Text7.Enabled());
  EXPECT_FALSE(shell::app().DaArchivio);
}

TEST_F(MainFormTest, ImmobileLocato) {
  MainForm& f = apri();
  // A rented property cannot be a main dwelling: Check1 is unticked and disabled. Unticking
  // chkLocata zeroes the tenant's part and unticks and disables chkInquilino.
  user.tick(f.chkLocata);
  EXPECT_FALSE(f.Check1.Value());
  EXPECT_FALSE(f.Check1.Enabled());
  EXPECT_EQ(f.txtNum.Text(), "0");
  EXPECT_TRUE(f.txtLocata.Enabled());
  EXPECT_EQ(focused(), &f.txtLocata);
  EXPECT_TRUE(f.chkInquilino.Enabled());

  user.type(f.txtLocata, "30");
  user.tick(f.chkInquilino);
  user.tick(f.chkLocata);
  EXPECT_TRUE(f.Check1.Enabled());
  EXPECT_EQ(f.txtLocata.Text(), "0");
  EXPECT_FALSE(f.txtLocata.Enabled());
  EXPECT_FALSE(f.chkInquilino.Enabled());
  EXPECT_FALSE(f.chkInquilino.Value());
}

TEST_F(MainFormTest, TipologiaImmobile) {
  MainForm& f = apri();
  user.tick(f.Check1);
  // Option1[1] keeps Check1 ticked and locks it, and Option1[5] unticks it and locks it.
  user.select(f.Option1[1]);
  EXPECT_TRUE(f.Check1.Value());
  EXPECT_FALSE(f.Check1.Enabled());
  user.select(f.Option1[0]);
  EXPECT_TRUE(f.Check1.Enabled());
  user.select(f.Option1[5]);
  EXPECT_FALSE(f.Check1.Value());
  EXPECT_FALSE(f.Check1.Enabled());

  user.tick(f.chkInagibile);
  // Option1[3] sets Text5 to 0, relabels Label2[5] and clears and disables chkInagibile.
  // Option1[7] puts back 5 and the other caption.
  user.select(f.Option1[3]);
  EXPECT_EQ(f.Text5.Text(), "0");
  EXPECT_EQ(f.Label2[5].Caption(), "Valore venale in euro:");
  EXPECT_FALSE(f.chkInagibile.Value());
  EXPECT_FALSE(f.chkInagibile.Enabled());
  user.select(f.Option1[7]);
  EXPECT_EQ(f.Text5.Text(), "5");
  EXPECT_EQ(f.Label2[5].Caption(), "Reddito catastale in euro:");
  EXPECT_TRUE(f.chkInagibile.Enabled());
}

// chkManuale and chkUnica each disable the other while ticked. Outside 2012, ticking chkUnica asks
// nothing.
TEST_F(MainFormTest, SaldoManualeESoluzioneUnicaSiEscludono) {
  MainForm& f = apri();
  user.tick(f.chkManuale);
  EXPECT_FALSE(f.chkUnica.Enabled());
  user.tick(f.chkManuale);
  EXPECT_TRUE(f.chkUnica.Enabled());
  user.tick(f.chkUnica);
  EXPECT_FALSE(f.chkManuale.Enabled());
  EXPECT_FALSE(f.chkManuale.Value());
  EXPECT_TRUE(desk.msgBoxes().empty());  // not 2012: no question
}

TEST_F(MainFormTest, SoluzioneUnicaNel2012) {
  MainForm& f = apri();
  user.type(f.Text2, "2012");
  desk.expectMsgBox(vbNo, {.prompt = "Vista l'incertezza sulle aliquote per il 2012 si sconsiglia "
                                     "vivamente l'utilizzo del pagamento in soluzione unica.\r\n\r\n"
                                     "Vuoi comunque proseguire?",
                           .title = "Quotara",
                           .buttons = vbYesNo,
                           .icon = vbInformation});
  // In 2012, answering No to the warning leaves chkUnica unticked and chkManuale usable, while Yes
  // ticks it.
  user.tick(f.chkUnica);
  EXPECT_FALSE(f.chkUnica.Value());
  EXPECT_TRUE(f.chkManuale.Enabled());

  desk.expectMsgBox(vbYes);
  user.tick(f.chkUnica);
  EXPECT_TRUE(f.chkUnica.Value());
}

TEST_F(MainFormTest, NuovoCalcoloAzzeraAncheInagibileESaldoManuale) {
  MainForm& f = apri();
  user.tick(f.chkInagibile);
  user.tick(f.chkManuale);
  user.type(f.Text3, "500");
  // Command2 clears both options, enables chkUnica again and zeroes the amounts.
  user.click(f.Command2);
  EXPECT_FALSE(f.chkInagibile.Value());
  EXPECT_FALSE(f.chkManuale.Value());
  EXPECT_TRUE(f.chkUnica.Enabled());
  EXPECT_EQ(f.Text3.Text(), "0");
  // The new calculation starts with the taxpayer: typing goes there.
  EXPECT_EQ(application.focused(), &f.Combo1);
  user.type("ROSSI");
  EXPECT_EQ(f.Combo1.Text(), "ROSSI");
}

// --- Checks before the calculation ---------------------------------------------

const char* const kManca = "Devi immettere il valore della ";

struct CasoRifiuto {
  const char* nome;
  std::function<void(MainForm&, ScriptedUser&)> prepara;
  std::string messaggio;
  // The box that must hold the focus once the error has been shown.
  TextBox MainForm::*fuoco;
};

const CasoRifiuto kRifiuti[] = {
    {"annoVuoto", [](MainForm& f, ScriptedUser&) { f.Text2.setText(""); }, std::string(kManca) + "anno di imposta!",
     &MainForm::Text2},
    {"renditaZeroFormattata",
     [](MainForm& f, ScriptedUser& u) {
       u.type(f.Text3, "0");
       u.type(f.Text4, "2");
     },
     std::string(kManca) + "rendita catastale!", &MainForm::Text3},
    // Typing refuses a second comma; a text that holds one anyway (set by
    // code) reads as no rate.
    {"aliquotaDueVirgole",
     [](MainForm& f, ScriptedUser& u) {
       u.type(f.Text3, "1000");
       // setText bypasses the editing rules, which would refuse the second comma.
       f.Text4.setText("2,5,1");
     },
     std::string(kManca) + "aliquota TASI!", &MainForm::Text4},
    {"aliquotaZeroDecimale",
     [](MainForm& f, ScriptedUser& u) {
       u.type(f.Text3, "1000");
       u.type(f.Text4, "0,0");
     },
     "L'aliquota non può essere zero.", &MainForm::Text4},
    {"proprietariDoppioZero",
     [](MainForm& f, ScriptedUser& u) {
       u.type(f.Text3, "1000");
       u.type(f.Text4, "2");
       u.tick(f.Check1);
       // "00" reads as zero owners.
       u.type(f.txtNum, "00");
       u.type(f.Text7, "200");
     },
     std::string(kManca) + "casella relativa al numero di proprietari che risiedono nella prima casa!",
     &MainForm::txtNum},
    {"inquilinoSenzaPercentuale",
     [](MainForm& f, ScriptedUser& u) {
       u.type(f.Text3, "1000");
       u.type(f.Text4, "2");
       u.tick(f.chkLocata);
       u.tick(f.chkInquilino);
     },
     std::string(kManca) + "percentuale a carico dell'inquilino!", &MainForm::txtLocata},
};

class MainFormRifiuti : public MainFormTest, public ::testing::WithParamInterface<CasoRifiuto> {};

TEST_P(MainFormRifiuti, UnSoloMessaggioENienteCalcolo) {
  // Each case runs both with and without chkManuale, so the checks hold in both modes. Command2
  // clears the page between the passes.
  for (const bool manuale : {false, true}) {
    MainForm& f = apri();
    if (manuale) user.tick(f.chkManuale);
    GetParam().prepara(f, user);
    desk.expectMsgBox(vbOK,
                      {.prompt = GetParam().messaggio, .title = "Quotara", .buttons = vbOKOnly, .icon = vbExclamation});
    calcola(f);
    EXPECT_EQ(desk.pendingAnswers(), 0u);
    EXPECT_EQ(focused(), &(f.*GetParam().fuoco));
    EXPECT_EQ(f.Label8.Caption(), "");
    // isShown stays true because only the error box appeared, and no other window took the page's
    // place.
    EXPECT_TRUE(f.isShown()) << "no dialog opened";
    user.click(f.Command2);
  }
}

INSTANTIATE_TEST_SUITE_P(MainForm, MainFormRifiuti, ::testing::ValuesIn(kRifiuti),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST_F(MainFormTest, AliquotaAgricolaOltreL1PerMille) {
  MainForm& f = apri();
  user.select(f.Option1[6]);
  user.type(f.Text3, "1000");
  user.type(f.Text4, "1,5");
  const std::string domanda =
      "L'aliquota per gli immobili strumentali alle attività agricole non può essere superiore "
      "all'1 per mille.\r\nVuoi continuare comunque?";
  // For Option1[6], a rate above 1 asks first: No computes nothing, Yes computes anyway.
  desk.expectMsgBox(vbNo, {.prompt = domanda, .buttons = vbYesNo, .icon = vbQuestion});
  calcola(f);
  EXPECT_EQ(f.Label8.Caption(), "");
  desk.expectMsgBox(vbYes, {.prompt = domanda});
  calcola(f);
  EXPECT_EQ(f.lblCodCom.Caption(), "3959");

  user.type(f.Text4, "1");
  // At exactly 1 the question does not come up, and pendingAnswers confirms that no answer was
  // used.
  calcola(f);  // no question at 1 per mille
  EXPECT_EQ(f.Label8.Caption(), "68,25");
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

TEST_F(MainFormTest, AbitazionePrincipaleSenzaDetrazione) {
  MainForm& f = apri();
  datiMinimi(f);
  user.tick(f.Check1);
  // A main dwelling with no deduction asks before computing, and Yes computes anyway.
  desk.expectMsgBox(vbNo, {.prompt = "Non hai immesso la detrazione per l'abitazione principale."
                                     "\r\nVuoi continuare comunque?"});
  calcola(f);
  EXPECT_EQ(f.Label8.Caption(), "");
  desk.expectMsgBox(vbYes);
  calcola(f);
  EXPECT_EQ(f.lblCodCom.Caption(), "3958");
}

// --- Results ---------------------------------------------------------------------

struct Risultati {
  const char *Label8, *Label10, *Label11, *Label18, *Label12, *Label13, *Label14, *Label15, *lblCodCom, *ImportoAcconto,
      *ImportoSaldo;
};

// Compares every result label, plus the two amounts the application keeps unrounded for the
// payments.
void Confronta(const MainForm& f, const Risultati& r) {
  EXPECT_EQ(f.Label8.Caption(), r.Label8);
  EXPECT_EQ(f.Label10.Caption(), r.Label10);
  EXPECT_EQ(f.Label11.Caption(), r.Label11);
  EXPECT_EQ(f.Label18.Caption(), r.Label18);
  EXPECT_EQ(f.Label12.Caption(), r.Label12);
  EXPECT_EQ(f.Label13.Caption(), r.Label13);
  EXPECT_EQ(f.Label14.Caption(), r.Label14);
  EXPECT_EQ(f.Label15.Caption(), r.Label15);
  EXPECT_EQ(f.lblCodCom.Caption(), r.lblCodCom);
  EXPECT_EQ(shell::app().ImportoAcconto, r.ImportoAcconto);
  EXPECT_EQ(shell::app().ImportoSaldo, r.ImportoSaldo);
}

TEST_F(MainFormTest, CalcoloOrdinario) {
  MainForm& f = apri();
  datiMinimi(f);
  calcola(f);
  Confronta(f, {"336,00", "336,00", "0,00", "336,00", "168,00", "0,00", "168,00", "0,00", "3961", "168,00", "168,00"});
  EXPECT_TRUE(f.Command3.Enabled());
}

TEST_F(MainFormTest, RateArrotondateAllEuro) {
  MainForm& f = apri();
  // Option1[3] sets Text5 to 0, so the value counts as it is: 101000 * 1 / 1000 = 101,00. The two
  // halves of 50,50 are rounded to whole euros, 51,00 first and the remaining 50,00 second, while
  // ImportoAcconto and ImportoSaldo keep 50,50.
  user.select(f.Option1[3]);
  user.type(f.Text3, "101000");
  user.type(f.Text4, "1");
  calcola(f);
  Confronta(f, {"101,00", "101,00", "0,00", "101,00", "51,00", "0,00", "50,00", "0,00", "3960", "50,50", "50,50"});
}

TEST_F(MainFormTest, SoluzioneUnica) {
  MainForm& f = apri();
  user.select(f.Option1[3]);
  user.type(f.Text3, "100400");
  user.type(f.Text4, "1");
  // In a single payment the whole 100,40 is paid at once, shown rounded to 100,00, with no
  // balance.
  user.tick(f.chkUnica);
  calcola(f);
  Confronta(f, {"100,40", "100,40", "0,00", "100,40", "100,00", "0,00", "0,00", "0", "3960", "100,40", "0,00"});
}

TEST_F(MainFormTest, DetrazioneOltreLImposta) {
  MainForm& f = apri();
  // 100 * 1,05 * 160 * 1 / 1000 = 16,80. A deduction of 300 leaves 300 - 16,80 = 283,20 unused,
  // which the message reports and the clipboard receives.
  user.type(f.Text3, "100");
  user.type(f.Text4, "1");
  user.tick(f.Check1);
  user.type(f.Text7, "300");
  desk.expectMsgBox(vbOK, {.title = "Quotara - Eccedenza imposta detraibile", .icon = vbInformation});
  calcola(f);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(desk.msgBoxes().back().prompt.substr(0, 45), "Eccedenza d'imposta detraibile = 283,20 euro\r");
  EXPECT_EQ(desk.clipboardText(), "283,20");
  Confronta(f, {"16,80", "16,80", "16,80", "0", "0", "8,40", "0", "8,40", "3958", "0,00", "0,00"});
  // The excess "can be pasted into the deduction": Ctrl+V, Shift+Insert and
  // the edit menu's "Incolla" each put it there.
  for (const int modo : {0, 1, 2}) {
    SCOPED_TRACE(modo);
    // Focus moves away and back so that entering Text7 selects its whole text and the paste
    // replaces it.
    user.focus(f.Text3);
    user.focus(f.Text7);
    EXPECT_EQ(f.Text7.SelLength(), static_cast<int>(f.Text7.Text().size())) << "selected on focus";
    if (modo == 0) user.key(vbKeyV, vbCtrlMask);
    if (modo == 1) user.key(vbKeyInsert, vbShiftMask);
    if (modo == 2) {
      desk.expectPopupMenu("Incolla");
      user.rightClick(f.Text7);
    }
    EXPECT_EQ(f.Text7.Text(), "283,20");
  }
}

// The excess deduction message's own example: 916,00 pasted into the box.
TEST_F(MainFormTest, LaDetrazioneIncollataEntraNellaCasella) {
  MainForm& f = apri();
  user.tick(f.Check1);
  desk.setClipboardText("916,00");
  user.focus(f.Text7);
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text7.Text(), "916,00");
  // A pasted amount that already has thousands dots and two decimals is taken as it is.
  desk.setClipboardText("1.234,56");
  user.focus(f.Text3);
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text3.Text(), "1.234,56");
  // Ctrl+A then Ctrl+C copies the rendita; Ctrl+X cuts it.
  desk.clearClipboard();
  user.key(vbKeyA, vbCtrlMask);
  user.key(vbKeyC, vbCtrlMask);
  EXPECT_EQ(desk.clipboardText(), "1.234,56");
  desk.clearClipboard();
  user.key(vbKeyX, vbCtrlMask);
  EXPECT_EQ(desk.clipboardText(), "1.234,56");
  // After Ctrl+X the empty box shows "0".
  EXPECT_EQ(f.Text3.Text(), "0");
}

// A paste into a number, amount or date box is one value, taken whole or not
// at all: a text that is no value of the box leaves it as it was, with the
// bell and a flash, by Ctrl+V, Shift+Insert and the edit menu alike, and
// the results shown stay; a good one is set at once, as if typed.
TEST_F(MainFormTest, UnaCasellaDiUnValoreIncollaTuttoONiente) {
  MainForm& f = apri();
  user.type(f.Text8, "6");
  datiMinimi(f);
  calcola(f);
  ASSERT_FALSE(f.Label8.Caption().empty());
  const std::string imposta = f.Label8.Caption();
  const auto incolla = [&](TextBox& box, const char* appunti, int modo) {
    desk.setClipboardText(appunti);
    user.focus(box);
    user.key(vbKeyA, vbCtrlMask);
    if (modo == 0) user.key(vbKeyV, vbCtrlMask);
    if (modo == 1) user.key(vbKeyInsert, vbShiftMask);
    if (modo == 2) {
      desk.expectPopupMenu("Incolla");
      user.rightClick(box);
    }
  };
  const struct {
    TextBox MainForm::*casella;
    const char* appunti;
  } rifiutati[] = {
      {&MainForm::Text3, "12345678901234"},
      {&MainForm::Text3, "-50"},
      {&MainForm::Text3, "1,234"},
      {&MainForm::Text8, "6,5"},
      {&MainForm::Text2, "20a5"},
      {&MainForm::Text4, "1,5,1"},
      {&MainForm::Text9, "150"},
      {&MainForm::Text1, "7"},
  };
  for (const auto& r : rifiutati) {
    for (const int modo : {0, 1, 2}) {
      TextBox& box = f.*r.casella;
      SCOPED_TRACE(std::string("pasted ") + r.appunti + " into tab index " + std::to_string(box.TabIndex()) +
                   " by way " + std::to_string(modo));
      user.focus(box);
      const std::string prima = box.Text();
      const int beeps = desk.beeps();
      const size_t lampi = desk.flashes().size();
      incolla(box, r.appunti, modo);
      EXPECT_EQ(box.Text(), prima);
      EXPECT_EQ(desk.beeps() - beeps, 1);
      ASSERT_EQ(desk.flashes().size() - lampi, 1u);
      EXPECT_EQ(desk.flashes().back(), &box);
      EXPECT_EQ(f.Label8.Caption(), imposta) << "nothing changed, nothing to compute again";
    }
  }
  // Good values, set as typed; the box's own change handlers run.
  incolla(f.Text3, " 1234,5\r\n", 0);
  EXPECT_EQ(f.Text3.Text(), "1.234,5");
  EXPECT_EQ(f.Label8.Caption(), "") << "a new rendita clears the results";
  user.focus(f.Text4);
  EXPECT_EQ(f.Text3.Text(), "1.234,50");
  incolla(f.Text8, "12", 1);
  EXPECT_EQ(f.Text8.Text(), "12");
  EXPECT_FALSE(f.Text1.Enabled()) << "twelve months: the halves are 6 and 6";
  // Nine months enable the halves, so the 4 pasted next is accepted and the second half becomes 5.
  incolla(f.Text8, "9", 2);
  EXPECT_TRUE(f.Text1.Enabled());
  incolla(f.Text1, "4", 0);
  EXPECT_EQ(f.Text1.Text(), "4");
  EXPECT_EQ(f.Text10.Text(), "5");
  incolla(f.Text2, "2025", 0);
  EXPECT_EQ(f.Text2.Text(), "2025");
  // Ctrl+Z takes the paste back.
  user.key(vbKeyZ, vbCtrlMask);
  EXPECT_EQ(f.Text2.Text(), "2026");
  // At the caret: the whole text must still be a value.
  incolla(f.Text4, "2", 0);
  // The caret sits after "2", so ",5" gives "2,5" and the caret moves to the end. The same paste
  // again would make a second comma and is refused.
  f.Text4.setSelStart(1);
  desk.setClipboardText(",5");
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text4.Text(), "2,5");
  EXPECT_EQ(f.Text4.SelStart(), 3);
  const int beeps = desk.beeps();
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text4.Text(), "2,5") << "a second comma";
  EXPECT_EQ(desk.beeps() - beeps, 1);
}

// The property types from the keyboard: into the group with Tab, through it
// with the arrows; the type chosen so counts for the calculation.
TEST_F(MainFormTest, TipologiaDallaTastiera) {
  MainForm& f = apri();
  quotara::testing::ControllaGruppo(user, f.Option1);
  f.Option1[0].SetFocus();
  user.select(f.Option1[0]);
  // Three Down arrows from Option1[0] select Option1[3] and move the focus there. The result
  // matches RateArrotondateAllEuro, which chose the same type with the mouse.
  for (int i = 0; i < 3; ++i) user.key(vbKeyDown);
  EXPECT_TRUE(f.Option1[3].Value());
  EXPECT_EQ(application.focused(), &f.Option1[3]);
  user.type(f.Text3, "101000");
  user.type(f.Text4, "1");
  calcola(f);
  Confronta(f, {"101,00", "101,00", "0,00", "101,00", "51,00", "0,00", "50,00", "0,00", "3960", "50,50", "50,50"});
}

TEST_F(MainFormTest, InquilinoPagaLaSuaParte) {
  MainForm& f = apri();
  datiMinimi(f);
  user.tick(f.chkLocata);
  user.type(f.txtLocata, "10");
  user.tick(f.chkInquilino);
  calcola(f);
  EXPECT_EQ(f.Label8.Caption(), "336,00");
  // The tenant pays 10 % of 336,00, which is 33,60.
  EXPECT_EQ(f.Label10.Caption(), "33,60");
}

// A change of an input after a calculation empties the results, so a stale
// result is never archived; the names are not inputs of the formula.
TEST_F(MainFormTest, UnInputCambiatoSvuotaIRisultati) {
  MainForm& f = apri();
  const std::vector<std::pair<const char*, std::function<void(MainForm&)>>> modifiche = {
      {"aliquota", [this](MainForm& g) { user.type(g.Text4, "3"); }},
      {"rendita", [this](MainForm& g) { user.type(g.Text3, "2000"); }},
      {"tipologia", [this](MainForm& g) { user.select(g.Option1[2]); }},
      {"inagibile", [this](MainForm& g) { user.tick(g.chkInagibile); }},
      {"mesi", [this](MainForm& g) { user.type(g.Text8, "7"); }},
      {"quota", [this](MainForm& g) { user.type(g.Text9, "50"); }},
      {"unica", [this](MainForm& g) { user.tick(g.chkUnica); }},
      {"abitazione", [this](MainForm& g) { user.tick(g.Check1); }},
      {"locata", [this](MainForm& g) { user.tick(g.chkLocata); }},
  };
  // Before each change the page is cleared and recalculated, so every change starts from fresh
  // results and an enabled Command3.
  for (const auto& [nome, modifica] : modifiche) {
    user.click(f.Command2);
    datiMinimi(f);
    calcola(f);
    ASSERT_TRUE(f.Command3.Enabled()) << nome;
    modifica(f);
    EXPECT_EQ(f.Label8.Caption(), "") << nome;
    EXPECT_EQ(f.Label12.Caption(), "") << nome;
    EXPECT_EQ(f.lblCodCom.Caption(), "") << nome;
    EXPECT_FALSE(f.Command3.Enabled()) << nome;
  }

  user.click(f.Command2);
  datiMinimi(f);
  calcola(f);
  // Typing a name after the calculation keeps the results and Command3.
  user.type(f.Combo1, "Rossi Mario");
  EXPECT_EQ(f.Label8.Caption(), "336,00");
  EXPECT_TRUE(f.Command3.Enabled());
}

TEST_F(MainFormTest, SaldoDallAccontoVersato) {
  MainForm& f = apri();
  user.select(f.Option1[3]);
  user.type(f.Text3, "100400");
  user.type(f.Text4, "1");
  shell::Applicazione& a = shell::app();
  const struct {
    double versato;
    const char *acconto, *saldo, *importoSaldo;
  } casi[] = {
      {50, "50,00", "50,00", "50,40"},
      {111, "111,00", "-10,00", "-10,60"},
      {100.8, "101,00", "0,00", "-0,40"},  // -0,60 rounds toward zero: no "-0,00"
  };
  for (const auto& c : casi) {
    // Fondivomanuale recomputes from the amount already paid. With 50 paid, the balance is 100,40
    // - 50 = 50,40, shown rounded to 50,00. With 111 paid it is -10,60, shown as -10,00.
    a.TotaleVersato = c.versato;
    a.DetrazioneAccontoVersata = 0;
    f.Fondivomanuale();
    EXPECT_EQ(f.Label12.Caption(), c.acconto);
    EXPECT_EQ(f.Label14.Caption(), c.saldo);
    EXPECT_EQ(a.ImportoSaldo, c.importoSaldo);
  }
}

// "Cod.Cat" hides the frame and opens the municipality-code window on the
// municipality typed; its code comes back into lblCodCat.
TEST_F(MainFormTest, CodiceCatastaleDallaFinestraDeiComuni) {
  // The municipalities' file must be extracted before the window can look anything up.
  ASSERT_TRUE(fiscalcode::EstraiFileComuni());
  MainForm& f = apri();
  user.type(f.Combo2, "Roma");
  user.click(f.cmdCodCat);
  auto& finestra = application.form<fiscalcode::frmCodComune>();
  EXPECT_TRUE(finestra.isShown());
  EXPECT_FALSE(application.form<shell::Principale>().Visible());
  EXPECT_FALSE(f.isShown());
  EXPECT_TRUE(shell::app().CodCatDaMainForm);
  // The window receives the municipality in upper case.
  EXPECT_EQ(finestra.txtComune.Text(), "ROMA");

  user.click(finestra.Command1);
  user.click(finestra.Command3);
  EXPECT_TRUE(f.isShown());
  EXPECT_EQ(f.lblCodCat.Caption(), "H501");
  // Returning clears CodCatDaMainForm, so a later use of the window does not deliver its code to
  // this page.
  EXPECT_FALSE(shell::app().CodCatDaMainForm);
}

}  // namespace
}  // namespace calculation::testing
