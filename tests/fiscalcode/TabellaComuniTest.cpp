// The municipality table: the embedded resource, its copy in the temporary
// folder, the loader and the lookups the municipality-code window relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "fiscalcode/modCodFis.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "resources/Resources.h"
#include "support/ProgramTest.h"

using namespace fiscalcode;

namespace {

// The test's own scratch folder, the temporary folder of the program.
std::string cartella() { return quotara::testing::CartellaTest().string(); }

class TabellaComuni : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setTempFolderForTests(cartella());
    ASSERT_TRUE(EstraiFileComuni());
    ASSERT_TRUE(CaricaComuni());
  }
  void TearDown() override { SvuotaComuni(); }

  // A table of our own, loaded in place of the real one.
  static void caricaProva(const std::string& byte) {
    const std::string percorso = cartella() + "/prova.imu";
    platform::writeFileAtomic(percorso, byte);
    ASSERT_TRUE(CaricaComuni(percorso));
  }

  static std::vector<std::string> righe(const std::vector<size_t>& indici) {
    std::vector<std::string> r;
    for (size_t i : indici) r.push_back(ComuniNome[i] + "," + ComuniCodice[i] + "," + ComuniProvincia[i]);
    return r;
  }
  // The rows with their days, as the file writes them.
  static std::vector<std::string> righeConGiorni(const std::vector<size_t>& indici) {
    std::vector<std::string> r = righe(indici);
    for (size_t k = 0; k < indici.size(); ++k)
      r[k] += "," + std::to_string(ComuniDal[indici[k]]) + "," + std::to_string(ComuniAl[indici[k]]);
    return r;
  }
};

using namespace std::chrono;
// The day the headless desktop calls today, the table's "in use" day for the
// municipality-code window.
constexpr year_month_day kOggi = 2026y / December / 9;

TEST_F(TabellaComuni, WrittenFileIsTheEmbeddedResource) {
  auto risorsa = resources::find("codfis.imu");
  ASSERT_TRUE(risorsa);
  EXPECT_EQ(PercorsoFileComuni(), cartella() + "/codfis.imu");
  EXPECT_EQ(platform::readFile(PercorsoFileComuni()), *risorsa);
  // Written again over a larger file, it has exactly the resource's bytes.
  platform::writeFileAtomic(PercorsoFileComuni(), std::string(risorsa->size() + 100, 'x'));
  ASSERT_TRUE(EstraiFileComuni());
  EXPECT_EQ(platform::readFile(PercorsoFileComuni()), *risorsa);
}

TEST_F(TabellaComuni, EmbeddedNames) {
  auto nomi = resources::names();
  EXPECT_TRUE(std::is_sorted(nomi.begin(), nomi.end()));
  EXPECT_NE(std::find(nomi.begin(), nomi.end(), "codfis.imu"), nomi.end());
  EXPECT_EQ(std::find(nomi.begin(), nomi.end(), "README.md"), nomi.end());
  EXPECT_EQ(std::find(nomi.begin(), nomi.end(), "CMakeLists.txt"), nomi.end());
  EXPECT_FALSE(resources::find("codfis"));
  EXPECT_FALSE(resources::find(""));
}

TEST_F(TabellaComuni, RealTableShape) {
  // The committed table (see resources/README.md): the places in use first,
  // then the municipalities of the past.
  ASSERT_EQ(ComuniNome.size(), 10065u);
  ASSERT_EQ(ComuniCodice.size(), ComuniNome.size());
  ASSERT_EQ(ComuniProvincia.size(), ComuniNome.size());
  ASSERT_EQ(ComuniDal.size(), ComuniNome.size());
  ASSERT_EQ(ComuniAl.size(), ComuniNome.size());
  constexpr size_t inUso = 8112;
  EXPECT_EQ(righe({0}), std::vector<std::string>{"ABANO TERME,A001,PD"});
  EXPECT_EQ(righe({inUso - 1}), std::vector<std::string>{"ZUNGRI,M204,VV"});
  EXPECT_EQ(righe({inUso}), std::vector<std::string>{"ABBADIA ALPINA,A003,TO"});
  EXPECT_EQ(righe({ComuniNome.size() - 1}), std::vector<std::string>{"ZURI,M206,CA"});

  const std::regex nome("[A-Z][A-Z '\\-()/]*"), codice("[A-Z][0-9]{3}"), provincia("[A-Z]{2}");
  constexpr int oggi = 20261209;
  size_t stati = 0;
  for (size_t i = 0; i < ComuniNome.size(); ++i) {
    SCOPED_TRACE(ComuniNome[i]);
    ASSERT_TRUE(std::regex_match(ComuniNome[i], nome));
    ASSERT_TRUE(std::regex_match(ComuniCodice[i], codice));
    ASSERT_TRUE(std::regex_match(ComuniProvincia[i], provincia));
    bool estero = ComuniProvincia[i] == "EE";
    ASSERT_EQ(estero, ComuniCodice[i][0] == 'Z');
    // Every row in use today began by today and has no end; every other one
    // ended by today, after it began.
    ASSERT_EQ(i < inUso, ComuniAl[i] == 0);
    ASSERT_LE(i < inUso ? ComuniDal[i] : ComuniAl[i], oggi);
    if (ComuniDal[i] != 0 && ComuniAl[i] != 0) {
      ASSERT_LT(ComuniDal[i], ComuniAl[i]);
    }
    if (i >= inUso) {
      ASSERT_FALSE(estero) << "states that have ceased are not listed";
      continue;
    }
    // Provinces abolished in 2016 no longer appear among the places in use.
    for (const char* soppressa : {"CI", "VS", "OG", "OT"}) ASSERT_NE(ComuniProvincia[i], soppressa);
    stati += estero;
  }
  EXPECT_EQ(stati, 216u);

  // No two rows of one name and province are in use on the same day: a birth
  // on that day would be offered two rows the user cannot tell apart.
  std::map<std::string, std::vector<size_t>> omonimi;
  for (size_t i = 0; i < ComuniNome.size(); ++i) omonimi[ComuniNome[i] + "," + ComuniProvincia[i]].push_back(i);
  const auto fine = [](size_t i) { return ComuniAl[i] == 0 ? 99991231 : ComuniAl[i]; };
  for (const auto& [luogo, indici] : omonimi) {
    for (size_t a : indici) {
      for (size_t b : indici) {
        if (a >= b) continue;
        SCOPED_TRACE(luogo + " " + ComuniCodice[a] + " " + ComuniCodice[b]);
        EXPECT_TRUE(fine(a) <= ComuniDal[b] || fine(b) <= ComuniDal[a]);
      }
    }
  }

  // Each part alphabetical with punctuation ignored: ANZOLA DELL'EMILIA
  // before ANZOLA D'OSSOLA.
  auto chiave = [](std::string s) {
    std::erase_if(s, [](char c) { return c != ' ' && (c < 'A' || c > 'Z'); });
    return s;
  };
  for (size_t i = 1; i < ComuniNome.size(); ++i) {
    if (i == inUso) continue;
    SCOPED_TRACE(ComuniNome[i]);
    ASSERT_LE(chiave(ComuniNome[i - 1]), chiave(ComuniNome[i]));
  }
}

// The codes of the past, each with the days it was in use (yyyymmdd, 0 for no
// limit), as the birth dates of the fiscal code look them up.
TEST_F(TabellaComuni, CodesOfThePast) {
  struct Caso {
    const char* nome;
    std::vector<std::string> righe;
  };
  const Caso casi[] = {
      {"LONGARONE", {"LONGARONE,M342,BL,20140222,0", "LONGARONE,E672,BL,0,20140222"}},
      {"CAMPIGLIA CERVO", {"CAMPIGLIA CERVO,M373,BI,20160101,0", "CAMPIGLIA CERVO,B508,BI,0,20160101"}},
      {"LESSONA", {"LESSONA,M371,BI,20160101,0", "LESSONA,E552,BI,0,20160101"}},
      {"MONTALCINO", {"MONTALCINO,M378,SI,20170101,0", "MONTALCINO,F402,SI,0,20170101"}},
      {"CASSANO SPINOLA", {"CASSANO SPINOLA,M388,AL,20180101,0", "CASSANO SPINOLA,C005,AL,0,20180101"}},
      {"QUERO", {"QUERO,H124,BL,0,20131228"}},
      {"QUERO VAS", {"QUERO VAS,M332,BL,20131228,20240122"}},
      {"ALANO DI PIAVE", {"ALANO DI PIAVE,A121,BL,0,20240122"}},
      {"VIGHIZZOLO D'ESTE", {"VIGHIZZOLO D'ESTE,L878,PD,0,20240122"}},
      {"BRIONE", {"BRIONE,B184,BS,0,0", "BRIONE,B185,TN,0,20160101"}},
      // A municipality of Istria, with the province of the time.
      {"POLA", {"POLA,G778,PL,0,19470916"}},
      // Made of others on the day they ended (or the day before): SAN SIRO of
      // SANT'ABBONDIO and SANTA MARIA REZZONICO, VERBANIA of INTRA and
      // PALLANZA, GUIDONIA MONTECELIO of MONTECELIO, CAMPOLONGO TAPOGLIANO of
      // CAMPOLONGO and TAPOGLIANO.
      {"SAN SIRO", {"SAN SIRO,I162,CO,20030101,0"}},
      {"SANT'ABBONDIO", {"SANT'ABBONDIO,I167,CO,0,20030101"}},
      {"SANTA MARIA REZZONICO", {"SANTA MARIA REZZONICO,I252,CO,19280812,20030101"}},
      {"VERBANIA", {"VERBANIA,L746,VB,19390604,0"}},
      {"INTRA", {"INTRA,E303,NO,0,19390605"}},
      {"GUIDONIA MONTECELIO", {"GUIDONIA MONTECELIO,E263,RM,19371103,0"}},
      {"MONTECELIO", {"MONTECELIO,F466,RM,0,19371104"}},
      {"CAMPOLONGO TAPOGLIANO", {"CAMPOLONGO TAPOGLIANO,M311,UD,20090101,0"}},
      {"CAMPOLONGO", {"CAMPOLONGO,B545,UD,0,20090101"}},
      // Made of parts of others that went on.
      {"LATINA", {"LATINA,E472,LT,19321106,0"}},
      {"PALAU", {"PALAU,G258,SS,19590408,0", "PALAU,Z734,EE,0,0"}},
      // A code given later, whose day the data set does not know: about that
      // of the codes beside it (STINTINO M290 and ERULA M292).
      {"PISCINAS", {"PISCINAS,M291,SU,19880806,0"}},
      // The day of a change that kept the code is no start: an annexation, a
      // new province, a rename.
      {"ROMA", {"ROMA,H501,RM,0,0"}},
      {"TRENTO", {"TRENTO,L378,TN,0,0"}},
      {"ABBASANTA", {"ABBASANTA,A007,OR,0,0"}},
      {"TELESE TERME", {"TELESE TERME,L086,BN,0,0"}},
      // The new code of a municipality of the same name ends the old one.
      {"PONTE LAMBRO", {"PONTE LAMBRO,G847,CO,19280525,0", "PONTE LAMBRO,G828,CO,0,19280525"}},
      // Merged for a time into another and made again: a row for each period.
      {"MASSA", {"MASSA,F023,MS,19460305,0", "MASSA,F023,MS,0,19381218"}},
      {"APUANIA", {"APUANIA,A342,MS,19381218,19460305"}},
      {"NETTUNO", {"NETTUNO,F880,RM,19450606,0", "NETTUNO,F880,RM,0,19391212"}},
      {"GIARRE", {"GIARRE,E017,CT,19451026,0", "GIARRE,E017,CT,0,19391228"}},
      {"CAMPOSPINOSO ALBAREDO",
       {"CAMPOSPINOSO ALBAREDO,B567,PV,19480121,0", "CAMPOSPINOSO ALBAREDO,B567,PV,0,19281110",
        "CAMPOSPINOSO ALBAREDO,B568,PV,19281110,19480121"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(righeConGiorni(TrovaComuni(c.nome)), c.righe);
  }
  // The last day of a code and the first of the next.
  auto codici = [](const std::vector<size_t>& indici) {
    std::vector<std::string> c;
    for (size_t i : indici) c.push_back(ComuniCodice[i]);
    return c;
  };
  using Codici = std::vector<std::string>;
  EXPECT_EQ(codici(TrovaComuni("LONGARONE", 2014y / February / 21)), Codici{"E672"});
  EXPECT_EQ(codici(TrovaComuni("LONGARONE", 2014y / February / 22)), Codici{"M342"});
  EXPECT_EQ(codici(TrovaComuni("LONGARONE", 1900y / January / 1)), Codici{"E672"}) << "an old code, from the start";
  EXPECT_EQ(codici(TrovaComuni("PONTE LAMBRO", 1928y / May / 24)), Codici{"G828"});
  EXPECT_EQ(codici(TrovaComuni("PONTE LAMBRO", 1928y / May / 25)), Codici{"G847"});
  EXPECT_EQ(codici(TrovaComuni("CAMPOSPINOSO ALBAREDO", 1920y / January / 1)), Codici{"B567"});
  EXPECT_EQ(codici(TrovaComuni("CAMPOSPINOSO ALBAREDO", 1940y / January / 1)), Codici{"B568"});
  EXPECT_EQ(codici(TrovaComuni("CAMPOSPINOSO ALBAREDO", 1950y / January / 1)), Codici{"B567"});
  const size_t vecchia = TrovaComuni("LONGARONE")[1], nuova = TrovaComuni("LONGARONE")[0];
  // What the pick list says of them.
  EXPECT_EQ(PeriodoComune(nuova), "dal 22/02/2014");
  EXPECT_EQ(PeriodoComune(vecchia), "fino al 21/02/2014");
  EXPECT_EQ(PeriodoComune(TrovaComuni("QUERO VAS")[0]), "dal 28/12/2013 al 21/01/2024");
  EXPECT_EQ(PeriodoComune(TrovaComuni("ROMA")[0]), "");
  EXPECT_EQ(PeriodoComune(ComuniNome.size()), "");
}

TEST_F(TabellaComuni, KnownRows) {
  struct Caso {
    const char* cerca;
    std::vector<std::string> trovate;
  };
  const Caso casi[] = {
      {"ROMA", {"ROMA,H501,RM"}},
      {"MILANO", {"MILANO,F205,MI"}},
      {"FRANCIA", {"FRANCIA,Z110,EE"}},
      // The current province, not the one of the municipality's creation.
      {"IVREA", {"IVREA,E379,TO"}},
      {"CASERTA", {"CASERTA,B963,CE"}},
      {"AVERSA", {"AVERSA,A512,CE"}},
      {"CERCEMAGGIORE", {"CERCEMAGGIORE,C486,CB"}},
      {"TORRE DE' BUSI", {"TORRE DE' BUSI,L257,BG"}},
      {"OLBIA", {"OLBIA,G015,SS"}},
      {"TORTOLI'", {"TORTOLI',A355,NU"}},
      {"CARBONIA", {"CARBONIA,B745,SU"}},
      {"MONTECOPIOLO", {"MONTECOPIOLO,F478,RN"}},
      // The current name; a name in two languages keeps its Italian form.
      {"TRENTOLA DUCENTA", {"TRENTOLA DUCENTA,L379,CE"}},
      {"TRENTOLA", {}},
      {"CASTELLO DEL MATESE", {"CASTELLO DEL MATESE,C178,CE"}},
      {"CASTELLO D'ALIFE", {}},
      {"CARAVINO", {"CARAVINO,B733,TO"}},
      {"SAN POLO MATESE", {"SAN POLO MATESE,I122,CB"}},
      {"BOLZANO", {"BOLZANO,A952,BZ"}},
      {"SGONICO", {"SGONICO,I715,TS"}},
      {"san remo", {"SANREMO,I138,IM"}},
      {"SANREMO", {"SANREMO,I138,IM"}},
      // Places that share a name each have their row, in the order of their codes.
      {"LIVO", {"LIVO,E623,CO", "LIVO,E624,TN"}},
      {"SANT'ELENA", {"SANT'ELENA,I319,PD", "SANT'ELENA,Z340,EE"}},
      // "`" and "'" are one character, and a typed accent is the table's "'".
      {"SANT`ELENA", {"SANT'ELENA,I319,PD", "SANT'ELENA,Z340,EE"}},
      {"FORLÌ", {"FORLI',D704,FC"}},
      {"forli'", {"FORLI',D704,FC"}},
      {"FORLI`", {"FORLI',D704,FC"}},
      {"CITTÀ DI CASTELLO", {"CITTA' DI CASTELLO,C745,PG"}},
      {"ROMA ", {}},
      {"", {}},
      {"ROM", {}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cerca);
    EXPECT_EQ(righe(TrovaComuni(c.cerca)), c.trovate);
  }
}

TEST_F(TabellaComuni, PrefixSearch) {
  EXPECT_EQ(righe(ComuniCheIniziano("ROMA", 3, kOggi)),
            (std::vector<std::string>{"ROMA,H501,RM", "ROMAGNANO AL MONTE,H503,SA", "ROMAGNANO SESIA,H502,NO"}));
  EXPECT_EQ(ComuniCheIniziano("ROMA", 1, kOggi).size(), 1u);
  EXPECT_EQ(righe(ComuniCheIniziano("forlì", 10, kOggi)),
            (std::vector<std::string>{"FORLI',D704,FC", "FORLI' DEL SANNIO,D703,IS"}));
  EXPECT_TRUE(ComuniCheIniziano("", 10, kOggi).empty());
  EXPECT_TRUE(ComuniCheIniziano("XYZ", 10, kOggi).empty());
  EXPECT_TRUE(ComuniCheIniziano("ROMA", 0, kOggi).empty());
  // Only the places in use on the day: QUERO is gone, LONGARONE has one code.
  EXPECT_EQ(righe(ComuniCheIniziano("QUERO", 10, kOggi)), std::vector<std::string>{});
  EXPECT_EQ(righe(ComuniCheIniziano("QUERO", 10, 2000y / January / 1)), std::vector<std::string>{"QUERO,H124,BL"});
  EXPECT_EQ(righe(ComuniCheIniziano("LONGARONE", 10, kOggi)), std::vector<std::string>{"LONGARONE,M342,BL"});
  EXPECT_EQ(righe(ComuniCheIniziano("LONGARONE", 10, 2000y / January / 1)),
            std::vector<std::string>{"LONGARONE,E672,BL"});
}

TEST_F(TabellaComuni, Windows1252RoundTrip) {
  // Accented names stored as Windows-1252 bytes arrive as UTF-8 and are found
  // however the user writes the accent; "." is part of a name.
  caricaProva("FORL\xCC,D704,FC\r\nNICOL\xD2 D'ARCIDANO,A368,OR\r\nREP. DOMINICANA,Z505,EE\r\n");
  EXPECT_EQ(righe({0, 1}), (std::vector<std::string>{"FORLÌ,D704,FC", "NICOLÒ D'ARCIDANO,A368,OR"}));
  EXPECT_EQ(TrovaComuni("FORLI'"), std::vector<size_t>{0});
  EXPECT_EQ(TrovaComuni("FORLÌ"), std::vector<size_t>{0});
  EXPECT_EQ(TrovaComuni("NICOLO` D`ARCIDANO"), std::vector<size_t>{1});
  EXPECT_EQ(TrovaComuni("REP. DOMINICANA"), std::vector<size_t>{2});
  EXPECT_EQ(ComuniCheIniziano("REP.", 5, kOggi), std::vector<size_t>{2});
}

TEST_F(TabellaComuni, LoaderStopsAtNulAndSkipsShortLines) {
  caricaProva(
      "ABANO TERME,A001,PD\r\n"
      "SOLO NOME\r\n"
      "\r\n"
      "NOME,CODICE\r\n"
      "CASELLINA,B9262,FI\r\n"
      "ERBE',D419,VR,,,IN PIU'\r\n"
      "SOLO LF,L001,LF\n"
      "SOLO CR,C001,CR\r"
      "ULTIMA,U001,UL\r\n" +
      std::string(5, '\0') + "DOPO IL NUL,X001,XX\r\n");
  EXPECT_EQ(righe({0, 1, 2, 3, 4, 5}),
            (std::vector<std::string>{"ABANO TERME,A001,PD", "CASELLINA,B9262,FI", "ERBE',D419,VR", "SOLO LF,L001,LF",
                                      "SOLO CR,C001,CR", "ULTIMA,U001,UL"}));
  EXPECT_EQ(ComuniNome.size(), 6u);
  // A five-character code is kept as it stands; the code is cut when it is used.
  EXPECT_EQ(righe(TrovaComuni("CASELLINA", kOggi)), std::vector<std::string>{"CASELLINA,B9262,FI"});
  EXPECT_EQ(CalcolaCodiceFiscale("ROSSI", "MARIO", "01/01/80", "M", ComuniCodice[1]).substr(11, 4), "B926");
  // The last line needs no line end.
  caricaProva("ROMA,H501,RM");
  EXPECT_EQ(righe({0}), std::vector<std::string>{"ROMA,H501,RM"});
}

TEST_F(TabellaComuni, TheDaysOfALine) {
  caricaProva(
      "SEMPRE,A001,AA\r\n"
      "SEMPRE VUOTI,A002,AA,,\r\n"
      "NUOVO,M301,BB,2014-02-22\r\n"
      "VECCHIO,E001,BB,,2014-02-22\r\n"
      "BREVE,M302,CC,2013-12-28,2024-01-22,ALTRO\r\n"
      // Days that are not days: the line is left out, not taken without limits.
      "DATA ITALIANA,B001,DD,22/02/2014\r\n"
      "GIORNO IMPOSSIBILE,B002,DD,,2014-02-30\r\n"
      "CIFRE,B003,DD,20140222\r\n"
      "LETTERE,B004,DD,2014-0a-22\r\n"
      "ULTIMA,U001,UL,,2000-01-01\r\n");
  EXPECT_EQ(righeConGiorni({0, 1, 2, 3, 4, 5}),
            (std::vector<std::string>{"SEMPRE,A001,AA,0,0", "SEMPRE VUOTI,A002,AA,0,0", "NUOVO,M301,BB,20140222,0",
                                      "VECCHIO,E001,BB,0,20140222", "BREVE,M302,CC,20131228,20240122",
                                      "ULTIMA,U001,UL,0,20000101"}));
  EXPECT_EQ(ComuniNome.size(), 6u);
  struct Caso {
    year_month_day giorno;
    std::vector<std::string> inUso;
  };
  const Caso casi[] = {
      {1861y / March / 17, {"SEMPRE", "SEMPRE VUOTI", "VECCHIO", "ULTIMA"}},
      {1999y / December / 31, {"SEMPRE", "SEMPRE VUOTI", "VECCHIO", "ULTIMA"}},
      {2000y / January / 1, {"SEMPRE", "SEMPRE VUOTI", "VECCHIO"}},
      {2013y / December / 28, {"SEMPRE", "SEMPRE VUOTI", "VECCHIO", "BREVE"}},
      {2014y / February / 21, {"SEMPRE", "SEMPRE VUOTI", "VECCHIO", "BREVE"}},
      {2014y / February / 22, {"SEMPRE", "SEMPRE VUOTI", "NUOVO", "BREVE"}},
      {2024y / January / 21, {"SEMPRE", "SEMPRE VUOTI", "NUOVO", "BREVE"}},
      {2024y / January / 22, {"SEMPRE", "SEMPRE VUOTI", "NUOVO"}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.giorno.year())) + "-" +
                 std::to_string(static_cast<unsigned>(c.giorno.month())) + "-" +
                 std::to_string(static_cast<unsigned>(c.giorno.day())));
    std::vector<std::string> trovati;
    for (const std::string& nome : ComuniNome)
      if (!TrovaComuni(nome, c.giorno).empty()) trovati.push_back(nome);
    EXPECT_EQ(trovati, c.inUso);
  }
}

TEST_F(TabellaComuni, MissingFileAndEmptying) {
  ASSERT_FALSE(ComuniNome.empty());
  EXPECT_FALSE(CaricaComuni(cartella() + "/non-esiste.imu"));
  EXPECT_TRUE(ComuniNome.empty());
  EXPECT_FALSE(CaricaComuni(cartella()));  // a folder is no table
  EXPECT_TRUE(TrovaComuni("ROMA").empty());
  EXPECT_TRUE(ComuniDal.empty() && ComuniAl.empty());

  ASSERT_TRUE(CaricaComuni());
  SvuotaComuni();
  EXPECT_TRUE(ComuniNome.empty() && ComuniCodice.empty() && ComuniProvincia.empty());
  EXPECT_TRUE(ComuniDal.empty() && ComuniAl.empty());
  EXPECT_TRUE(TrovaComuni("ROMA").empty());

  CancellaFileComuni();
  EXPECT_FALSE(platform::fileReadable(PercorsoFileComuni()));
  EXPECT_FALSE(CaricaComuni());
  CancellaFileComuni();  // nothing left to delete: no error
}

TEST_F(TabellaComuni, CodesForTheWindow) {
  EXPECT_EQ(TagliaCodice("B9262"), "B926");
  EXPECT_EQ(TagliaCodice("H501"), "H501");
  EXPECT_EQ(TagliaCodice("H5"), "H5");
  struct Caso {
    const char* risposta;
    std::optional<std::string> codice;
  };
  const Caso casi[] = {
      {"H501", "H501"},        {"h501", "H501"},       {"h501xyz", "H501"},    {"z110", "Z110"},
      {"", std::nullopt},      {"H50", std::nullopt},  {"1501", std::nullopt}, {"HH01", std::nullopt},
      {" H501", std::nullopt}, {"H5O1", std::nullopt}, {"È501", std::nullopt},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.risposta);
    EXPECT_EQ(CodiceManuale(c.risposta), c.codice);
  }
}

}  // namespace
