/*
 * Shows the places that share a name and returns the one picked. Scegli fills the window through
 * Riempi, shows it modally and, once Show returns, reads the outcome: "Scegli" stores the table
 * row in scelta_ and only hides the window, while "Annulla" unloads it, so a window still loaded
 * means a choice. Scegli then unloads the window itself.
 */
#include "fiscalcode/frmSceltaComune.h"

#include "fiscalcode/modCodFis.h"
#include "kit/Applicazione.h"

namespace fiscalcode {

using namespace forms;

frmSceltaComune::frmSceltaComune() {
  setCaption("Comuni con lo stesso nome");
  setEscapeCloses(true);  // a window that only shows or picks
  setBorderStyle(1);
  setStartUpPosition(2);
  setClientSize(7200, 3000);

  Label1.create(*this, 240, 180, 6720, 255);
  lstComuni.create(*this, 240, 480, 6720, 1770);
  // Name, then province, then the note, each in its column.
  lstComuni.setTabStops({150, 175});
  cmdScegli.create(*this, 3960, 2400, 1440, 435);
  cmdScegli.setCaption("Scegli");
  cmdAnnulla.create(*this, 5520, 2400, 1440, 435);
  cmdAnnulla.setCaption("Annulla");

  lstComuni.setTabIndex(0);
  cmdScegli.setTabIndex(1);
  cmdAnnulla.setTabIndex(2);

  lstComuni.DblClick = [this] { lstComuni_DblClick(); };
  cmdScegli.Click = [this] { cmdScegli_Click(); };
  cmdAnnulla.Click = [this] { cmdAnnulla_Click(); };
}

std::optional<size_t> frmSceltaComune::Scegli(const std::string& nome, const std::vector<size_t>& righe,
                                              std::optional<size_t> evidenziata) {
  shell::Applicazione& a = shell::app();
  a.form<frmSceltaComune>().Riempi(nome, righe, evidenziata);
  a.form<frmSceltaComune>().Show(vbModal);
  // Cancelled, the window has unloaded itself; chosen, it has only hidden.
  if (!a.isLoaded<frmSceltaComune>()) return std::nullopt;
  // Read before the unload that discards the window.
  const std::optional<size_t> scelta = a.form<frmSceltaComune>().scelta_;
  a.unload<frmSceltaComune>();
  return scelta;
}

void frmSceltaComune::Riempi(const std::string& nome, const std::vector<size_t>& righe,
                             std::optional<size_t> evidenziata) {
  Label1.setCaption("Più luoghi si chiamano " + nome + ": scegli quello giusto.");
  lstComuni.Clear();
  // Row 0 stays highlighted when evidenziata is empty or not among righe; an empty optional never
  // equals a row.
  int evidenzia = 0;
  for (size_t riga : righe) {
    const bool estero = ComuniProvincia[riga] == "EE";
    // A foreign state shows its note instead of a period; PeriodoComune gives "" for a code always
    // in use.
    lstComuni.AddItem(ComuniNome[riga] + "\t" + ComuniProvincia[riga] + "\t" +
                      (estero ? std::string("stato estero") : PeriodoComune(riga)));
    lstComuni.setItemData(lstComuni.NewIndex(), static_cast<int>(riga));
    if (evidenziata == riga) evidenzia = lstComuni.NewIndex();
  }
  if (lstComuni.ListCount() > 0) lstComuni.setListIndex(evidenzia);
}

void frmSceltaComune::lstComuni_DblClick() { cmdScegli_Click(); }

void frmSceltaComune::cmdScegli_Click() {
  // With no row selected the click does nothing and the window stays open.
  if (lstComuni.ListIndex() < 0) return;
  scelta_ = static_cast<size_t>(lstComuni.ItemData(lstComuni.ListIndex()));
  Hide();
}

void frmSceltaComune::cmdAnnulla_Click() { shell::app().unload(*this); }

}  // namespace fiscalcode
