/*
 * Tests that Riepiloga lists taxpayers, addresses and municipalities once each, in order of first
 * appearance and case-sensitive. It takes each municipality's code from the first line that
 * carries one. The helper Righe builds the input lines as string views into a single shared text.
 */
#include "calculation/RiepilogoArchivio.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace calculation;

namespace {

// Joins the lines with newlines and splits the text again, so each view points into *t.
std::shared_ptr<const shell::RigheArchivio> Righe(const std::vector<std::string>& righe) {
  auto r = std::make_shared<shell::RigheArchivio>();
  std::string testo;
  for (const std::string& riga : righe) testo += riga + "\n";
  auto t = std::make_shared<const std::string>(testo);
  for (size_t inizio = 0; inizio < t->size();) {
    const size_t fine = t->find('\n', inizio);
    r->Righe.push_back(std::string_view(*t).substr(inizio, fine - inizio));
    inizio = fine + 1;
  }
  // Keeps the text owned by the result, so the views in Righe stay valid for as long as r lives.
  r->Testi.push_back(std::move(t));
  return r;
}

std::vector<std::string> Testi(const std::vector<std::string_view>& v) { return {v.begin(), v.end()}; }

}  // namespace

// Each taxpayer, address and municipality once in the order of first
// appearance, exact texts apart; the code of a municipality from its first
// line that has one.
TEST(RiepilogoArchivio, EachValueOnceInFileOrderWithTheFirstCode) {
  // Fills the 24 fields after the municipality; a code appended to it lands in the next field.
  const std::string dopo = ";2026;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;";
  // The "" line and the "VERDI" line both give an empty address and municipality, which the
  // expectations list only once.
  const auto r = Riepiloga(
      Righe({"ROSSI;VIA PO 1;TORINO" + dopo, "rossi;VIA PO 1;Torino" + dopo + "L219",
             "BIANCHI;VIA PO 2;TORINO" + dopo + "L219", "ROSSI;via po 2;MILANO" + dopo + "F205", "", "VERDI"}));
  EXPECT_EQ(Testi(r.Contribuenti), (std::vector<std::string>{"ROSSI", "rossi", "BIANCHI", "", "VERDI"}));
  EXPECT_EQ(Testi(r.Indirizzi), (std::vector<std::string>{"VIA PO 1", "VIA PO 2", "via po 2", ""}));
  EXPECT_EQ(Testi(r.Comuni), (std::vector<std::string>{"TORINO", "Torino", "MILANO", ""}));
  EXPECT_TRUE(r.ComuniVisti.contains("Torino"));
  EXPECT_FALSE(r.ComuniVisti.contains("torino"));
  EXPECT_TRUE(r.IndirizziVisti.contains("via po 2"));
  // TORINO gets L219 from the BIANCHI line, because its own first line carries no code.
  EXPECT_EQ(r.Codici.size(), 3u);
  EXPECT_EQ(r.Codici.at("TORINO"), "L219");
  EXPECT_EQ(r.Codici.at("Torino"), "L219");
  EXPECT_EQ(r.Codici.at("MILANO"), "F205");
}
