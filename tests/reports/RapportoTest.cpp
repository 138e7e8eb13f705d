// The frame of the reports: header, footer line, page numbers and page count,
// the file in the temporary folder, its opening, and a report that cannot be
// written (the report gives the reason; the window that asked shows it).
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "ReportsFixture.h"
#include "calculation/MainForm.h"
#include "reports/Rapporto.h"
#include "reports/Stampe.h"
#include "reports/StampeCatasto.h"
#include "support/DiscoPieno.h"
#include "support/Guasti.h"

namespace reports::testing {
namespace {

using namespace forms;
namespace fs = std::filesystem;

class Cornice : public ReportsTest {
 protected:
  // A report of `pagine` numbered pages, each with one line of its own.
  bool stampa(int pagine) {
    return MostraStampa(StampaRapporto(modello, desk.now(), [pagine](Rapporto& r) {
      for (int i = 1; i <= pagine; ++i) {
        r.NuovaPagina("Elenco di prova");
        r.pdf().DrawText(1.5f, 20, "riga " + std::to_string(i), "Fnt1", 10);
        r.FinePagina();
      }
    }));
  }

  ModelloRapporto modello{.NomeFile = "prova.pdf",
                          .TitoloDocumento = "Archivio immobili TASI",
                          .Fnt4Arial = true,
                          .YTitolo = 27.7f,
                          .YRiga = 27,
                          .NumeriPagina = true};
};

TEST_F(Cornice, EveryPageShowsItsNumberAndTheCountOfAllPages) {
  ASSERT_TRUE(stampa(12));
  const std::string file = temp("prova.pdf");
  EXPECT_EQ(ControllaPdf(file), "");
  for (int pagina : {1, 2, 12}) {
    SCOPED_TRACE(pagina);
    const auto parole = Parole(file, pagina);
    EXPECT_TRUE(TestoIn(parole, "pag. " + std::to_string(pagina), 19, 1, true));
    EXPECT_TRUE(TestoIn(parole, "di 12", 19.1, 1));
    EXPECT_TRUE(TestoIn(parole, "Stampato con Quotara - 2026", 1.5, 1));
    EXPECT_TRUE(TestoIn(parole, "Elenco di prova", 1.5, 27.7));
    EXPECT_TRUE(TestoIn(parole, "riga " + std::to_string(pagina), 1.5, 20));
    EXPECT_FALSE(ParolaPresente(parole, "dicembre"));  // no date in this header
  }
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{file});
}

TEST_F(Cornice, PrintingAgainReplacesTheFile) {
  ASSERT_TRUE(stampa(12));
  ASSERT_TRUE(stampa(1));
  const std::string file = temp("prova.pdf");
  EXPECT_EQ(ControllaPdf(file), "");
  EXPECT_EQ(TestoPagina(file, 2).find("riga"), std::string::npos);
  const auto parole = Parole(file);
  EXPECT_TRUE(TestoIn(parole, "pag. 1", 19, 1, true));
  EXPECT_TRUE(TestoIn(parole, "di 1", 19.1, 1));
  EXPECT_EQ(desk.openedDocuments().size(), 2u);
}

TEST_F(Cornice, AFileThatCannotBeCreatedIsReportedAndNothingIsOpened) {
  fs::create_directory(temp("prova.pdf"));  // a folder where the file should go
  desk.expectMsgBox(vbOK);
  EXPECT_FALSE(stampa(1));
  ASSERT_EQ(desk.msgBoxes().size(), 1u);
  const auto& m = desk.msgBoxes()[0];
  EXPECT_EQ(m.title, "Quotara");
  EXPECT_EQ(m.icon, vbExclamation);
  EXPECT_EQ(m.prompt.rfind("Impossibile stampare \"prova.pdf\":\r\n", 0), 0u) << m.prompt;
  EXPECT_NE(m.prompt.find(temp("prova.pdf")), std::string::npos) << m.prompt;
  EXPECT_TRUE(fs::is_directory(temp("prova.pdf")));
  EXPECT_TRUE(desk.openedDocuments().empty());
}

TEST_F(Cornice, AFailureWhileWritingLeavesTheEarlierFileAsItWas) {
  std::ofstream(temp("prova.pdf")) << "copia precedente";
  desk.expectMsgBox(vbOK, {.title = "Quotara", .icon = vbExclamation});
  const bool riuscito = MostraStampa(StampaRapporto(modello, desk.now(), [](Rapporto& r) {
    r.NuovaPagina("Elenco di prova");
    throw std::runtime_error("disco pieno");
  }));
  EXPECT_FALSE(riuscito);
  ASSERT_EQ(desk.msgBoxes().size(), 1u);
  EXPECT_EQ(desk.msgBoxes()[0].prompt, "Impossibile stampare \"prova.pdf\":\r\ndisco pieno");
  EXPECT_EQ(Leggi(temp("prova.pdf")), "copia precedente");
  EXPECT_TRUE(desk.openedDocuments().empty());
}

TEST_F(Cornice, TheCalculationReportThatCannotBeWrittenLeavesNoFile) {
  fs::create_directory(temp("quotara.pdf"));
  desk.expectMsgBox(vbOK);
  MostraStampa(StampaCalcoloPdf(application.form<calculation::MainForm>().Scheda(), desk.now()));
  ASSERT_EQ(desk.msgBoxes().size(), 1u);
  EXPECT_EQ(desk.msgBoxes()[0].prompt.rfind("Impossibile stampare \"quotara.pdf\":", 0), 0u);
  EXPECT_FALSE(fs::is_regular_file(temp("quotara.pdf")));
  EXPECT_TRUE(desk.openedDocuments().empty());
}

// Every report reaches its file by the same road: written beside it, then
// put in its place. A disk that fills up, or a file that cannot be put in
// place, leaves the earlier copy byte for byte and nothing beside it; the
// reason is said in Italian.
TEST_F(Cornice, EveryReportOntoAFullDiskLeavesTheEarlierCopyAsItWas) {
  const struct {
    const char* file;
    std::function<EsitoStampa()> stampa;
  } rapporti[] = {
      {"quotara.pdf", [&] { return StampaCalcoloPdf(calculation::SchedaCalcolo{}, desk.now()); }},
      {"comunetasi.pdf", [&] { return StampaComunePdf(DatiTotaliComune{}, desk.now()); }},
      {"comunetasi.pdf", [&] { return StampaComuneUnicaPdf(DatiTotaliComune{}, desk.now()); }},
      {"archiviotasi.pdf", [&] { return StampaArchivioPdf(std::vector<std::string>{}, desk.now()); }},
      {"catastotasi.pdf", [&] { return StampaCatastoPdf("ROSSI MARIO", archives::GruppiCatasto{}, desk.now()); }},
      {"immobiletasi.pdf", [&] { return StampaImmobilePdf(SchedaImmobile{}, desk.now()); }},
  };
  constexpr rlim_t kLimite = 2048;
  for (const auto& r : rapporti) {
    SCOPED_TRACE(r.file);
    const std::string file = temp(r.file);
    const std::string prima = std::string("copia precedente di ") + r.file;
    quotara::testing::ScriviFile(file, prima);
    const auto fallisce = [&](const std::string& motivo) {
      const EsitoStampa esito = r.stampa();
      const std::string atteso = "Impossibile stampare \"" + std::string(r.file) +
                                 "\":\r\nImpossibile scrivere il file \"" + file + "\": " + motivo;
      return esito.Errore == atteso && esito.Percorso == file ? 0 : 1;
    };
    EXPECT_EQ(quotara::testing::ConDiscoPieno(
                  kLimite, [&] { return fallisce("il file supera la dimensione massima consentita"); }),
              0);
    EXPECT_EQ(Leggi(file), prima);
    {
      quotara::testing::RinominaImpossibile guasto(std::string("/") + r.file, ENOSPC);
      EXPECT_EQ(fallisce("lo spazio su disco è esaurito"), 0);
    }
    EXPECT_EQ(Leggi(file), prima);
    for (const auto& voce : fs::directory_iterator(temp()))
      EXPECT_NE(voce.path().filename().string().front(), '.') << voce.path();

    const EsitoStampa scritto = r.stampa();
    ASSERT_TRUE(scritto.Riuscita()) << scritto.Errore;
    EXPECT_GT(fs::file_size(file), kLimite) << "the report fits in the limit";
    EXPECT_EQ(ControllaPdf(file), "");
  }
  EXPECT_TRUE(desk.msgBoxes().empty());
  EXPECT_TRUE(desk.openedDocuments().empty());
}

// The report itself shows nothing and opens nothing: it gives the file it
// wrote, or the message for the user.
TEST_F(Cornice, TheReportGivesItsFileOrItsReasonAndShowsNothing) {
  const EsitoStampa scritto = StampaRapporto(modello, desk.now(), [](Rapporto& r) {
    r.NuovaPagina("Elenco di prova");
    r.FinePagina();
  });
  EXPECT_TRUE(scritto.Riuscita());
  EXPECT_EQ(scritto.Percorso, temp("prova.pdf"));
  EXPECT_EQ(ControllaPdf(scritto.Percorso), "");
  const std::string primo = Leggi(scritto.Percorso);

  const EsitoStampa fallito = StampaRapporto(modello, desk.now(), [](Rapporto& r) {
    r.NuovaPagina("Elenco di prova");
    throw std::runtime_error("disco pieno");
  });
  EXPECT_FALSE(fallito.Riuscita());
  EXPECT_EQ(fallito.Errore, "Impossibile stampare \"prova.pdf\":\r\ndisco pieno");
  EXPECT_EQ(Leggi(temp("prova.pdf")), primo);
  EXPECT_TRUE(desk.msgBoxes().empty());
  EXPECT_TRUE(desk.openedDocuments().empty());
}

// A text wider than its column goes on in lines that each fit it, broken
// at the last blank that fits or inside a word without one; the blanks at a
// break begin no line, and nothing of the text is lost.
TEST(Dividi, EachLineFitsItsWidthAndNothingIsLost) {
  const Rapporto r({}, {});
  const float parola = r.Larghezza("CORTILE", "Fnt1", 10);
  struct Caso {
    const char* cosa;
    std::string testo;
    float larghezza;
    std::vector<std::string> righe;
  };
  const Caso casi[] = {
      {"a text that fits stays whole", "CORTILE CORTILE", 3 * parola, {"CORTILE CORTILE"}},
      {"an empty text is one empty line", "", parola, {""}},
      {"broken at the last blank that fits",
       "CORTILE A CORTILE B CORTILE",
       r.Larghezza("CORTILE A ", "Fnt1", 10),
       {"CORTILE A ", "CORTILE B ", "CORTILE"}},
      {"the blanks at a break begin no line",
       "CORTILE    CORTILE",
       r.Larghezza("CORTILE ", "Fnt1", 10),
       {"CORTILE ", "CORTILE"}},
      {"a word wider than the column is broken inside it", "CORTILECORTILE", 1.5f * parola, {"CORTILECO", "RTILE"}},
      {"accented letters count as one", "perché così", r.Larghezza("perché ", "Fnt1", 10), {"perché ", "così"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.cosa);
    const std::vector<std::string> righe = r.Dividi(c.testo, "Fnt1", 10, c.larghezza);
    EXPECT_EQ(righe, c.righe);
    for (const std::string& riga : righe) EXPECT_LE(r.Larghezza(riga, "Fnt1", 10), c.larghezza) << riga;
  }
  // Wider letters break sooner in the bold font.
  EXPECT_GT(r.Dividi(std::string(40, 'W'), "Fnt2", 10, 5).size(), r.Dividi(std::string(40, 'i'), "Fnt2", 10, 5).size());
}

}  // namespace
}  // namespace reports::testing
