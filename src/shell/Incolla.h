#pragma once
// A paste into a box that holds one value (a whole number, a decimal number,
// an amount, a date) is taken whole or not at all: the clipboard's text must
// be one value of the kind the box holds, or the box refuses it and stays as
// it was. Nothing here is bent into another value: a text with a sign, a
// letter, too many digits or decimals is refused, never cut or filtered.
//
// Before it is read, the text loses the blanks around and inside it (the
// no-break spaces of a spreadsheet included), the euro sign and the
// thousands separators: "." between groups of three digits, where it cannot
// be a decimal point (more than one of them, or a decimal comma after them;
// a single "1.234" is a thousand in the amount and whole-number boxes, and
// 1,234 in a decimal box, as typing it there gives). A "." that separates no
// thousands is the decimal comma, as typed. A text of two or more lines is
// no value.
#include <optional>
#include <string>
#include <string_view>

namespace shell {

enum class TipoValore {
  Cifre,          // digits only, as typed: the year, the months, the owners, a percentage
  Decimale,       // digits and one decimal comma: rates, revaluations, shares, the cadastral numbers
  Importo,        // the amount editor: the whole part grouped by three with ".", a "," and at most two decimals
  ImportoIntero,  // the amount editor without decimals
  Data,           // a date "dd/mm/yyyy" in the mask "  /  /    "
};

struct RegolaValore {
  TipoValore Tipo = TipoValore::Cifre;
  // The largest value the box takes; -1: only its length limits it.
  int Massimo = -1;
};

// The box as the paste finds it; positions count characters.
struct CasellaValore {
  std::string_view Testo;
  int SelStart = 0;
  int SelLength = 0;
  int MaxLength = 0;  // 0: no limit
};

// What the box holds after the paste, and the caret.
struct ValoreIncollato {
  std::string Testo;
  int SelStart = 0;
};

// The paste of `Appunti` into the box: the pasted value takes the place of
// the selection (or goes in at the caret), and the whole text that results
// must be a value of the box's kind within its MaxLength; otherwise nullopt.
// - Cifre, Decimale: the text as typed ("007" stays 007).
// - Importo, ImportoIntero: the amount as the editor shows it, the whole
//   part grouped again ("1234,5" gives 1.234,5); a box holding "0" (the
//   empty amount) is replaced by the paste wherever its caret stands.
// - Data: a whole date replaces the box's text wherever the caret stands,
//   written "dd/mm/yyyy": "dd/mm/yyyy" with one or two digits for the day
//   and the month and "/", "-" or "." between them, "yyyy-mm-dd" (or with
//   "/" or "."), and "ddmmyyyy". Digits alone that are no whole date are
//   written over the mask's digit places from the caret on (a selection
//   emptied first), and must leave a whole date. Only real calendar dates.
std::optional<ValoreIncollato> IncollaValore(const RegolaValore& Regola, const CasellaValore& Casella,
                                             std::string_view Appunti);

}  // namespace shell
