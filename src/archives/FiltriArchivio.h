#pragma once
// What the archive page computes from the lines of "tasi.dat" (which its
// hidden list holds sorted), apart from any window: the values offered by the
// three filters, the rows that pass them with their count and total paid, and
// the text that "Copia dati negli appunti" puts on the clipboard.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace archives {

// The first item of each filter list: no filter on that field.
inline constexpr const char* kTutti = "*** TUTTI ***";

// One archive line as the page lists, sums and prints it: the line, which
// must outlive the entry, and what it paid, read once (24 bytes: a long
// archive has a million of them). Its fields are read from the line when asked.
class VoceArchivio {
 public:
  VoceArchivio() = default;
  VoceArchivio(std::string_view riga, double versato) : Versato(versato), riga_(riga) {}

  std::string_view Contribuente() const { return Campo(1); }  // field 1
  std::string_view Indirizzo() const { return Campo(2); }     // field 2
  std::string_view Comune() const { return Campo(3); }        // field 3
  std::string_view Anno() const { return Campo(4); }          // field 4
  std::string_view Rendita() const { return Campo(5); }       // field 5, as the archive report prints it
  // Fields 1 to 4 (the key: taxpayer, address, municipality, year) read at
  // once; and fields 1 to 5 (the key and the rendita).
  std::array<std::string_view, 4> Chiave() const;
  std::array<std::string_view, 5> Campi() const;
  double Versato = 0;  // ImportoVersato: field 19 plus field 21

 private:
  std::string_view Campo(int n) const;
  std::string_view riga_;
};

// One line and what it paid (its fields are read from the line when asked).
VoceArchivio LeggiVoce(std::string_view riga);

// Field 19 (advance) plus field 21 (balance), each read in the Italian format;
// a field that is not a number counts as 0.
double ImportoVersato(std::string_view riga);

// The values of one field as a sorted filter list holds them: each exact text
// once, ascending with case ignored, texts equal but for case in the order
// they first appear; views into the lines.
std::vector<std::string_view> ValoriFiltro(const std::vector<VoceArchivio>& voci,
                                           std::string_view (VoceArchivio::*campo)() const);

// The three filter choices; kTutti lets every value through.
struct Filtri {
  std::string Contribuente = kTutti;
  std::string Comune = kTutti;
  std::string Anno = kTutti;
};

// The rows listed for a choice of filters: the indexes of the lines that
// pass, in order, and what they paid altogether, summed to the cent.
struct Elenco {
  std::vector<int> Righe;
  double Totale = 0;
};
Elenco ApplicaFiltri(const std::vector<VoceArchivio>& voci, const Filtri& filtri);

// The label of field N in the clipboard text ("Contribuente: "); "" outside 1-22.
std::string EtichettaCampo(int N);

// The record as labelled text, one line per field from 1 to 22 (and the
// extra lines of a main dwelling and of the tax due), each line ended by a
// line feed; the rate, revaluations and share with a decimal ",".
std::string TestoAppunti(std::string_view riga);

}  // namespace archives
