// "Stampa" on the calculation page: the checks of ControllaDatiCalcolo in
// their order with their messages and focus, then the question, the test of
// the old file and the report.
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "calculation/MainForm.h"
#include "ReportsFixture.h"
#include "reports/Stampe.h"
#include "frame/Principale.h"

namespace reports::testing {
namespace {

using namespace forms;
namespace fs = std::filesystem;

// Fixture for the print checks. It fills the calculation page so that every check passes; each
// test then spoils one datum or the year to reach the check it wants.
class ControlloStampa : public ReportsTest {
 protected:
  ControlloStampa() {
    // The page is reset before it is shown and filled, so the checks see only the data this
    // constructor sets.
    pagina().Azzera();
    pagina().Show();
    // A calculation ready for print.
    pagina().Combo1.setText("ROSSI MARIO");
    pagina().Combo3.setText("VIA ROMA 1");
    pagina().Combo2.setText("TORINO");
    // A non-empty Label8 caption stands for a calculation already run. Emptying it gives the "Devi
    // prima eseguire il calcolo" message.
    pagina().Label8.setCaption("420,00");
  }

  calculation::MainForm& pagina() { return application.form<calculation::MainForm>(); }
  shell::Principale& cornice() { return application.form<shell::Principale>(); }

  // esito goes in true and ControllaDatiCalcolo sets it to false when a check stops the print. The
  // returned value is that flag.
  bool controlla() {
    bool esito = true;
    cornice().ControllaDatiCalcolo(esito);
    return esito;
  }
};

TEST_F(ControlloStampa, ACompleteCalculationOfThisYearPassesSilently) {
  EXPECT_TRUE(controlla());
  // A calculation of this year with every datum set raises no message box at all, not even the
  // year question.
  EXPECT_TRUE(desk.msgBoxes().empty());
}

TEST_F(ControlloStampa, AnotherYearAsksFirstAndNoGoesBackToTheYear) {
  pagina().Text2.setText("2025");
  // Emptying the next datum proves the "No" stops the checks. If they went on, an unexpected
  // message box would appear and pendingAnswers would not match.
  pagina().Label8.setCaption("");  // would be the next check
  desk.expectMsgBox(vbNo, {.prompt = "L'anno indicato non \xC3\xA8 quello corrente, proseguo?",
                           .title = "Quotara",
                           .buttons = vbYesNo,
                           .icon = vbQuestion});
  EXPECT_FALSE(controlla());
  EXPECT_TRUE(pagina().Text2.hasFocus());
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// Answering "Yes" to the year question lets the later checks run. The question is asked again on
// every call, before any of them.
TEST_F(ControlloStampa, AnotherYearAnsweredYesGoesOnWithTheOtherChecks) {
  pagina().Text2.setText("2025");
  desk.expectMsgBox(vbYes, {.prompt = "L'anno indicato non \xC3\xA8 quello corrente, proseguo?"});
  EXPECT_TRUE(controlla());

  // A single blank counts as a missing address. The second call therefore expects the year
  // question first and the address message after it.
  pagina().Combo3.setText(" ");
  desk.expectMsgBox(vbYes, {.prompt = "L'anno indicato non \xC3\xA8 quello corrente, proseguo?"});
  desk.expectMsgBox(vbOK, {.prompt = "Devi immettere l'indirizzo dell'immobile."});
  EXPECT_FALSE(controlla());
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// One missing datum at a time; blanks count as missing. Each check stops the
// ones after it, so every case also leaves the later data missing.
struct DatoMancante {
  // caso names the instance in the test name. togli spoils the data on the page, fuoco picks the
  // control that must hold the focus afterwards, and messaggio is the expected prompt.
  const char* caso;
  std::function<void(calculation::MainForm&)> togli;
  const char* messaggio;
  std::function<forms::Control&(calculation::MainForm&)> fuoco;
};

class DatiMancanti : public ControlloStampa, public ::testing::WithParamInterface<DatoMancante> {};

TEST_P(DatiMancanti, TheFirstMissingDatumStopsWithItsMessageAndFocus) {
  const DatoMancante& c = GetParam();
  c.togli(pagina());
  // Every missing datum is reported with the same title, OK-only button and information icon. Only
  // the prompt and the focus differ.
  desk.expectMsgBox(vbOK, {.prompt = c.messaggio, .title = "Quotara", .buttons = vbOKOnly, .icon = vbInformation});
  EXPECT_FALSE(controlla());
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_TRUE(c.fuoco(pagina()).hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Controlli, DatiMancanti,
                         ::testing::Values(DatoMancante{"NessunCalcolo",
                                                        [](auto& f) {
                                                          // Emptying the name as well shows that the
                                                          // calculation check comes before the name check.
                                                          f.Label8.setCaption("");
                                                          f.Combo1.setText("");
                                                        },
                                                        "Devi prima eseguire il calcolo per il contribuente.",
                                                        [](auto& f) -> Control& { return f.Command1; }},
                                           DatoMancante{"Contribuente",
                                                        [](auto& f) {
                                                          // Two blanks are a missing name, and the address is
                                                          // emptied too, so the name's message must be the one
                                                          // shown first.
                                                          f.Combo1.setText("  ");
                                                          f.Combo3.setText("");
                                                        },
                                                        "Devi immettere il nome del contribuente.",
                                                        [](auto& f) -> Control& { return f.Combo1; }},
                                           DatoMancante{"Indirizzo",
                                                        [](auto& f) {
                                                          f.Combo3.setText(" ");
                                                          f.Combo2.setText("");
                                                        },
                                                        "Devi immettere l'indirizzo dell'immobile.",
                                                        [](auto& f) -> Control& { return f.Combo3; }},
                                           DatoMancante{"Comune", [](auto& f) { f.Combo2.setText(" "); },
                                                        "Devi immettere il comune di ubicazione dell'immobile.",
                                                        [](auto& f) -> Control& { return f.Combo2; }}),
                         [](const auto& caso) { return std::string(caso.param.caso); });

// The frame's "Stampa" with the program's own report procedures.
class ComandoStampa : public ControlloStampa {
 protected:
  // Puts the program's own report procedures back into the shared Stampe() when each test ends.
  ~ComandoStampa() override { shell::Stampe() = shell::ProcedureDelProgramma(); }

  // Runs the frame's Stampa command, which checks the data, asks the question and writes and opens
  // the report.
  void premiStampa() { cornice().EseguiComando(shell::Principale::Stampa); }
};

TEST_F(ComandoStampa, YesWritesTheReportAndOpensIt) {
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi stampare il calcolo eseguito?", .icon = vbQuestion});
  premiStampa();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  // ControllaPdf gives an empty text for a valid PDF. The file is then opened exactly once.
  EXPECT_EQ(ControllaPdf(temp("quotara.pdf")), "");
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{temp("quotara.pdf")});
}

TEST_F(ComandoStampa, AReportHeldOpenIsNotRewritten) {
  // An exclusive flock on an older copy stands for a report held open elsewhere. The command must
  // report it and leave the old bytes in place.
  std::ofstream(temp("quotara.pdf")) << "vecchio";
  const int fd = ::open(temp("quotara.pdf").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi stampare il calcolo eseguito?"});
  desk.expectMsgBox(
      vbOK,
      {.prompt = "Il file \xC3\xA8 gi\xC3\xA0 aperto e in uso.\r\nChiudere il file aperto e rilanciare la stampa."});
  premiStampa();
  ::close(fd);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(Leggi(temp("quotara.pdf")), "vecchio");
  EXPECT_TRUE(desk.openedDocuments().empty());
}

TEST_F(ComandoStampa, AFailedCheckPrintsNothing) {
  pagina().Combo1.setText(" ");
  // Only the check's message is expected, with no print question, and no file is created
  // afterwards.
  desk.expectMsgBox(vbOK, {.prompt = "Devi immettere il nome del contribuente."});
  premiStampa();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_FALSE(fs::exists(temp("quotara.pdf")));
}

}  // namespace
}  // namespace reports::testing
