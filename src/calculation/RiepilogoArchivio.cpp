#include "calculation/RiepilogoArchivio.h"

#include <utility>

#include "calculation/CalcoloRecord.h"
#include "platform/Memory.h"
#include "shell/CampiRiga.h"

namespace calculation {

std::string_view CodiceCatastaleDi(std::string_view riga) {
  return shell::CampoDi(riga, CalcoloRecord::kCodiceCatastale);
}

RiepilogoArchivio Riepiloga(std::shared_ptr<const shell::RigheArchivio> righe) {
  RiepilogoArchivio r;
  r.Righe = std::move(righe);
  if (!r.Righe) return r;
  // An archive has a line per property: room for as many addresses, and a
  // taxpayer or municipality for a few lines each.
  const size_t n = r.Righe->Righe.size();
  shell::InsiemeTesti contribuenti;
  contribuenti.reserve(n / 4);
  r.IndirizziVisti.reserve(n);
  r.ComuniVisti.reserve(1024);
  r.Indirizzi.reserve(n);
  platform::preferHugePages(r.Indirizzi.data(), n * sizeof(std::string_view));
  for (std::string_view riga : r.Righe->Righe) {
    shell::LettoreCampi campi(riga);
    const std::string_view contribuente = campi.Prossimo();
    const std::string_view indirizzo = campi.Prossimo();
    const std::string_view comune = campi.Prossimo();
    if (contribuenti.insert(contribuente)) r.Contribuenti.push_back(contribuente);
    if (r.IndirizziVisti.insert(indirizzo)) r.Indirizzi.push_back(indirizzo);
    const bool nuovo = r.ComuniVisti.insert(comune);
    if (nuovo) r.Comuni.push_back(comune);
    // The fields after the municipality are looked at only while it has no code.
    if (nuovo || !r.Codici.contains(comune)) {
      const std::string_view codice = campi.Campo(CalcoloRecord::kCodiceCatastale - CalcoloRecord::kComuneUbicazione);
      if (!codice.empty()) r.Codici.emplace(comune, codice);
    }
  }
  return r;
}

}  // namespace calculation
