// "Stampa" on the totals page, from the frame's toolbar command: the list
// tested first, the question, the report's file held by another program,
// and the variant chosen by "Soluzione unica".
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "support/CasiTotali.h"
#include "VerificaFixture.h"
#include "frame/Principale.h"
#include "support/Pdf.h"

namespace f24::testing {
namespace {

using namespace forms;
using quotara::testing::ControllaPdf;
using quotara::testing::NumeroPagine;
using quotara::testing::ParolaPresente;
using quotara::testing::Parole;

// The confirmation asked before every print; tests answer it with Yes or No through the desk's
// queued answers.
const char* const kDomanda = "Vuoi stampare il riepilogo per il contribuente ed il comune selezionato?";

// Each test starts from a two-line archive and the totals page already opened by the toolbar
// command, so the page's state is what a user would see first.
class StampaTotali : public VerificaTest {
 protected:
  StampaTotali() {
    // Writes the archive before the page opens, so the page reads these lines when it loads: one
    // line with only the amounts set, one at VIA PO 2 with tipologia "0" and principale "1".
    quotara::testing::ScriviRighe(
        dati("tasi.dat"),
        Righe(Riga{.imposta = "40,00", .acconto = "20,00", .saldo = "20,00"}, Riga{.indirizzo = "VIA PO 2",
                                                                                   .tipologia = "0",
                                                                                   .principale = "1",
                                                                                   .imposta = "60,00",
                                                                                   .acconto = "30,00",
                                                                                   .saldo = "30,00"}));
    // The page as the toolbar opens it.
    cornice().EseguiComando(shell::Principale::Totali);
  }

  shell::Principale& cornice() { return application.form<shell::Principale>(); }
  void stampa() { cornice().EseguiComando(shell::Principale::Stampa); }
  // The report path in the temporary folder; the tests check that it stays absent, stays unchanged
  // or is rewritten.
  std::string file() const { return temp("comunetasi.pdf"); }
};

// The Totali command loads the page as active page 2; the Quotara command unloads it and makes
// page 1 active.
TEST_F(StampaTotali, TheToolbarOpensThePageAndSwitchingPageClosesIt) {
  EXPECT_TRUE(pagina().isLoaded());
  EXPECT_TRUE(pagina().Visible());
  EXPECT_EQ(application.PaginaAttiva, 2);
  cornice().EseguiComando(shell::Principale::Quotara);
  EXPECT_FALSE(application.isLoaded<Verifica>());
  EXPECT_EQ(application.PaginaAttiva, 1);
}

// With no taxpayer chosen the list is empty, so the only message is the warning: the confirmation
// is never shown and no file is written.
TEST_F(StampaTotali, AnEmptyListIsNotPrintedAndNothingIsAsked) {
  desk.expectMsgBox(vbOK,
                    {.prompt = "Non ci sono dati selezionati da stampare!", .title = "Quotara", .icon = vbExclamation});
  stampa();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(desk.msgBoxes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(StampaTotali, AnsweringNoWritesNothing) {
  scegli(pagina().Combo1, "ROSSI MARIO");
  desk.expectMsgBox(vbNo, {.prompt = kDomanda, .icon = vbQuestion});
  stampa();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  // Answering No leaves the whole temporary folder empty, not only the report's path.
  EXPECT_TRUE(std::filesystem::is_empty(temp()));
  EXPECT_TRUE(desk.openedDocuments().empty());
}

TEST_F(StampaTotali, AReportHeldOpenIsNotRewritten) {
  scegli(pagina().Combo1, "ROSSI MARIO");
  quotara::testing::ScriviFile(file(), "vecchio");
  const int fd = ::open(file().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // An exclusive flock on the old file makes it count as held by another program.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  desk.expectMsgBox(vbYes, {.prompt = kDomanda});
  desk.expectMsgBox(vbOK,
                    {.prompt = "Il file è già aperto e in uso.\r\nChiudere il file aperto e rilanciare la stampa.",
                     .icon = vbInformation});
  // The print runs while the lock is held; the descriptor is closed only afterwards, and the old
  // contents must survive.
  stampa();
  ::close(fd);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(quotara::testing::LeggiFile(file()), "vecchio");
  EXPECT_TRUE(desk.openedDocuments().empty());
}

TEST_F(StampaTotali, SinglePaymentChoosesItsVariant) {
  scegli(pagina().Combo1, "ROSSI MARIO");
  for (const bool unica : {false, true}) {
    SCOPED_TRACE(unica);
    // Ticks the box only when its state differs from the wanted variant, because each tick toggles
    // it.
    if ((pagina().chkUnico.Value() == vbChecked) != unica) user.tick(pagina().chkUnico);
    desk.expectMsgBox(vbYes, {.prompt = kDomanda});
    stampa();
    EXPECT_EQ(ControllaPdf(file()), "");
    EXPECT_EQ(NumeroPagine(file()), 1);
    const auto parole = Parole(file());
    EXPECT_EQ(ParolaPresente(parole, "Unica"), unica);
    EXPECT_EQ(ParolaPresente(parole, "Saldo"), !unica);
    EXPECT_TRUE(ParolaPresente(parole, "ROSSI"));
    EXPECT_EQ(desk.openedDocuments().back(), file());
  }
  // Each confirmed print opens its report once, so the two variants give two opened documents.
  EXPECT_EQ(desk.openedDocuments().size(), 2u);
}

}  // namespace
}  // namespace f24::testing
