/*
 * Checks the shell helpers that give text boxes, messages and modeless dialogs their common
 * behaviour. Caselle puts one box of each kind on a form, in tab order between two buttons, and
 * the tests drive it through the fixture's simulated user and desk. Serie does the same for a
 * control array of upper-case boxes. Dialogo counts its close button's clicks, so the closing test
 * can tell whether the close box ran the button's handler.
 */
#include "kit/Convenzioni.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/Forms.h"
#include "kit/Dialoghi.h"
#include "kit/Messaggi.h"
#include "frame/Principale.h"
#include "support/Convenzioni.h"
#include "support/ProgramTest.h"

namespace {

using namespace forms;
using quotara::testing::Casella;

// One box of every kind, in tab order, between two buttons.
class Caselle : public Form {
 public:
  CommandButton Primo, Ultimo;
  TextBox Testo, Cifre, Decimale, Maiuscola, Importo, Semestre, Data;
  ComboBox Nome;
  CheckBox Spunta;

  Caselle() {
    // Each control sits 400 below the previous one, and at 300 high that leaves a gap of 100:
    // Primo is at 0, the seven text boxes at 400 to 2800, Nome at 3200, Spunta at 3600 and Ultimo
    // at 4000.
    int y = 0;
    Primo.create(*this, 0, y, 1000, 300);
    for (TextBox* t : {&Testo, &Cifre, &Decimale, &Maiuscola, &Importo, &Semestre, &Data})
      t->create(*this, 0, y += 400, 2000, 300);
    Nome.create(*this, 0, y += 400, 2000, 300);
    Spunta.create(*this, 0, y += 400, 2000, 300);
    Ultimo.create(*this, 0, y += 400, 1000, 300);
    shell::CasellaTesto(Testo);
    shell::CasellaCifre(Cifre);
    shell::CasellaDecimale(Decimale);
    shell::CasellaMaiuscola(Maiuscola);
    shell::CasellaImporto(Importo);
    Importo.setMaxLength(15);
    shell::CasellaSemestre(Semestre);
    Semestre.setMaxLength(1);
    shell::CasellaData(Data);
    // The empty date pattern is typed over: with the caret at 0, typing "10122026" gives
    // "10/12/2026".
    Data.setText("  /  /    ");
    shell::CasellaNome(Nome);
    // Enter in Spunta moves the focus to Ultimo, the next control in tab order.
    shell::InvioEsc(Spunta);
  }
};

class ConvenzioniTest : public quotara::testing::ProgramTest {};

TEST_F(ConvenzioniTest, EveryKindOfBox) {
  Caselle& f = application.form<Caselle>();
  f.Show();
  for (TextBox* t : {&f.Testo, &f.Cifre, &f.Decimale, &f.Maiuscola}) t->setText("0");
  f.Importo.setText("0");
  // Semestre holds one character (its MaxLength is 1) and is checked as a Mesi box.
  f.Semestre.setText("6");
  quotara::testing::ControllaCaselle(user, desk,
                                     {{f.Testo, Casella::Testo},
                                      {f.Cifre, Casella::Cifre},
                                      {f.Decimale, Casella::Decimale},
                                      {f.Maiuscola, Casella::Maiuscola},
                                      {f.Importo, Casella::Importo},
                                      {f.Semestre, Casella::Mesi},
                                      {f.Data, Casella::Data},
                                      {f.Nome, Casella::Nome}});
  user.focus(f.Spunta);
  user.pressEnter();
  EXPECT_EQ(application.focused(), &f.Ultimo);
}

// Typed and pasted, the small letters of Windows-1252 turn into the same
// capitals as the program's upper-casing gives (š, œ, ž, ÿ included).
TEST_F(ConvenzioniTest, TheUpperCaseBoxGivesTheCapitalsOfSCaronOeZCaronAndYDiaeresis) {
  Caselle& f = application.form<Caselle>();
  f.Show();
  user.type(f.Maiuscola, "šœžÿà");
  EXPECT_EQ(f.Maiuscola.Text(), "ŠŒŽŸÀ");
  desk.setClipboardText("šœžÿ");
  // Ctrl+V pastes at the caret, after the typed text, and the pasted text is upper-cased too.
  user.key(f.Maiuscola, vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Maiuscola.Text(), "ŠŒŽŸÀŠŒŽŸ");
}

// A control array of upper-case boxes: typed, pasted and set by code, every
// box ends in upper case with the caret after its last character.
class Serie : public Form {
 public:
  ControlArray<TextBox> Text1;
  Serie() {
    for (int i = 0; i < 2; ++i) Text1.Add(i).create(*this, 0, 400 * i, 2000, 300);
    shell::CasellaMaiuscolaInFondo(Text1);
  }
};

TEST_F(ConvenzioniTest, AnArrayOfUpperCaseBoxesEndsEveryChangeInUpperCaseAtTheEnd) {
  Serie& f = application.form<Serie>();
  f.Show();
  // The ";" and "." keys are dropped.
  user.type(f.Text1[1], "foglio;.");
  EXPECT_EQ(f.Text1[1].Text(), "FOGLIO");
  desk.setClipboardText("b;c");
  // A pasted ";" becomes a space, so "b;c" gives "B C".
  user.key(f.Text1[0], vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text1[0].Text(), "B C");
  f.Text1[0].setText("sezione à");
  EXPECT_EQ(f.Text1[0].Text(), "SEZIONE À");
  // 9 is the length of "SEZIONE À", so the caret ends after the last character even when the text
  // is set by code.
  EXPECT_EQ(f.Text1[0].SelStart(), 9);
  // Changing box 0 leaves box 1 as it was.
  EXPECT_EQ(f.Text1[1].Text(), "FOGLIO");
}

TEST_F(ConvenzioniTest, TheAmountAndDateBoxesUseTheSharedEditors) {
  Caselle& f = application.form<Caselle>();
  f.Show();
  f.Importo.setText("0");
  user.type(f.Importo, "1234");
  // A dot separates the thousands.
  EXPECT_EQ(f.Importo.Text(), "1.234");
  user.type(",5");
  user.type(",");  // one decimal comma only
  EXPECT_EQ(f.Importo.Text(), "1.234,5");
  user.focus(f.Data);
  // The caret goes to the start so that typing fills the pattern from its first slot.
  f.Data.setSelStart(0);
  user.type("10122026");
  EXPECT_EQ(f.Data.Text(), "10/12/2026");
}

TEST_F(ConvenzioniTest, MessagesCarryTheProductTitle) {
  desk.expectMsgBox(vbOK, {.prompt = "Fatto.", .title = "Quotara", .buttons = vbOKOnly, .icon = vbInformation});
  shell::Messaggio("Fatto.");
  desk.expectMsgBox(vbYes, {.prompt = "Procedo?", .title = "Quotara", .buttons = vbYesNo, .icon = vbQuestion});
  EXPECT_TRUE(shell::Domanda("Procedo?"));
  // With vbNo as the answer, Domanda returns false, and the icon given replaces the question icon.
  desk.expectMsgBox(vbNo, {.title = "Quotara", .buttons = vbYesNo, .icon = vbInformation});
  EXPECT_FALSE(shell::Domanda("Procedo?", vbInformation));

  // The validator step: message, focus on the box, false.
  Caselle& f = application.form<Caselle>();
  f.Show();
  // The focus starts elsewhere, so that finding it on Cifre afterwards shows Rifiuta moved it.
  user.focus(f.Testo);
  desk.expectMsgBox(vbOK, {.prompt = "Manca la cifra.", .title = "Quotara", .icon = vbExclamation});
  EXPECT_FALSE(shell::Rifiuta(f.Cifre, "Manca la cifra."));
  EXPECT_EQ(application.focused(), &f.Cifre);
  // No answers left over means every expected message box was shown.
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// A dialog that counts its close button's clicks.
class Dialogo : public Form {
 public:
  CommandButton cmdChiudi;
  int chiusure = 0;
  Dialogo() {
    setBorderStyle(1);
    cmdChiudi.create(*this, 0, 0, 1000, 300);
    cmdChiudi.Click = [this] {
      ++chiusure;
      app().unload(*this);
    };
    shell::DialogoNonModale(*this, cmdChiudi);
  }
};

TEST_F(ConvenzioniTest, AModelessDialogHidesTheFrameUntilItClosesHoweverItCloses) {
  shell::Principale& cornice = application.form<shell::Principale>();
  cornice.Show();
  for (const char* come : {"pulsante", "casella di chiusura", "codice"}) {
    SCOPED_TRACE(come);
    // A new Dialogo each time round, because the previous one has been unloaded.
    Dialogo& d = application.form<Dialogo>();
    shell::ApriDialogo(d);
    EXPECT_FALSE(cornice.isShown());
    EXPECT_TRUE(d.isShown());
    const std::string modo = come;
    int chiusure = 0;
    if (modo == "pulsante") {
      user.click(d.cmdChiudi);
      chiusure = 1;
    } else if (modo == "casella di chiusura") {
      // The close box does what the close button does.
      chiusure = 1;
      // Wraps the QueryUnload handler the helper installed: once it has run, the click count must
      // already be 1, which shows the close box ran the button's handler.
      d.QueryUnload = [&d, proprio = d.QueryUnload, &chiusure](int& c, int m) {
        proprio(c, m);
        EXPECT_EQ(d.chiusure, chiusure);
      };
      user.close(d);
    } else {
      // Unloading by code clicks nothing, yet the frame must still come back.
      application.unload(d);
    }
    EXPECT_FALSE(application.isLoaded<Dialogo>());
    EXPECT_TRUE(cornice.isShown());
  }
}

}  // namespace
