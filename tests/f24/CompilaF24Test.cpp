// The run of "Compila F24": which forms, which files in "datiF24", what each
// FDF holds, what is opened, and how a failure is reported.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>
#include <regex>

#include "f24/CompilaF24.h"
#include "f24/RigheF24.h"
#include "f24/frmF24.h"
#include "shell/Numeri.h"
#include "support/CasiTotali.h"
#include "support/Pdf.h"
#include "pdf/CompilazioneModulo.h"
#include "shell/Modulo1.h"
#include "kit/Risorse.h"
#include "F24Fixture.h"
#include "support/DiscoPieno.h"
#include "support/TestiF24.h"

namespace f24::testing {
namespace {

using forms::vbOK;
using quotara::testing::ChiusuraDaTesto;
using quotara::testing::RigheDaTesto;
using quotara::testing::TestiRighe;

// The taxpayer every run here uses unless a case overrides a field; its code, names, date and
// places are the values the FDF boxes are compared against.
DatiContribuenteF24 persona() {
  DatiContribuenteF24 d;
  d.CodiceFiscale = "BNCNNA80A41H501X";
  d.Cognome = "BIANCHI";
  d.Nome = "ANNA";
  d.DataNascita = "01/01/1980";
  d.Sesso = "F";
  d.ComuneNascita = "ROMA";
  d.ProvinciaNascita = "RM";
  d.ComuneDomicilio = "MILANO";
  d.ProvinciaDomicilio = "MI";
  d.Indirizzo = "VIA VERDI 3";
  d.Delega = "BANCA DI ROMA";
  d.Agenzia = "AGENZIA 12";
  d.ProvinciaAgenzia = "RM";
  d.Iban = "IT60X0542811101000000123456";
  return d;
}

// F24 rows as the totals page hands them over: code;acc;sal;count;tax code;year;amount.
std::string riga(const std::string& codice, const std::string& tributo, const std::string& importo, int tipo = 0) {
  // Tipo 0 marks the advance only, 1 the balance only, 2 both; riga("A001", "3958", "100") gives
  // "A001;X;;1;3958;2014;100".
  const std::string acc = tipo == 1 ? "" : "X", sal = tipo == 0 ? "" : "X";
  return codice + ";" + acc + ";" + sal + ";1;" + tributo + ";2014;" + importo;
}

VersamentoF24 versamento(std::vector<std::string> righe, const std::string& detrazione = "", bool piuComuni = false,
                         int tipo = 0) {
  VersamentoF24 v;
  // The count equals the rows given. The closing "1;<deduction>;270;" carries the deduction, empty
  // when none, in its second field. Payer, cadastral code, year and tipo 0 give the default base
  // "f24tasi_BIANCHI ANNA_A001_acconto_2014".
  v.NumRigheF24 = static_cast<int>(righe.size());
  v.RigheF24 = RigheDaTesto(righe);
  v.ChiusuraF24 = ChiusuraDaTesto("1;" + detrazione + ";270;");
  v.TipoVersamento = tipo;
  v.F24PiuComuni = piuComuni;
  v.Contribuente = "BIANCHI ANNA";
  v.CodiceCatastale = "A001";
  v.Anno = "2014";
  return v;
}

// n rows of the given codes, cycling; amounts 10, 20, 30, ...
std::vector<std::string> righe(int n, std::vector<std::string> tributi = {"3958", "3961", "3960", "3959"}) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i)
    out.push_back(riga(i % 2 ? "B002" : "A001", tributi[i % tributi.size()], std::to_string(10 * (i + 1))));
  return out;
}

// The entries of an FDF as name -> value, in order.
std::vector<std::pair<std::string, std::string>> voci(const std::string& fdf) {
  // Fields are kept in file order, duplicates included, so callers can check both order and count.
  return pdf::LeggiFdf(LeggiFile(fdf)).Campi;
}

std::map<std::string, std::string> mappa(const std::vector<std::pair<std::string, std::string>>& v) {
  // When a name is written twice, the map keeps only its first value and comes out shorter than
  // the list; the table test uses this to catch duplicates.
  return {v.begin(), v.end()};
}

class CompilaF24Test : public F24Test {
 protected:
  // Every FDF of the run is accepted by another FDF reader too.
  void accettatoDaPdftk(const std::string& nome) {
    // pdftk fills the run's template copy from the run's FDF into a file of its own; its output is
    // printed when Riuscito rejects it.
    const std::string out = Esegui("pdftk " + quota(inDati(nome + ".pdf")) + " fill_form " +
                                   quota(inDati(nome + ".fdf")) + " output " + quota(percorso(nome + "-pdftk.pdf")));
    EXPECT_TRUE(Riuscito(out)) << nome << ": " << out;
  }
};

// --- The run as a table ------------------------------------------------------------

using Voci = std::vector<std::pair<std::string, std::string>>;

// One filled form of a case: its suffix on the file base, the entries its FDF must hold with
// exactly these values, and names it must not hold. Entries not listed are not checked.
struct Foglio {
  std::string suffisso;              // "", "_s", "_1", "_2"
  Voci presenti;                     // entries the FDF must hold (with these values)
  std::vector<std::string> assenti;  // names it must not hold
};

// One row of the table: what is handed to EseguiCompilaF24, the base name the run must report,
// whether the two-form notice must appear, and the sheets in the order their copies are opened.
struct Caso {
  std::string nome;
  DatiContribuenteF24 dati = persona();
  bool ente = false;
  ModelloF24 modello = ModelloF24::Normale;
  VersamentoF24 versamento = {};
  std::string base = "f24tasi_BIANCHI ANNA_A001_acconto_2014";
  bool avvisoDueModelli = false;
  std::vector<Foglio> fogli = {};  // in the order their filled copies are opened
};

// Lets gtest print a case by its name when a parameterised test fails.
std::ostream& operator<<(std::ostream& os, const Caso& c) { return os << c.nome; }

// Entries of row i: code characters, marks, count, tax code, year, amount.
Voci rigaVoci(int i, const std::string& r, bool semplificato) {
  const std::string n = std::to_string(i);
  // Fields count from 1, campo(1) being the code. Row 1 of "A001;X;;1;3958;2014;10" gives
  // coca11..coca14 "A","0","0","1", acc1 "X", sal1 "", immobili1 "1", cotri1 "3958", anno1 "2014",
  // imu1 "10".
  auto campo = [&](int k) { return shell::Campo(r, ";", k); };
  Voci v;
  for (int k = 1; k <= 4; ++k) v.emplace_back("coca" + n + std::to_string(k), campo(1).substr(k - 1, 1));
  v.insert(v.end(), {{"acc" + n, campo(2)},
                     {"sal" + n, campo(3)},
                     {"immobili" + n, campo(4)},
                     {"cotri" + n, campo(5)},
                     {"anno" + n, campo(6)},
                     {"imu" + n, campo(7)}});
  // Only the simplified form carries the letters E and L on each row.
  if (semplificato) v.insert(v.end(), {{"el" + n + "1", "E"}, {"el" + n + "2", "L"}});
  return v;
}

Voci righeVoci(const std::vector<std::string>& r, size_t da, size_t a, bool semplificato) {
  Voci v;
  for (size_t i = da; i < a; ++i) {
    // Rows are renumbered from 1 on each sheet: righeVoci(r, 4, 6, false) writes r[4] and r[5] as
    // rows 1 and 2, as on a second ordinary sheet.
    const auto x = rigaVoci(static_cast<int>(i - da + 1), r[i], semplificato);
    v.insert(v.end(), x.begin(), x.end());
  }
  return v;
}

std::vector<std::string> nomi(const std::string& prima, int da, int a) {
  std::vector<std::string> out;
  // Both ends are included: nomi("cf", 1, 16) gives cf1 to cf16.
  for (int i = da; i <= a; ++i) out.push_back(prima + std::to_string(i));
  return out;
}

std::vector<std::string> unisci(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Caso> casi() {
  std::vector<Caso> out;
  // One to four rows fit one ordinary sheet. The deduction goes in the single box "detrazione",
  // the box of the next row is absent, and no simplified box appears.
  for (int n = 1; n <= 4; ++n) {
    Caso c{.nome = "Ordinary" + std::to_string(n)};
    const auto r = righe(n);
    c.versamento = versamento(r, "50");
    Foglio f{"", righeVoci(r, 0, n, false), {"imu" + std::to_string(n + 1), "el11", "detrazione1"}};
    f.presenti.emplace_back("detrazione", "50");
    c.fogli.push_back(f);
    out.push_back(c);
  }
  for (int n = 5; n <= 8; ++n) {
    // The main dwelling in row 6: its sheet, the second, carries the deduction.
    Caso c{.nome = "TwoSheets" + std::to_string(n), .avvisoDueModelli = true};
    auto r = righe(n, {"3961", "3960", "3959", "3961", "3960", "3958"});
    // Several municipalities: the deduction rides on its main-dwelling row.
    if (n >= 6) r[5] += ";50";
    c.versamento = versamento(r, "", true);
    // The second sheet holds rows 5 to n as its rows 1 to n-4, so imu(n-3), the box after its last
    // row, must be absent; the first sheet holds rows 1 to 4 and has no imu5.
    Foglio secondo{"_2", righeVoci(r, 4, n, false), {"imu" + std::to_string(n - 3)}};
    secondo.presenti.emplace_back("cognome", "BIANCHI");
    Foglio primo{"_1", righeVoci(r, 0, 4, false), {"imu5"}};
    primo.presenti.emplace_back("cognome", "BIANCHI");
    if (n >= 6) {
      secondo.presenti.emplace_back("detrazione", "50");
      primo.assenti.push_back("detrazione");
    } else {
      primo.assenti.push_back("detrazione");
      secondo.assenti.push_back("detrazione");
    }
    // The second sheet is listed first because its filled copy is opened first.
    c.fogli = {secondo, primo};
    out.push_back(c);
  }
  for (int n = 1; n <= 10; ++n) {
    // Up to ten rows fit one "_s" sheet. It has no domicile or address boxes, and the deduction
    // sits in detrazione1 rather than "detrazione" or detrazione2.
    Caso c{.nome = "Simplified" + std::to_string(n), .modello = ModelloF24::Semplificato};
    const auto r = righe(n);
    c.versamento = versamento(r, "50");
    Foglio f{"_s", righeVoci(r, 0, n, true), {"comunedom", "prodom1", "indirizzo", "detrazione", "detrazione2"}};
    f.presenti.emplace_back("detrazione1", "50");
    f.assenti.push_back("imu" + std::to_string(n + 1));
    c.fogli.push_back(f);
    out.push_back(c);
  }
  {
    // Several municipalities on the simplified form: each deduction beside its
    // own main-dwelling row; a main dwelling without one has none.
    Caso c{.nome = "SimplifiedSeveralMunicipalities", .modello = ModelloF24::Semplificato};
    // With codes cycling 3961, 3960, 3958, 3958, rows 3 and 7 get 75 and 20, and the closing's 95
    // is their sum. They are expected in detrazione3 and detrazione7, with cents decdet1.2 and
    // decdet1.6 at "0". Row 4, with the same code, gets none.
    auto r = righe(7, {"3961", "3960", "3958", "3958"});
    r[2] += ";75";
    r[6] += ";20";
    c.versamento = versamento(r, "95", true);
    c.fogli.push_back({"_s",
                       {{"detrazione3", "75"}, {"detrazione7", "20"}, {"decdet1.2", "0"}, {"decdet1.6", "0"}},
                       {"detrazione0", "detrazione1", "detrazione4", "decdet1.3"}});
    out.push_back(c);
    Caso senza{.nome = "SimplifiedSeveralMunicipalitiesNoMainDwelling", .modello = ModelloF24::Semplificato};
    // No row carries a deduction and the closing has none, so no deduction box of any number
    // appears.
    senza.versamento = versamento(righe(3, {"3961", "3960"}), "", true);
    senza.fogli.push_back({"_s", {}, unisci(nomi("detrazione", 0, 10), {"detrazione"})});
    out.push_back(senza);
  }
  {
    Caso c{.nome = "NineRowsAlwaysSimplified"};
    const auto r = righe(9);
    // Normale is asked, yet nine rows are expected on one simplified sheet with E and L marks and
    // no two-form notice; the TwoSheets cases stop at eight.
    c.versamento = versamento(r, "50", true);
    c.fogli.push_back({"_s", righeVoci(r, 0, 9, true), {}});
    out.push_back(c);
    Caso d{.nome = "TwoSheetsWithoutMainDwelling", .avvisoDueModelli = true};
    // Six rows with no deduction of their own: the closing's 50 is expected on neither sheet.
    d.versamento = versamento(righe(6, {"3961"}), "50", true);
    d.fogli = {{"_2", {}, {"detrazione"}}, {"_1", {}, {"detrazione"}}};
    out.push_back(d);
  }
  {
    // The parts of the name: "/", "\" and control characters become "-"; "_" stays.
    Caso c{.nome = "NameParts"};
    c.versamento = versamento(righe(1));
    c.versamento.Contribuente = "ROSSI/BIANCHI\\S.N.C._BIS\tX";
    c.versamento.CodiceCatastale = "A/01";
    // The "/" in the cadastral code becomes "-" too, while dots and spaces stay.
    c.base = "f24tasi_ROSSI-BIANCHI-S.N.C._BIS-X_A-01_acconto_2014";
    c.fogli.push_back({"", {}, {}});
    out.push_back(c);
  }
  {
    // An entity: its 11-digit code, and no personal boxes on a company's form.
    Caso c{.nome = "Entity", .ente = true};
    // The 11 digits fill cf1 to cf11, first and last "0", and nothing after. Name, birth and sex
    // boxes are written empty; domicile comes through, with prodom1 the first letter of "MI".
    c.dati.CodiceFiscale = "01234567890";
    c.dati.Cognome = "EDILIZIA ROSSI SRL";
    c.versamento = versamento(righe(2));
    Foglio f{"", {{"cf1", "0"}, {"cf11", "0"}, {"cognome", "EDILIZIA ROSSI SRL"}}, {"cf12", "cf16"}};
    for (const char* v :
         {"nome", "g1", "g2", "m1", "m2", "a1", "a2", "a3", "a4", "sesso", "comune", "prona1", "prona2"})
      f.presenti.emplace_back(v, "");
    f.presenti.insert(f.presenti.end(), {{"comunedom", "MILANO"}, {"prodom1", "M"}, {"indirizzo", "VIA VERDI 3"}});
    c.fogli.push_back(f);
    out.push_back(c);
  }
  {
    Caso c{.nome = "EmptyIbanAndBlankDate"};
    c.dati.Iban = "";
    // A blank IBAN and a date of only separators and spaces still write every IBAN and date box,
    // each empty.
    c.dati.DataNascita = "  /  /    ";
    c.versamento = versamento(righe(1));
    Foglio f{"", {}, {}};
    for (const auto& v : unisci(nomi("iban", 1, 25), {"g1", "g2", "m1", "m2", "a1", "a2", "a3", "a4"}))
      f.presenti.emplace_back(v, "");
    c.fogli.push_back(f);
    out.push_back(c);
    Caso p{.nome = "FullIbanAndShortCode"};
    // The IBAN boxes begin after "IT": iban1 to iban3 read "6", "0", "X", and iban25 takes the
    // 27th character, so there is no iban26. "ABC" fills cf1 to cf3 and stops.
    p.dati.Iban = "IT60X0542811101000000123456";
    p.dati.CodiceFiscale = "ABC";
    p.versamento = versamento(righe(1));
    p.fogli.push_back(
        {"", {{"iban1", "6"}, {"iban2", "0"}, {"iban3", "X"}, {"iban25", "6"}, {"cf3", "C"}}, {"iban26", "cf4"}});
    out.push_back(p);
  }
  for (int tipo = 0; tipo <= 2; ++tipo) {
    const char* parola[] = {"acconto", "saldo", "unico"};
    // The type picks the word in the base name and row 1's marks, as riga sets them; with no
    // deduction, "detrazione" is still written, empty.
    Caso c{.nome = std::string("Payment") + parola[tipo]};
    c.versamento = versamento({riga("A001", "3958", "100", tipo)}, "", false, tipo);
    c.base = std::string("f24tasi_BIANCHI ANNA_A001_") + parola[tipo] + "_2014";
    c.fogli.push_back({"", {{"acc1", tipo == 1 ? "" : "X"}, {"sal1", tipo == 0 ? "" : "X"}, {"detrazione", ""}}, {}});
    out.push_back(c);
  }
  return out;
}

class CompilaF24Tabella : public CompilaF24Test, public ::testing::WithParamInterface<Caso> {};

TEST_P(CompilaF24Tabella, WritesTheFormsAndOpensThem) {
  const Caso& c = GetParam();
  // The notice's answer is queued before the run so the run's message box finds it; text, title
  // and icon are part of the expectation.
  if (c.avvisoDueModelli) {
    desk.expectMsgBox(vbOK, {.prompt = "Le righe disponibili per la TASI nel modello F24 sono 4.\r\n"
                                       "Il pagamento attuale richiede più di 4 righe, per cui verranno creati\r\n"
                                       "2 modelli F24 separati e contraddistinti dal numero 1 e 2 finale.",
                             .title = "Quotara",
                             .icon = forms::vbInformation});
  }
  const auto esito = EseguiCompilaF24(c.dati, c.ente, c.modello, c.versamento);
  ASSERT_TRUE(esito.Riuscito);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(desk.msgBoxes().size(), c.avvisoDueModelli ? 1u : 0u);
  EXPECT_EQ(esito.NomeFileF24, c.base);
  EXPECT_EQ(desk.mousePointer(), forms::vbDefault);
  // The hourglass must have been set during the run and the default pointer restored by its end.
  EXPECT_THAT(desk.pointerChanges(), ::testing::Contains(forms::vbHourglass));

  std::vector<std::string> file, aperti;
  for (const auto& f : c.fogli) {
    const std::string b = c.base + f.suffisso;
    // Each sheet leaves three files (template copy, FDF, filled copy), but only filled copies are
    // opened, in sheet order.
    file.insert(file.end(), {b + "-compilato.pdf", b + ".fdf", b + ".pdf"});
    aperti.push_back(inDati(b + "-compilato.pdf"));
  }
  // Sorting makes the file check independent of sheet order; the opened list keeps that order.
  std::sort(file.begin(), file.end());
  EXPECT_EQ(FileDatiF24(), file);
  EXPECT_EQ(desk.openedDocuments(), aperti);
  EXPECT_EQ(esito.Compilati, aperti);

  for (const auto& f : c.fogli) {
    SCOPED_TRACE("sheet " + f.suffisso);
    const std::string b = c.base + f.suffisso;
    const auto tutte = voci(inDati(b + ".fdf"));
    const auto v = mappa(tutte);
    // A field written twice makes the map shorter than the list.
    EXPECT_EQ(v.size(), tutte.size()) << "each field written once";
    for (const auto& [nome, valore] : f.presenti) {
      ASSERT_EQ(v.count(nome), 1u) << nome;
      EXPECT_EQ(v.at(nome), valore) << nome;
    }
    for (const auto& nome : f.assenti) EXPECT_EQ(v.count(nome), 0u) << nome;
    // The FDF must name its own template copy in datiF24 as the PDF it fills.
    EXPECT_EQ(pdf::LeggiFdf(LeggiFile(inDati(b + ".fdf"))).Pdf, inDati(b + ".pdf"));
    accettatoDaPdftk(b);
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, CompilaF24Tabella, ::testing::ValuesIn(casi()),
                         [](const auto& caso) { return caso.param.nome; });

TEST_F(CompilaF24Test, WritesThePayerBlockInTheFormsOrder) {
  ASSERT_TRUE(EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(1), "50")).Riuscito);
  const auto v = voci(inDati("f24tasi_BIANCHI ANNA_A001_acconto_2014.fdf"));
  std::vector<std::string> ordine;
  for (const auto& [nome, valore] : v) ordine.push_back(nome);
  // The exact order is expected, not just the set: bank and branch, sixteen code boxes, personal
  // and domicile boxes, 25 IBAN boxes, then row 1 and the totals with their cents.
  auto attesi = unisci({"delega", "agenzia", "prov"}, nomi("cf", 1, 16));
  attesi = unisci(attesi, {"cognome", "nome", "g1", "g2", "m1", "m2", "a1", "a2", "a3", "a4", "sesso", "comune",
                           "prona1", "prona2", "comunedom", "prodom1", "prodom2", "indirizzo"});
  attesi = unisci(attesi, nomi("iban", 1, 25));
  attesi = unisci(attesi,
                  {"coca11",  "coca12",     "coca13",     "coca14",       "acc1",         "sal1",       "immobili1",
                   "cotri1",  "anno1",      "imu1",       "decimu11",     "decimu12",     "detrazione", "decdet1",
                   "decdet2", "dectotimu1", "dectotimu2", "decsaldoimu1", "decsaldoimu2", "decsaldo1",  "decsaldo2"});
  EXPECT_EQ(ordine, attesi);
  // The year 1980 is split over a1..a4, so a4 is "0"; "RM" over prona1 and prona2, so prona2 is
  // "M".
  EXPECT_EQ(mappa(v).at("a4"), "0");
  EXPECT_EQ(mappa(v).at("prona2"), "M");
}

TEST_F(CompilaF24Test, TakesTheRowsTheShellHolds) {
  // The shell is handed one balance row and a closing. VersamentoCorrente must copy them with the
  // count, type and several-municipalities flag, and type 1 makes the base say "saldo".
  quotara::testing::ConsegnaF24(application, {riga("H501", "3958", "150", 1), "1;40;150;"});
  application.NumRigheF24 = 1;
  application.TipoVersamento = 1;
  application.F24PiuComuni = true;
  const auto v = VersamentoCorrente("ROSSI MARIO", "H501", "2015");
  EXPECT_EQ(v.RigheF24, application.RigheF24);
  EXPECT_EQ(v.ChiusuraF24, application.ChiusuraF24);
  EXPECT_EQ(v.NumRigheF24, 1);
  EXPECT_EQ(v.TipoVersamento, 1);
  EXPECT_TRUE(v.F24PiuComuni);
  EXPECT_EQ(NomeFileF24(v.Contribuente, v.CodiceCatastale, v.TipoVersamento, v.Anno),
            "f24tasi_ROSSI MARIO_H501_saldo_2015");
}

// Every amount on the form is in whole euros: the cents boxes of the rows'
// amounts, of the deduction, of the totals the form works out and of the
// final balance read "00", in the FDF and in the filled copy; the boxes of
// rows without an amount stay empty.
TEST_F(CompilaF24Test, EveryAmountsCentsRead00) {
  struct Esempio {
    const char* nome;
    ModelloF24 modello;
    int righe;
    const char* detrazione;
    std::vector<std::string> suffissi;
    std::vector<std::string> vuoti;  // cents of amounts the form does not carry
  };
  const Esempio casi[] = {
      {"ordinary", ModelloF24::Normale, 3, "50", {""}, {"decimu41", "decimu42"}},
      {"ordinary without deduction", ModelloF24::Normale, 4, "", {""}, {"decdet1", "decdet2"}},
      {"two sheets", ModelloF24::Normale, 6, "", {"_1", "_2"}, {}},
      {"simplified", ModelloF24::Semplificato, 7, "40", {"_s"}, {"decimu41.7", "decimu42.9", "decdet1.1", "decimu11"}},
  };
  for (const Esempio& c : casi) {
    SCOPED_TRACE(c.nome);
    // Two suffixes mean two ordinary sheets, so the notice needs a queued answer.
    if (c.suffissi.size() == 2) desk.expectMsgBox(vbOK);
    const auto r = righe(c.righe);
    const auto esito =
        EseguiCompilaF24(persona(), false, c.modello, versamento(r, c.detrazione, c.suffissi.size() == 2));
    ASSERT_TRUE(esito.Riuscito);
    for (size_t k = 0; k < c.suffissi.size(); ++k) {
      const std::string b = inDati(esito.NomeFileF24 + c.suffissi[k]);
      SCOPED_TRACE(b);
      const bool semplificato = c.modello == ModelloF24::Semplificato;
      // Ordinary sheets take four rows each: with 6 rows, sheet 0 has 4 and sheet 1 min(4, 6 - 4)
      // = 2; the simplified sheet takes all.
      const int n = semplificato ? c.righe : std::min(4, c.righe - 4 * static_cast<int>(k));
      std::vector<std::string> zeri;
      for (int i = 1; i <= n; ++i) {
        const std::string riga = std::to_string(i), figlio = std::to_string(i - 1);
        // Simplified cents boxes are children indexed from 0 (decimu41.0 for row 1); ordinary ones
        // use the row number (decimu11, decimu12).
        zeri = unisci(zeri, semplificato ? std::vector<std::string>{"decimu41." + figlio, "decimu42." + figlio}
                                         : std::vector<std::string>{"decimu" + riga + "1", "decimu" + riga + "2"});
      }
      if (*c.detrazione)
        zeri = unisci(zeri, semplificato ? std::vector<std::string>{"decdet1.0", "decdet2.0"}
                                         : std::vector<std::string>{"decdet1", "decdet2"});
      zeri = unisci(zeri, {"dectotimu1", "dectotimu2"});
      // Balance boxes exist only on the ordinary form.
      if (!semplificato) zeri = unisci(zeri, {"decsaldoimu1", "decsaldoimu2", "decsaldo1", "decsaldo2"});
      const auto fdf = mappa(voci(b + ".fdf"));
      auto compilato = ValoriModulo(b + "-compilato.pdf");
      for (const auto& campo : zeri) {
        // A missing field reads "(none)" so its failure differs from an empty value.
        EXPECT_EQ(fdf.count(campo) ? fdf.at(campo) : "(none)", "0") << campo;
        EXPECT_EQ(compilato[campo], "0") << campo;
      }
      // Cents the form does not carry must be absent from the FDF and empty on the copy: three
      // ordinary rows leave out decimu41 and decimu42.
      for (const auto& campo : c.vuoti) {
        EXPECT_EQ(fdf.count(campo), 0u) << campo;
        EXPECT_EQ(compilato[campo], "") << campo;
      }
      controllaPdf(b + "-compilato.pdf");
    }
  }
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// The filled form's total is the instalment the totals show: the sum of the
// rows, each rounded to the euro. The advance, the balance and the single
// payment of categories that round apart on the ordinary form, and a balance
// of half-euro sums on the simplified one (every archive's instalments are
// the sums of their rows: Rate.EachInstalmentIsTheSumOfItsRows).
TEST_F(CompilaF24Test, TheFormsTotalIsTheInstalmentOfTheTotals) {
  struct Esempio {
    const CasoRate& archivio;
    int tipo;
    ModelloF24 modello;
  };
  const CasoRate& arrotondate = CasiRate()[0];
  const CasoRate& mezzoEuro = CasiRate()[1];
  // The first archive is tried as advance, balance and single payment on the ordinary form, the
  // second only as balance on the simplified one.
  const Esempio casi[] = {{arrotondate, 0, ModelloF24::Normale},
                          {arrotondate, 1, ModelloF24::Normale},
                          {arrotondate, 2, ModelloF24::Normale},
                          {mezzoEuro, 1, ModelloF24::Semplificato}};
  for (const Esempio& c : casi) {
    SCOPED_TRACE(std::string(c.archivio.nome) + " type " + std::to_string(c.tipo));
    const EtichetteTotali e = CalcolaTotali(c.archivio.righe, {"ROSSI MARIO", "TORINO", "2026"});
    const RigheComune r = PreparaRigheF24(e, "L219", "2026", c.tipo);
    long long somma = 0;
    // Row amounts are whole euros, summed as integers and compared with the archive's instalment
    // for this type.
    for (const auto& riga : r.Righe) somma += riga.Importo;
    EXPECT_EQ(shell::CDbl(c.archivio.rate[c.tipo]), static_cast<double>(somma));
    VersamentoF24 v = versamento(TestiRighe(r.Righe), "", false, c.tipo);
    // The closing produced from these rows replaces versamento's fixed one, so the form's totals
    // come from them.
    v.ChiusuraF24 = r.Chiusura();
    const auto esito = EseguiCompilaF24(persona(), false, c.modello, v);
    ASSERT_TRUE(esito.Riuscito);
    ASSERT_EQ(esito.Compilati.size(), 1u);
    auto valori = ValoriModulo(esito.Compilati[0]);
    EXPECT_EQ(valori["totimu"], std::to_string(somma));
    if (c.modello == ModelloF24::Normale) {
      EXPECT_EQ(valori["saldoimu"], std::to_string(somma));
      EXPECT_EQ(valori["saldo"], std::to_string(somma));
    }
    controllaPdf(esito.Compilati[0]);
  }
}

TEST_F(CompilaF24Test, RefusesMoreThanTenRows) {
  desk.expectMsgBox(vbOK, {.prompt = "Se sono previste più di 10 righe il programma non può compilare il modello F24.",
                           .title = "Quotara"});
  // Eleven rows are refused before anything is written: no files, nothing opened, pointer at
  // default.
  const auto esito = EseguiCompilaF24(persona(), false, ModelloF24::Semplificato, versamento(righe(11)));
  EXPECT_FALSE(esito.Riuscito);
  EXPECT_TRUE(FileDatiF24().empty());
  EXPECT_TRUE(desk.openedDocuments().empty());
  EXPECT_EQ(desk.mousePointer(), forms::vbDefault);
}

TEST_F(CompilaF24Test, ReportsTheFirstFailureAndOpensNothing) {
  const std::string radice = "f24tasi_BIANCHI ANNA_A001_acconto_2014";
  struct Esempio {
    const char* descrizione;
    std::function<void()> prepara;
    std::string file;                       // the file the message names
    std::string motivo = "è una cartella";  // the reason it ends with, in Italian
  };
  // Each obstacle blocks one step. There is a plain file where the folder goes, or a folder with
  // something inside at the path of a file the run writes, so that write fails with the reason the
  // message ends with.
  const Esempio casi[] = {
      {"the folder cannot be made", [&] { ScriviFile(datiF24(), "un file"); }, datiF24(),
       "c'è già un file con questo nome"},
      {"the template copy cannot be written",
       [&] { std::filesystem::create_directories(inDati(radice + ".pdf") + "/x"); }, inDati(radice + ".pdf")},
      {"the FDF cannot be written", [&] { std::filesystem::create_directories(inDati(radice + ".fdf") + "/x"); },
       inDati(radice + ".fdf")},
      {"the filled copy cannot be written",
       [&] { std::filesystem::create_directories(inDati(radice + "-compilato.pdf") + "/x"); },
       inDati(radice + "-compilato.pdf")},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // Each case starts with no datiF24 folder, so only its own obstacle is present.
    std::filesystem::remove_all(datiF24());
    c.prepara();
    // Reset here so that the later check proves the failing run itself restored the pointer.
    desk.setMousePointer(forms::vbDefault);
    desk.expectMsgBox(vbOK, {.title = "Quotara", .icon = forms::vbCritical});
    const size_t prima = desk.msgBoxes().size();
    const auto esito = EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(1)));
    EXPECT_FALSE(esito.Riuscito);
    ASSERT_EQ(desk.msgBoxes().size(), prima + 1);
    const std::string testo = desk.msgBoxes().back().prompt;
    // rfind at position 0 checks that the message begins with the heading.
    EXPECT_EQ(testo.rfind("Impossibile compilare il modello F24.\r\n", 0), 0u) << testo;
    EXPECT_NE(testo.find("\"" + c.file + "\""), std::string::npos) << testo;
    EXPECT_TRUE(testo.ends_with("\": " + c.motivo)) << testo;
    EXPECT_TRUE(desk.openedDocuments().empty());
    EXPECT_EQ(desk.mousePointer(), forms::vbDefault);
  }
  // Two sheets: a failure on the second opens neither.
  std::filesystem::remove_all(datiF24());
  // Blocking the second sheet's FDF lets the first sheet complete before the failure, yet neither
  // copy may be opened. The first answer serves the two-form notice, the second the error.
  std::filesystem::create_directories(inDati(radice + "_2.fdf") + "/x");
  desk.expectMsgBox(vbOK);
  desk.expectMsgBox(vbOK, {.icon = forms::vbCritical});
  EXPECT_FALSE(EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(6))).Riuscito);
  EXPECT_TRUE(desk.openedDocuments().empty());
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// A template that lacks a field: its notice is shown once, as the writer
// words it, without an icon, before the copies are opened or the error told.
TEST_F(CompilaF24Test, EachNoticeOfTheWriterIsShownBeforeTheOutcome) {
  const std::string avviso = "Scrittura FDF: Nome campo inesistente detrazione0";
  const std::string copia = percorso("a-compilato.pdf");
  quotara::testing::ScriviFile(copia, "%PDF-1.4");
  EsitoF24 riuscito;
  riuscito.Riuscito = true;
  riuscito.Compilati = {copia};
  riuscito.Avvisi = {avviso};
  desk.expectMsgBox(vbOK, {.prompt = avviso, .title = "Quotara", .buttons = forms::vbOKOnly, .icon = 0});
  // On success the notice comes first, then the filled copy is opened.
  MostraEsitoF24(riuscito);
  EXPECT_EQ(desk.msgBoxes().size(), 1u);
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{copia});

  EsitoF24 fallito;
  fallito.Avvisi = {avviso};
  fallito.Errore = "Impossibile compilare il modello F24.";
  fallito.Guasto = true;
  // On failure the notice still comes first, then the critical error, and nothing more opens, so
  // the count stays at the first call's one.
  desk.expectMsgBox(vbOK, {.prompt = avviso, .icon = 0});
  desk.expectMsgBox(vbOK, {.prompt = "Impossibile compilare il modello F24.", .icon = forms::vbCritical});
  MostraEsitoF24(fallito);
  EXPECT_EQ(desk.msgBoxes().size(), 3u);
  EXPECT_EQ(desk.openedDocuments().size(), 1u);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
}

// "datiF24" as it stands: every entry with its bytes, folders as "<cartella>";
// no entry at all when the folder is missing.
std::map<std::string, std::string> statoDatiF24(const std::string& cartella) {
  std::map<std::string, std::string> stato;
  // Paths are full, so two snapshots compare entry by entry; a missing folder and an empty one
  // both give an empty map.
  if (!std::filesystem::exists(cartella)) return stato;
  for (const auto& e : std::filesystem::recursive_directory_iterator(cartella))
    stato[e.path().string()] = e.is_directory() ? "<cartella>" : LeggiFile(e.path().string());
  return stato;
}

// A run that fails at a later step takes back what it wrote: the files of
// earlier runs stay as they were, those it added go, and a folder it made too.
TEST_F(CompilaF24Test, AFailedRunLeavesDatiF24AsItWas) {
  const std::string radice = "f24tasi_BIANCHI ANNA_A001_acconto_2014";
  // An earlier run of another taxpayer.
  auto altro = versamento(righe(2), "50");
  altro.Contribuente = "VERDI LUCA";
  // A run for another payer leaves files under another base name, which every failing run below
  // must leave byte for byte.
  ASSERT_TRUE(EseguiCompilaF24(persona(), false, ModelloF24::Normale, altro).Riuscito);
  struct Esempio {
    const char* descrizione;
    int righe;
    ModelloF24 modello;
    std::string occupato;  // the name a folder takes
  };
  const Esempio casi[] = {
      {"the FDF name taken by a folder", 2, ModelloF24::Normale, radice + ".fdf"},
      {"the filled copy's name taken by a folder", 3, ModelloF24::Normale, radice + "-compilato.pdf"},
      {"the simplified form's FDF", 7, ModelloF24::Semplificato, radice + "_s.fdf"},
      {"the second sheet's FDF, after the whole first sheet", 6, ModelloF24::Normale, radice + "_2.fdf"},
      {"the second sheet's filled copy", 6, ModelloF24::Normale, radice + "_2-compilato.pdf"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // A folder with a file in it takes a name the run needs. It is part of the snapshot, so it
    // must survive, and it is removed after the case.
    std::filesystem::create_directories(inDati(c.occupato));
    ScriviFile(inDati(c.occupato) + "/dentro", "x");
    const auto prima = statoDatiF24(datiF24());
    // Six ordinary rows bring the two-form notice before the error.
    if (c.righe > 4 && c.modello == ModelloF24::Normale) desk.expectMsgBox(vbOK);
    desk.expectMsgBox(vbOK, {.icon = forms::vbCritical});
    EXPECT_FALSE(EseguiCompilaF24(persona(), false, c.modello, versamento(righe(c.righe), "50")).Riuscito);
    EXPECT_EQ(statoDatiF24(datiF24()), prima);
    std::filesystem::remove_all(inDati(c.occupato));
  }
  EXPECT_EQ(desk.pendingAnswers(), 0u);

  // A full disk: the template copy and the FDF fit, the filled copy does not.
  // Over an earlier run of the same name, its FDF, rewritten before the
  // failure, gets its bytes back.
  ASSERT_TRUE(EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(1), "50")).Riuscito);
  const auto modello = shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24);
  ASSERT_TRUE(modello);
  // The limit leaves room for the template copy and the FDF but not the filled copy; the assert
  // below makes sure the copy really exceeds it.
  const rlim_t limite = modello->size() + 1024;
  ASSERT_GT(std::filesystem::file_size(inDati(radice + "-compilato.pdf")), limite) << "the filled copy is too small";
  const auto corsa = [&] {
    desk.expectMsgBox(vbOK, {.icon = forms::vbCritical});
    // Rows and deduction differ from the earlier same-name run, so the rewritten FDF differs on
    // disk and must get its old bytes back.
    return EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(3), "70")).Riuscito ? 1 : 0;
  };
  const auto prima = statoDatiF24(datiF24());
  // Under the limit the run must fail, counted as 0, leaving the folder as it was.
  EXPECT_EQ(quotara::testing::ConDiscoPieno(limite, corsa), 0);
  EXPECT_EQ(statoDatiF24(datiF24()), prima);
  // The first run of all: the folder it made goes too.
  std::filesystem::remove_all(datiF24());
  // The folder is missing before this run, so the run makes it and must take it away on failure.
  EXPECT_EQ(quotara::testing::ConDiscoPieno(limite, corsa), 0);
  EXPECT_FALSE(std::filesystem::exists(datiF24()));
}

TEST_F(CompilaF24Test, RunsAgainOverItsOwnFiles) {
  for (int volta = 0; volta < 2; ++volta)
    ASSERT_TRUE(EseguiCompilaF24(persona(), false, ModelloF24::Normale, versamento(righe(2), "50")).Riuscito);
  // The second run with the same base overwrites the same three files and opens its copy again.
  EXPECT_EQ(FileDatiF24().size(), 3u);
  EXPECT_EQ(desk.openedDocuments().size(), 2u);
}

}  // namespace
}  // namespace f24::testing

namespace f24::testing {
namespace {

// The run itself, without the payer window: it shows nothing, holds no
// hourglass and opens nothing; it says what it made or why it stopped.
class CompilaF24Logica : public CompilaF24Test {
 protected:
  // Both templates come from the program's resources; a test may replace or reset one before
  // calling compila.
  ModelliF24 modelli() const {
    return {shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24),
            shell::CaricaRisorsa(shell::TipoRisorsa::Custom, shell::RisorsaModelloF24Semplificato)};
  }
  // The run into "datiF24"; the notice of two forms counted in `avvisi_`.
  EsitoF24 compila(const VersamentoF24& v, ModelloF24 modello = ModelloF24::Normale,
                   std::optional<ModelliF24> m = std::nullopt) {
    // The callback takes the notice's place: it counts calls and records the datiF24 listing at
    // that moment.
    return CompilaF24(persona(), false, modello, v, datiF24(), m ? *m : modelli(), [this] {
      ++avvisiDueModelli_;
      fileAlloAvviso_ = FileDatiF24();
    });
  }
  void nienteMostrato() {
    EXPECT_TRUE(desk.msgBoxes().empty());
    EXPECT_TRUE(desk.pointerChanges().empty());
    EXPECT_TRUE(desk.openedDocuments().empty());
  }
  int avvisiDueModelli_ = 0;
  std::vector<std::string> fileAlloAvviso_;
};

TEST_F(CompilaF24Logica, SaysWhatItMadeAndShowsNothing) {
  struct Esempio {
    int righe;
    ModelloF24 modello;
    std::vector<std::string> suffissi;  // in the order they are to be opened
  };
  const Esempio casi[] = {{1, ModelloF24::Normale, {""}},
                          {6, ModelloF24::Normale, {"_2", "_1"}},
                          {7, ModelloF24::Semplificato, {"_s"}},
                          {9, ModelloF24::Normale, {"_s"}}};
  for (const Esempio& c : casi) {
    SCOPED_TRACE(c.righe);
    std::filesystem::remove_all(datiF24());
    avvisiDueModelli_ = 0;
    const EsitoF24 esito = compila(versamento(righe(c.righe), "50", true), c.modello);
    ASSERT_TRUE(esito.Riuscito) << esito.Errore;
    EXPECT_EQ(esito.Errore, "");
    EXPECT_TRUE(esito.Avvisi.empty());
    EXPECT_EQ(esito.NomeFileF24, "f24tasi_BIANCHI ANNA_A001_acconto_2014");
    std::vector<std::string> attesi;
    for (const auto& s : c.suffissi) attesi.push_back(inDati(esito.NomeFileF24 + s + "-compilato.pdf"));
    EXPECT_EQ(esito.Compilati, attesi);
    // The notice of two forms comes once the folder is there, before any form is written.
    EXPECT_EQ(avvisiDueModelli_, c.suffissi.size() == 2 ? 1 : 0);
    // At the notice the folder already exists but holds no file yet.
    if (avvisiDueModelli_) {
      EXPECT_TRUE(std::filesystem::is_directory(datiF24()));
      EXPECT_TRUE(fileAlloAvviso_.empty());
    }
    for (const auto& f : esito.Compilati) controllaPdf(f);
  }
  nienteMostrato();
  // The run leaves the shell's file name unset.
  EXPECT_EQ(application.NomeFileF24, "") << "the shell's variables are the window's to set";
}

TEST_F(CompilaF24Logica, RefusesMoreThanTenRowsWithItsMessage) {
  const EsitoF24 esito = compila(versamento(righe(11)), ModelloF24::Semplificato);
  EXPECT_FALSE(esito.Riuscito);
  EXPECT_EQ(esito.Errore, "Se sono previste più di 10 righe il programma non può compilare il modello F24.");
  // Refused input is not a fault, unlike the missing template below; no folder is made and no base
  // reported.
  EXPECT_FALSE(esito.Guasto);
  EXPECT_EQ(esito.NomeFileF24, "");
  EXPECT_TRUE(esito.Compilati.empty());
  EXPECT_FALSE(std::filesystem::exists(datiF24()));
  nienteMostrato();
}

TEST_F(CompilaF24Logica, AMissingTemplateIsAFailureThatLeavesNothing) {
  for (const ModelloF24 modello : {ModelloF24::Normale, ModelloF24::Semplificato}) {
    const bool semplificato = modello == ModelloF24::Semplificato;
    SCOPED_TRACE(semplificato);
    ModelliF24 m = modelli();
    (semplificato ? m.Semplificato : m.Normale).reset();
    // With one template reset, the run fails naming the copy it could not make and leaves no
    // datiF24 folder.
    const EsitoF24 esito = compila(versamento(righe(2)), modello, m);
    EXPECT_FALSE(esito.Riuscito);
    EXPECT_TRUE(esito.Guasto);
    EXPECT_EQ(esito.Errore,
              "Impossibile compilare il modello F24.\r\nIl programma non contiene il modello F24 da "
              "copiare in \"" +
                  inDati(esito.NomeFileF24 + (semplificato ? "_s" : "") + ".pdf") + "\".");
    EXPECT_TRUE(esito.Compilati.empty());
    EXPECT_FALSE(std::filesystem::exists(datiF24()));
  }
  nienteMostrato();
}

// A field that the template lacks is left out and said, once per name and form.
TEST_F(CompilaF24Logica, AFieldTheTemplateLacksIsANotice) {
  std::string modello(*modelli().Normale);
  const std::string nome = "/T(detrazione)";
  const size_t p = modello.find(nome);
  ASSERT_NE(p, std::string::npos);
  // Renaming the /T entry in the template bytes leaves the template without "detrazione"; the run
  // still succeeds with one notice and omits the field.
  modello.replace(p, nome.size(), "/T(Xetrazione)");
  ModelliF24 m = modelli();
  m.Normale = modello;
  const EsitoF24 esito = compila(versamento(righe(2), "50"), ModelloF24::Normale, m);
  ASSERT_TRUE(esito.Riuscito) << esito.Errore;
  EXPECT_EQ(esito.Avvisi, std::vector<std::string>{"Scrittura FDF: Nome campo inesistente detrazione"});
  EXPECT_EQ(mappa(voci(inDati(esito.NomeFileF24 + ".fdf"))).count("detrazione"), 0u);
  nienteMostrato();
}

// The filled copy takes the values the run wrote into the FDF, not the file
// read back: filling the copy from the FDF on disk gives the same bytes.
TEST_F(CompilaF24Logica, TheFilledCopyIsTheOneTheFdfGives) {
  auto r = righe(7, {"3961", "3958"});
  // Codes alternate 3961 and 3958, and the second row gets 75; these rows feed both the two-sheet
  // and simplified cases.
  r[1] += ";75";
  VersamentoF24 conAccenti = versamento(righe(2), "50");
  // Accented letters and an apostrophe go through the FDF into the filled copy.
  conAccenti.Contribuente = "NICCOLÒ DELL'ÈRA";
  struct Esempio {
    const char* nome;
    VersamentoF24 v;
    ModelloF24 modello;
  };
  const Esempio casi[] = {{"ordinary", versamento(righe(3), "50"), ModelloF24::Normale},
                          {"two sheets", versamento(r, "", true), ModelloF24::Normale},
                          {"simplified", versamento(r, "", true), ModelloF24::Semplificato},
                          {"accents and an apostrophe", conAccenti, ModelloF24::Normale}};
  for (const Esempio& c : casi) {
    SCOPED_TRACE(c.nome);
    const EsitoF24 esito = compila(c.v, c.modello);
    ASSERT_TRUE(esito.Riuscito) << esito.Errore;
    for (const std::string& compilato : esito.Compilati) {
      const std::string fatto = LeggiFile(compilato);
      // Cutting "-compilato.pdf" and adding ".fdf" gives the sheet's FDF.
      const std::string fdf = compilato.substr(0, compilato.size() - std::string("-compilato.pdf").size()) + ".fdf";
      // Filling again from the FDF on disk must write the same path and the same bytes the run
      // wrote.
      EXPECT_EQ(pdf::CompilaModulo(fdf), compilato);
      EXPECT_TRUE(LeggiFile(compilato) == fatto) << compilato;
      controllaPdf(compilato);
    }
  }
  nienteMostrato();
}

}  // namespace
}  // namespace f24::testing
