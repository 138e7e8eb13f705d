/*
 * Gives the stored payer its field table in file order, its key built from the fiscal code and the
 * compacted IBAN, and the rule that tells an entity from a person.
 */
#include "f24/DatiContribuenteF24.h"

#include "shell/Modulo1.h"

namespace f24 {

// The table is built once, on the first call, and its order must match NumeroCampo.
const DatiContribuenteF24::Tabella& DatiContribuenteF24::Campi() {
  using D = DatiContribuenteF24;
  static const Tabella t = {{{&D::CodiceFiscale, "CodiceFiscale"},
                             {&D::Cognome, "Cognome"},
                             {&D::Nome, "Nome"},
                             {&D::DataNascita, "DataNascita"},
                             {&D::Sesso, "Sesso"},
                             {&D::ComuneNascita, "ComuneNascita"},
                             {&D::ProvinciaNascita, "ProvinciaNascita"},
                             {&D::ComuneDomicilio, "ComuneDomicilio"},
                             {&D::ProvinciaDomicilio, "ProvinciaDomicilio"},
                             {&D::Indirizzo, "Indirizzo"},
                             {&D::Delega, "Delega"},
                             {&D::Agenzia, "Agenzia"},
                             {&D::ProvinciaAgenzia, "ProvinciaAgenzia"},
                             {&D::Iban, "Iban"}}};
  return t;
}

std::string DatiContribuenteF24::chiave() const { return CodiceFiscale + ";" + shell::IbanCompatto(Iban); }

// Parses the whole line only to build its key.
std::string DatiContribuenteF24::chiaveDi(std::string_view riga) { return fromLine(riga).chiave(); }

bool DatiContribuenteF24::Ente() const {
  // A sole trader's code begins with letters: stored as an entity, it has no
  // first name and the birth date's blank mask, which no person is saved with.
  if (!CodiceFiscale.empty() && Nome.empty() && DataNascita == kMascheraData) return true;
  // The leading digits decide: "00012345678" is an entity at '1', "RSSMRA…" a person at 'R'.
  for (const char c : CodiceFiscale) {
    if (c < '0' || c > '9') return false;
    if (c != '0') return true;
  }
  // An empty code, or one of only zeros, is no entity.
  return false;
}

}  // namespace f24
