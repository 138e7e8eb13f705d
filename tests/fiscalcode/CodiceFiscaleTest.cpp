// The fiscal code, computed against the municipality table the program ships.
#include <gtest/gtest.h>

#include "fiscalcode/DataNascita.h"
#include "fiscalcode/modCodFis.h"
#include "platform/Paths.h"
#include "support/ProgramTest.h"

using namespace fiscalcode;

namespace {

class CodiceFiscale : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::setTempFolderForTests(quotara::testing::CartellaTest().string());
    ASSERT_TRUE(EstraiFileComuni());
    ASSERT_TRUE(CaricaComuni());
  }
  void TearDown() override {
    SvuotaComuni();
    platform::setTempFolderForTests("");
  }
};

struct Persona {
  const char* cognome;
  const char* nome;
  const char* data;  // dd/mm/yyyy
  const char* sesso;
  const char* comune;
  const char* codice;
};

// The code of a person born in the one place of that name in use on the
// birth date, as the fiscal-code window computes it.
std::string CodiceDi(const Persona& p) {
  const auto giorno = GiornoDiNascita(p.data);
  EXPECT_TRUE(giorno) << p.data;
  if (!giorno) return {};
  const std::vector<size_t> righe = TrovaComuni(p.comune, *giorno);
  EXPECT_EQ(righe.size(), 1u) << p.comune << " on " << p.data;
  if (righe.size() != 1) return {};
  return CalcolaCodiceFiscale(p.cognome, p.nome, DataPerCodice(p.data), p.sesso, ComuniCodice[righe[0]]);
}

// Codes published independently of this program: the two examples of the
// decree's usual illustration, and examples printed in the documentation of
// well-known fiscal code libraries and reference pages. The foreign one was
// worked out by hand from the published tables.
TEST_F(CodiceFiscale, PublishedCodes) {
  const Persona casi[] = {
      {"BIANCHI", "GIANFRANCO", "21/11/1962", "M", "MILANO", "BNCGFR62S21F205E"},  // 4+ consonants: 1st, 3rd, 4th
      {"FO", "EVA", "01/08/2001", "F", "SAN REMO", "FOXVEA01M41I138G"},            // padded with X, woman
      {"ROSSI", "MARIO", "01/01/1980", "M", "ROMA", "RSSMRA80A01H501U"},
      {"ROSSI", "MARIA", "01/01/1980", "F", "ROMA", "RSSMRA80A41H501Y"},      // day + 40
      {"CACCAMO", "FABIO", "03/04/1985", "M", "TORINO", "CCCFBA85D03L219P"},  // name with 2 consonants
      {"MORETTI", "MATTEO", "09/04/2025", "M", "MILANO", "MRTMTT25D09F205Z"},
      {"ROSSI", "MARIO", "01/01/1980", "M", "FRANCIA", "RSSMRA80A01Z110B"},  // born abroad
  };
  for (const auto& p : casi) {
    SCOPED_TRACE(p.codice);
    EXPECT_EQ(CodiceDi(p), p.codice);
  }
}

// The birthplace as it was on the birth date: before a merger the old code,
// from the day of the merger the new one; a suppressed municipality until the
// day it ended. Codes worked out by hand from the published tables.
TEST_F(CodiceFiscale, TheBirthplaceAsItWasOnTheBirthDate) {
  const Persona casi[] = {
      // LONGARONE and Castellavazzo merged on 22/02/2014.
      {"ROSSI", "MARIO", "21/02/2014", "M", "LONGARONE", "RSSMRA14B21E672R"},
      {"ROSSI", "MARIO", "22/02/2014", "M", "LONGARONE", "RSSMRA14B22M342T"},
      {"ROSSI", "MARIO", "01/01/1980", "M", "LONGARONE", "RSSMRA80A01E672F"},
      // CAMPIGLIA CERVO and LESSONA, 01/01/2016.
      {"ROSSI", "MARIA", "31/12/2015", "F", "CAMPIGLIA CERVO", "RSSMRA15T71B508N"},
      {"ROSSI", "MARIA", "01/01/2016", "F", "CAMPIGLIA CERVO", "RSSMRA16A41M373Y"},
      {"ROSSI", "MARIO", "15/06/1975", "M", "LESSONA", "RSSMRA75H15E552I"},
      {"ROSSI", "MARIO", "15/06/2020", "M", "LESSONA", "RSSMRA20H15M371Q"},
      // MONTALCINO, 01/01/2017; CASSANO SPINOLA, 01/01/2018.
      {"BIANCHI", "LUCA", "31/12/2016", "M", "MONTALCINO", "BNCLCU16T31F402S"},
      {"BIANCHI", "LUCA", "01/01/2017", "M", "MONTALCINO", "BNCLCU17A01M378D"},
      {"BIANCHI", "LUCA", "31/12/2017", "M", "CASSANO SPINOLA", "BNCLCU17T31C005Q"},
      {"BIANCHI", "LUCA", "01/01/2018", "M", "CASSANO SPINOLA", "BNCLCU18A01M388F"},
      // Suppressed: QUERO (into QUERO VAS, 28/12/2013), ALANO DI PIAVE
      // (into SETTEVILLE) and VIGHIZZOLO D'ESTE (into SANTA CATERINA D'ESTE),
      // 22/01/2024.
      {"VERDI", "ANNA", "27/12/2013", "F", "QUERO", "VRDNNA13T67H124V"},
      {"VERDI", "ANNA", "28/12/2013", "F", "QUERO VAS", "VRDNNA13T68M332G"},
      {"VERDI", "ANNA", "21/01/2024", "F", "QUERO VAS", "VRDNNA24A61M332G"},
      {"VERDI", "ANNA", "22/01/2024", "F", "SETTEVILLE", "VRDNNA24A62M437Z"},
      {"VERDI", "ANNA", "21/01/2024", "F", "ALANO DI PIAVE", "VRDNNA24A61A121H"},
      {"VERDI", "ANNA", "05/05/1950", "F", "VIGHIZZOLO D'ESTE", "VRDNNA50E45L878G"},
      {"VERDI", "ANNA", "22/01/2024", "F", "SANTA CATERINA D'ESTE", "VRDNNA24A62M438B"},
      // SAN SIRO was made on 01/01/2003 of SANT'ABBONDIO and SANTA MARIA
      // REZZONICO; VERBANIA on 04/06/1939 of INTRA and PALLANZA; GUIDONIA
      // MONTECELIO on 03/11/1937 of MONTECELIO; CAMPOLONGO TAPOGLIANO on
      // 01/01/2009 of CAMPOLONGO and TAPOGLIANO.
      {"ROSSI", "MARIO", "01/01/2003", "M", "SAN SIRO", "RSSMRA03A01I162E"},
      {"ROSSI", "MARIO", "01/01/1980", "M", "SANT'ABBONDIO", "RSSMRA80A01I167F"},
      {"ROSSI", "MARIO", "31/12/2002", "M", "SANTA MARIA REZZONICO", "RSSMRA02T31I252X"},
      {"ROSSI", "MARIO", "04/06/1939", "M", "VERBANIA", "RSSMRA39H04L746R"},
      {"ROSSI", "MARIO", "01/01/1980", "M", "VERBANIA", "RSSMRA80A01L746V"},
      {"ROSSI", "MARIO", "03/06/1939", "M", "INTRA", "RSSMRA39H03E303M"},
      {"ROSSI", "MARIO", "03/11/1937", "M", "GUIDONIA MONTECELIO", "RSSMRA37S03E263J"},
      {"ROSSI", "MARIO", "02/11/1937", "M", "MONTECELIO", "RSSMRA37S02F466U"},
      {"BIANCHI", "LUCA", "01/01/2009", "M", "CAMPOLONGO TAPOGLIANO", "BNCLCU09A01M311H"},
      {"BIANCHI", "LUCA", "31/12/2008", "M", "CAMPOLONGO", "BNCLCU08T31B545H"},
      {"BIANCHI", "LUCA", "31/12/2008", "M", "TAPOGLIANO", "BNCLCU08T31L044B"},
      // PONTE LAMBRO had the code G828 until 24/05/1928, G847 since.
      {"VERDI", "ANNA", "01/01/1920", "F", "PONTE LAMBRO", "VRDNNA20A41G828T"},
      {"VERDI", "ANNA", "24/05/1928", "F", "PONTE LAMBRO", "VRDNNA28E64G828U"},
      {"VERDI", "ANNA", "25/05/1928", "F", "PONTE LAMBRO", "VRDNNA28E65G847Y"},
      // MASSA was part of APUANIA from 18/12/1938 to 04/03/1946, ANZIO and
      // NETTUNO of NETTUNIA (12/12/1939-05/06/1945), GIARRE and RIPOSTO of
      // IONIA (28/12/1939-25/10/1945).
      {"VERDI", "ANNA", "17/12/1938", "F", "MASSA", "VRDNNA38T57F023D"},
      {"VERDI", "ANNA", "01/01/1940", "F", "APUANIA", "VRDNNA40A41A342T"},
      {"VERDI", "ANNA", "05/03/1946", "F", "MASSA", "VRDNNA46C45F023P"},
      {"VERDI", "ANNA", "01/01/1942", "F", "NETTUNIA", "VRDNNA42A41F879F"},
      {"VERDI", "ANNA", "01/01/1950", "F", "ANZIO", "VRDNNA50A41A323X"},
      {"VERDI", "ANNA", "01/01/1942", "F", "IONIA", "VRDNNA42A41E018E"},
      // CAMPOSPINOSO (B567) was part of CAMPOSPINOSO ALBAREDO (B568) from 1928
      // to 1948.
      {"VERDI", "ANNA", "01/01/1920", "F", "CAMPOSPINOSO ALBAREDO", "VRDNNA20A41B567K"},
      {"VERDI", "ANNA", "01/01/1940", "F", "CAMPOSPINOSO ALBAREDO", "VRDNNA40A41B568Q"},
      {"VERDI", "ANNA", "01/01/1950", "F", "CAMPOSPINOSO ALBAREDO", "VRDNNA50A41B567S"},
  };
  for (const auto& p : casi) {
    SCOPED_TRACE(std::string(p.comune) + " " + p.data);
    EXPECT_EQ(CodiceDi(p), p.codice);
  }
  // Outside its days a code is not offered.
  struct Assente {
    const char* comune;
    const char* data;
  };
  const Assente assenti[] = {
      {"QUERO", "28/12/2013"},
      {"QUERO VAS", "27/12/2013"},
      {"QUERO VAS", "22/01/2024"},
      {"ALANO DI PIAVE", "22/01/2024"},
      {"VIGHIZZOLO D'ESTE", "22/01/2024"},
      {"SETTEVILLE", "21/01/2024"},
      {"SAN SIRO", "01/01/1980"},
      {"SAN SIRO", "31/12/2002"},
      {"SANT'ABBONDIO", "01/01/2003"},
      {"VERBANIA", "01/01/1930"},
      {"VERBANIA", "03/06/1939"},
      {"INTRA", "05/06/1939"},
      {"GUIDONIA MONTECELIO", "01/01/1930"},
      {"CAMPOLONGO TAPOGLIANO", "01/01/1980"},
      {"CAMPOLONGO", "01/01/2009"},
      {"MASSA", "01/01/1940"},
      {"APUANIA", "01/01/1930"},
      {"ANZIO", "01/01/1942"},
      {"NETTUNO", "01/01/1942"},
      {"GIARRE", "01/01/1942"},
      {"RIPOSTO", "01/01/1942"},
      {"IONIA", "01/01/1950"},
  };
  for (const auto& a : assenti) {
    SCOPED_TRACE(std::string(a.comune) + " " + a.data);
    EXPECT_TRUE(TrovaComuni(a.comune, *GiornoDiNascita(a.data)).empty());
    EXPECT_FALSE(TrovaComuni(a.comune).empty()) << "the name is in the table";
  }
}

TEST_F(CodiceFiscale, SurnameAndNameParts) {
  struct Caso {
    const char* testo;
    const char* cognome;
    const char* nome;
  };
  const Caso casi[] = {
      {"D'ANGELO", "DNG", "DGL"},                            // apostrophe skipped
      {"ANNA MARIA", "NNM", "NMR"},                          // spaces removed; a name with 4 consonants takes 1, 3, 4
      {"ANNAMARIA", "NNM", "NMR"},  {"ROSA", "RSO", "RSO"},  // two consonants, then the first vowel
      {"PLT", "PLT", "PLT"},        {"WV", "WVX", "WVX"},    // two consonants and no vowel
      {"LI", "LIX", "LIX"},                                  // one consonant, one vowel
      {"K", "KXX", "KXX"},                                   // one consonant alone
      {"EVA", "VEA", "VEA"},        {"IO", "IOX", "IOX"},    // vowels only
      {"E", "EXX", "EXX"},          {"PÒ", "POX", "POX"},    // an accented letter is the plain vowel
      {"ÈVA", "VEA", "VEA"},        {"NICOLO'", "NCL", "NCL"}, {"de luca", "DLC", "DLC"},  // case does not matter
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(CodiceCognome(c.testo), c.cognome);
    EXPECT_EQ(CodiceNome(c.testo), c.nome);
  }
}

TEST_F(CodiceFiscale, AccentedLettersCountAsPlainVowels) {
  // "È" is "E": the code is the one of the plain spelling.
  EXPECT_EQ(CalcolaCodiceFiscale("RÒSSI", "MÀRIO", "01/01/80", "M", "H501"), "RSSMRA80A01H501U");
}

// A letter with a mark counts as its plain letter, a consonant as a consonant
// and a vowel as a vowel, in either case; Æ, Œ and ß count as two letters.
// Other characters are still skipped. Worked out by hand from the rules.
TEST_F(CodiceFiscale, LettersWithAMarkCountAsTheirPlainLetters) {
  struct Caso {
    const char* testo;
    const char* cognome;
    const char* nome;
  };
  const Caso casi[] = {
      {"MUÑOZ", "MNZ", "MNZ"},     {"muñoz", "MNZ", "MNZ"},      // Ñ is N
      {"FRANÇOISE", "FRN", "FNC"}, {"françoise", "FRN", "FNC"},  // Ç is C: F R N C S
      {"ŠIMEK", "SMK", "SMK"},     {"šimek", "SMK", "SMK"},      // Š is S
      {"ŽIŽEK", "ZZK", "ZZK"},     {"žižek", "ZZK", "ZZK"},      // Ž is Z
      {"RÝDL", "RYD", "RDL"},      {"rýdl", "RYD", "RDL"},       // Ý is Y, a consonant
      {"ŸVON", "YVN", "YVN"},      {"ÿvon", "YVN", "YVN"},       // Ÿ is Y
      {"LØV", "LVO", "LVO"},       {"løv", "LVO", "LVO"},        // Ø is the vowel O
      {"ÅSA", "SAA", "SAA"},       {"åsa", "SAA", "SAA"},        // Å is A
      {"JOÃO", "JOA", "JOA"},      {"joão", "JOA", "JOA"},       // Ã is A
      {"MÕIS", "MSO", "MSO"},      {"mõis", "MSO", "MSO"},       // Õ is O
      {"ÆRØ", "RAE", "RAE"},       {"ærø", "RAE", "RAE"},        // Æ is A and E
      {"BŒUF", "BFO", "BFO"},      {"bœuf", "BFO", "BFO"},       // Œ is O and E
      {"WEIß", "WSS", "WSS"},      {"STRAßER", "STR", "SRS"},    // ß is S S
      {"ŠŽ", "SZX", "SZX"},        {"ØÆ", "OAE", "OAE"},         // only such letters
      {"Ð'ÞA-1.", "AXX", "AXX"},                                 // Ð, Þ and the rest skipped
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_TRUE(ContieneLettere(c.testo));
    EXPECT_EQ(CodiceCognome(c.testo), c.cognome);
    EXPECT_EQ(CodiceNome(c.testo), c.nome);
  }
  EXPECT_FALSE(ContieneLettere("ÐÞ"));
  // Whole codes: the letters with a mark give the code of their plain spelling.
  const Persona persone[] = {
      {"MUÑOZ", "FRANÇOISE", "01/01/1980", "F", "ROMA", "MNZFNC80A41H501V"},
      {"ŠIMEK", "JØRGEN", "15/06/1975", "M", "MILANO", "SMKJGN75H15F205J"},
      {"GROß", "ÆLFRIC", "01/01/1980", "M", "ROMA", "GRSLRC80A01H501B"},
  };
  for (const auto& p : persone) {
    SCOPED_TRACE(p.codice);
    EXPECT_EQ(CodiceDi(p), p.codice);
  }
}

TEST_F(CodiceFiscale, DateAndSex) {
  struct Caso {
    const char* data;
    const char* sesso;
    const char* parte;
  };
  const Caso casi[] = {
      {"21/11/62", "M", "62S21"},
      {"01/08/01", "F", "01M41"},
      {"31/12/99", "F", "99T71"},
      {"15/06/00", "M", "00H15"},
      {"15/06/00", "f", "00H15"},  // only "F" is a woman
      {"15/06/00", "", "00H15"},
      // Not a "dd/mm/yy" date: nothing rather than a wrong part.
      {"32/01/80", "M", ""},
      {"00/01/80", "M", ""},
      {"01/13/80", "M", ""},
      {"01/00/80", "M", ""},
      {"01/01/1980", "M", ""},
      {"1/1/80", "M", ""},
      {"01-01-80", "M", ""},
      {"ab/cd/ef", "M", ""},
      {"", "M", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.data);
    EXPECT_EQ(CodiceDataSesso(c.data, c.sesso), c.parte);
  }
}

TEST_F(CodiceFiscale, CheckCharacterTables) {
  // The published odd and even position values.
  const char* caratteri = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int dispari[] = {1,  0,  5, 7, 9,  13, 15, 17, 19, 21, 1,  0,  5,  7,  9,  13, 15, 17,
                         19, 21, 2, 4, 18, 20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};
  const int pari[] = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  0,  1,  2,  3,  4,  5,  6,  7,
                      8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
  for (int i = 0; i < 36; ++i) {
    SCOPED_TRACE(caratteri[i]);
    EXPECT_EQ(ValoreDispari(caratteri[i]), dispari[i]);
    EXPECT_EQ(ValorePari(caratteri[i]), pari[i]);
  }
  EXPECT_EQ(ValoreDispari(' '), 0);
  EXPECT_EQ(ValorePari('a'), 0);
  EXPECT_EQ(LetteraControllo(0), 'A');
  EXPECT_EQ(LetteraControllo(25), 'Z');
  EXPECT_EQ(LetteraControllo(26), '\0');
  EXPECT_EQ(LetteraControllo(-1), '\0');
  EXPECT_EQ(CalcolaCarattereControllo("CCCFBA85D03L219"), 'P');
  EXPECT_EQ(CalcolaCarattereControllo("CCCFBA85D03L219P"), 'P');  // the 16th character is not counted
}

TEST_F(CodiceFiscale, MunicipalityLookupOnADay) {
  using namespace std::chrono;
  const year_month_day oggi = 2026y / December / 9, prima = 1990y / June / 1;
  auto codici = [](const std::vector<size_t>& righe) {
    std::vector<std::string> c;
    for (size_t r : righe) c.push_back(ComuniCodice[r] + " " + ComuniProvincia[r]);
    return c;
  };
  EXPECT_EQ(codici(TrovaComuni("MILANO", oggi)), std::vector<std::string>{"F205 MI"});
  // "SAN REMO" is the table's "SANREMO".
  EXPECT_EQ(codici(TrovaComuni("san remo", oggi)), std::vector<std::string>{"I138 IM"});
  // Places that share a name are all found, in table order.
  EXPECT_EQ(codici(TrovaComuni("LIVO", oggi)), (std::vector<std::string>{"E623 CO", "E624 TN"}));
  EXPECT_EQ(codici(TrovaComuni("PALAU", oggi)), (std::vector<std::string>{"G258 SS", "Z734 EE"}));
  // BRIONE (TN) was merged into Borgo Chiese on 01/01/2016; CASTRO (LE)
  // became a municipality on 28/05/1975.
  EXPECT_EQ(codici(TrovaComuni("BRIONE", oggi)), std::vector<std::string>{"B184 BS"});
  EXPECT_EQ(codici(TrovaComuni("BRIONE", prima)), (std::vector<std::string>{"B184 BS", "B185 TN"}));
  EXPECT_EQ(codici(TrovaComuni("CASTRO", oggi)), (std::vector<std::string>{"C337 BG", "M261 LE"}));
  EXPECT_EQ(codici(TrovaComuni("CASTRO", 1975y / May / 27)), std::vector<std::string>{"C337 BG"});
  // Whatever the day, every row of the name.
  EXPECT_EQ(codici(TrovaComuni("BRIONE")), (std::vector<std::string>{"B184 BS", "B185 TN"}));
  EXPECT_EQ(codici(TrovaComuni("LONGARONE")), (std::vector<std::string>{"M342 BL", "E672 BL"}));
  // Not in the table at all.
  EXPECT_TRUE(TrovaComuni("ROMA ", oggi).empty());
  EXPECT_TRUE(TrovaComuni("", oggi).empty());
  EXPECT_TRUE(TrovaComuni("ROMA ").empty());
}

TEST_F(CodiceFiscale, RefusedInput) {
  // A cadastral code that is not a letter and three digits gives no code; a
  // five-character one is cut to four.
  for (const char* codice : {"", "ROMA", "H50", "h501", "1501", "H5O1", " H501"}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(CalcolaCodiceFiscale("ROSSI", "MARIO", "01/01/80", "M", codice), "");
  }
  EXPECT_EQ(CalcolaCodiceFiscale("ROSSI", "MARIO", "01/01/80", "M", "H5012"), "RSSMRA80A01H501U");
  // A surname or a name without a letter never becomes a code with blanks.
  for (const char* senza : {"", "   ", "'", "123", "--"}) {
    SCOPED_TRACE(senza);
    EXPECT_FALSE(ContieneLettere(senza));
    EXPECT_EQ(CalcolaCodiceFiscale(senza, "MARIO", "01/01/80", "M", "H501"), "");
    EXPECT_EQ(CalcolaCodiceFiscale("ROSSI", senza, "01/01/80", "M", "H501"), "");
  }
  EXPECT_TRUE(ContieneLettere("È"));
  EXPECT_TRUE(ContieneLettere("Ñ"));
  EXPECT_EQ(CalcolaCodiceFiscale("ROSSI", "MARIO", "1980-01-01", "M", "H501"), "");
}

}  // namespace
