// The archive report: the calculations that the archive page lists, one line
// of a boxed table each, 46 lines a page.
#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Cp1252.h"
#include "reports/Rapporto.h"
#include "reports/Stampe.h"
#include "shell/Numeri.h"

namespace reports {

namespace {

constexpr int kRighePagina = 46;
constexpr int kCaratteriNome = 18;
constexpr float kFineUbicazione = 13;  // the separator before the year

// The name with a capital at the start of each word (after a blank, a tab or
// a line break) and small letters elsewhere, cut to its first 18 characters;
// made in `testo`, in place of what it held.
void NomeInTabella(std::string& testo, std::string_view nome) {
  testo.clear();
  bool inizioParola = true;
  size_t i = 0;
  for (int n = 0; n < kCaratteriNome && i < nome.size(); ++n) {
    const char32_t c = platform::nextCodePoint(nome, i);
    platform::appendUtf8(testo, inizioParola ? platform::capitalLetter(c) : platform::smallLetter(c));
    inizioParola = c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
  }
}

// The two instalments together: whole euros before 2002, cents from then on.
std::string Versato(const archives::VoceArchivio& v, std::string_view anno) {
  return shell::Formatta(v.Versato, shell::Val(anno) < 2002 ? "#,##0" : "#,##0.00");
}

// The right-aligned columns: a figure ends at x `fine` and starts no further
// left than `inizio`, 1 mm inside the separator before it.
constexpr float kInizioRendita = 15.1f, kFineRendita = 16.8f;
constexpr float kInizioTasi = 17.1f, kFineTasi = 19.3f;

// A figure right-aligned at x `fine`, in 10 points or, when it is wider than
// its column, as much smaller as it needs.
void Cifra(Rapporto& r, float fine, float inizio, float y, std::string_view testo) {
  r.pdf().DrawText(fine, y, testo, "Fnt1", r.CorpoPer(testo, "Fnt1", 10, fine - inizio), 1);
}

void TestaPagina(Rapporto& r) {
  pdf::clsPDFWriter& pdf = r.pdf();
  r.NuovaPagina("Quotara - Archivio immobili");
  pdf.SetLineWidth(0.01f);
  pdf.Rectangle(1.5f, 2, 18, 25, 1, 0.1f);
  pdf.SetDash(0.05f, 0.05f);
  for (const float x : {5.0f, 13.0f, 15.0f, 17.0f}) {
    pdf.MoveTo(x, 27);
    pdf.LineTo(x, 2, 1);
  }
  pdf.SetDash(0, 0);
  pdf.MoveTo(1.5f, 25.7f);
  pdf.LineTo(19.5f, 25.7f, 1);
  pdf.DrawText(2.8f, 26.1f, "Nome", "Fnt4", 10);
  pdf.DrawText(7.8f, 26.1f, "Ubicazione", "Fnt4", 10);
  pdf.DrawText(13.5f, 26.1f, "Anno", "Fnt4", 10);
  pdf.DrawText(15.3f, 26.1f, "Rendita", "Fnt4", 10);
  pdf.DrawText(17.8f, 26.1f, "TASI", "Fnt4", 10);
}

using Voci = std::vector<const archives::VoceArchivio*>;

// Pages [prima, fine) of the table, page p with lines 46p to 46p + 45 of
// `voci` (fewer on the last page, none on a page after a full one).
void Pagine(Rapporto& r, const Voci& voci, size_t prima, size_t fine) {
  pdf::clsPDFWriter& pdf = r.pdf();
  // The texts of each line are made in the same two buffers.
  std::string nome, ubicazione;
  for (size_t p = prima; p < fine; ++p) {
    TestaPagina(r);
    const size_t ultima = std::min(voci.size(), (p + 1) * kRighePagina);
    for (size_t i = p * kRighePagina; i < ultima; ++i) {
      const archives::VoceArchivio& v = *voci[i];
      const auto [contribuente, indirizzo, comune, anno, rendita] = v.Campi();
      const float y = 25 - 0.5f * static_cast<float>(i - p * kRighePagina);
      NomeInTabella(nome, contribuente);
      ubicazione.assign(comune).append(" - ").append(indirizzo);
      pdf.DrawText(1.7f, y, nome, "Fnt1", 10);
      // Municipality and address together can be long: cut at the year's column.
      pdf.DrawText(5.2f, y, r.Adatta(ubicazione, "Fnt1", 10, kFineUbicazione - 5.2f), "Fnt1", 10);
      pdf.DrawText(13.6f, y, anno, "Fnt1", 10);
      // A figure too wide for its column is printed smaller, never over the next one.
      Cifra(r, kFineRendita, kInizioRendita, y, rendita);
      Cifra(r, kFineTasi, kInizioTasi, y, Versato(v, anno));
    }
    r.FinePagina();
  }
}

// Pages drawn together on one thread.
constexpr size_t kPagineGruppo = 64;

void Archivio(Rapporto& r, const Voci& voci) {
  // A full page ends at once, before it is known whether a line follows: a
  // page after the last full one, empty when the lines fill their pages.
  const size_t pagine = voci.size() / kRighePagina + 1;
  // Groups of pages are drawn apart on as many threads as the processor
  // runs at once (eight at the most) and go into the file in their order,
  // while the groups after them are drawn: only a few groups, about a
  // megabyte each, wait in memory. Where no thread can be started, a group
  // is drawn when its turn comes.
  const size_t fili = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // The pages already in the document come before the table's.
  const int giaFatte = r.pdf().Pages();
  std::deque<std::future<std::vector<std::string>>> gruppi;
  size_t prossima = 0;
  const auto avvia = [&] {
    const size_t fine = std::min(pagine, prossima + kPagineGruppo);
    auto parte = std::make_unique<Rapporto>(r, giaFatte + static_cast<int>(prossima) + 1);
    gruppi.push_back(std::async(std::launch::async | std::launch::deferred,
                                [parte = std::move(parte), &voci, prima = prossima, fine] {
                                  Pagine(*parte, voci, prima, fine);
                                  return parte->pdf().TakePages();
                                }));
    prossima = fine;
  };
  while (prossima < pagine && gruppi.size() < fili) avvia();
  while (!gruppi.empty()) {
    const std::vector<std::string> fatte = gruppi.front().get();
    gruppi.pop_front();
    if (prossima < pagine) avvia();
    for (const std::string& pagina : fatte) r.pdf().AddPage(pagina);
  }
}

const ModelloRapporto& ModelloArchivio() {
  static const ModelloRapporto modello{.NomeFile = "archiviotasi.pdf",
                                       .TitoloDocumento = "Archivio immobili TASI",
                                       .Fnt4Arial = true,
                                       .YTitolo = 27.7f,
                                       .Data = false,
                                       .YRiga = std::nullopt,
                                       .NumeriPagina = true};
  return modello;
}

}  // namespace

EsitoStampa StampaArchivioPdf(const std::vector<const archives::VoceArchivio*>& voci, Momento adesso) {
  return StampaRapporto(ModelloArchivio(), adesso, [&voci](Rapporto& r) { Archivio(r, voci); });
}

EsitoStampa StampaArchivioPdf(const std::vector<std::string>& righe, Momento adesso) {
  std::vector<archives::VoceArchivio> voci;
  voci.reserve(righe.size());
  for (const std::string& riga : righe) voci.push_back(archives::LeggiVoce(riga));
  std::vector<const archives::VoceArchivio*> elenco;
  elenco.reserve(voci.size());
  for (const archives::VoceArchivio& v : voci) elenco.push_back(&v);
  return StampaArchivioPdf(elenco, adesso);
}

}  // namespace reports
