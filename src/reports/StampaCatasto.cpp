// The cadastral list of one owner: buildings, land and building areas, each
// record a numbered entry, over as many pages as the records need. A line
// longer than the frame is wide goes on in lines of its own, as the record
// report wraps its values.
#include <array>
#include <string>
#include <vector>

#include "archives/RegistroCatasto.h"
#include "reports/Rapporto.h"
#include "reports/StampeCatasto.h"

namespace reports {

namespace {

constexpr float kCima = 26.5f;     // top of the entry area of every page
constexpr float kFondo = 2.1f;     // a page whose next entry would start below this is full
constexpr float kRigo = 0.5f;      // between the lines of an entry, and under a heading
constexpr float kDistacco = 1.0f;  // after every entry
constexpr float kRientro = 2;      // the detail lines, and every line that goes on
// The lowest line of an entry on a page: a longer entry goes on over the next.
constexpr float kUltimaRiga = 1.5f;

using archives::CatastoRecord;

// The field, or "--" when it is empty.
std::string X(const std::string& campo) { return campo.empty() ? "--" : campo; }

// The share as both reports print it.
std::string Quota(const std::string& possesso) { return archives::PossessoStampato(possesso); }

// The identifiers that every detail line begins with.
std::string Identificativi(const CatastoRecord& r) {
  return "Partita: " + X(r.Partita) + " Sez: " + X(r.Sezione) + " Fg: " + X(r.Foglio) + " Num: " + X(r.Numero) +
         " Sub: " + X(r.Subalterno);
}

// The lines of one entry: its number with the municipality and the location,
// then its details.
std::vector<std::string> Voce(int tipo, int numero, const CatastoRecord& r) {
  std::vector<std::string> linee{std::to_string(numero) + ". " + r.Comune + " - " + r.Ubicazione};
  switch (tipo) {
    case 0:
      linee.push_back(Identificativi(r) + " Categoria: " + X(r.Categoria) + " Classe: " + X(r.Classe) +
                      " Vani: " + X(r.Vani) + " Mq: " + X(r.Metri));
      linee.push_back("Rendita catastale: " + r.RenditaCatastale + " - Percentuale di possesso: " + Quota(r.Possesso));
      break;
    case 1:
      linee.push_back(Identificativi(r) + " Mq: " + X(r.Metri) + " R.dom.: " + X(r.RedditoDominicale) +
                      " - R.agr: " + X(r.RedditoAgrario) + " - Possesso: " + Quota(r.Possesso));
      break;
    case 2:
      linee.push_back(Identificativi(r) + " Mq: " + X(r.Metri) + " Rendita: " + X(r.RenditaCatastale) +
                      " - Possesso: " + Quota(r.Possesso));
      break;
  }
  return linee;
}

const char* const kTitoliGruppo[3] = {"Fabbricati", "Terreni", "Aree edificabili"};

const ModelloRapporto& ModelloCatasto() {
  static const ModelloRapporto modello{.NomeFile = "catastotasi.pdf",
                                       .TitoloDocumento = "Archivio immobili TASI",
                                       .Fnt4Arial = true,
                                       .YTitolo = 27.7f,
                                       .YRiga = 27,
                                       .NumeriPagina = true};
  return modello;
}

}  // namespace

EsitoStampa StampaCatastoPdf(const std::string& proprietario, const archives::GruppiCatasto& gruppi, Momento adesso) {
  const std::string titolo = "Archivio dati catastali immobili - " + proprietario;
  return StampaRapporto(ModelloCatasto(), adesso, [&](Rapporto& r) {
    pdf::clsPDFWriter& pdf = r.pdf();
    r.NuovaPagina(titolo);
    double scarto = 0;
    for (int tipo = 0; tipo < 3; ++tipo) {
      int numero = 0;
      for (const CatastoRecord& riga : gruppi[static_cast<size_t>(tipo)]) {
        if (numero == 0) {
          // The first entry of a group: its heading, and numbering from 1.
          pdf.DrawText(1.5f, static_cast<float>(kCima - scarto), kTitoliGruppo[tipo], "Fnt2", 10);
          scarto += kRigo;
        }
        // The number stands out at x 1.5; everything else is indented, the
        // details of every type alike, and the rest of a line too long for
        // the frame.
        bool prima = true;
        for (const std::string& linea : Voce(tipo, ++numero, riga))
          for (const std::string& pezzo : r.Dividi(linea, "Fnt1", 10, Rapporto::BordoDestro - kRientro)) {
            if (!prima) scarto += kRigo;
            if (kCima - scarto < kUltimaRiga) {
              r.FinePagina();
              r.NuovaPagina(titolo);
              scarto = 0;
            }
            pdf.DrawText(prima ? 1.5f : kRientro, static_cast<float>(kCima - scarto), pezzo, "Fnt1", 10);
            prima = false;
          }
        scarto += kDistacco;
        if (kCima - scarto < kFondo) {
          r.FinePagina();
          r.NuovaPagina(titolo);
          scarto = 0;
        }
      }
    }
    r.FinePagina();
  });
}

}  // namespace reports
