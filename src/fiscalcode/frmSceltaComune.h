#pragma once
// "Comuni con lo stesso nome": the places of the municipality table that share
// the name typed in the fiscal-code or the municipality-code window, one row
// each with its province ("EE" and "stato estero" for a foreign state) and the
// days of a code that was not always in use. It opens modally over the window
// that asked: Enter, a double click or "Scegli" takes the highlighted row; Esc,
// "Annulla" or the close box take none.
#include <optional>
#include <string>
#include <vector>

#include "forms/Forms.h"

namespace fiscalcode {

class frmSceltaComune : public forms::Form {
 public:
  frmSceltaComune();

  forms::Label Label1;              // which name the rows share
  forms::ListBox lstComuni;         // name, province, note; item data the table row
  forms::CommandButton cmdScegli;   // "Scegli"
  forms::CommandButton cmdAnnulla;  // "Annulla"

  // Shows the table rows `righe` under the name `nome`, with `evidenziata`
  // highlighted (the first row when it is not among them), and waits: the row
  // chosen, or nothing when the choice was cancelled. The window is unloaded
  // when it returns.
  static std::optional<size_t> Scegli(const std::string& nome, const std::vector<size_t>& righe,
                                      std::optional<size_t> evidenziata = std::nullopt);

 private:
  void lstComuni_DblClick();
  void cmdScegli_Click();
  void cmdAnnulla_Click();

  void Riempi(const std::string& nome, const std::vector<size_t>& righe, std::optional<size_t> evidenziata);

  std::optional<size_t> scelta_;
};

}  // namespace fiscalcode
