#include "shell/Incolla.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

using namespace shell;

namespace {

struct Caso {
  const char* appunti;
  const char* testo;  // what the box holds after the paste; nullptr: refused
  int cursore = -1;   // the caret after it; -1: not looked at
};

// The paste of each case over the whole text of a box of the rule's kind.
void Controlla(const RegolaValore& regola, const char* prima, int maxLength, std::initializer_list<Caso> casi) {
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string("pasted \"") + c.appunti + "\" over \"" + prima + "\"");
    const std::string testo = prima;
    const std::optional<ValoreIncollato> v =
        IncollaValore(regola, {testo, 0, static_cast<int>(testo.size()), maxLength}, c.appunti);
    if (!c.testo) {
      EXPECT_FALSE(v.has_value()) << "taken as " << v->Testo;
      continue;
    }
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Testo, c.testo);
    if (c.cursore >= 0) {
      EXPECT_EQ(v->SelStart, c.cursore);
    }
  }
}

TEST(IncollaValore, WholeNumbersAreDigitsOnlyWithinTheLength) {
  // The year box: four digits.
  Controlla({TipoValore::Cifre}, "2026", 4,
            {
                {"2024", "2024", 4},
                {" 2024\r\n", "2024"},  // a cell copied from a spreadsheet
                {"2.024", "2024"},      // a thousands separator
                {"0012", "0012"},       // as typed
                {"20a5", nullptr},      // a letter: no year, not 205
                {"20 25", "2025"},      // blanks go
                {"20251", nullptr},     // five digits
                {"2024,0", nullptr},    // a decimal part
                {"-2024", nullptr},     // a sign
                {"+2024", nullptr},
                {"2024\r\n2025", nullptr},  // two lines
                {"", nullptr},
                {" \r\n", nullptr},
                {"20;24", nullptr},
            });
  // The months box: two digits; "6,5" is no whole number.
  Controlla({TipoValore::Cifre}, "12", 2, {{"6", "6"}, {"6,5", nullptr}, {"6.5", nullptr}, {"120", nullptr}});
}

TEST(IncollaValore, DecimalNumbersTakeOneCommaAndTheDotAsTyped) {
  Controlla({TipoValore::Decimale}, "0", 0,
            {
                {"2,5", "2,5", 3},
                {"2.5", "2,5"},  // the "." typed is the ","
                {"1.234", "1,234"},
                {"1.234,5", "1234,5"},  // grouped, then a decimal comma
                {"1.234.567", "1234567"},
                {",5", ",5"},
                {"2,5,5", nullptr},
                {"2.5.5", nullptr},
                {"1,234.5", nullptr},
                {"2.5 x", nullptr},
                {"-1", nullptr},
                {",", nullptr},
                {"1e3", nullptr},
            });
  // The share: at most 100.
  Controlla({TipoValore::Decimale, 100}, "100", 0,
            {{"100", "100"}, {"99,5", "99,5"}, {"100,5", nullptr}, {"150", nullptr}});
}

TEST(IncollaValore, AmountsAsTheEditorShowsThem) {
  // The rendita: 15 characters with its separators.
  Controlla({TipoValore::Importo}, "0", 15,
            {
                {"916,00", "916,00", 6},
                {"1.234,56", "1.234,56"},
                {"1234,56", "1.234,56"},
                {"1234,5", "1.234,5"},
                {"1234", "1.234"},
                {"1.234", "1.234"},  // a thousand, as typed
                {"12.50", "12,50"},  // the "." typed is a tentative ","
                {"12.500", "12.500"},
                {"\xE2\x82\xAC 1.234,56\r\n", "1.234,56"},  // "€ 1.234,56"
                {"1.234,56 \xE2\x82\xAC", "1.234,56"},
                {"1\xC2\xA0"
                 "234,56",
                 "1.234,56"},  // a no-break space between the groups
                {"007", "7"},
                {",5", "0,5"},
                {"123456789012", "123.456.789.012"},
                {"12345678901234", nullptr},  // 18 characters grouped
                {"123456789012,5", nullptr},
                {"-50", nullptr},
                {"1,234", nullptr},  // three decimals
                {"1,2,3", nullptr},
                {"12.34,5", nullptr},  // a "." that groups nothing
                {"1.234.5", nullptr},
                {"abc", nullptr},
                {"50 euro", nullptr},
            });
  // Without decimals, and the months of a half-year: 0 to 6.
  Controlla({TipoValore::ImportoIntero}, "0", 12, {{"1.200", "1.200"}, {"1200,00", nullptr}, {"12,", nullptr}});
  Controlla({TipoValore::ImportoIntero, 6}, "6", 1,
            {{"5", "5", 1}, {"0", "0"}, {"05", "5"}, {"7", nullptr}, {"9x5", nullptr}, {"12", nullptr}});
}

TEST(IncollaValore, DatesInTheFormsPeoplePaste) {
  Controlla({TipoValore::Data}, "  /  /    ", 10,
            {
                {"12/05/2024", "12/05/2024", 10},
                {"1980-01-01", "01/01/1980", 10},
                {"1/1/1980", "01/01/1980"},
                {"01011980", "01/01/1980"},
                {"12.05.2024", "12/05/2024"},
                {"12-5-2024", "12/05/2024"},
                {" 29/02/2024\r\n", "29/02/2024"},
                {"1980/1/1", "01/01/1980"},
                {"29/02/1900", nullptr},  // no such day
                {"31/04/2024", nullptr},
                {"1980-13-01", nullptr},
                {"00/01/1980", nullptr},
                {"1/1/80", nullptr},    // which century?
                {"19800101", nullptr},  // read as day 19 of month 80
                {"12;12;2000", nullptr},
                {"12/05-2024", nullptr},
                {"12/05/2024/1", nullptr},
                {"oggi", nullptr},
                {"12/05/2024 10:30", nullptr},
                {"-1/1/1980", nullptr},
            });
}

// Where the box already holds something: the paste takes the place of the
// selection, or goes in at the caret, and the whole text must still be a
// value.
TEST(IncollaValore, InsideAValueTheWholeResultMustBeOne) {
  const struct {
    RegolaValore regola;
    const char* testo;
    int selStart, selLength, maxLength;
    const char* appunti;
    const char* risultato;  // nullptr: refused
    int cursore;
  } casi[] = {
      {{TipoValore::Cifre}, "20", 2, 0, 4, "24", "2024", 4},
      {{TipoValore::Cifre}, "2026", 4, 0, 4, "1", nullptr, 0},  // five digits
      {{TipoValore::Cifre}, "2026", 2, 2, 4, "15", "2015", 4},
      {{TipoValore::Cifre}, "2026", 0, 1, 4, "x", nullptr, 0},
      {{TipoValore::Decimale}, "1,5", 3, 0, 0, "25", "1,525", 5},
      {{TipoValore::Decimale}, "1,5", 3, 0, 0, ",5", nullptr, 0},  // a second comma
      {{TipoValore::Decimale}, "1,5", 0, 1, 0, "12", "12,5", 2},
      {{TipoValore::Decimale, 100}, "10", 2, 0, 0, "0", "100", 3},
      {{TipoValore::Decimale, 100}, "10", 2, 0, 0, "5", nullptr, 0},
      // Amounts: the box's separators go, the whole part is grouped again
      // and the caret stays before the digits that followed it.
      {{TipoValore::Importo}, "1.234", 5, 0, 15, "56", "123.456", 7},
      {{TipoValore::Importo}, "1.234", 5, 0, 15, ",5", "1.234,5", 7},
      {{TipoValore::Importo}, "1.234", 1, 0, 15, "00", "100.234", 4},
      {{TipoValore::Importo}, "1.234", 0, 0, 15, "9", "91.234", 1},
      {{TipoValore::Importo}, "1.234,5", 7, 0, 15, "6", "1.234,56", 8},
      {{TipoValore::Importo}, "1.234,56", 8, 0, 15, "7", nullptr, 0},  // three decimals
      {{TipoValore::Importo}, "1.234,56", 5, 0, 15, ",1", nullptr, 0},
      {{TipoValore::Importo}, "1.234,56", 2, 3, 15, "9", "19,56", 2},
      {{TipoValore::Importo}, "123.456.789.012", 15, 0, 15, "3", nullptr, 0},
      {{TipoValore::Importo}, "0", 0, 0, 15, "5", "5", 1},  // the empty amount
      {{TipoValore::Importo}, "0", 1, 0, 15, "5", "5", 1},
      {{TipoValore::Importo}, "0,00", 4, 0, 15, "5", nullptr, 0},
      {{TipoValore::Importo}, "", 0, 0, 15, "5", "5", 1},
      {{TipoValore::ImportoIntero, 6}, "6", 1, 0, 1, "5", nullptr, 0},
      // Dates: a whole date replaces the box's text wherever the caret is;
      // digits are written over the digit places from the caret on.
      {{TipoValore::Data}, "01/01/1980", 3, 0, 10, "1/2/2001", "01/02/2001", 10},
      {{TipoValore::Data}, "01/01/1980", 6, 4, 10, "1981", "01/01/1981", 10},
      {{TipoValore::Data}, "01/01/1980", 3, 2, 10, "12", "01/12/1980", 6},
      {{TipoValore::Data}, "01/01/1980", 2, 0, 10, "03", "01/03/1980", 6},  // over the "/"
      {{TipoValore::Data}, "01/01/1980", 3, 2, 10, "13", nullptr, 0},       // month 13
      {{TipoValore::Data}, "01/01/1980", 0, 2, 10, "3", nullptr, 0},        // a blank place left
      {{TipoValore::Data}, "01/01/1980", 8, 0, 10, "123", nullptr, 0},      // past the end
      {{TipoValore::Data}, "  /  /    ", 0, 0, 10, "1205", nullptr, 0},     // no year
      {{TipoValore::Data}, "  /  /    ", 0, 0, 10, "12/05", nullptr, 0},
      {{TipoValore::Data}, "  /  /    ", 0, 10, 8, "12/05/2024", nullptr, 0},  // no room
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string("pasted \"") + c.appunti + "\" into \"" + c.testo + "\" at " + std::to_string(c.selStart) +
                 "+" + std::to_string(c.selLength));
    const std::optional<ValoreIncollato> v =
        IncollaValore(c.regola, {c.testo, c.selStart, c.selLength, c.maxLength}, c.appunti);
    if (!c.risultato) {
      EXPECT_FALSE(v.has_value()) << "taken as " << v->Testo;
      continue;
    }
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Testo, c.risultato);
    EXPECT_EQ(v->SelStart, c.cursore);
  }
}

}  // namespace
