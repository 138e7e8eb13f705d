// The form filler: reading an FDF, filling the F24 template, the form's sums,
// narrower text for long values, and what it does when the form is missing.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <regex>

#include "PdfTestSupport.h"
#include "support/Pdf.h"
#include "pdf/CompilazioneModulo.h"

namespace {

using pdf::CompilaModulo;
using pdf::ErroreCompilazione;
using pdf::LeggiFdf;
using quotara::testing::Esegui;

// The project's structural check (the filled files come from qpdf, not from our writer).
void controlla(const std::string& pdf) { EXPECT_EQ(quotara::testing::ControllaPdf(pdf), "") << pdf; }

// A scratch folder of the running test.
std::string cartella() {
  // Each call deletes the folder and creates it again, so the test that calls it starts with no
  // files in it.
  const std::string dir = pdftest::outPath("d");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes the bytes exactly as given, in binary so CR LF pairs stay as they are, and replaces any
// earlier file.
void scrivi(const std::string& percorso, const std::string& byte) { std::ofstream(percorso, std::ios::binary) << byte; }

// An FDF of the program's shape: entries as given (already escaped, Windows-1252).
std::string fdf(const std::vector<std::pair<std::string, std::string>>& voci, const std::string& pdf) {
  // The header, a line of high bytes, and the start of object 1 with its Fields array, with CR LF
  // line ends as the program writes them.
  std::string s = "%FDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj<</FDF<</Fields[\r\n";
  // Names and values go between the parentheses unchanged, so callers pass them already escaped
  // and in Windows-1252.
  for (const auto& [nome, valore] : voci) s += "<</T(" + nome + ")/V(" + valore + ")>>\r\n";
  // The /F entry names the form to fill, and the trailer points its Root at object 1.
  return s + "]/F(" + pdf + ")>>>>\r\nendobj\r\ntrailer\r\n<</Root 1 0 R>>\r\n%%EOF\r\n";
}

// Templates are read from the source tree's resources folder and copied before use, so filling
// never changes them.
std::string modello(const char* nome) { return std::string(QUOTARA_SOURCE_DIR) + "/resources/" + nome; }

std::map<std::string, std::string> valori(const std::string& pdf) { return quotara::testing::ValoriCampi(pdf); }

TEST(LeggiFdf, ReadsTheEntriesAndTheFile) {
  struct Caso {
    const char* descrizione;
    std::string byte;
    std::vector<std::pair<std::string, std::string>> campi;
    std::string pdf;
  };
  const Caso casi[] = {
      {"plain", fdf({{"a", "1"}, {"b", ""}}, "/x/y.pdf"), {{"a", "1"}, {"b", ""}}, "/x/y.pdf"},
      {"the three escapes", fdf({{"a", "\\(x\\) \\\\ y"}}, "/p\\(1\\).pdf"), {{"a", "(x) \\ y"}}, "/p(1).pdf"},
      {"balanced parentheses need no escape", fdf({{"a", "(x)"}}, "/p.pdf"), {{"a", "(x)"}}, "/p.pdf"},
      {"Windows-1252 bytes", fdf({{"a", "\x80 \xC8\xD2 \xE8"}}, "/d\xE8.pdf"), {{"a", "€ ÈÒ è"}}, "/dè.pdf"},
      {"a check box keeps its name",
       "%FDF-1.2\r\n1 0 obj<</FDF<</Fields[\r\n<</T(c)/V/S#EC>>\r\n<</T(d)/V/Off>>\r\n"
       "]/F(/p.pdf)>>>>\r\n",
       {{"c", "/S#EC"}, {"d", "/Off"}},
       "/p.pdf"},
      {"no fields", fdf({}, "/p.pdf"), {}, "/p.pdf"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // LeggiFdf works on bytes in memory, not on a file, and its values compare as UTF-8, as the
    // Windows-1252 case shows.
    const auto d = LeggiFdf(c.byte);
    EXPECT_EQ(d.Campi, c.campi);
    EXPECT_EQ(d.Pdf, c.pdf);
  }
}

TEST(LeggiFdf, RefusesWhatIsNotSuchAFile) {
  // Refused in turn: no bytes, a PDF header, an FDF with no Fields, a value never closed, an entry
  // with no /V, and a Fields array with no /F after it.
  for (const std::string& byte :
       {std::string(""), std::string("%PDF-1.4\r\n"), std::string("%FDF-1.2\r\nniente"),
        std::string("%FDF-1.2\r\n/Fields[<</T(a)/V(1"), std::string("%FDF-1.2\r\n/Fields[<</T(a)>>]/F(x)"),
        std::string("%FDF-1.2\r\n/Fields[]")}) {
    EXPECT_THROW(LeggiFdf(byte), ErroreCompilazione) << byte;
  }
}

TEST(CompilaModulo, FillsTheValuesAndTheFormsSums) {
  const std::string dir = cartella();
  const std::string copia = dir + "/f24tasi_A.pdf";
  std::filesystem::copy_file(modello("f24tasi.pdf"), copia);
  // The surname mixes Windows-1252 letters, the euro byte, balanced parentheses and a doubled
  // backslash that decodes to one.
  scrivi(dir + "/f24tasi_A.fdf", fdf({{"cognome", "\xC8\xD2 \x80 (INT. 2) A\\\\B"},
                                      {"nome", "NICCOL\xD2"},
                                      {"cf1", "R"},
                                      {"imu1", "150"},
                                      {"imu2", "80"},
                                      {"imu3", "40"},
                                      {"detrazione", "50"}},
                                     copia));
  // The filled copy is written beside the FDF, named after it with -compilato.pdf in place of the
  // extension, and its path is returned.
  const std::string compilato = CompilaModulo(dir + "/f24tasi_A.fdf");
  EXPECT_EQ(compilato, dir + "/f24tasi_A-compilato.pdf");
  controlla(compilato);

  const auto v = valori(compilato);
  EXPECT_EQ(v.at("cognome"), "ÈÒ € (INT. 2) A\\B");
  EXPECT_EQ(v.at("nome"), "NICCOLÒ");
  EXPECT_EQ(v.at("cf1"), "R");
  EXPECT_EQ(v.at("imu1"), "150");
  EXPECT_EQ(v.at("detrazione"), "50");
  // Each of the three totals is 150 + 80 + 40 = 270, so the 50 of detrazione is not taken off any
  // of them.
  for (const char* totale : {"totimu", "saldoimu", "saldo"}) EXPECT_EQ(v.at(totale), "270") << totale;

  // On the page, not only in the fields.
  const std::string testo = quotara::testing::TestoPagina(compilato);
  for (const char* atteso : {"ÈÒ € (INT. 2) A\\B", "NICCOLÒ", "150", "270"})
    EXPECT_NE(testo.find(atteso), std::string::npos) << atteso << "\n" << testo;
  // Amounts stand at the right of their box (imu1: 308 to 408 points), a single character
  // in the middle of its own (cf1: 120 to 131).
  const auto parole = quotara::testing::Parole(compilato);
  // Returns the first word with exactly that text. Otherwise it records a failure and returns an
  // empty Parola, so the checks below still run.
  auto parola = [&](const std::string& t) {
    for (const auto& p : parole)
      if (p.testo == t) return p;
    ADD_FAILURE() << t;
    return quotara::testing::Parola{};
  };
  // About 28.346 points per centimetre; word positions are compared in points after this
  // conversion.
  constexpr double kPunti = 72 / 2.54;
  // The right edge should fall near 406, two points inside the box's 408 edge.
  EXPECT_NEAR(parola("150").x1 * kPunti, 406, 1);
  const auto r = parola("R");
  // The centre of "R" should be at (120 + 131) / 2 = 125.5.
  EXPECT_NEAR((r.x0 + r.x1) / 2 * kPunti, 125.5, 1);
  // Rendering at 60 dpi with pdftoppm shows that a rasteriser can draw the page; the first page
  // comes out as pagina-1.png.
  Esegui("pdftoppm -png -r 60 '" + compilato + "' '" + dir + "/pagina'");
  EXPECT_TRUE(std::filesystem::exists(dir + "/pagina-1.png"));

  // The same input gives the same bytes.
  const std::string prima = pdftest::readFile(compilato);
  // Filling again overwrites the -compilato.pdf left by the first run.
  CompilaModulo(dir + "/f24tasi_A.fdf");
  EXPECT_TRUE(prima == pdftest::readFile(compilato));
}

TEST(CompilaModulo, SumsTheTenRowsOfTheSimplifiedForm) {
  const std::string dir = cartella();
  const std::string copia = dir + "/f24tasi_B_s.pdf";
  std::filesystem::copy_file(modello("f24tasisemplificato.pdf"), copia);
  std::vector<std::pair<std::string, std::string>> voci;
  // imu1 to imu10 hold 1 to 10, which sum to 55.
  for (int i = 1; i <= 10; ++i) voci.emplace_back("imu" + std::to_string(i), std::to_string(i));
  voci.emplace_back("imu3", "");  // written again, empty: counts 0
  scrivi(dir + "/f24tasi_B_s.fdf", fdf(voci, copia));
  const auto v = valori(CompilaModulo(dir + "/f24tasi_B_s.fdf"));
  // The later, empty imu3 replaces the 3, so the total is 55 - 3 = 52.
  EXPECT_EQ(v.at("totimu"), "52");
  EXPECT_EQ(v.at("imu10"), "10");
}

TEST(CompilaModulo, NarrowsAValueWiderThanItsBox) {
  const std::string dir = cartella();
  const std::string copia = dir + "/m.pdf";
  std::filesystem::copy_file(modello("f24tasi.pdf"), copia);
  // Sixty capital W, a value this test expects to stay too wide even at the floor size.
  const std::string lungo(60, 'W');
  scrivi(dir + "/m.fdf",
         fdf({{"cognome", "ROSSI"}, {"nome", "MARIA ANTONIETTA GIUSEPPINA FRANCESCA"}, {"comune", lungo}}, copia));
  const std::string compilato = CompilaModulo(dir + "/m.fdf");
  controlla(compilato);
  const std::string pdf = pdftest::readFile(compilato);
  // The /DA of each field's own object.
  auto dimensione = [&](const std::string& campo) {
    // Finds the field by its /T entry, then takes the text from the preceding " obj" to the next
    // "endobj". That way the /DA read belongs to this field and not to a neighbouring one.
    const size_t t = pdf.find("/T (" + campo + ")");
    const size_t inizio = pdf.rfind(" obj", t), fine = pdf.find("endobj", t);
    std::smatch m;
    const std::string oggetto = pdf.substr(inizio, fine - inizio);
    // The font size is the number before Tf in a /DA that uses Helv.
    EXPECT_TRUE(std::regex_search(oggetto, m, std::regex(R"(/DA \(/Helv ([0-9.]+) Tf)"))) << campo;
    return std::stod(m[1]);
  };
  EXPECT_EQ(dimensione("cognome"), 9);  // fits
  // The long first name is narrowed below the default 9 but stays above the 5-point floor.
  const double nome = dimensione("nome");
  EXPECT_LT(nome, 9);
  EXPECT_GT(nome, 5);
  EXPECT_EQ(dimensione("comune"), 5);  // never below 5 points
  const std::string testo = quotara::testing::TestoPagina(compilato);
  // The narrowed value still appears whole in the page text.
  EXPECT_NE(testo.find("MARIA ANTONIETTA GIUSEPPINA FRANCESCA"), std::string::npos) << testo;
}

TEST(CompilaModulo, UsesTheTwinWhenTheNamedFormIsMissing) {
  const std::string dir = cartella();
  std::filesystem::copy_file(modello("f24tasi.pdf"), dir + "/c.pdf");
  // The FDF names a folder that does not exist, and the c.pdf copied beside c.fdf must be filled
  // instead.
  scrivi(dir + "/c.fdf", fdf({{"cognome", "VERDI"}}, "/nessuna/cartella/\x3F\x3F/c.pdf"));
  EXPECT_EQ(valori(CompilaModulo(dir + "/c.fdf")).at("cognome"), "VERDI");
}

TEST(CompilaModulo, SaysWhichFileItCouldNotFill) {
  const std::string dir = cartella();
  struct Caso {
    const char* descrizione;
    std::function<void()> prepara;
    const char* frammento;
  };
  // Each case sets up one failure and gives a piece of text that the message must contain. "no
  // FDF" sets up nothing, so c.fdf itself is missing.
  const Caso casi[] = {
      {"no FDF", [] {}, "c.fdf"},
      {"no form", [&] { scrivi(dir + "/c.fdf", fdf({}, dir + "/manca.pdf")); }, "manca.pdf"},
      {"not a PDF",
       [&] {
         scrivi(dir + "/c.pdf", "niente");
         scrivi(dir + "/c.fdf", fdf({}, dir + "/c.pdf"));
       },
       // In Italian first; the PDF library's own words only after them.
       "c.pdf\" non è un PDF leggibile ("},
      {"the filled copy cannot be written",
       [&] {
         std::filesystem::copy_file(modello("f24tasi.pdf"), dir + "/c.pdf");
         // A non-empty directory at the output path makes writing the filled copy fail.
         std::filesystem::create_directories(dir + "/c-compilato.pdf/x");
         scrivi(dir + "/c.fdf", fdf({}, dir + "/c.pdf"));
       },
       "c-compilato.pdf"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.descrizione);
    // The folder is rebuilt for every case, so files left by one case cannot make the next one
    // pass.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    c.prepara();
    try {
      CompilaModulo(dir + "/c.fdf");
      ADD_FAILURE() << "no error";
    } catch (const ErroreCompilazione& e) {
      const std::string testo = e.what();
      // rfind from position 0 matches only at the start, so this checks that the message begins
      // with the Italian prefix naming the FDF.
      EXPECT_EQ(testo.rfind("Impossibile compilare il modulo \"" + dir + "/c.fdf\": ", 0), 0u) << testo;
      EXPECT_NE(testo.find(c.frammento), std::string::npos) << testo;
    }
    // Whatever failed, no regular file with the filled name is left; in the last case that path
    // stays a directory.
    EXPECT_FALSE(std::filesystem::is_regular_file(dir + "/c-compilato.pdf"));
  }
}

}  // namespace
