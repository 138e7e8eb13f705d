// A rural building for farm use (D10, tax code 3959) from the calculation
// page to the F24: the totals page, its report and the filled form carry the
// instalments the calculation page shows, the balance being the rest of the
// year as for every other category.
#include <filesystem>
#include <string>
#include <vector>

#include "F24Fixture.h"
#include "VerificaFixture.h"
#include "calculation/MainForm.h"
#include "f24/CompilaF24.h"
#include "frame/Principale.h"
#include "support/Pdf.h"
#include "support/TestiF24.h"

namespace f24::testing {
namespace {

using namespace forms;
using quotara::testing::ControllaPdf;
using quotara::testing::Parole;
using quotara::testing::TestiF24;
using quotara::testing::TestoIn;

class Rurali : public VerificaTest {
 protected:
  shell::Principale& cornice() { return application.form<shell::Principale>(); }

  // The calculation page: a D10 building of rendita `rendita` at `aliquota`
  // per mille (revaluation 5), computed and archived for ROSSI MARIO in ROMA.
  calculation::MainForm& calcola(const std::string& indirizzo, const std::string& rendita,
                                 const std::string& aliquota) {
    cornice().EseguiComando(shell::Principale::Quotara);
    calculation::MainForm& f = application.form<calculation::MainForm>();
    f.Combo1.setText("ROSSI MARIO");
    f.Combo3.setText(indirizzo);
    f.Combo2.setText("ROMA");
    f.lblCodCat.setCaption("H501");
    user.select(f.Option1[6]);
    user.type(f.Text3, rendita);
    user.type(f.Text4, aliquota);
    user.click(f.Command1);
    return f;
  }
  void archivia(calculation::MainForm& f) {
    desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
    desk.expectMsgBox(vbOK, {.prompt = "Dati archiviati!"});
    user.click(f.Command3);
    ASSERT_EQ(desk.pendingAnswers(), 0u);
  }

  // "Totali" for ROSSI MARIO: the rural advance, balance and single payment,
  // and the instalments of the page, which are those alone.
  void totali(const char* acconto, const char* saldo, const char* unica) {
    cornice().EseguiComando(shell::Principale::Totali);
    Verifica& t = pagina();
    scegli(t.Combo1, "ROSSI MARIO");
    EXPECT_EQ(t.Label54.Caption(), acconto);
    EXPECT_EQ(t.Label56.Caption(), saldo);
    EXPECT_EQ(t.Label58.Caption(), unica);
    EXPECT_EQ(t.Label6.Caption(), acconto);
    EXPECT_EQ(t.Label8.Caption(), saldo);
    EXPECT_EQ(t.Label30.Caption(), unica);
  }

  // "Stampa" of the totals page, in the variant of `unica`: the report's words.
  std::vector<quotara::testing::Parola> stampa(bool unica) {
    Verifica& t = pagina();
    if ((t.chkUnico.Value() == vbChecked) != unica) user.tick(t.chkUnico);
    desk.expectMsgBox(vbYes);
    cornice().EseguiComando(shell::Principale::Stampa);
    EXPECT_EQ(desk.pendingAnswers(), 0u);
    const std::string file = temp("comunetasi.pdf");
    EXPECT_EQ(ControllaPdf(file), "");
    return Parole(file);
  }

  // "Compila modello F24" of the payment type `tipo`, then the form filled as
  // the payer window fills it: the fields of the filled copy.
  std::map<std::string, std::string> compila(int tipo, std::vector<std::string>& righe, std::string& nome) {
    Verifica& t = pagina();
    const bool unica = tipo == SoluzioneUnica;
    if ((t.chkUnico.Value() == vbChecked) != unica) user.tick(t.chkUnico);
    if (!unica) user.select(t.Option1[tipo]);
    user.click(t.cmdF24);
    righe = TestiF24(application);
    DatiContribuenteF24 pagatore;
    pagatore.CodiceFiscale = "RSSMRA80A01H501U";
    pagatore.Cognome = "ROSSI";
    pagatore.Nome = "MARIO";
    const EsitoF24 esito =
        EseguiCompilaF24(pagatore, false, ModelloF24::Normale,
                         VersamentoCorrente(t.Combo1.Text(), t.lblCodCat.Caption(), t.Combo3.Text()));
    chiudiF24();
    EXPECT_TRUE(esito.Riuscito);
    if (esito.Compilati.size() != 1) {
      ADD_FAILURE() << esito.Compilati.size() << " forms";
      return {};
    }
    EXPECT_EQ(ControllaPdf(esito.Compilati[0]), "");
    nome = esito.NomeFileF24;
    return ValoriModulo(esito.Compilati[0]);
  }
};

// D10, rendita 3.000,00, rate 1: 204,75 for the year; 102 in June and 103 in
// December on the calculation page, and the same on the totals page, in its
// report and on the form, where the balance used to be rounded by itself (102).
TEST_F(Rurali, TheTotalsTheReportAndTheFormAgreeWithTheCalculationPage) {
  calculation::MainForm& f = calcola("CASCINA BIANCA", "3000", "1");
  EXPECT_EQ(f.Label18.Caption(), "204,75");
  EXPECT_EQ(f.Label12.Caption(), "102,00");
  EXPECT_EQ(f.Label14.Caption(), "103,00");
  EXPECT_EQ(f.lblCodCom.Caption(), "3959");
  archivia(f);

  totali("102,00", "103,00", "205,00");

  // The report: the instalments above, the rural rows of the F24 section.
  const auto rate = stampa(false);
  EXPECT_TRUE(TestoIn(rate, "102,00", 10, 20.6, true));
  EXPECT_TRUE(TestoIn(rate, "103,00", 19, 20.6, true));
  EXPECT_TRUE(TestoIn(rate, "3959", 7.5, 13.5));
  EXPECT_TRUE(TestoIn(rate, "102,00", 13.2, 13.5, true));
  EXPECT_TRUE(TestoIn(rate, "3959", 7.5, 12.5));
  EXPECT_TRUE(TestoIn(rate, "103,00", 13.2, 12.5, true));
  const auto unica = stampa(true);
  EXPECT_TRUE(TestoIn(unica, "205,00", 10, 20.6, true));

  struct Caso {
    int tipo;
    const char* riga;
    const char* acconto;
    const char* saldo;
    const char* importo;
    const char* nome;
  };
  const Caso casi[] = {
      {Acconto, "H501;X;;1;3959;2026;102", "X", "", "102", "f24tasi_ROSSI MARIO_H501_acconto_2026"},
      {Saldo, "H501;;X;1;3959;2026;103", "", "X", "103", "f24tasi_ROSSI MARIO_H501_saldo_2026"},
      {SoluzioneUnica, "H501;X;X;1;3959;2026;205", "X", "X", "205", "f24tasi_ROSSI MARIO_H501_unico_2026"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    std::vector<std::string> righe;
    std::string nome;
    auto campi = compila(c.tipo, righe, nome);
    EXPECT_EQ(righe, (std::vector<std::string>{c.riga, std::string("1;;") + c.importo + ";"}));
    EXPECT_EQ(nome, c.nome);
    EXPECT_EQ(campi["cotri1"], "3959");
    EXPECT_EQ(campi["acc1"], c.acconto);
    EXPECT_EQ(campi["sal1"], c.saldo);
    EXPECT_EQ(campi["imu1"], c.importo);
    EXPECT_EQ(campi["totimu"], c.importo);
  }
}

// Half a euro in each instalment, in one line (1.000,00 at 1 per mille
// without revaluation: 65,00 for the year, 32,50 and 32,50 archived) and in
// two (500,00 twice: 16,25 and 16,25 archived for each): 33 in June and 32
// in December on the totals page, in both variants of its report and on the
// form of each payment type, where the balance rounded by itself gave 33 and
// the two instalments 66 for a year of 65.
TEST_F(Rurali, HalfAEuroInEachInstalment) {
  struct Immobile {
    const char* indirizzo;
    const char* rendita;
    const char *anno, *acconto, *saldo;  // on the calculation page
  };
  struct Archivio {
    const char* nome;
    std::vector<Immobile> immobili;
  };
  const Archivio archivi[] = {
      {"one line", {{"CASCINA ROSSA", "1000", "65,00", "33,00", "32,00"}}},
      {"two lines",
       {{"CASCINA VERDE", "500", "32,50", "16,00", "17,00"}, {"CASCINA GIALLA", "500", "32,50", "16,00", "17,00"}}},
  };
  for (const Archivio& archivio : archivi) {
    SCOPED_TRACE(archivio.nome);
    std::filesystem::remove(dati("tasi.dat"));
    for (const Immobile& i : archivio.immobili) {
      calculation::MainForm& f = calcola(i.indirizzo, i.rendita, "1");
      user.type(f.Text5, "0");
      user.click(f.Command1);
      EXPECT_EQ(f.Label18.Caption(), i.anno);
      EXPECT_EQ(f.Label12.Caption(), i.acconto);
      EXPECT_EQ(f.Label14.Caption(), i.saldo);
      archivia(f);
    }
    totali("33,00", "32,00", "65,00");
    const std::string numero = std::to_string(archivio.immobili.size());

    // The report: the instalments, the rural line of each column and the
    // rural rows of the F24 section.
    const auto rate = stampa(false);
    EXPECT_TRUE(TestoIn(rate, "33,00", 10, 20.6, true));
    EXPECT_TRUE(TestoIn(rate, "32,00", 19, 20.6, true));
    EXPECT_TRUE(TestoIn(rate, "33,00", 10, 17, true));
    EXPECT_TRUE(TestoIn(rate, "32,00", 19, 17, true));
    EXPECT_TRUE(TestoIn(rate, numero, 5.5, 13.5));
    EXPECT_TRUE(TestoIn(rate, "3959", 7.5, 13.5));
    EXPECT_TRUE(TestoIn(rate, "33,00", 13.2, 13.5, true));
    EXPECT_TRUE(TestoIn(rate, numero, 5.5, 12.5));
    EXPECT_TRUE(TestoIn(rate, "3959", 7.5, 12.5));
    EXPECT_TRUE(TestoIn(rate, "32,00", 13.2, 12.5, true));
    const auto unica = stampa(true);
    EXPECT_TRUE(TestoIn(unica, "65,00", 10, 20.6, true));
    EXPECT_TRUE(TestoIn(unica, "65,00", 10, 17, true));
    EXPECT_TRUE(TestoIn(unica, numero, 7, 13.5));
    EXPECT_TRUE(TestoIn(unica, "3959", 8.5, 13.5));
    EXPECT_TRUE(TestoIn(unica, "65,00", 13.2, 13.5, true));

    struct Caso {
      int tipo;
      const char *acconto, *saldo, *importo;
    };
    for (const Caso& c :
         {Caso{Acconto, "X", "", "33"}, Caso{Saldo, "", "X", "32"}, Caso{SoluzioneUnica, "X", "X", "65"}}) {
      SCOPED_TRACE(c.tipo);
      std::vector<std::string> righe;
      std::string nome;
      auto campi = compila(c.tipo, righe, nome);
      const std::string segni = std::string(c.acconto) + ";" + c.saldo + ";";
      EXPECT_EQ(righe, (std::vector<std::string>{"H501;" + segni + numero + ";3959;2026;" + c.importo,
                                                 std::string("1;;") + c.importo + ";"}));
      EXPECT_EQ(campi["cotri1"], "3959");
      EXPECT_EQ(campi["acc1"], c.acconto);
      EXPECT_EQ(campi["sal1"], c.saldo);
      EXPECT_EQ(campi["imu1"], c.importo);
      EXPECT_EQ(campi["totimu"], c.importo);
    }
  }
}

}  // namespace
}  // namespace f24::testing
