// The two reports of the cadastral register: one owner's list
// ("catastotasi.pdf") and one record's data sheet ("immobiletasi.pdf"), with
// the word wrap of the notes.
#include <algorithm>
#include <cmath>
#include <set>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ReportsFixture.h"
#include "reports/StampeCatasto.h"

namespace reports::testing {
namespace {

using Righe = std::vector<std::string>;

// A register line from its 18 fields.
std::string Linea(const std::vector<std::string>& campi) {
  // Joins the fields with ";" and puts none after the last one, so {"a", "b"} gives "a;b". The
  // list test also passes lines of only four fields.
  std::string riga;
  for (size_t i = 0; i < campi.size(); ++i) riga += (i ? ";" : "") + campi[i];
  return riga;
}

// The fourth field is the type these helpers use: "0" for a building, "1" for land, "2" for an
// area. The list prints field 15 as the building's rendita and field 14 as the share (here "50",
// printed "50%").
std::string Fabbricato(const std::string& ubicazione, const std::string& rendita = "1.234,56") {
  return Linea({"ROSSI MARIO", "TORINO", ubicazione, "0", "123", "A", "12", "345", "6", "A/2", "3", "5,5", "90", "50",
                rendita, "", "", "note"});
}
// Land leaves field 15 empty. Fields 16 and 17 print as "R.agr: 9,00" and "R.dom.: 12,00", in the
// reverse order, as the group test shows.
std::string Terreno(const std::string& ubicazione) {
  return Linea({"ROSSI MARIO", "CHIERI", ubicazione, "1", "7", "", "3", "44", "", "", "", "", "1500", "100", "", "9,00",
                "12,00", ""});
}
// For an area, field 15 holds the value that the list prints after "Rendita:".
std::string Area(const std::string& ubicazione, const std::string& valore = "50.000,00") {
  return Linea(
      {"ROSSI MARIO", "PINO", ubicazione, "2", "8", "", "4", "55", "", "", "", "", "800", "100", valore, "", "", ""});
}

// Parses each line with fromLine and keeps the input order, so tests can state the expected order
// by listing lines.
std::vector<archives::CatastoRecord> Record(const Righe& righe) {
  std::vector<archives::CatastoRecord> record;
  for (const std::string& r : righe) record.push_back(archives::CatastoRecord::fromLine(r));
  return record;
}

// Turns records back into lines, so two lists of records compare as plain strings in EXPECT_EQ.
Righe Linee(const std::vector<archives::CatastoRecord>& record) {
  Righe righe;
  for (const auto& r : record) righe.push_back(r.toLine());
  return righe;
}

// Whether `testi` holds `attesi` one right after the other.
bool InSequenza(const Righe& testi, const Righe& attesi) {
  // Slides a window of attesi.size() over testi. The bound i + size <= testi.size() keeps
  // std::equal inside testi. Example: testi {a, b, c} and attesi {b, c} match at i = 1. An empty
  // attesi matches at i = 0.
  for (size_t i = 0; i + attesi.size() <= testi.size(); ++i)
    if (std::equal(attesi.begin(), attesi.end(), testi.begin() + static_cast<long>(i))) return true;
  return false;
}

// The cases fix the wrap rules. Each word gets one trailing blank. A word whose blank would pass N
// starts a new line. A word longer than N is cut into pieces of N. Example: "abcd efgh ijkl" with
// N 10 gives "abcd " (5), then "efgh " fills it to 10, and "ijkl " starts a new line. "aaaa bbbb
// c" with N 9 moves "bbbb" because "aaaa bbbb " is 10.
TEST(DividiTesto, WrapsAtBlanksAsTheRecordReportDoes) {
  // w65 is exactly 65, the notes width of the record report. w70 is 62 'a' then 8 'b', so after
  // "ab " (3 characters) the first line fills to 65 with the 62 'a' and the 'b's go on.
  const std::string w65(65, 'x'), w70 = std::string(62, 'a') + "bbbbbbbb";
  struct Caso {
    const char* cosa;
    std::string testo;
    int N;
    Righe attese;
  };
  const Caso casi[] = {
      {"three words of four letters", "abcd efgh ijkl", 10, {"abcd efgh ", "ijkl "}},
      {"a first word of exactly N characters leaves entry 1 empty", w65 + " fine", 65, {"", w65 + " ", "fine "}},
      {"a longer word fills the line with its head", "ab " + w70, 65, {"ab " + std::string(62, 'a'), "bbbbbbbb "}},
      {"two blanks give an empty word", "ab  cd", 10, {"ab  cd "}},
      {"a line break stays inside its word", "uno\r\ndue tre", 10, {"uno\r\ndue ", "tre "}},
      {"a long word after a full line starts a line of its own", "abcde fghijkl", 5, {"", "abcde ", "fghij", "kl "}},
      {"a long tail goes on in lines of N, then another long word",
       "abcdefghij klmnop",
       4,
       {"abcd", "efgh", "ij k", "lmno", "p "}},
      {"a word of many lines", std::string(25, 'w'), 10, {std::string(10, 'w'), std::string(10, 'w'), "wwwww "}},
      {"a tail of exactly N characters",
       std::string(20, 'z') + " a",
       10,
       {std::string(10, 'z'), std::string(10, 'z') + " ", "a "}},
      {"characters, not bytes", "perché è così", 10, {"perché è ", "così "}},
      {"a word whose blank does not fit moves to the next line", "aaaa bbbb c", 9, {"aaaa ", "bbbb c "}},
  };
  for (const Caso& c : casi) {
    // Names the failing case in gtest's output, since all cases share one EXPECT.
    SCOPED_TRACE(c.cosa);
    EXPECT_EQ(DividiTesto(c.testo, c.N), c.attese);
  }
}

// The groups the list prints, one after the other.
std::vector<archives::CatastoRecord> ListaDiLavoro(const std::vector<archives::CatastoRecord>& immobili) {
  // Flattens the groups of Gruppi in the order it returns them, which is the order the list report
  // prints.
  std::vector<archives::CatastoRecord> lista;
  for (const auto& gruppo : archives::Gruppi(immobili)) lista.insert(lista.end(), gruppo.begin(), gruppo.end());
  return lista;
}

TEST(ListaDiLavoro, BuildingsThenLandThenAreasEachInListOrder) {
  const std::string t1 = Terreno("CAMPO 1"), a1 = Area("LOTTO 1"), f1 = Fabbricato("VIA A"), f2 = Fabbricato("VIA B"),
                    t2 = Terreno("CAMPO 2");
  // These lines carry only four fields. "altro" has type "3" and "testo" has the non-numeric type
  // "a"; neither is in the expected result, so Gruppi leaves them out. "vuoto" has an empty type.
  const std::string altro = Linea({"ROSSI MARIO", "X", "Y", "3"}), vuoto = Linea({"ROSSI MARIO", "X", "Z", ""}),
                    testo = Linea({"ROSSI MARIO", "X", "W", "a"});
  // A line without a type (an imported one) is a building, in its place.
  EXPECT_EQ(Linee(ListaDiLavoro(Record({t1, a1, altro, f1, vuoto, f2, testo, t2}))),
            Linee(Record({f1, vuoto, f2, t1, t2, a1})));
}

class StampaCatasto : public ReportsTest {
 protected:
  // Runs the whole list report and expects MostraStampa to succeed. An empty string from
  // ControllaPdf is the pass value for the file. Returns the fixed path temp("catastotasi.pdf"),
  // which tests may also reopen by name.
  std::string stampa(const Righe& righe, const std::string& proprietario = "ROSSI MARIO") {
    EXPECT_TRUE(MostraStampa(StampaCatastoPdf(proprietario, archives::Gruppi(Record(righe)), desk.now())));
    const std::string file = temp("catastotasi.pdf");
    EXPECT_EQ(ControllaPdf(file), "");
    return file;
  }
  // Builds n buildings with locations "VIA 1" to "VIA n", so the entry numbers match the location
  // numbers on every page.
  static Righe Fabbricati(int n) {
    Righe righe;
    for (int i = 1; i <= n; ++i) righe.push_back(Fabbricato("VIA " + std::to_string(i)));
    return righe;
  }
};

TEST_F(StampaCatasto, ABuildingIsANumberedEntryOfThreeLines) {
  const std::string file = stampa({Fabbricato("VIA ROMA 1")});
  EXPECT_TRUE(InSequenza(TestiDisegnati(file),
                         {"Fabbricati", "1. TORINO - VIA ROMA 1",
                          "Partita: 123 Sez: A Fg: 12 Num: 345 Sub: 6 Categoria: A/2 Classe: 3 Vani: 5,5 Mq: 90",
                          "Rendita catastale: 1.234,56 - Percentuale di possesso: 50%"}));
  // Lines step down 0.5 cm: title at 27.7, heading at 26.5, entry at 26, details at 25.5 and 25.
  // Headings and entry lines stand at x 1.5, details at x 2.
  const auto parole = Parole(file);
  EXPECT_TRUE(TestoIn(parole, "Archivio dati catastali immobili - ROSSI MARIO", 1.5, 27.7));
  EXPECT_TRUE(TestoIn(parole, "Fabbricati", 1.5, 26.5));
  EXPECT_TRUE(TestoIn(parole, "1. TORINO - VIA ROMA 1", 1.5, 26));
  EXPECT_TRUE(TestoIn(parole, "Partita: 123", 2, 25.5));
  EXPECT_TRUE(TestoIn(parole, "Rendita catastale: 1.234,56", 2, 25));
  EXPECT_TRUE(TestoIn(parole, "pag. 1", 19, 1, true));
  EXPECT_TRUE(TestoIn(parole, "di 1", 19.1, 1));
  // The finished report is opened once, and it is this file.
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{file});
}

TEST_F(StampaCatasto, EmptyFieldsPrintAsTwoDashesExceptTheNamesAndTheBuildingsRendita) {
  const std::string vuoto = Linea({"ROSSI MARIO", "", "", "0", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  const std::string area =
      Linea({"ROSSI MARIO", "PINO", "LOTTO", "2", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  // With municipality and location empty, the entry line keeps only "1.  - ". The empty building
  // rendita prints nothing after its label, while the area's empty rendita prints "--".
  const auto testi = TestiDisegnati(stampa({vuoto, area}));
  EXPECT_TRUE(InSequenza(
      testi, {"1.  - ", "Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Categoria: -- Classe: -- Vani: -- Mq: --",
              "Rendita catastale:  - Percentuale di possesso: --"}));
  EXPECT_TRUE(InSequenza(testi, {"Aree edificabili", "1. PINO - LOTTO",
                                 "Partita: -- Sez: -- Fg: -- Num: -- Sub: -- Mq: -- Rendita: -- - Possesso: --"}));
}

TEST_F(StampaCatasto, EachGroupHasItsHeadingAndNumbersFromOne) {
  const auto testi = TestiDisegnati(
      stampa({Terreno("CAMPO 1"), Fabbricato("VIA A"), Area("LOTTO 1"), Terreno("CAMPO 2"), Fabbricato("VIA B")}));
  const Righe attesi[] = {
      {"Fabbricati", "1. TORINO - VIA A"},
      {"2. TORINO - VIA B"},
      {"Terreni", "1. CHIERI - CAMPO 1",
       "Partita: 7 Sez: -- Fg: 3 Num: 44 Sub: -- Mq: 1500 R.dom.: 12,00 - R.agr: 9,00 - Possesso: 100%",
       "2. CHIERI - CAMPO 2"},
      {"Aree edificabili", "1. PINO - LOTTO 1",
       "Partita: 8 Sez: -- Fg: 4 Num: 55 Sub: -- Mq: 800 Rendita: 50.000,00 - Possesso: 100%"},
  };
  // The first text of each expected run labels the failure.
  for (const Righe& a : attesi) EXPECT_TRUE(InSequenza(testi, a)) << a[0];
  const auto parole = Parole(temp("catastotasi.pdf"));
  // Buildings take 2 cm each, land 1.5 cm, a heading 0.5 cm; the detail
  // lines of every type stand at x 2, under the entry's first line.
  EXPECT_TRUE(TestoIn(parole, "Terreni", 1.5, 26.5 - 0.5 - 4));
  EXPECT_TRUE(TestoIn(parole, "1. CHIERI - CAMPO 1", 1.5, 26.5 - 0.5 - 4 - 0.5));
  EXPECT_TRUE(TestoIn(parole, "Partita: 7", 2, 26.5 - 0.5 - 4 - 0.5 - 0.5));
  EXPECT_TRUE(TestoIn(parole, "Aree edificabili", 1.5, 26.5 - 0.5 - 4 - 0.5 - 3));
  EXPECT_TRUE(TestoIn(parole, "Partita: 8", 2, 26.5 - 0.5 - 4 - 0.5 - 3 - 0.5 - 0.5));
}

TEST_F(StampaCatasto, OnlyLandGetsOnlyItsHeading) {
  const auto testi = TestiDisegnati(stampa({Terreno("CAMPO 1"), Terreno("CAMPO 2")}));
  EXPECT_TRUE(InSequenza(testi, {"Terreni", "1. CHIERI - CAMPO 1"}));
  // A group with no records prints no heading at all.
  EXPECT_EQ(std::count(testi.begin(), testi.end(), "Fabbricati"), 0);
  EXPECT_EQ(std::count(testi.begin(), testi.end(), "Aree edificabili"), 0);
}

TEST_F(StampaCatasto, ElevenBuildingsFillOnePageTwelveAndThirteenTwo) {
  struct Caso {
    int fabbricati, pagine;
  };
  // Eleven buildings fit one page. Twelve make a second page that holds only the page head. The
  // thirteenth opens page 2 at y 26.5 with no group heading.
  for (const Caso c : {Caso{11, 1}, Caso{12, 2}, Caso{13, 2}}) {
    SCOPED_TRACE(c.fabbricati);
    const std::string file = stampa(Fabbricati(c.fabbricati));
    // Every page repeats the title and "pag. p" / "di n", where n is the total count.
    for (int pagina = 1; pagina <= c.pagine; ++pagina) {
      const auto parole = Parole(file, pagina);
      EXPECT_TRUE(TestoIn(parole, "pag. " + std::to_string(pagina), 19, 1, true));
      EXPECT_TRUE(TestoIn(parole, "di " + std::to_string(c.pagine), 19.1, 1));
      EXPECT_TRUE(TestoIn(parole, "Archivio dati catastali immobili - ROSSI MARIO", 1.5, 27.7));
    }
    const auto ultima = Parole(file, c.pagine);
    // Fails only on a multi-page file whose last page repeats the group heading.
    EXPECT_FALSE(ParolaPresente(ultima, "Fabbricati") && c.pagine > 1);
    if (c.fabbricati == 12) {
      EXPECT_FALSE(ParolaPresente(ultima, "Partita:"));  // only the page head
    }
    if (c.fabbricati == 13) {
      EXPECT_TRUE(TestoIn(ultima, "13. TORINO - VIA 13", 1.5, 26.5));
    }
  }
}

TEST_F(StampaCatasto, AContinuationPageHoldsThirteenBuildingsWithoutAHeading) {
  const std::string file = stampa(Fabbricati(26));
  // Page 1 holds buildings 1 to 12. Page 2 has no heading and starts at 26.5, so it holds 13
  // entries: 13 at 26.5 down to 25 at 26.5 - 12 × 2 = 2.5. Number 26 opens page 3.
  EXPECT_TRUE(TestoIn(Parole(file, 2), "13. TORINO - VIA 13", 1.5, 26.5));
  EXPECT_TRUE(TestoIn(Parole(file, 2), "25. TORINO - VIA 25", 1.5, 26.5 - 24));
  EXPECT_TRUE(TestoIn(Parole(file, 3), "26. TORINO - VIA 26", 1.5, 26.5));
  EXPECT_TRUE(TestoIn(Parole(file, 3), "di 3", 19.1, 1));
}

// Every word of a page's entries, in the order the page draws them, and
// whether any glyph passes the frame's right edge or stands below the lowest
// line of an entry (the footer apart).
std::vector<std::string> ParoleVoci(const std::string& file, int pagina) {
  std::vector<std::string> parole;
  for (const Parola& p : Parole(file, pagina)) {
    // The footer lies below y 1.2 and is skipped before the edge checks.
    if (p.y < 1.2) continue;  // the footer line
    // 19.5 cm is the frame's right edge; the extra 0.005 allows for rounding in the glyph extents.
    EXPECT_LE(p.x1, 19.505) << p.testo << " at y " << p.y;
    EXPECT_GE(p.y, 1.45) << p.testo << " below the lowest line";
    // Words at y 27.5 or above belong to the page title and stay out of the result, though they
    // still pass the checks above.
    if (p.y < 27.5) parole.push_back(p.testo);
  }
  return parole;
}
// Splits on any whitespace, so runs of blanks and line breaks give no empty words.
std::vector<std::string> ParoleDi(const std::string& testo) {
  std::vector<std::string> parole;
  std::istringstream in(testo);
  for (std::string w; in >> w;) parole.push_back(w);
  return parole;
}

// Lines wider than the frame (a long location, wide letters in the other
// fields) go on in lines of their own, indented as the details; what follows
// moves down, and nothing passes x 19.5.
TEST_F(StampaCatasto, NoLineOfAnEntryPassesTheFramesRightEdge) {
  const std::string lungo(40, 'W');
  const Righe righe = {
      Linea({"ROSSI MARIO", "SAN GIOVANNI IN PERSICETO", "VIA DELLA REPUBBLICA PARTIGIANA 123 " + lungo, "0", "1234567",
             "ABC", "12345", "123456", "1234", "A/10", "U" + lungo, "12,5", "1234", "100", "1.234.567,89" + lungo, "",
             "", ""}),
      Linea({"ROSSI MARIO", "CHIERI", "CAMPO", "1", "1234567" + lungo, "B", "3", "44", "", "", "", "", "15000", "50",
             "", "9.999,00", "12.345,00", ""}),
      Linea({"ROSSI MARIO", "PINO", "LOTTO", "2", "8", "", "4", "55", "", "", "", "", "800", "100",
             "1.250.000,00" + lungo, "", "", ""}),
      Fabbricato("VIA ROMA 1"),
  };
  const std::string file = stampa(righe);
  // Every word of every line is printed, in order (a word wider than the
  // frame broken inside it).
  std::string stampato;
  // The words are joined without blanks, so a field broken across lines reads whole again; hence
  // the glued forms such as "Classe:U" + lungo below.
  for (const std::string& w : ParoleVoci(file, 1)) stampato += w;
  for (const std::string& w : {"PARTIGIANA123" + lungo, "Classe:U" + lungo, "catastale:1.234.567,89" + lungo,
                               "Partita:1234567" + lungo, "Rendita:1.250.000,00" + lungo})
    EXPECT_NE(stampato.find(w), std::string::npos) << w;
  // The five long fields carry 40 'W' each and no other text holds a 'W', so a 'W' dropped or
  // drawn twice changes this count.
  EXPECT_EQ(std::count(stampato.begin(), stampato.end(), 'W'), 5 * 40);
  const auto parole = Parole(file);
  // The long location wraps: its rest at x 2, one line under the first.
  EXPECT_TRUE(TestoIn(parole, "1. SAN GIOVANNI IN PERSICETO", 1.5, 26));
  // Some text with a 'W' starts at x 2, y 25.5: this is the location's rest, one line under its
  // first line at 26.
  EXPECT_TRUE(std::any_of(parole.begin(), parole.end(), [](const Parola& p) {
    return std::abs(p.x0 - 2) < 0.05 && std::abs(p.y - 25.5) < 0.05 && p.testo.find('W') != std::string::npos;
  }));
  // The entries that fit stay whole and their lines stay together.
  EXPECT_TRUE(InSequenza(
      TestiDisegnati(file),
      {"2. TORINO - VIA ROMA 1", "Partita: 123 Sez: A Fg: 12 Num: 345 Sub: 6 Categoria: A/2 Classe: 3 Vani: 5,5 Mq: 90",
       "Rendita catastale: 1.234,56 - Percentuale di possesso: 50%"}));
  // No two lines on one another: every line starts 0.5 cm or more below the last.
  std::set<long> righeY;
  // y values are rounded to hundredths of a centimetre, and the set keeps one entry per distinct
  // line.
  for (const Parola& p : parole)
    if (p.y > 1.2 && p.y < 27.5) righeY.insert(std::lround(p.y * 100));
  // The limit is 49 rather than 50 to allow for rounding; lines at 26 and 25.5 give 2600 and 2550.
  for (auto it = righeY.begin(); std::next(it) != righeY.end(); ++it) EXPECT_GE(*std::next(it) - *it, 49);
}

// A description of 240 characters (the location box takes any length), for
// each type: wrapped at the frame, every word printed, the detail lines at x
// 2 below its last line, and the next entry below them.
TEST_F(StampaCatasto, ADescriptionOf240CharactersWrapsAtTheFrame) {
  std::string descrizione;
  // The description is "CORTILE1 CORTILE2 ..." cut at 240, so its last word may be cut short.
  // ParoleDi of the same string still lists exactly the words the report should print.
  for (int i = 1; descrizione.size() < 240; ++i) descrizione += "CORTILE" + std::to_string(i) + " ";
  descrizione.resize(240);
  ASSERT_EQ(descrizione.size(), 240u);
  const Righe righe = {Fabbricato(descrizione), Fabbricato("VIA ROMA 1"), Terreno(descrizione), Area(descrizione)};
  const std::string file = stampa(righe);
  const auto testi = ParoleVoci(file, 1);
  std::vector<std::string> attese = ParoleDi(descrizione);
  for (const char* titolo : {"TORINO", "CHIERI", "PINO"}) {
    SCOPED_TRACE(titolo);
    const auto inizio = std::find(testi.begin(), testi.end(), titolo);
    ASSERT_NE(inizio, testi.end());
    // The entry line reads "1. TORINO - CORTILE1 ...", so the description's words begin two past
    // the municipality, after "-".
    EXPECT_TRUE(std::equal(attese.begin(), attese.end(), inizio + 2)) << "the words of the description, in order";
  }
  const auto parole = Parole(file);
  // The description's first line beside its number, its rest at x 2, line
  // after line; the details at x 2 under its last line.
  double ultima = 0, partita = 0;
  for (const Parola& p : parole) {
    // The window 23 to 26.05 takes in only the first entry. ultima ends as the depth below 26.5 of
    // the description's lowest continuation line at x 2.
    if (p.y > 26.05 || p.y < 23) continue;
    if (p.testo.starts_with("CORTILE") && std::abs(p.x0 - 2) < 0.05) ultima = std::max(ultima, 26.5 - p.y);
    if (p.testo == "Partita:" && partita == 0) partita = 26.5 - p.y;
  }
  EXPECT_TRUE(TestoIn(parole, "1. TORINO - CORTILE1", 1.5, 26));
  // A depth of 1.0 or more means continuation lines at 25.5 and at least 25, so three lines or
  // more.
  EXPECT_GE(ultima, 1.0) << "the description takes three lines or more";
  EXPECT_NEAR(partita, ultima + 0.5, 0.05);
  // The detail lines of every type stand at x 2.
  int dettagli = 0;
  for (const Parola& p : parole)
    if (p.testo == "Partita:") {
      EXPECT_NEAR(p.x0, 2, 0.05) << "at y " << p.y;
      ++dettagli;
    }
  // One "Partita:" per entry, four in all, each at x 2.
  EXPECT_EQ(dettagli, 4);
  EXPECT_TRUE(InSequenza(TestiDisegnati(file), {"2. TORINO - VIA ROMA 1"}));
  Immagine(file, "catastotasi-descrizione-lunga");
}

// An entry that wraps near the foot of a page goes on over the next page.
TEST_F(StampaCatasto, AWrappedEntryGoesOnOverTheNextPage) {
  std::string descrizione;
  // The description is at least 400 characters, and it follows 11 buildings; the 12th entry starts
  // at 26 - 11 × 2 = 4, near the foot of the page.
  for (int i = 1; descrizione.size() < 400; ++i) descrizione += "PORTICO" + std::to_string(i) + " ";
  Righe righe = Fabbricati(11);
  righe.push_back(Fabbricato("VIA 99 " + descrizione));
  const std::string file = stampa(righe);
  ASSERT_EQ(quotara::testing::NumeroPagine(file), 2);
  std::vector<std::string> stampate = ParoleVoci(file, 1);
  const std::vector<std::string> seconda = ParoleVoci(file, 2);
  EXPECT_FALSE(seconda.empty());
  stampate.insert(stampate.end(), seconda.begin(), seconda.end());
  const std::vector<std::string> attese = ParoleDi(descrizione);
  const auto inizio = std::find(stampate.begin(), stampate.end(), "PORTICO1");
  ASSERT_NE(inizio, stampate.end());
  // Joining both pages' words gives the description unbroken and in order, so nothing is lost at
  // the page break.
  EXPECT_TRUE(std::equal(attese.begin(), attese.end(), inizio));
  EXPECT_TRUE(InSequenza(TestiDisegnati(file), {"Rendita catastale: 1.234,56 - Percentuale di possesso: 50%"}));
  EXPECT_TRUE(TestoIn(Parole(file, 2), "Archivio dati catastali immobili - ROSSI MARIO", 1.5, 27.7));
}

TEST_F(StampaCatasto, AShareStoredWithItsPercentPrintsOnePercent) {
  const struct {
    std::string possesso, stampato;
  } casi[] = {{"50%", "50%"}, {"50", "50%"}, {"", "--"}, {"%", "--"}, {"33,3%", "33,3%"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.possesso);
    const Righe righe = {Linea({"ROSSI MARIO", "TORINO", "VIA ROMA 1", "0", "1", "", "2", "3", "", "A/2", "", "", "",
                                c.possesso, "100,00", "", "", ""}),
                         Linea({"ROSSI MARIO", "CHIERI", "CAMPO", "1", "7", "", "3", "44", "", "", "", "", "1500",
                                c.possesso, "", "9,00", "12,00", ""}),
                         Linea({"ROSSI MARIO", "PINO", "LOTTO", "2", "8", "", "4", "55", "", "", "", "", "800",
                                c.possesso, "50.000,00", "", "", ""})};
    const auto testi = TestiDisegnati(stampa(righe));
    EXPECT_TRUE(InSequenza(testi, {"Rendita catastale: 100,00 - Percentuale di possesso: " + c.stampato}));
    EXPECT_TRUE(InSequenza(
        testi,
        {"Partita: 7 Sez: -- Fg: 3 Num: 44 Sub: -- Mq: 1500 R.dom.: 12,00 - R.agr: 9,00 - Possesso: " + c.stampato}));
    EXPECT_TRUE(InSequenza(
        testi, {"Partita: 8 Sez: -- Fg: 4 Num: 55 Sub: -- Mq: 800 Rendita: 50.000,00 - Possesso: " + c.stampato}));
  }
}

class StampaImmobile : public ReportsTest {
 protected:
  std::string stampa(const SchedaImmobile& s) {
    // Same pattern as the list fixture: the record sheet is checked for validity and read back
    // from temp("immobiletasi.pdf").
    EXPECT_TRUE(MostraStampa(StampaImmobilePdf(s, desk.now())));
    const std::string file = temp("immobiletasi.pdf");
    EXPECT_EQ(ControllaPdf(file), "");
    return file;
  }
  static SchedaImmobile Scheda(int tipologia) {
    SchedaImmobile s;
    s.Nome = "ROSSI MARIO";
    s.Comune = "TORINO";
    s.Ubicazione = "VIA ROMA 1";
    s.Tipologia = tipologia;
    // Dati holds ten values that print in this order: Partita, Sezione, Foglio, Numero,
    // Subalterno, Categoria, Classe, Vani, Mq and the share. Index 9 is the share.
    s.Dati = {"123", "A", "12", "345", "6", "A/2", "3", "5,5", "90", "50"};
    s.Rendita = "1.234,56";
    s.RedditoAgrario = "9,00";
    s.RedditoDominicale = "12,00";
    s.Note = "Nota breve";
    return s;
  }
};

// A label at x 1.5 and its value at x 7, on the same line.
struct Voce {
  const char* etichetta;
  const char* valore;
  double y;
};
// For each item, checks the label at x 1.5 and its value at x 7 on the same y.
void ControllaVoci(const std::vector<Parola>& parole, std::initializer_list<Voce> voci) {
  for (const Voce& v : voci) {
    SCOPED_TRACE(v.etichetta);
    EXPECT_TRUE(TestoIn(parole, v.etichetta, 1.5, v.y));
    EXPECT_TRUE(TestoIn(parole, v.valore, 7, v.y));
  }
}

TEST_F(StampaImmobile, ABuildingShowsItsCategoryClassRoomsAndRendita) {
  const std::string file = stampa(Scheda(0));
  const auto parole = Parole(file);
  // Rows step down 0.6 cm from 25.5, and "Annotazioni" closes at 17.1 for a building.
  ControllaVoci(parole, {
                            {"Comune:", "TORINO", 25.5},
                            {"Ubicazione/Descrizione:", "VIA ROMA 1", 24.9},
                            {"Tipologia:", "Fabbricato", 24.3},
                            {"Partita:", "123", 23.7},
                            {"Sezione:", "A", 23.1},
                            {"Foglio:", "12", 22.5},
                            {"Numero:", "345", 21.9},
                            {"Subalterno:", "6", 21.3},
                            {"Categoria:", "A/2", 20.7},
                            {"Classe:", "3", 20.1},
                            {"Vani catastali:", "5,5", 19.5},
                            {"Metri quadrati:", "90", 18.9},
                            {"Percentuale di possesso:", "50%", 18.3},
                            {"Rendita catastale:", "1.234,56", 17.7},
                            {"Annotazioni:", "Nota breve", 17.1},
                        });
  EXPECT_TRUE(TestoIn(parole, "Archivio dati catastali immobili - ROSSI MARIO", 1.5, 27));
  EXPECT_TRUE(TestoIn(parole, "Stampato con Quotara - 2026", 1.5, 1));
  // The record sheet prints no page numbers, and a building shows no agrarian income.
  EXPECT_FALSE(ParolaPresente(parole, "pag."));
  EXPECT_FALSE(ParolaPresente(parole, "agrario:"));
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{file});
}

TEST_F(StampaImmobile, LandHasTwoIncomeLinesAndItsNotesBeginLower) {
  const auto parole = Parole(stampa(Scheda(1)));
  // Land skips category, class and rooms, yet "Metri quadrati" stays at 18.9 as for a building.
  // Its second income line puts the notes one row lower, at 16.5.
  ControllaVoci(parole, {{"Tipologia:", "Terreno", 24.3},
                         {"Metri quadrati:", "90", 18.9},
                         {"Reddito agrario:", "9,00", 17.7},
                         {"Reddito dominicale:", "12,00", 17.1},
                         {"Annotazioni:", "Nota breve", 16.5}});
  for (const char* assente : {"Categoria:", "Classe:", "catastali:", "catastale:"})
    EXPECT_FALSE(ParolaPresente(parole, assente)) << assente;
}

TEST_F(StampaImmobile, AnAreaAndARecordOfNoType) {
  auto parole = Parole(stampa(Scheda(2)));
  ControllaVoci(
      parole,
      {{"Tipologia:", "Area edificabile", 24.3}, {"Rendita:", "1.234,56", 17.7}, {"Annotazioni:", "Nota breve", 17.1}});
  EXPECT_FALSE(ParolaPresente(parole, "Categoria:"));

  SchedaImmobile nessuno = Scheda(-1);
  // With an empty share and type -1, the sheet prints no type name, "--" for the share, and no
  // Rendita.
  nessuno.Dati[9] = "";
  parole = Parole(stampa(nessuno));
  EXPECT_TRUE(TestoIn(parole, "Tipologia:", 1.5, 24.3));
  EXPECT_FALSE(TestoIn(parole, "Fabbricato", 7, 24.3));
  EXPECT_TRUE(TestoIn(parole, "--", 7, 18.3));  // no share: "--", as the list report prints it
  EXPECT_FALSE(ParolaPresente(parole, "%"));
  EXPECT_FALSE(ParolaPresente(parole, "Rendita:"));
  EXPECT_FALSE(ParolaPresente(parole, "Categoria:"));
  EXPECT_TRUE(TestoIn(parole, "Nota breve", 7, 17.1));
}

TEST_F(StampaImmobile, NotesOfSixtyFiveCharactersStayOneLineFromSixtySixTheyWrap) {
  SchedaImmobile s = Scheda(0);
  // 30 + 2 + 33 = 65 characters. The note is drawn as one unchanged text, both blanks included.
  s.Note = std::string(30, 'x') + "  " + std::string(33, 'z');  // 65, two blanks kept
  EXPECT_TRUE(InSequenza(TestiDisegnati(stampa(s)), {s.Note}));

  s.Note = std::string(30, 'a') + " " + std::string(35, 'b');  // 66
  const std::string file = stampa(s);
  // At 66 characters the note splits as DividiTesto splits it, and the second line is drawn 0.6 cm
  // lower.
  EXPECT_TRUE(InSequenza(TestiDisegnati(file), {std::string(30, 'a') + " ", std::string(35, 'b') + " "}));
  const auto parole = Parole(file);
  EXPECT_TRUE(TestoIn(parole, std::string(30, 'a'), 7, 17.1));
  EXPECT_TRUE(TestoIn(parole, std::string(35, 'b'), 7, 16.5));
}

TEST_F(StampaImmobile, AFirstWordOfSixtyFiveCharactersPrintsOnTheSecondLine) {
  SchedaImmobile s = Scheda(0);
  s.Note = std::string(65, 'x') + " fine";
  const auto parole = Parole(stampa(s));
  // As in DividiTesto, a first word of exactly 65 leaves the first line empty, so it is drawn at
  // 16.5 and "fine" at 15.9.
  EXPECT_TRUE(TestoIn(parole, std::string(65, 'x'), 7, 16.5));
  EXPECT_TRUE(TestoIn(parole, "fine", 7, 15.9));
}

TEST_F(StampaImmobile, LongNotesGoOnOverANewPage) {
  SchedaImmobile s = Scheda(1);
  std::string note;
  for (int i = 1; note.size() < 3000; ++i) note += "parola" + std::to_string(i) + " ";
  s.Note = note;
  const std::string file = stampa(s);
  const auto righe = DividiTesto(note, 65);
  // From y 16.5 the first page takes 26 lines down to y 1.5.
  const auto prima = Parole(file, 1);
  // substr up to the first blank gives a line's first word, which Parole reports as its own text.
  EXPECT_TRUE(TestoIn(prima, righe[0].substr(0, righe[0].find(' ')), 7, 16.5));
  EXPECT_TRUE(TestoIn(prima, righe[25].substr(0, righe[25].find(' ')), 7, 1.5));
  // Nothing is drawn below 0.9, which keeps clear of the footer at y 1.
  for (const Parola& p : prima) EXPECT_GE(p.y, 0.9) << p.testo;
  const auto seconda = Parole(file, 2);
  EXPECT_TRUE(TestoIn(seconda, "Archivio dati catastali immobili - ROSSI MARIO", 1.5, 27));
  EXPECT_TRUE(TestoIn(seconda, "Stampato con Quotara - 2026", 1.5, 1));
  EXPECT_TRUE(TestoIn(seconda, righe[26].substr(0, righe[26].find(' ')), 7, 25.5));
  // Every word of the notes is printed.
  std::set<std::string> stampate;
  for (int pagina : {1, 2})
    for (const Parola& p : Parole(file, pagina)) stampate.insert(p.testo);
  std::istringstream parole(note);
  for (std::string parola; parole >> parola;) EXPECT_TRUE(stampate.count(parola)) << parola;
}

// Values too long for one line (the location box takes any length) wrap at
// the frame's right edge; what follows moves down, line for line, so no line
// stands on another and no glyph passes x 19.5.
TEST_F(StampaImmobile, LongValuesWrapAtTheFrameAndPushTheRestDown) {
  for (const int tipologia : {0, 1}) {
    SCOPED_TRACE(tipologia);
    SchedaImmobile s = Scheda(tipologia);
    std::string ubicazione;
    for (int i = 1; ubicazione.size() < 240; ++i) ubicazione += "LOCALITA" + std::to_string(i) + " ";
    s.Ubicazione = ubicazione;
    s.Comune = "SAN GIOVANNI IN PERSICETO CON UN NOME MOLTO PIU LUNGO DEL SOLITO E ANCORA";
    // Sixty wide capitals with no blank, so the Partita value must be broken inside the word.
    s.Dati[0] = std::string(60, 'W');  // wide letters, no blank: broken inside the word
    s.Dati[9] = "100";
    s.Rendita = s.RedditoDominicale = "999.999.999.999,99";
    const std::string file = stampa(s);
    const auto parole = Parole(file);
    for (const Parola& p : parole) EXPECT_LE(p.x1, 19.5 + 0.01) << p.testo << " at " << p.y;
    // Every word of the location is printed, from x 7, the first beside its label.
    std::set<std::string> stampate;
    for (const Parola& p : parole) stampate.insert(p.testo);
    std::istringstream in(ubicazione);
    for (std::string w; in >> w;) EXPECT_TRUE(stampate.count(w)) << w;
    // The municipality takes two lines: the location starts one line lower.
    EXPECT_TRUE(TestoIn(parole, "Ubicazione/Descrizione:", 1.5, 24.3));
    EXPECT_TRUE(TestoIn(parole, "LOCALITA1", 7, 24.3));
    // The labels keep their order, each on a line of its own below the last
    // line of the value above.
    std::vector<std::string> etichette = {
        "Comune:",    "Ubicazione/Descrizione:", "Tipologia:", "Partita:", "Sezione:", "Foglio:", "Numero:",
        "Subalterno:"};
    if (tipologia == 0) etichette.insert(etichette.end(), {"Categoria:", "Classe:", "Vani"});
    etichette.insert(etichette.end(), {"Metri", "Percentuale", tipologia == 0 ? "Rendita" : "Reddito", "Annotazioni:"});
    // Each label must be found more than 0.05 below the previous one, so the labels keep their
    // order and never share a line.
    double sopra = 28;
    for (const std::string& e : etichette) {
      const auto it = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) {
        return p.testo == e && std::abs(p.x0 - 1.5) < 0.1 && p.y < sopra - 0.05;
      });
      ASSERT_NE(it, parole.end()) << e;
      sopra = it->y;
    }
    std::map<long, int> righeValori;  // lines of the value column, by y in tenths of a millimetre
    for (const Parola& p : parole)
      if (p.x0 >= 6.95 && std::abs(p.x0 - 7) < 0.05) ++righeValori[std::lround(p.y * 100)];
    for (const auto& [y, n] : righeValori) EXPECT_EQ(n, 1) << "two values start on the line at y " << y / 100.0;
    if (tipologia == 1) Immagine(file, "immobiletasi-valori-lunghi");
  }
}

TEST_F(StampaImmobile, LineBreaksInTheNotesMakeAValidFile) {
  SchedaImmobile s = Scheda(0);
  s.Note = "uno\r\ndue";
  // Passes when stampa's own checks pass: the report is shown and the file is valid.
  stampa(s);
}

// The share as the list report prints it: one "%" after it, "--" alone when
// there is none.
TEST_F(StampaImmobile, AShareStoredWithItsPercentPrintsOnePercent) {
  const struct {
    std::string possesso, stampato;
  } casi[] = {{"50%", "50%"}, {"50", "50%"}, {"", "--"}, {"%", "--"}, {"33,3%", "33,3%"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.possesso);
    SchedaImmobile s = Scheda(0);
    s.Dati[9] = c.possesso;
    const std::string file = stampa(s);
    const auto testi = TestiDisegnati(file);
    // The printed share occurs exactly once and stands at x 7, y 18.3.
    EXPECT_EQ(std::count(testi.begin(), testi.end(), c.stampato), 1);
    EXPECT_TRUE(TestoIn(Parole(file), c.stampato, 7, 18.3));
    // No text ends in a doubled "%", is a lone "%", or is "--%".
    for (const std::string& t : testi) EXPECT_FALSE(t.ends_with("%%") || t == "%" || t == "--%") << t;
  }
}

TEST_F(StampaImmobile, AWordLongerThanTheLineIsBrokenAtTheLineWidth) {
  const struct {
    const char* cosa;
    std::string note;
  } casi[] = {
      {"a code of 200 characters", "Codice " + std::string(200, '7') + " fine"},
      {"a word of capitals, wider than the column in 65 characters", "NOTA " + std::string(150, 'W')},
      {"a line of wide words",
       [] {
         std::string t;
         // Twelve "MMMMM " words: the wide glyphs test a width limit rather than a character
         // count.
         for (int i = 0; i < 12; ++i) t += "MMMMM ";
         return t + "fine";
       }()},
      {"narrow letters", std::string(300, 'i')},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cosa);
    SchedaImmobile s = Scheda(0);
    s.Note = c.note;
    const std::string file = stampa(s);
    std::string stampato;
    for (int pagina = 1; pagina <= quotara::testing::NumeroPagine(file); ++pagina)
      for (const Parola& p : Parole(file, pagina)) {
        EXPECT_LE(p.x1, 19.505) << p.testo;  // nothing past the frame's right edge
        EXPECT_GE(p.x0, 0) << p.testo;
        // Keeps only words from the value column at the notes row and below (notes start at 17.1),
        // joined without blanks.
        if (p.x0 > 6.9 && p.y < 17.2) stampato += p.testo;
      }
    // Every character of the notes is on the page, in order.
    std::string attese;
    for (const char ch : c.note)
      if (ch != ' ') attese += ch;
    // The notes without their blanks must equal what was drawn, so each broken word loses no
    // character and repeats none.
    EXPECT_EQ(stampato, attese);
  }
}

}  // namespace
}  // namespace reports::testing
