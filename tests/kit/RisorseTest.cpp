// The resources written out byte for byte and opened, and the pictures and
// icons the windows show.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "archives/Archivio.h"
#include "archives/Catasto.h"
#include "archives/Immobili.h"
#include "archives/Strumenti.h"
#include "archives/frmCategorie.h"
#include "calculation/MainForm.h"
#include "calculation/frmAcconto.h"
#include "calculation/frmPertinenze.h"
#include "f24/ArchivioF24.h"
#include "f24/Verifica.h"
#include "f24/frmF24.h"
#include "f24/frmModelliF24.h"
#include "f24/frmTributi.h"
#include "fiscalcode/frmCFdati.h"
#include "fiscalcode/frmCodComune.h"
#include "fiscalcode/frmSceltaComune.h"
#include "forms/KeyTable.h"
#include "frame/About.h"
#include "resources/Resources.h"
#include "kit/Risorse.h"
#include "support/ShellFixture.h"

namespace shell::testing {
namespace {

using namespace forms;
namespace fs = std::filesystem;

class RisorseTest : public ShellTest {
 protected:
  std::string leggi(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

struct Pagina {
  const char* file;
  int numero;
};

class PagineHtml : public RisorseTest, public ::testing::WithParamInterface<Pagina> {};

TEST_P(PagineHtml, AreWrittenByteForByteOverALargerFileAndOpened) {
  const auto [file, numero] = GetParam();
  std::ofstream(temp(file), std::ios::binary) << std::string(100000, 'z');

  ApriRisorsaHtml(file, numero);

  const auto byte = CaricaRisorsa(TipoRisorsa::Html, numero);
  ASSERT_TRUE(byte);
  EXPECT_EQ(leggi(temp(file)), *byte);
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{temp(file)});
}

INSTANTIATE_TEST_SUITE_P(Guide, PagineHtml, ::testing::Values(Pagina{"tasiguida.htm", 101}, Pagina{"tasi.htm", 102}));

TEST_F(RisorseTest, TheHelpPagesAreCrLfTextWithTheirKeyTopics) {
  const std::string guida(*CaricaRisorsa(TipoRisorsa::Html, RisorsaGuida));
  const std::string tasi(*CaricaRisorsa(TipoRisorsa::Html, RisorsaTasi));
  for (const std::string* pagina : {&guida, &tasi}) {
    EXPECT_EQ(pagina->find('\n'), pagina->find("\r\n") + 1);
    EXPECT_EQ(pagina->find("\n\n"), std::string::npos);
    EXPECT_NE(pagina->find("</html>"), std::string::npos);
  }
  for (const char* parola : {"Totali", "Archivio", "Catasto", "Stampa", "Strumenti"})
    EXPECT_NE(guida.find(parola), std::string::npos) << parola;
  for (const char* parola :
       {"3958", "3959", "3960", "3961", "16 giugno", "16 dicembre", "160", "per mille", "occupante"})
    EXPECT_NE(tasi.find(parola), std::string::npos) << parola;
}

// What the windows send the user to read: the guide has a section on forms
// for several municipalities and one on appurtenances, both in its index,
// and every link of the index leads to a section.
TEST_F(RisorseTest, TheGuideExplainsWhatTheWindowsSendTheUserToReadIt) {
  const std::string guida(*CaricaRisorsa(TipoRisorsa::Html, RisorsaGuida));
  for (const char* parola :
       {"<a href=\"#comuni\">", "<h2 id=\"comuni\">", "Crea F24 per pi&ugrave; comuni", "<b>Memorizza</b>",
        "<b>Azzera</b>", "semplificato", "detrazione", "<a href=\"#pertinenze\">", "<h2 id=\"pertinenze\">", "C/2",
        "C/6", "C/7", "Copia il totale", "percentuale di possesso", "IBAN"})
    EXPECT_NE(guida.find(parola), std::string::npos) << parola;
  for (size_t p = guida.find("href=\"#"); p != std::string::npos; p = guida.find("href=\"#", p + 1)) {
    const size_t inizio = p + 7;
    const std::string nome = guida.substr(inizio, guida.find('"', inizio) - inizio);
    EXPECT_NE(guida.find("id=\"" + nome + "\""), std::string::npos) << nome;
  }
}

// The text a reader sees in a section of the guide: from its heading to the
// next one, without tags, with its entities as characters and every run of
// blanks and line breaks as one blank.
std::string TestoSezione(const std::string& guida, const std::string& id) {
  const size_t inizio = guida.find("<h2 id=\"" + id + "\">");
  if (inizio == std::string::npos) return {};
  const std::string html = guida.substr(inizio, guida.find("<h2", inizio + 1) - inizio);
  const std::pair<const char*, const char*> entita[] = {
      {"&agrave;", "\u00E0"}, {"&egrave;", "\u00E8"}, {"&eacute;", "\u00E9"}, {"&igrave;", "\u00EC"},
      {"&ograve;", "\u00F2"}, {"&ugrave;", "\u00F9"}, {"&laquo;", "\u00AB"},  {"&raquo;", "\u00BB"},
      {"&hellip;", "\u2026"}, {"&nbsp;", " "},        {"&amp;", "&"}};
  std::string testo;
  bool tag = false;
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    if (tag || c == '<') {
      tag = c != '>';
      continue;
    }
    std::string_view pezzo(&html[i], 1);
    if (c == '&')
      for (const auto& [nome, carattere] : entita)
        if (html.compare(i, std::strlen(nome), nome) == 0) {
          pezzo = carattere;
          i += std::strlen(nome) - 1;
          break;
        }
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!testo.empty() && testo.back() != ' ') testo += ' ';
    } else {
      testo += pezzo;
    }
  }
  return testo;
}

// Every key the windows answer (the program's own key table) has its line in
// "Uso della tastiera", by the name the table gives it.
TEST_F(RisorseTest, TheGuideNamesEveryKeyTheWindowsAnswer) {
  const std::string guida(*CaricaRisorsa(TipoRisorsa::Html, RisorsaGuida));
  const std::string tastiera = TestoSezione(guida, "tastiera");
  ASSERT_NE(tastiera.find("Uso della tastiera"), std::string::npos);
  for (const forms::keys::Row& riga : forms::keys::kTable)
    EXPECT_NE(tastiera.find(riga.name), std::string::npos) << riga.name;
  // The line the guide had wrong: Esc also closes windows, and says which.
  for (const char* parola : {"Esc chiude", "ricerca del codice catastale", "categorie catastali", "codici tributo TASI",
                             "archivio dei dati F24", "modelli F24 salvati", "pagina Info", "Copia dati negli appunti",
                             "1980-01-01", "1/1/1980", "01011980"})
    EXPECT_NE(tastiera.find(parola), std::string::npos) << parola;
}

// A window of type T as it is made: whether Esc closes it, and how many of
// its lists take a row on a double click (and so on Enter).
struct Finestra {
  bool escChiude;
  int listeCheScelgono;
};
template <class T>
Finestra Fatta() {
  const T finestra;
  Finestra f{finestra.EscapeCloses(), 0};
  for (const Control* c : finestra.controls())
    if (const auto* lista = dynamic_cast<const ListBox*>(c); lista && lista->DblClick) ++f.listeCheScelgono;
  return f;
}

// The text of `testo` from `inizio` to `fine`, both excluded; empty when
// either is missing.
std::string Tra(const std::string& testo, const std::string& inizio, const std::string& fine) {
  const size_t da = testo.find(inizio);
  if (da == std::string::npos) return {};
  const size_t a = testo.find(fine, da + inizio.size());
  return a == std::string::npos ? std::string() : testo.substr(da + inizio.size(), a - da - inizio.size());
}

// "Uso della tastiera" names every window the user meets in the sentence
// that says what Esc does there, closing it or moving back a field, and says
// what Enter does on every list that takes a row as a double click does. A
// window whose Esc changes, or a list that starts taking rows, without the
// guide following fails here. (The record window sets its Esc when it opens,
// by what it is opened for: its own tests hold it to the two lines named
// here.)
TEST_F(RisorseTest, TheGuideSaysForEveryWindowWhatEscAndEnterDoThere) {
  const std::string tastiera = TestoSezione(std::string(*CaricaRisorsa(TipoRisorsa::Html, RisorsaGuida)), "tastiera");
  const std::string chiude = Tra(tastiera, "Esc chiude, come il pulsante Chiudi,", "Nelle altre pagine e finestre");
  const std::string indietro = Tra(tastiera, "Nelle altre pagine e finestre (", ") Esc non chiude nulla");
  const std::string invio = Tra(tastiera, "Sulla riga selezionata di un elenco Invio fa quel che fa il doppio clic:",
                                "Solo nell'elenco della pagina Totali");
  ASSERT_FALSE(chiude.empty());
  ASSERT_FALSE(indietro.empty());
  ASSERT_FALSE(invio.empty());
  const struct {
    const char* nome;  // as the guide names it
    bool chiude;
    const char* invio;    // what Enter does on its list, as the guide says it
    Finestra (*fatta)();  // none for the record window
  } finestre[] = {
      {"la ricerca del codice catastale del comune", true, nullptr, Fatta<fiscalcode::frmCodComune>},
      {"l'elenco dei comuni con lo stesso nome", true, "nell'elenco dei comuni con lo stesso nome sceglie il comune",
       Fatta<fiscalcode::frmSceltaComune>},
      {"le categorie catastali", true, "nelle categorie catastali inserisce la categoria",
       Fatta<archives::frmCategorie>},
      {"i codici tributo TASI", true, nullptr, Fatta<f24::frmTributi>},
      {"l'archivio dei dati F24", true, "nell'archivio dei dati F24 carica i dati del contribuente",
       Fatta<f24::ArchivioF24>},
      {"l'archivio dei modelli F24 salvati", true, "nell'archivio dei modelli F24 salvati apre il modello",
       Fatta<f24::frmModelliF24>},
      {"i dati catastali aperti con Visualizza immobile", true, nullptr, nullptr},
      {"il calcolo del codice fiscale", true, nullptr, Fatta<fiscalcode::frmCFdati>},
      {"la pagina Info", true, nullptr, Fatta<About>},
      {"calcolo", false, nullptr, Fatta<calculation::MainForm>},
      {"pertinenze", false, nullptr, Fatta<calculation::frmPertinenze>},
      {"acconto versato", false, nullptr, Fatta<calculation::frmAcconto>},
      {"Totali", false, nullptr, Fatta<f24::Verifica>},
      {"Archivio", false, "nella pagina Archivio carica il calcolo nella pagina del calcolo",
       Fatta<archives::Archivio>},
      {"Catasto", false, "nella pagina Catasto mostra i dati catastali dell'immobile", Fatta<archives::Immobili>},
      {"dati catastali da inserire o modificare", false, nullptr, Fatta<archives::Catasto>},
      {"Strumenti", false, nullptr, Fatta<archives::Strumenti>},
      {"modello F24", false, nullptr, Fatta<f24::frmF24>},
  };
  for (const auto& f : finestre) {
    SCOPED_TRACE(f.nome);
    EXPECT_NE((f.chiude ? chiude : indietro).find(f.nome), std::string::npos);
    if (f.invio) {
      EXPECT_NE(invio.find(f.invio), std::string::npos) << f.invio;
    }
    if (!f.fatta) continue;
    const Finestra fatta = f.fatta();
    EXPECT_EQ(fatta.escChiude, f.chiude);
    EXPECT_EQ(fatta.listeCheScelgono > 0, f.invio != nullptr) << "lists that take a row on Enter";
  }
}

TEST_F(RisorseTest, TheMunicipalityTableIsHtmlResource103) {
  EXPECT_EQ(CaricaRisorsa(TipoRisorsa::Html, RisorsaComuni), resources::find("codfis.imu"));
  EXPECT_FALSE(CaricaRisorsa(TipoRisorsa::Html, 104));
}

TEST_F(RisorseTest, TheBlankF24FormIsWrittenWholeAndOpened) {
  const auto modello = CaricaRisorsa(TipoRisorsa::Custom, RisorsaModelloF24);
  ASSERT_TRUE(modello);
  std::ofstream(temp("f24tasi.pdf")) << "copia precedente";
  ApriModelloF24();
  EXPECT_EQ(leggi(temp("f24tasi.pdf")), std::string(modello->begin(), modello->end()));
  EXPECT_EQ(desk.openedDocuments(), std::vector<std::string>{temp("f24tasi.pdf")});
}

TEST_F(RisorseTest, AMissingResourceWritesNothing) {
  EXPECT_FALSE(SalvaRisorsaInFile(TipoRisorsa::Custom, 199, temp("manca.pdf")));
  EXPECT_FALSE(fs::exists(temp("manca.pdf")));
}

TEST_F(RisorseTest, SalvaRisorsaInFileReportsAFolderThatIsMissing) {
  EXPECT_FALSE(SalvaRisorsaInFile(TipoRisorsa::Html, RisorsaGuida, (base / "manca" / "guida.htm").string()));
  EXPECT_TRUE(SalvaRisorsaInFile(TipoRisorsa::Html, RisorsaGuida, temp("guida.htm")));
}

TEST_F(RisorseTest, ThePicturesHaveTheirSizes) {
  const Image splash = ImmagineRisorsa(ImmagineSplash);
  EXPECT_EQ(splash.width(), 363);
  EXPECT_EQ(splash.height(), 170);
  const Image barra = ImmagineRisorsa(ImmagineBarra);
  EXPECT_EQ(barra.width(), 250);
  EXPECT_EQ(barra.height(), 75);
  EXPECT_EQ(ImmagineRisorsa("manca.bmp").width(), 0);
}

// The disabled row is drawn in the three 3D colours only, so that the
// toolbar's colour mapping turns all of it into the desktop's colours; the
// unused tenth column is plain face.
TEST_F(RisorseTest, TheToolbarStripUsesThe3DColoursWhereItMust) {
  const Image barra = ImmagineRisorsa(ImmagineBarra);
  const Color bianco = RGB(255, 255, 255), scuro = RGB(128, 128, 128), chiaro = RGB(192, 192, 192);
  for (int y = 50; y < 75; ++y)
    for (int x = 0; x < 225; ++x) {
      const Color c = barra.pixel(x, y);
      ASSERT_TRUE(c == bianco || c == scuro || c == chiaro) << x << "," << y;
    }
  for (int y = 0; y < 75; ++y)
    for (int x = 225; x < 250; ++x) ASSERT_EQ(barra.pixel(x, y), chiaro) << x << "," << y;
  for (int colonna = 0; colonna < 9; ++colonna) {
    int disegnati = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) disegnati += barra.pixel(colonna * 25 + x, y) != chiaro;
    EXPECT_GT(disegnati, 50) << "column " << colonna;
  }
}

struct Icona {
  int posizione, lato;
  bool esiste;
};

class Icone : public RisorseTest, public ::testing::WithParamInterface<Icona> {};

TEST_P(Icone, AreReadInTheNearestSizeOverTheBackground) {
  const auto [posizione, lato, esiste] = GetParam();
  const Color sfondo = RGB(255, 0, 255);
  const auto icona = IconaProgramma(posizione, lato, sfondo);
  ASSERT_EQ(icona.has_value(), esiste);
  if (!esiste) return;
  const int atteso = lato >= 24 && posizione == 0 ? 32 : 16;
  EXPECT_EQ(icona->width(), atteso);
  EXPECT_EQ(icona->height(), atteso);
  int trasparenti = 0;
  for (Color c : icona->pixels()) trasparenti += c == sfondo;
  EXPECT_GT(trasparenti, 0);
  EXPECT_LT(trasparenti, atteso * atteso);
}

INSTANTIATE_TEST_SUITE_P(Posizioni, Icone,
                         ::testing::Values(Icona{0, 32, true}, Icona{0, 16, true}, Icona{1, 16, true},
                                           Icona{2, 16, true}, Icona{1, 32, true}, Icona{3, 16, false},
                                           Icona{-1, 16, false}));

TEST_F(RisorseTest, ThePointerOfTheGuideLinkIsACursorFile) {
  const auto cur = resources::find(PuntatoreMano);
  ASSERT_TRUE(cur);
  ASSERT_GE(cur->size(), 22u);
  EXPECT_EQ(cur->substr(0, 4), std::string_view("\0\0\2\0", 4));
}

}  // namespace
}  // namespace shell::testing
