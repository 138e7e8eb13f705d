/*
 * Checks the line splitters against one another and against a plain split. LettoreCampi reads the
 * fields of a line one by one, Salta skips fields, and Campo counts from 1 over what is left.
 * DividiCampi splits a whole line, and CampoDi picks one field of it. CampiRiga<N> splits up to a
 * last field asked for, holds at most N, and reads "" at index 0 or past its size.
 */
#include "shell/CampiRiga.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "shell/RecordArchivio.h"

namespace shell {
namespace {

using Campi = std::vector<std::string>;

// Every field, read one after the other.
Campi Tutti(std::string_view riga, std::string_view separatore = ";") {
  Campi campi;
  // Reads until Finito. As the cases show, an empty line still gives one empty field.
  for (LettoreCampi l(riga, separatore); !l.Finito();) campi.emplace_back(l.Prossimo());
  return campi;
}

TEST(LettoreCampi, ReadsEveryFieldOfALine) {
  const struct {
    const char* riga;
    const char* separatore;
    Campi campi;
  } casi[] = {
      {"", ";", {""}},
      {"abc", ";", {"abc"}},
      {";", ";", {"", ""}},
      {"a;", ";", {"a", ""}},
      {";a", ";", {"", "a"}},
      {"a;b;;d", ";", {"a", "b", "", "d"}},
      {"Città;€;ò", ";", {"Città", "€", "ò"}},
      {"a,b;c", ",", {"a", "b;c"}},
      {"a - b - c", " - ", {"a", "b", "c"}},
      {"a - b -", " - ", {"a", "b -"}},
      {"a;b", "", {"a;b"}},
  };
  // A separator of several characters splits only on a whole match, so "a - b -" keeps "b -". An
  // empty separator leaves the line whole.
  for (const auto& c : casi) EXPECT_EQ(Tutti(c.riga, c.separatore), c.campi) << c.riga;
  // The fields of a line split as a whole are those read one by one.
  for (const auto& c : casi) {
    // DividiCampi takes no separator here, so only the ";" cases are compared with it.
    if (std::string_view(c.separatore) != ";") continue;
    std::vector<std::string_view> viste = DividiCampi(c.riga);
    EXPECT_EQ(Campi(viste.begin(), viste.end()), c.campi) << c.riga;
  }
}

TEST(LettoreCampi, GivesNothingOnceTheLineIsRead) {
  LettoreCampi l("a;b");
  EXPECT_EQ(l.Prossimo(), "a");
  EXPECT_FALSE(l.Finito());
  EXPECT_EQ(l.Prossimo(), "b");
  EXPECT_TRUE(l.Finito());
  // Once the line is read, Prossimo and Campo give "" rather than failing.
  EXPECT_EQ(l.Prossimo(), "");
  EXPECT_EQ(l.Campo(3), "");
}

TEST(LettoreCampi, CountsTheFieldsOfWhatIsLeftFromOne) {
  const struct {
    int letti, n;
    const char* campo;
  } casi[] = {
      {0, 1, "a"}, {0, 4, "d"}, {0, 5, ""}, {0, 0, ""}, {0, -1, ""}, {1, 1, "b"}, {2, 2, "d"}, {3, 1, "d"}, {3, 2, ""},
  };
  for (const auto& c : casi) {
    LettoreCampi l("a;b;;d");
    l.Salta(c.letti);
    // Example: after Salta(2) on "a;b;;d", what is left is "" and "d", so Campo(2) is "d" and
    // Campo(3) is "". An n of 0 or less gives "".
    EXPECT_EQ(l.Campo(c.n), c.campo) << c.letti << " " << c.n;
  }
  EXPECT_EQ(CampoDi("a;b;;d", 2), "b");
  EXPECT_EQ(CampoDi("a;b;;d", 28), "");
}

TEST(CampiRiga, SplitsUpToTheLastFieldAsked) {
  const struct {
    const char* riga;
    int ultimo;
    int numero;
    Campi campi;  // fields 1 to 5
  } casi[] = {
      {"a;b;c;d;e;f", 4, 4, {"a", "b", "c", "d", ""}},
      {"a;b;c;d;e;f", 9, 4, {"a", "b", "c", "d", ""}},  // at most the four it holds
      {"a;b", 4, 2, {"a", "b", "", "", ""}},
      {"a;b;c;d;e;f", 1, 1, {"a", "", "", "", ""}},
      {"", 4, 1, {"", "", "", "", ""}},
      {";;;", 4, 4, {"", "", "", "", ""}},
  };
  for (const auto& c : casi) {
    // Splits at most min(ultimo, 4) fields. size() counts the fields kept, and an empty line still
    // counts one.
    const CampiRiga<4> campi(c.riga, c.ultimo);
    EXPECT_EQ(campi.size(), c.numero) << c.riga;
    Campi letti;
    for (int n = 1; n <= 5; ++n) letti.emplace_back(campi[n]);
    EXPECT_EQ(letti, c.campi) << c.riga << " " << c.ultimo;
    EXPECT_EQ(campi[0], "");
  }
}

// Lines long enough to be looked at sixteen characters at a time: every
// separator is found wherever it lies, the first and last place included, and
// both readers agree with a plain split.
TEST(CampiRiga, FindsEverySeparatorWhereverItLies) {
  for (size_t lunghezza = 0; lunghezza <= 70; ++lunghezza) {
    for (size_t passo : {1, 2, 3, 7, 16, 17, 100}) {
      for (size_t primo = 0; primo < std::min<size_t>(passo, 18); ++primo) {
        std::string riga;
        // Puts ';' at primo, primo + passo, and so on. The other places take characters from "aà"
        // in turn.
        for (size_t i = 0; i < lunghezza; ++i) riga += i >= primo && (i - primo) % passo == 0 ? ';' : "aà"[i % 2];
        // Starts with one empty field, and each ';' opens the next, as a plain split does.
        Campi attesi(1);
        for (const char c : riga) {
          if (c == ';')
            attesi.emplace_back();
          else
            attesi.back().push_back(c);
        }
        SCOPED_TRACE(riga);
        EXPECT_EQ(Tutti(riga), attesi);
        // Capacity 80 is above the most fields a line here can hold: 71, at length 70 with passo
        // 1.
        const CampiRiga<80> campi(riga);
        Campi letti;
        for (int n = 1; n <= campi.size(); ++n) letti.emplace_back(campi[n]);
        EXPECT_EQ(letti, attesi);
      }
    }
  }
}

}  // namespace
}  // namespace shell
