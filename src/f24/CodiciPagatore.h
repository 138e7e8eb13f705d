#pragma once
// The payer's codes checked as the tax office and the bank check them, before
// they are stored or carried on a form:
//
// - a person's fiscal code: 16 characters in the code's pattern (six letters,
//   year, month letter, day, the place's letter and three digits, the check
//   letter) whose last one is the check character of the other 15. In the
//   codes of namesakes (omocodia) the letters L M N P Q R S T U V stand for
//   the digits 0 to 9, in any of the seven places of a digit;
// - an entity's fiscal code: 11 digits whose last one is the check digit of
//   the VAT number's rule, or, for a sole trader, a person's code;
// - the IBAN: 27 letters and digits beginning "IT", the international check
//   digits (mod 97), the national layout (the check letter CIN, the bank's
//   ABI of 5 digits, the branch's CAB of 5 digits, the account of 12 letters
//   or digits) and the right CIN.
//
// Each check gives the message that says what is wrong, naming the code, for
// the window to show; the empty text when the code is right. The codes are
// taken as the boxes hold them: letters in upper case, no blanks.
#include <string>
#include <string_view>

namespace f24 {

// The fiscal code of the payer; `Ente`: the payer is an entity.
std::string ErroreCodiceFiscale(std::string_view Codice, bool Ente);

// The IBAN of the payer (not empty: an empty one is no IBAN given).
std::string ErroreIban(std::string_view Iban);

}  // namespace f24
