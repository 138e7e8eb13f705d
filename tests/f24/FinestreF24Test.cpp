// The tax-code list and the list of produced forms.
#include <gmock/gmock.h>

#include "f24/CompilaF24.h"
#include "f24/frmF24.h"
#include "f24/frmModelliF24.h"
#include "f24/frmTributi.h"
#include "F24Fixture.h"
#include "kit/Dialoghi.h"
#include "frame/Principale.h"
#include "support/TestiF24.h"

namespace f24::testing {
namespace {

using forms::vbNo;
using forms::vbOK;
using forms::vbYes;
using ::testing::ElementsAre;

// --- frmTributi ---------------------------------------------------------------------

class TributiTest : public F24Test {};

TEST_F(TributiTest, ListsTheSevenCodesWithTheFifthRowBlank) {
  // The seven rows must keep this order, and the fifth must stay blank with ItemData 0, because
  // the separator test below picks rows by index.
  auto& f = application.form<frmTributi>();
  EXPECT_EQ(f.Caption(), "Codici tributi TASI per il modello F24");
  // The two tab stops set where the description column starts after the code in each row.
  EXPECT_THAT(f.List1.tabStops(), ElementsAre(30, 80));
  // Each pair holds a row's text and its ItemData. The separator row " \t " carries 0 where the
  // other rows carry their own tax code.
  const std::pair<const char*, int> righe[] = {
      {"3958\tTASI abitazione principale e relative pertinenze", 3958},
      {"3959\tTASI fabbricati rurali ad uso strumentale", 3959},
      {"3960\tTASI per le aree fabbricabili", 3960},
      {"3961\tTASI per gli altri fabbricati", 3961},
      {" \t ", 0},
      {"3962\tTASI ravvedimento - interessi", 3962},
      {"3963\tTASI ravvedimento - sanzioni", 3963},
  };
  // This is an ASSERT so that a shorter list stops the test before the loop reads past its end.
  ASSERT_EQ(f.List1.ListCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(f.List1.List(i), righe[i].first);
    EXPECT_EQ(f.List1.ItemData(i), righe[i].second);
  }
}

// Only List1 and Command2 take focus, so two Tab presses come back to the list.
TEST_F(TributiTest, TabGoesFromTheListToChiudiAndBack) {
  auto& f = application.form<frmTributi>();
  // The scripted actions are queued before the modal Show, which blocks until the form closes.
  // They run while the form is up.
  desk.script([&] {
    user.focus(f.List1);
    user.pressTab();
    EXPECT_EQ(f.ActiveControl(), &f.Command2);
    user.pressTab();
    EXPECT_EQ(f.ActiveControl(), &f.List1);
    user.close(f);
  });
  f.Show(forms::vbModal);
  // After the modal Show returns, the form has been unloaded, not just hidden.
  EXPECT_FALSE(application.isLoaded<frmTributi>());
}

TEST_F(TributiTest, OpensModallyAndClosesWithChiudi) {
  auto& f = application.form<frmTributi>();
  desk.script([&] {
    user.pickRow(f.List1, 2);
    user.click(f.Command2);
  });
  f.Show(forms::vbModal);
  EXPECT_FALSE(application.isLoaded<frmTributi>());
  // A pending count of 0 shows that every queued action ran before the modal loop ended.
  EXPECT_EQ(desk.pendingScript(), 0u);
}

// The blank fifth row is a separator: never selected by the keys or a click.
// Esc closes the list as "Chiudi" does.
TEST_F(TributiTest, TheBlankRowIsNeverSelectedAndEscCloses) {
  auto& f = application.form<frmTributi>();
  desk.script([&] {
    // Starting from row 3, Down skips the separator at index 4 and lands on 5, and Up comes back
    // to 3.
    user.pickRow(f.List1, 3);
    user.key(forms::vbKeyDown);
    EXPECT_EQ(f.List1.ListIndex(), 5);
    user.key(forms::vbKeyUp);
    EXPECT_EQ(f.List1.ListIndex(), 3);
    user.pickRow(f.List1, 4);
    EXPECT_EQ(f.List1.ListIndex(), 3) << "a click on the separator changes nothing";
    user.pressEsc();
  });
  f.Show(forms::vbModal);
  EXPECT_FALSE(application.isLoaded<frmTributi>());
  EXPECT_EQ(desk.pendingScript(), 0u);
}

// --- frmModelliF24 -------------------------------------------------------------------

TEST(ColonneModelloF24, ReadsThePartsOfTheName) {
  // Each case pairs a file name with the five columns expected from it.
  struct Caso {
    const char* file;
    RigaModelloF24 riga;
  };
  // The name column is cut to 18 characters, so "MARIA ANTONIETTA BIANCHI" gives "MARIA ANTONIETTA
  // B". A name without a sixth part gets "-" as its sheet.
  const Caso casi[] = {
      {"f24tasi_MARIO BIANCHI_H501_acconto_2014_1.fdf", {"MARIO BIANCHI", "H501", "acconto", "2014", "1"}},
      {"f24tasi_MARIO BIANCHI_H501_acconto_2014.fdf", {"MARIO BIANCHI", "H501", "acconto", "2014", "-"}},
      {"f24tasi_MARIO BIANCHI_H501_saldo_2014_s.fdf", {"MARIO BIANCHI", "H501", "saldo", "2014", "s"}},
      {"f24tasi_MARIA ANTONIETTA BIANCHI_H501_unico_2015.fdf", {"MARIA ANTONIETTA B", "H501", "unico", "2015", "-"}},
      {"f24tasi_NICCOLÒ PÀOLINI ÈRCOLI_A001_unico_2015.fdf", {"NICCOLÒ PÀOLINI ÈR", "A001", "unico", "2015", "-"}},
      // A "_" in the taxpayer's name moves the other columns one on.
      {"f24tasi_ROSSI_BIS_H501_acconto_2014.fdf", {"ROSSI", "BIS", "H501", "acconto", "-"}},
      // Fewer parts than five: the missing ones are empty.
      {"strano.fdf", {"", "", "", "", "-"}},
      {"f24tasi_X.fdf", {"X", "", "", "", "X"}},
      {"_.fdf", {"", "", "", "", "-"}},
  };
  // Each column is compared on its own, and the file name is streamed with it so a failure shows
  // which case broke.
  for (const auto& c : casi) {
    const auto r = ColonneModelloF24(c.file);
    EXPECT_EQ(r.Nome, c.riga.Nome) << c.file;
    EXPECT_EQ(r.Comune, c.riga.Comune) << c.file;
    EXPECT_EQ(r.Pagamento, c.riga.Pagamento) << c.file;
    EXPECT_EQ(r.Anno, c.riga.Anno) << c.file;
    EXPECT_EQ(r.Foglio, c.riga.Foglio) << c.file;
  }
}

// The fixture creates the data folder first so that ScriviFile(inDati(...)) has somewhere to
// write.
class ArchivioModelliTest : public F24Test {
 protected:
  ArchivioModelliTest() { std::filesystem::create_directories(datiF24()); }

  // A form produced by the run itself: one ordinary sheet of `contribuente`.
  std::string produci(const std::string& contribuente) {
    // One row and a closing item of "1;;150;" (no deduction, total 150) are passed through the
    // real compilation. Each run leaves a .fdf, a .pdf and a -compilato.pdf that share one root.
    VersamentoF24 v;
    v.RigheF24 = {quotara::testing::RigaDaTesto("H501;X;;1;3958;2014;150")};
    v.ChiusuraF24 = quotara::testing::ChiusuraDaTesto("1;;150;");
    v.NumRigheF24 = 1;
    v.Contribuente = contribuente;
    v.CodiceCatastale = "H501";
    v.Anno = "2014";
    DatiContribuenteF24 d;
    d.CodiceFiscale = "BNCMRA80A01H501X";
    d.Cognome = contribuente;
    // This uses EXPECT rather than ASSERT because a helper that returns a value cannot use ASSERT.
    // A failed compilation is still recorded, and the root is returned anyway.
    EXPECT_TRUE(EseguiCompilaF24(d, false, ModelloF24::Normale, v).Riuscito);
    // The returned root has no extension. Payment type 0 names it "acconto", for example
    // "f24tasi_ANNA VERDI_H501_acconto_2014", and callers append ".fdf", ".pdf" or
    // "-compilato.pdf".
    return datiF24() + "/" + NomeFileF24(contribuente, "H501", 0, "2014");
  }
  // Opened as the totals page opens it: the frame hidden, the list shown.
  frmModelliF24& apri() {
    auto& f = application.form<frmModelliF24>();
    shell::ApriDialogo(f);
    return f;
  }
};

// Six files are written but only the four .fdf ones are listed. nota.txt and f24tasi_X.pdf are
// left out.
TEST_F(ArchivioModelliTest, ListsEveryFormWithItsColumns) {
  for (const char* f :
       {"f24tasi_MARIO BIANCHI_H501_acconto_2014_1.fdf", "f24tasi_MARIO BIANCHI_H501_acconto_2014_2.fdf",
        "f24tasi_ANNA VERDI_A001_saldo_2015_s.fdf", "strano.fdf", "nota.txt", "f24tasi_X.pdf"})
    ScriviFile(inDati(f), "x");
  auto& f = apri();
  EXPECT_EQ(f.Caption(), "Archivio modelli F24 salvati");
  // The rows follow file-name order, so "f24tasi_ANNA…" comes before "f24tasi_MARIO…", which comes
  // before "strano.fdf".
  ASSERT_EQ(f.lstF24.ListCount(), 4);
  // Aligned columns: the name to 18 characters, an empty column, then code,
  // payment, year and sheet, each followed by five blanks; the line trimmed.
  EXPECT_EQ(f.lstF24.List(0), "ANNA VERDI                  A001     saldo       2015     s");
  EXPECT_EQ(f.lstF24.List(1), "MARIO BIANCHI               H501     acconto     2014     1");
  EXPECT_EQ(f.lstF24.List(2), "MARIO BIANCHI               H501     acconto     2014     2");
  // strano.fdf has all five name columns empty and the sheet "-". Once the padded line is trimmed,
  // only "-" is left.
  EXPECT_EQ(f.lstF24.List(3), "-");
  // A fixed-width font is what keeps the padded columns lined up.
  EXPECT_EQ(f.lstF24.FontName(), "Courier");
  // ItemData indexes File1, the file list behind the rows. The first three rows point at f24tasi
  // files and the last at strano.fdf.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.File1.List(f.lstF24.ItemData(i)).substr(0, 4), i < 3 ? "f24t" : "stra");
  std::vector<std::string> titoli;
  for (int i = 0; i < 5; ++i) titoli.push_back(f.Label2[i].Caption());
  EXPECT_THAT(titoli, ElementsAre("Nome", "Comune", "Pagamento", "Anno", "Foglio"));
  // Load and Delete stay disabled until a row is picked.
  EXPECT_FALSE(f.cmdLoad.Enabled());
  EXPECT_FALSE(f.cmdElimina.Enabled());
  user.pickRow(f.lstF24, 1);
  EXPECT_TRUE(f.cmdLoad.Enabled());
  EXPECT_TRUE(f.cmdElimina.Enabled());
}

TEST_F(ArchivioModelliTest, OpensTheSelectedFormFilled) {
  const std::string radice = produci("MARIO BIANCHI");
  // The filled PDF is removed so that the double click has to produce it again before opening it.
  std::filesystem::remove(radice + "-compilato.pdf");
  auto& f = apri();
  const size_t prima = desk.openedDocuments().size();
  // A double click on no row does nothing.
  user.dblClick(f.lstF24);
  EXPECT_EQ(desk.openedDocuments().size(), prima);
  user.dblClickRow(f.lstF24, 0);
  ASSERT_EQ(desk.openedDocuments().size(), prima + 1);
  EXPECT_EQ(desk.openedDocuments().back(), radice + "-compilato.pdf");
  // ControllaPdf returns an empty string when the PDF passes its check.
  EXPECT_EQ(quotara::testing::ControllaPdf(radice + "-compilato.pdf"), "");
  // The row stays selected after the double click, so Load opens it once more and the count
  // reaches prima + 2.
  user.click(f.cmdLoad);
  EXPECT_EQ(desk.openedDocuments().size(), prima + 2);
  EXPECT_TRUE(desk.msgBoxes().empty());
}

TEST_F(ArchivioModelliTest, SaysWhyAFormCannotBeOpened) {
  const std::string radice = produci("MARIO BIANCHI");
  std::filesystem::remove(radice + ".pdf");
  // The first "]/F(" in the FDF becomes "]/F(/no", and with the .pdf removed, loading the row
  // fails.
  ScriviFile(radice + ".fdf",
             LeggiFile(radice + ".fdf").replace(LeggiFile(radice + ".fdf").find("]/F("), 4, "]/F(/no"));
  auto& f = apri();
  const size_t prima = desk.openedDocuments().size();
  user.pickRow(f.lstF24, 0);
  // The answer and the expected title and icon are queued before the click that raises the box.
  desk.expectMsgBox(vbOK, {.title = "Quotara", .icon = forms::vbCritical});
  user.click(f.cmdLoad);
  EXPECT_EQ(desk.openedDocuments().size(), prima);
  // Only the first line of the prompt is checked; the lines after it carry the error's detail.
  EXPECT_NE(desk.msgBoxes().back().prompt.find("Impossibile aprire il modello F24."), std::string::npos);
}

// A form whose FDF went since the list was shown: the reason, in Italian.
TEST_F(ArchivioModelliTest, SaysInItalianWhyAFormCannotBeRead) {
  const std::string radice = produci("MARIO BIANCHI");
  auto& f = apri();
  // The FDF is removed after the list is built, so the row is still there when Load is pressed.
  std::filesystem::remove(radice + ".fdf");
  user.pickRow(f.lstF24, 0);
  desk.expectMsgBox(
      vbOK, {.prompt = "Impossibile aprire il modello F24.\r\nImpossibile compilare il modulo \"" + radice +
                       ".fdf\": Impossibile leggere il file \"" + radice + ".fdf\": il file o la cartella non esiste",
             .title = "Quotara",
             .icon = forms::vbCritical});
  user.click(f.cmdLoad);
  // A pending count of 0 shows that the expected box was raised and answered.
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// A window that only shows and picks: Esc closes it from the list as from a
// button, and the frame comes back.
TEST_F(ArchivioModelliTest, EscClosesTheListAndTheFrameComesBack) {
  produci("MARIO BIANCHI");
  auto& f = apri();
  user.pickRow(f.lstF24, 0);
  user.pressEsc();
  EXPECT_FALSE(application.isLoaded<frmModelliF24>());
  EXPECT_TRUE(application.form<shell::Principale>().isShown());
  EXPECT_TRUE(desk.msgBoxes().empty());
}

TEST_F(ArchivioModelliTest, DeletesOneFormWithItsCopies) {
  const std::string a = produci("ANNA VERDI");
  const std::string b = produci("MARIO BIANCHI");
  // B's .pdf is removed, so B is deleted with only two of its three files present.
  std::filesystem::remove(b + ".pdf");  // a missing twin is no error
  auto& f = apri();
  ASSERT_EQ(f.lstF24.ListCount(), 2);
  user.pickRow(f.lstF24, 1);
  desk.expectMsgBox(vbNo, {.prompt = "Vuoi eliminare il modello F24 selezionato?", .icon = forms::vbQuestion});
  user.click(f.cmdElimina);
  // Answering No keeps everything: 3 files of A plus the 2 left of B make 5.
  EXPECT_EQ(FileDatiF24().size(), 5u);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi eliminare il modello F24 selezionato?"});
  user.click(f.cmdElimina);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(FileDatiF24(), (std::vector<std::string>{"f24tasi_ANNA VERDI_H501_acconto_2014-compilato.pdf",
                                                     "f24tasi_ANNA VERDI_H501_acconto_2014.fdf",
                                                     "f24tasi_ANNA VERDI_H501_acconto_2014.pdf"}));
  ASSERT_EQ(f.lstF24.ListCount(), 1);
  // After a deletion the list has no selection, so both row buttons go back to disabled.
  EXPECT_EQ(f.lstF24.ListIndex(), -1);
  EXPECT_FALSE(f.cmdLoad.Enabled());
  EXPECT_FALSE(f.cmdElimina.Enabled());
  EXPECT_TRUE(application.isLoaded<frmModelliF24>());
  // The last one: the folder goes too, the window closes and the frame comes back.
  user.pickRow(f.lstF24, 0);
  desk.expectMsgBox(vbYes);
  user.click(f.cmdElimina);
  // The folder held only this form, so it is removed with it.
  EXPECT_FALSE(std::filesystem::exists(datiF24()));
  EXPECT_FALSE(application.isLoaded<frmModelliF24>());
  EXPECT_TRUE(application.form<shell::Principale>().isShown());
  (void)a;
}

// When a file that is not a form remains, the folder is kept and only the form's files go.
TEST_F(ArchivioModelliTest, KeepsTheFolderWhenSomethingElseIsInIt) {
  produci("MARIO BIANCHI");
  ScriviFile(inDati("appunti.txt"), "miei");
  auto& f = apri();
  user.pickRow(f.lstF24, 0);
  desk.expectMsgBox(vbYes);
  user.click(f.cmdElimina);
  EXPECT_THAT(FileDatiF24(), ElementsAre("appunti.txt"));
  EXPECT_FALSE(application.isLoaded<frmModelliF24>());
  // Only the confirmation box appears; no report follows this deletion.
  EXPECT_TRUE(desk.msgBoxes().size() == 1u);
}

TEST_F(ArchivioModelliTest, DeletesTheWholeArchive) {
  produci("MARIO BIANCHI");
  produci("ANNA VERDI");
  ScriviFile(inDati("appunti.txt"), "miei");
  auto& f = apri();
  desk.expectMsgBox(vbNo, {.prompt = "Vuoi eliminare tutto l'archivio dei modelli F24?", .icon = forms::vbQuestion});
  user.click(f.cmdDeleteAll);
  // Answering No deletes nothing: 3 files for each of the two forms plus appunti.txt make 7.
  EXPECT_EQ(FileDatiF24().size(), 7u);
  EXPECT_TRUE(application.isLoaded<frmModelliF24>());
  desk.expectMsgBox(vbYes);
  // Two answers are queued in order: Yes to the confirmation, then OK to the report that follows
  // it.
  desk.expectMsgBox(vbOK,
                    {.prompt = "L'archivio è stato eliminato.", .title = "quotara", .icon = forms::vbInformation});
  user.click(f.cmdDeleteAll);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(datiF24()));
  EXPECT_FALSE(application.isLoaded<frmModelliF24>());
}

// A non-empty subfolder cannot be removed. The report then names it instead of saying the archive
// was deleted, and the window stays loaded.
TEST_F(ArchivioModelliTest, ListsWhatTheWholeDeletionLeft) {
  produci("MARIO BIANCHI");
  std::filesystem::create_directories(inDati("sottocartella/piena"));
  auto& f = apri();
  desk.expectMsgBox(vbYes);
  desk.expectMsgBox(vbOK, {.title = "Quotara", .icon = forms::vbExclamation});
  user.click(f.cmdDeleteAll);
  const std::string testo = desk.msgBoxes().back().prompt;
  EXPECT_NE(testo.find("\r\nsottocartella: la cartella non è vuota"), std::string::npos) << testo;
  EXPECT_EQ(testo.find("L'archivio è stato eliminato."), std::string::npos) << testo;
  EXPECT_THAT(FileDatiF24(), ElementsAre("sottocartella"));
}

TEST_F(ArchivioModelliTest, ShowsAnEmptyListWithoutTheFolder) {
  // With the folder removed entirely, the window opens with an empty list.
  std::filesystem::remove_all(datiF24());
  auto& f = apri();
  EXPECT_EQ(f.lstF24.ListCount(), 0);
  // A double click on the empty list opens nothing.
  user.dblClick(f.lstF24);
  EXPECT_TRUE(desk.openedDocuments().empty());
}

// Tab passes over cmdLoad and cmdElimina while they are disabled, and reaches them once a row is
// picked.
TEST_F(ArchivioModelliTest, TabSkipsTheButtonsThatNeedARow) {
  produci("MARIO BIANCHI");
  auto& f = apri();
  user.focus(f.lstF24);
  const std::vector<forms::Control*> senzaRiga{&f.cmdDeleteAll, &f.cmdExit, &f.lstF24};
  for (auto* c : senzaRiga) {
    user.pressTab();
    EXPECT_EQ(f.ActiveControl(), c);
  }
  user.pickRow(f.lstF24, 0);
  const std::vector<forms::Control*> conRiga{&f.cmdLoad, &f.cmdElimina, &f.cmdDeleteAll, &f.cmdExit, &f.lstF24};
  for (auto* c : conRiga) {
    user.pressTab();
    EXPECT_EQ(f.ActiveControl(), c);
  }
}

TEST_F(ArchivioModelliTest, TheCloseBoxActsAsChiudi) {
  // Both closing paths are tried in turn, the close box and the Chiudi button.
  for (const bool casella : {false, true}) {
    auto& f = apri();
    // The frame is hidden first, so a visible frame afterwards shows that closing the list brought
    // it back.
    application.form<shell::Principale>().Hide();
    if (casella) {
      user.close(f);
    } else {
      user.click(f.cmdExit);
    }
    EXPECT_FALSE(application.isLoaded<frmModelliF24>());
    EXPECT_TRUE(application.form<shell::Principale>().isShown());
  }
}

}  // namespace
}  // namespace f24::testing
