// The archive page's lists and sums, apart from the window.
#include "archives/FiltriArchivio.h"

#include <gtest/gtest.h>

#include "ArchivioCampione.h"
#include "shell/Numeri.h"

namespace archives::testing {
namespace {

// The entries look into the lines, which stay.
std::vector<VoceArchivio> Voci() {
  // The lines are kept in a function-local static because each VoceArchivio holds views into its
  // line. A plain local would be destroyed on return and leave every returned entry dangling.
  static const auto righe = ArchivioOrdinato();
  std::vector<VoceArchivio> voci;
  for (const auto& r : righe) voci.push_back(LeggiVoce(r.riga));
  return voci;
}

// Each sample line's paid amount, formatted in the "Standard" style, must match the text the
// sample records for it. SCOPED_TRACE names the line that fails.
TEST(FiltriArchivioTest, EachLineKeepsWhatItPaid) {
  for (const auto& r : ArchivioOrdinato()) {
    SCOPED_TRACE(r.riga);
    EXPECT_EQ(shell::Formatta(ImportoVersato(r.riga), "Standard"), r.versato);
  }
}

TEST(FiltriArchivioTest, TheFilterListsOfferEachExactValueOnce) {
  const auto voci = Voci();
  // The lambda takes any VoceArchivio accessor that returns a string_view. It copies the views
  // into strings so that EXPECT_EQ compares and prints plain text.
  const auto valori = [&](std::string_view (VoceArchivio::*campo)() const) {
    const std::vector<std::string_view> v = ValoriFiltro(voci, campo);
    return std::vector<std::string>(v.begin(), v.end());
  };
  // Names that differ only in case stay as separate values. The expected order is not plain byte
  // order, where "ROSSI MARIO" would come before "Rossi Mario".
  EXPECT_EQ(valori(&VoceArchivio::Contribuente),
            (std::vector<std::string>{"Bianchi Anna", "Rossi Mario", "ROSSI MARIO"}));
  EXPECT_EQ(valori(&VoceArchivio::Comune), (std::vector<std::string>{"Milano", "Roma", "Torino"}));
  EXPECT_EQ(valori(&VoceArchivio::Anno), (std::vector<std::string>{"2013", "2014", "2015"}));
}

// The fields an entry keeps, on lines of every length: a field the line
// lacks is empty, an empty field too.
TEST(FiltriArchivioTest, AnEntryKeepsTheFirstFiveFieldsOfItsLine) {
  // The cases go from an empty line up to a full line. The last case has an accented multibyte
  // taxpayer name. Its rendita comes out as "1.000,00", taken from the line RigaArchivio builds,
  // not from the two amounts passed to it.
  const struct {
    std::string riga;
    std::vector<std::string> campi;  // taxpayer, address, municipality, year, rendita
  } casi[] = {
      {"", {"", "", "", "", ""}},
      {"ROSSI", {"ROSSI", "", "", "", ""}},
      {"ROSSI;VIA PO 1;TORINO", {"ROSSI", "VIA PO 1", "TORINO", "", ""}},
      {";;;2014;", {"", "", "", "2014", ""}},
      {"ROSSI;VIA PO 1;TORINO;2014;1.234,56", {"ROSSI", "VIA PO 1", "TORINO", "2014", "1.234,56"}},
      {RigaArchivio("Città di Castello;VIA XX SETTEMBRE 1;TORINO;2014", "1,00", "2,00"),
       {"Città di Castello", "VIA XX SETTEMBRE 1", "TORINO", "2014", "1.000,00"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    const VoceArchivio v = LeggiVoce(c.riga);
    EXPECT_EQ((std::vector<std::string>{std::string(v.Contribuente()), std::string(v.Indirizzo()),
                                        std::string(v.Comune()), std::string(v.Anno()), std::string(v.Rendita())}),
              c.campi);
    // Versato is read from the same line as ImportoVersato, so the two must agree even on lines
    // too short to carry any amounts.
    EXPECT_DOUBLE_EQ(v.Versato, ImportoVersato(c.riga));
  }
}

TEST(FiltriArchivioTest, FilterChoicesGiveTheirRowsInOrderWithTheirTotal) {
  const auto voci = Voci();
  // kTutti in a field means that field does not filter.
  const std::string T = kTutti;
  // The totals trace through the cases. Row 0 pays 0,00 (the 2013 case). Row 2 pays 50,00 (Milano
  // 2015), so row 1 pays 2.519,11 - 50,00 = 2.469,11. Row 3 pays 201,00, so rows 4 and 5 pay
  // 636,00 - 201,00 = 435,00, and Rossi Mario's total is 50 + 435 = 485,00. Together, 0 + 2.469,11
  // + 50 + 201 + 435 = 3.155,11. Matching is case-exact, which is why "rossi mario" finds nothing.
  struct Caso {
    Filtri filtri;
    std::vector<int> righe;
    const char* totale;
  } casi[] = {
      {{T, T, T}, {0, 1, 2, 3, 4, 5}, "3.155,11"},
      {{"ROSSI MARIO", T, T}, {3}, "201,00"},
      {{"Rossi Mario", T, T}, {2, 4, 5}, "485,00"},
      {{"rossi mario", T, T}, {}, "0,00"},
      {{T, "Roma", "2014"}, {3, 4, 5}, "636,00"},
      {{T, T, "2015"}, {1, 2}, "2.519,11"},
      {{T, T, "2013"}, {0}, "0,00"},
      {{"Bianchi Anna", "Roma", T}, {}, "0,00"},
      {{"Rossi Mario", "Milano", "2015"}, {2}, "50,00"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.filtri.Contribuente + " / " + c.filtri.Comune + " / " + c.filtri.Anno);
    // Righe holds indices into voci in ascending order. Totale sums the Versato of those rows
    // only.
    const Elenco e = ApplicaFiltri(voci, c.filtri);
    EXPECT_EQ(e.Righe, c.righe);
    EXPECT_EQ(shell::Formatta(e.Totale, "Standard"), c.totale);
  }
}

TEST(FiltriArchivioTest, ALongListAddsUpToTheCent) {
  const std::string riga = RigaArchivio("a;b;c;2014", "0,10", "0,20");
  // There are 100,000 copies of one entry that pays 0,10 + 0,20, so the expected total is
  // 30.000,00. Adding 0.3 as a double that many times drifts, so the exact cent checks that the
  // total shows no visible error. The default Filtri{} keeps every entry here.
  std::vector<VoceArchivio> voci(100000, LeggiVoce(riga));
  EXPECT_EQ(shell::Formatta(ApplicaFiltri(voci, {}).Totale, "Standard"), "30.000,00");
}

TEST(FiltriArchivioTest, AmountsThatAreNotNumbersCountAsZero) {
  struct Caso {
    const char* acconto;
    const char* saldo;
    double versato;
  } casi[] = {
      {"1.234,56", "0,44", 1235}, {"0.00", "0.00", 0},      {"", "", 0},
      {"abc", "10,00", 10},       {"12,50", "1,2,3", 12.5}, {"-5,00", "5,00", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.acconto) + " + " + c.saldo);
    EXPECT_DOUBLE_EQ(ImportoVersato(RigaArchivio("a;b;c;2014", c.acconto, c.saldo)), c.versato);
  }
  // A line of only four fields has no amount fields at all, so it pays 0.
  EXPECT_EQ(ImportoVersato("a;b;c;2014"), 0) << "a short line";
}

TEST(FiltriArchivioTest, FieldLabelsEndWithABlankAndExistFrom1To22) {
  EXPECT_EQ(EtichettaCampo(1), "Contribuente: ");
  EXPECT_EQ(EtichettaCampo(7), "Rivalutazione % catastale: ");
  EXPECT_EQ(EtichettaCampo(22), "Detrazione saldo: ");
  // Indices outside 1..22 give an empty label rather than failing.
  EXPECT_EQ(EtichettaCampo(0), "");
  EXPECT_EQ(EtichettaCampo(23), "");
}

// A record of a rented office, not a main dwelling: 23 lines.
TEST(FiltriArchivioTest, TheClipboardTextOfAnOtherPropertyHas23Lines) {
  const std::string riga =
      "Rossi Mario;Via Roma 1;Roma;2014;1.000,00;2.5;5;1;0;12;6;6;100;1;0;"
      "420,00;378,00;0,00;189,00;0,00;189,00;0,00;0;10;0;3961;0;H501";
  // The type field "1" is shown as "Ufficio", and the flag "0" as "NO". The decimal "2.5" becomes
  // "2,5". TASI dovuta is 378,00 - 0,00: the taxpayer total minus the total deduction. Field 24
  // ("10") is not shown, because this is not a main dwelling.
  EXPECT_EQ(TestoAppunti(riga),
            "Contribuente: Rossi Mario\n"
            "Indirizzo immobile: Via Roma 1\n"
            "Comune ubicazione: Roma\n"
            "Anno contributivo: 2014\n"
            "Rendita catastale: 1.000,00\n"
            "Aliquota TASI (x 1000): 2,5\n"
            "Rivalutazione % catastale: 5\n"
            "Rivalutazione % domenicale: 1\n"
            "Detrazione ab. principale: 0\n"
            "Mesi possesso: 12\n"
            "Mesi I semestre: 6\n"
            "Mesi II semestre: 6\n"
            "Quota % possesso: 100\n"
            "Tipologia immobile: Ufficio\n"
            "Abitazione principale: NO\n"
            "Imposta totale: 420,00\n"
            "Totale contribuente: 378,00\n"
            "Detrazione totale: 0,00\n"
            "TASI dovuta: 378,00\n"
            "Rata acconto: 189,00\n"
            "Detrazione acconto: 0,00\n"
            "Rata a saldo: 189,00\n"
            "Detrazione saldo: 0,00\n");
}

// A main dwelling: the owners and the "children" (field 24) follow: 25 lines.
TEST(FiltriArchivioTest, TheClipboardTextOfAMainDwellingHas25Lines) {
  const std::string riga =
      "Verdi Lucia;Via Dante 2;Città di Castello;2015;812,00;3.3;5;0;200,00;12;6;6;50;0;1;"
      "450,14;225,07;100,00;62,54;50,00;62,53;50,00;2;0;0;3958;1;C745";
  // With the main-dwelling flag set to "1", the owners ("2") and children ("0") lines appear after
  // "Abitazione principale: SI". TASI dovuta is 225,07 - 100,00 = 125,07.
  EXPECT_EQ(TestoAppunti(riga),
            "Contribuente: Verdi Lucia\n"
            "Indirizzo immobile: Via Dante 2\n"
            "Comune ubicazione: Città di Castello\n"
            "Anno contributivo: 2015\n"
            "Rendita catastale: 812,00\n"
            "Aliquota TASI (x 1000): 3,3\n"
            "Rivalutazione % catastale: 5\n"
            "Rivalutazione % domenicale: 0\n"
            "Detrazione ab. principale: 200,00\n"
            "Mesi possesso: 12\n"
            "Mesi I semestre: 6\n"
            "Mesi II semestre: 6\n"
            "Quota % possesso: 50\n"
            "Tipologia immobile: Abitazione\n"
            "Abitazione principale: SI\n"
            "Numero prop. ab. princ.: 2\n"
            "Numero figli: 0\n"
            "Imposta totale: 450,14\n"
            "Totale contribuente: 225,07\n"
            "Detrazione totale: 100,00\n"
            "TASI dovuta: 125,07\n"
            "Rata acconto: 62,54\n"
            "Detrazione acconto: 50,00\n"
            "Rata a saldo: 62,53\n"
            "Detrazione saldo: 50,00\n");
}

TEST(FiltriArchivioTest, TheClipboardNamesEveryPropertyType) {
  struct Caso {
    const char* tipo;
    const char* nome;
  } casi[] = {{"0", "Abitazione"},
              {"1", "Ufficio"},
              {"2", "Negozio"},
              {"3", "Terreno"},
              {"4", "Area fabbricabile"},
              {"5", "Fabbricato D"},
              {"6", "Fabbricato rurale strumentale"},
              {"7", "Istituto di credito"},
              {"9", "9"},
              {"", ""}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tipo);
    // The type is field 14. Fields 17 and 18 are left empty, and the amounts that are present use
    // dot decimals. An unknown code ("9") is shown as it is, and an empty one stays empty.
    const std::string riga = std::string("a;b;c;2014;0;0;0;0;0;12;6;6;100;") + c.tipo + ";0;;;;0.00;;0.00;";
    const std::string testo = TestoAppunti(riga);
    EXPECT_NE(testo.find(std::string("\nTipologia immobile: ") + c.nome + "\n"), std::string::npos) << testo;
    // Empty amounts: the tax due is 0.
    EXPECT_NE(testo.find("\nTASI dovuta: 0,00\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace archives::testing
