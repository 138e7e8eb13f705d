/*
 * Installs the kit's input rules on forms controls: each Casella function assigns a box's
 * KeyPress, and where needed its Change, KeyDown or paste rule, replacing whatever was set before.
 * Every key handler calls InvioEsc first, so Enter and Esc move the focus before any other rule
 * sees the key. The Tasto functions filter KeyAscii in place: they swap it for another character,
 * or set it to 0 through RifiutaTasto. Amount and date boxes pass the remaining keys to the
 * editors in Editori. The handlers capture the box's address, so each box must outlive its
 * handlers.
 */
#include "kit/Convenzioni.h"

#include <algorithm>
#include <string>

#include "forms/Application.h"
#include "forms/ControlArray.h"
#include "forms/KeyTable.h"
#include "forms/Text.h"
#include "platform/Cp1252.h"
#include "kit/Applicazione.h"
#include "kit/Editori.h"
#include "shell/Modulo1.h"

namespace shell {

using namespace forms;

namespace {

// A Ctrl plus letter key arrives as the letter's place in the alphabet, so A is 1 and Z is 26.
constexpr int kSelezionaTutto = 1;  // Ctrl+A
constexpr int kCopia = 3;           // Ctrl+C
constexpr int kIncolla = 22;        // Ctrl+V
constexpr int kTaglia = 24;         // Ctrl+X
constexpr int kAnnulla = 26;        // Ctrl+Z

bool Cifra(int k) { return k >= '0' && k <= '9'; }

// A Windows-1252 letter in upper case, accented ones included
// (platform::capitalLetter); other codes unchanged.
int Maiuscola(int k) {
  // Only single-byte codes go through the code page; a negative value or one such as 300 comes
  // back unchanged.
  if (k < 0 || k > 0xFF) return k;
  const int capitale = platform::cp1252FromCodePoint(
      platform::capitalLetter(platform::cp1252ToCodePoint(static_cast<unsigned char>(k))));
  // A negative result is taken as having no Windows-1252 code for the capital, so the key typed is
  // kept.
  return capitale < 0 ? k : capitale;
}

// The box's text with a comma outside its selection (the part that a typed
// character keeps).
bool VirgolaFuoriSelezione(const Control& Casella) {
  const auto* box = dynamic_cast<const EditControl*>(&Casella);
  if (!box) return false;
  std::u32string t = text::toU32(box->Text());
  // The selection is removed first because a comma typed over it would replace it: with "1,5" all
  // selected, a typed "," is accepted.
  t.erase(static_cast<size_t>(box->SelStart()), static_cast<size_t>(box->SelLength()));
  return t.find(U',') != std::u32string::npos;
}

// An IBAN pasted into the box would not fit whole: it holds more letters and
// digits than the box has room for beside what stays of its text.
bool IbanNonEntra(const TextBox& Casella) {
  // With no positive MaxLength the check is skipped and every paste is let through.
  if (Casella.MaxLength() <= 0) return false;
  const std::string incollato = IbanCompatto(pastableText(desktop().clipboardText(), false));
  // For example, MaxLength 27 and a text of 10 characters with 4 selected leave room for 27 - (10
  // - 4) = 21, so a compacted clipboard IBAN of 22 characters is refused.
  const int posto = Casella.MaxLength() - (text::length(Casella.Text()) - Casella.SelLength());
  return text::length(incollato) > posto;
}

}  // namespace

bool InvioEsc(int& KeyAscii) {
  if (keys::types(keys::Command::NextField, KeyAscii)) {
    // Zeroing the key before sending the Tab stops Enter or Esc from also being typed into the
    // box.
    KeyAscii = 0;
    SendKeys("{TAB}");
    return true;
  }
  if (keys::types(keys::Command::PreviousField, KeyAscii)) {
    KeyAscii = 0;
    SendKeys("+{TAB}");
    return true;
  }
  return false;
}

void SelezionaTutto(EditControl& Casella) {
  Casella.setSelStart(0);
  Casella.setSelLength(text::length(Casella.Text()));
}

bool TastoControllo(int k) {
  return k == vbKeyBack || k == vbKeyTab || k == 10 || k == kSelezionaTutto || k == kCopia || k == kIncolla ||
         k == kTaglia || k == kAnnulla;
}

void RifiutaTasto(Control& Casella, int& KeyAscii) {
  KeyAscii = 0;
  RefuseKey(Casella);
}

void TastoCifre(Control& Casella, int& KeyAscii) {
  if (InvioEsc(KeyAscii)) return;
  if (!Cifra(KeyAscii) && !TastoControllo(KeyAscii)) RifiutaTasto(Casella, KeyAscii);
}

void TastoDecimale(Control& Casella, int& KeyAscii) {
  if (InvioEsc(KeyAscii)) return;
  // The point is turned into a comma before the check below, so a point typed from the keypad also
  // counts as a second comma.
  if (KeyAscii == '.') KeyAscii = ',';
  // One decimal comma: a second one would leave a number that reads as none.
  if (KeyAscii == ',' && VirgolaFuoriSelezione(Casella)) return RifiutaTasto(Casella, KeyAscii);
  if (!Cifra(KeyAscii) && KeyAscii != ',' && !TastoControllo(KeyAscii)) RifiutaTasto(Casella, KeyAscii);
}

void TastoMaiuscolo(Control& Casella, int& KeyAscii) {
  if (InvioEsc(KeyAscii)) return;
  if (KeyAscii == ',' || KeyAscii == '.' || KeyAscii == ';')
    RifiutaTasto(Casella, KeyAscii);
  else
    KeyAscii = Maiuscola(KeyAscii);
}

void TastoNome(EditControl& Casella, int& KeyAscii) {
  if (InvioEsc(KeyAscii)) return;
  if (KeyAscii == ',' || KeyAscii == ';') RifiutaTasto(Casella, KeyAscii);
}

void TastoIban(TextBox& Casella, int& KeyAscii) {
  if (InvioEsc(KeyAscii)) return;
  // An IBAN cut short would be another one: a paste that does not fit is refused whole.
  if (KeyAscii == kIncolla && IbanNonEntra(Casella)) return RifiutaTasto(Casella, KeyAscii);
  // This comes after the paste check because Ctrl+V (22) is a control key, and past this line it
  // would go through unchecked.
  if (TastoControllo(KeyAscii)) return;
  // A nonzero result from CarattereIban is the character to type in place of the key.
  if (const int k = CarattereIban(KeyAscii)) {
    KeyAscii = k;
  } else if (KeyAscii == ' ' || KeyAscii == '-' || KeyAscii == '.' || KeyAscii == '/') {
    KeyAscii = 0;  // the groups' separators are not part of the IBAN
  } else {
    RifiutaTasto(Casella, KeyAscii);
  }
}

void CasellaIban(TextBox& Casella) {
  TextBox* box = &Casella;
  box->setMaxLength(kLunghezzaIban);
  box->KeyPress = [box](int& k) { TastoIban(*box, k); };
  // The Change handler runs twice when the text had to be compacted: the first pass rewrites the
  // text, and the second finds it already compact and moves the caret to the end.
  box->Change = [box] {
    const std::string compatto = IbanCompatto(box->Text());
    if (compatto != box->Text())
      box->setText(compatto);  // its own Change runs again and puts the caret
    else
      box->setSelStart(text::length(compatto));
  };
}

void IncollaValore(EditControl& Casella, RegolaValore Regola) {
  Casella.setPasteRule(
      [Regola](const EditControl& box, const std::string& appunti) -> std::optional<EditControl::Pasted> {
        const std::optional<ValoreIncollato> v =
            IncollaValore(Regola, {box.Text(), box.SelStart(), box.SelLength(), box.MaxLength()}, appunti);
        if (!v) return std::nullopt;
        return EditControl::Pasted{v->Testo, v->SelStart};
      });
}

void CasellaTesto(TextBox& Casella) {
  Casella.KeyPress = [](int& k) { InvioEsc(k); };
}

void CasellaCifre(TextBox& Casella) {
  TextBox* box = &Casella;
  box->KeyPress = [box](int& k) { TastoCifre(*box, k); };
  IncollaValore(Casella, {TipoValore::Cifre});
}

void CasellaDecimale(TextBox& Casella, int Massimo) {
  TextBox* box = &Casella;
  box->KeyPress = [box](int& k) { TastoDecimale(*box, k); };
  IncollaValore(Casella, {TipoValore::Decimale, Massimo});
}

void CasellaMaiuscola(TextBox& Casella) {
  TextBox* box = &Casella;
  box->KeyPress = [box](int& k) { TastoMaiuscolo(*box, k); };
}

bool MaiuscoloInFondo(TextBox& Casella) {
  const std::string maiuscolo = Maiuscolo(Casella.Text());
  if (maiuscolo != Casella.Text()) {
    Casella.setText(maiuscolo);  // its own Change puts the caret
    return true;
  }
  // Also reached on the second pass, after setText above has triggered Change again.
  Casella.setSelStart(text::length(maiuscolo));
  return false;
}

void CasellaMaiuscolaInFondo(TextBox& Casella) {
  CasellaMaiuscola(Casella);
  TextBox* box = &Casella;
  box->Change = [box] { MaiuscoloInFondo(*box); };
}

void CasellaMaiuscolaInFondo(ControlArray<TextBox>& Gruppo) {
  ControlArray<TextBox>* gruppo = &Gruppo;
  // Index picks which box in the group raised the event, so one handler serves the whole array.
  gruppo->KeyPress = [gruppo](int Index, int& k) { TastoMaiuscolo((*gruppo)[Index], k); };
  gruppo->Change = [gruppo](int Index) { MaiuscoloInFondo((*gruppo)[Index]); };
}

void CasellaImporto(TextBox& Casella, bool Decimali) {
  TextBox* box = &Casella;
  // KeyDown handles Delete and the arrow keys, which never reach KeyPress as characters.
  box->KeyDown = [box](int& k, int) { ImportoKeyDown(*box, k); };
  box->KeyPress = [box, Decimali](int& k) {
    if (!InvioEsc(k)) ImportoKeyPress(*box, k, Decimali);
  };
  IncollaValore(Casella, {Decimali ? TipoValore::Importo : TipoValore::ImportoIntero});
}

void CasellaSemestre(TextBox& Casella) {
  // CasellaImporto comes first so the box keeps its KeyDown; the KeyPress handler and the paste
  // rule are then replaced.
  CasellaImporto(Casella, false);
  TextBox* box = &Casella;
  box->KeyPress = [box](int& k) {
    if (InvioEsc(k)) return;
    // Digits 7 to 9 are refused, and 0 to 6 go through the amount editor without decimals.
    if (k >= '0' && k <= '6')
      ImportoKeyPress(*box, k, false);
    else if (!TastoControllo(k))
      RifiutaTasto(*box, k);
  };
  IncollaValore(Casella, {TipoValore::ImportoIntero, 6});
}

void CasellaData(TextBox& Casella, std::string_view Maschera) {
  TextBox* box = &Casella;
  // The mask is copied because the lambdas outlive this call, and Maschera's characters need not.
  const std::string maschera(Maschera);
  box->KeyDown = [box, maschera](int& k, int) { DataKeyDown(*box, k, maschera); };
  box->KeyPress = [box, maschera](int& k) {
    if (!InvioEsc(k)) DataKeyPress(*box, k, maschera);
  };
  IncollaValore(Casella, {TipoValore::Data});
}

void CasellaNome(ComboBox& Casella) {
  ComboBox* box = &Casella;
  box->KeyPress = [box](int& k) { TastoNome(*box, k); };
  box->Change = [box] {
    // While InCaricamento is set, the text is being filled by code, so no completion runs.
    if (!app().InCaricamento) ComboAutoCompleta(*box);
  };
}

void InvioEsc(CheckBox& Casella) {
  Casella.KeyPress = [](int& k) { InvioEsc(k); };
}

void InvioEsc(ControlArray<OptionButton>& Gruppo) {
  Gruppo.KeyPress = [](int, int& k) { InvioEsc(k); };
}

}  // namespace shell
