#pragma once
// "Calcolo Codice Fiscale": the fiscal code of a person from surname, first
// name, birth date, sex and birth municipality (a foreign state too), with the
// province of the birth place. The birthplace is looked up among the places
// whose code was in use on the birth date; when several share the name, a pick
// list asks which, once the data are known to give a code. "Chiudi e copia
// negli appunti il codice fiscale" (the close button while a code is shown)
// puts the code on the clipboard and hands the personal data and the code back
// to the F24 payer window when that window opened it (CodFisDaF24). With no
// code shown the button reads "Chiudi" and, as Esc, the close box and Alt+F4,
// closes the window and changes nothing. However it closes,
// the window that opened it shows again (the F24 payer window, with the frame
// still hidden, or the frame).
#include <optional>

#include "forms/Forms.h"

namespace fiscalcode {

class frmCFdati : public forms::Form {
 public:
  frmCFdati();

  forms::Frame FrameCF;
  forms::PictureBox Picture2;
  forms::CommandButton cmdReturn;  // "Chiudi", or the copy caption while txtCF holds a code
  forms::TextBox txtCF;
  forms::TextBox txtCognome;
  forms::TextBox txtNome;
  forms::TextBox txtData;
  forms::TextBox txtComuneNascita;
  forms::TextBox txtSesso;
  forms::PictureBox Picture1;
  forms::CommandButton cmdCF;
  forms::Label lblProv;
  forms::Label Label2;
  forms::ControlArray<forms::Label> Label1;  // Cognome, Nome, Data di nascita, Comune di nascita, Sesso

  static constexpr const char* kChiudi = "Chiudi";
  static constexpr const char* kChiudiCopia = "Chiudi e copia negli appunti il codice fiscale";

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void txtCF_Change();
  void txtSesso_KeyPress(int& KeyAscii);
  void cmdCF_Click();
  void cmdReturn_Click();

  // The checks before the computation: the first failing one shows its
  // message and takes the focus to its box.
  void ValidaDati(bool& Esito);
  // The data and the code into the F24 payer window.
  void RestituisciAF24();
  // The table row of the birthplace on the birth date: the one place of that
  // name in use then, or the one the user picks among several; nothing, with
  // the message said, when there is none or the choice is cancelled.
  std::optional<size_t> LuogoDiNascita();

  // The municipality table could not be read: the window closes when shown.
  bool tabellaMancante_ = false;
};

}  // namespace fiscalcode
