// The fiscal-code window, alone (from the tools page) and as the F24 payer
// window opens it, on the real municipality table.
#include <gtest/gtest.h>

#include <cstdio>

#include "f24/frmF24.h"
#include "fiscalcode/frmCFdati.h"
#include "fiscalcode/frmSceltaComune.h"
#include "fiscalcode/modCodFis.h"
#include "shell/Modulo1.h"
#include "kit/Applicazione.h"
#include "kit/Dialoghi.h"
#include "frame/Principale.h"
#include "support/Convenzioni.h"
#include "support/ProgramTest.h"

namespace fiscalcode {
namespace {

using forms::vbExclamation;
using forms::vbOK;

class CFdatiTest : public quotara::testing::ProgramTest {
 protected:
  void SetUp() override { ASSERT_TRUE(EstraiFileComuni()); }
  void TearDown() override { EXPECT_EQ(desk.pendingAnswers(), 0u); }

  shell::Principale& principale() { return application.form<shell::Principale>(); }
  frmCFdati& finestra() { return application.form<frmCFdati>(); }
  // As the tools page opens it.
  frmCFdati& apri() {
    shell::ApriDialogo(finestra());
    return finestra();
  }
  void dati(frmCFdati& f, const char* cognome, const char* nome, const char* data, const char* sesso,
            const char* comune) {
    for (auto [box, testo] :
         {std::pair{&f.txtCognome, cognome}, {&f.txtNome, nome}, {&f.txtSesso, sesso}, {&f.txtComuneNascita, comune}}) {
      box->setText("");
      user.type(*box, testo);
    }
    if (data) {
      user.focus(f.txtData);
      f.txtData.setSelStart(0);
      user.type(data);
    }
  }
};

TEST_F(CFdatiTest, ChecksInOrderWithTheFocusOnTheBox) {
  struct Caso {
    const char *cognome, *nome, *data, *sesso, *comune;
    const char* messaggio;
    forms::TextBox frmCFdati::*fuoco;
  };
  const Caso casi[] = {
      {"", "", nullptr, "", "", "Devi inserire il cognome", &frmCFdati::txtCognome},
      {"rossi", "", nullptr, "", "", "Devi inserire il nome", &frmCFdati::txtNome},
      {"rossi", "mario", nullptr, "", "", "Devi inserire la data di nascita", &frmCFdati::txtData},
      {"rossi", "mario", "31021975", "m", "roma", "Devi inserire la data di nascita", &frmCFdati::txtData},
      {"rossi", "mario", "010119", "m", "roma", "Devi inserire la data di nascita", &frmCFdati::txtData},
      {"rossi", "mario", "01011980", "", "roma", "Devi inserire il sesso", &frmCFdati::txtSesso},
      {"rossi", "mario", "01011980", "m", "", "Devi inserire il comune di nascita", &frmCFdati::txtComuneNascita},
  };
  frmCFdati& f = apri();
  EXPECT_EQ(f.txtData.Text(), "  /  /    ");
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.messaggio);
    f.txtData.setText("  /  /    ");
    f.txtCF.setText("PRIMA");
    dati(f, c.cognome, c.nome, c.data, c.sesso, c.comune);
    desk.expectMsgBox(vbOK, {.prompt = c.messaggio, .title = "Quotara", .icon = vbExclamation});
    user.click(f.cmdCF);
    EXPECT_EQ(application.focused(), &(f.*c.fuoco));
    EXPECT_EQ(f.txtCF.Text(), "PRIMA");
  }
}

TEST_F(CFdatiTest, ComputesInUpperCaseAndKeepsTheTypedMunicipality) {
  frmCFdati& f = apri();
  struct Caso {
    const char *cognome, *nome, *data, *sesso, *comune, *codice, *provincia;
  };
  const Caso casi[] = {
      {"rossi", "mario", "01011980", "m", "roma", "RSSMRA80A01H501U", "RM"},
      {"rossi", "mario", "01011980", "m", "san remo", "RSSMRA80A01I138", "IM"},
      // Born abroad: the code of the state, province "EE".
      {"rossi", "maria", "01011980", "f", "francia", "RSSMRA80A41Z110", "EE"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.comune);
    dati(f, c.cognome, c.nome, c.data, c.sesso, c.comune);
    user.click(f.cmdCF);
    EXPECT_EQ(f.txtCF.Text().substr(0, std::string(c.codice).size()), c.codice);
    EXPECT_EQ(f.txtCF.Text().size(), 16u);
    EXPECT_EQ(f.lblProv.Caption(), c.provincia);
    EXPECT_EQ(f.txtCognome.Text(), "ROSSI");
    EXPECT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudiCopia);
    EXPECT_EQ(f.txtComuneNascita.Text(), shell::Maiuscolo(c.comune));
  }
  // An unknown place: the message, no code, no province, focus on the place.
  dati(f, "rossi", "mario", nullptr, "m", "atlantide");
  desk.expectMsgBox(vbOK, {.prompt = std::string(MessaggioComuneNonTrovato), .title = "Quotara"});
  user.click(f.cmdCF);
  EXPECT_EQ(f.txtCF.Text(), "");
  EXPECT_EQ(f.lblProv.Caption(), "");
  EXPECT_EQ(application.focused(), &f.txtComuneNascita);
  EXPECT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudi);
}

TEST_F(CFdatiTest, KeysOfTheBoxes) {
  frmCFdati& f = apri();
  using quotara::testing::Casella;
  quotara::testing::ControllaCaselle(user, desk,
                                     {{f.txtCognome, Casella::Maiuscola},
                                      {f.txtNome, Casella::Maiuscola},
                                      {f.txtData, Casella::Data},
                                      {f.txtComuneNascita, Casella::Maiuscola},
                                      {f.txtCF, Casella::Maiuscola}});
  // The sex box takes M and F in either case, one letter, typed or pasted.
  const std::pair<const char*, const char*> sesso[] = {{"m", "M"}, {"F", "F"}, {"x", ""},
                                                       {";", ""},  {"1", ""},  {"fm", "F"}};
  for (const auto& [tasti, testo] : sesso) {
    f.txtSesso.setText("");
    user.type(f.txtSesso, tasti);
    EXPECT_EQ(f.txtSesso.Text(), testo) << tasti;
  }
  f.txtSesso.setText("");
  desk.setClipboardText("x");
  user.focus(f.txtSesso);
  const int beeps = desk.beeps();
  user.key(forms::vbKeyV, forms::vbCtrlMask);
  EXPECT_EQ(f.txtSesso.Text(), "");
  EXPECT_EQ(desk.beeps() - beeps, 1) << "nothing of the paste taken";
  desk.setClipboardText("f");
  user.key(forms::vbKeyV, forms::vbCtrlMask);
  EXPECT_EQ(f.txtSesso.Text(), "F");
  // Letters with a mark, typed or pasted, are taken and upper-cased (ß has no
  // capital); the code counts them as their plain letters.
  const std::pair<const char*, const char*> segnati[] = {
      {"muñoz", "MUÑOZ"},     {"françoise", "FRANÇOISE"}, {"šimek žižek", "ŠIMEK ŽIŽEK"}, {"rýdl ÿvon", "RÝDL ŸVON"},
      {"løv åsa", "LØV ÅSA"}, {"joão mõis", "JOÃO MÕIS"}, {"ærø bœuf", "ÆRØ BŒUF"},       {"weiß", "WEIß"},
  };
  for (const auto& [tasti, testo] : segnati) {
    for (forms::TextBox* box : {&f.txtCognome, &f.txtNome}) {
      box->setText("");
      user.type(*box, tasti);
      EXPECT_EQ(box->Text(), testo) << tasti;
      box->setText("");
      desk.setClipboardText(tasti);
      user.focus(*box);
      user.key(forms::vbKeyV, forms::vbCtrlMask);
      EXPECT_EQ(box->Text(), testo) << "pasted: " << tasti;
    }
  }
  dati(f, "muñoz", "françoise", "01011980", "f", "roma");
  user.click(f.cmdCF);
  EXPECT_EQ(f.txtCF.Text(), "MNZFNC80A41H501V");
  // Tab order: surname, name, date, sex, place, compute, code, close.
  const std::vector<forms::Control*> ordine = {&f.txtCognome,       &f.txtNome, &f.txtData, &f.txtSesso,
                                               &f.txtComuneNascita, &f.cmdCF,   &f.txtCF,   &f.cmdReturn};
  user.focus(f.txtCognome);
  for (size_t i = 1; i < ordine.size(); ++i) {
    user.pressTab();
    EXPECT_EQ(application.focused(), ordine[i]) << i;
  }
}

// A typed code changes the caption, goes to the clipboard on "Chiudi"; the
// table goes with the window and comes back with it.
TEST_F(CFdatiTest, ClosingCopiesTheCodeAndEmptiesTheTable) {
  desk.setClipboardText("prima");
  frmCFdati& f = apri();
  EXPECT_FALSE(principale().Visible());
  EXPECT_FALSE(ComuniNome.empty());
  user.type(f.txtCF, "abc");
  EXPECT_EQ(f.txtCF.Text(), "ABC");
  EXPECT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudiCopia);
  user.click(f.cmdReturn);
  EXPECT_FALSE(application.isLoaded<frmCFdati>());
  EXPECT_EQ(desk.clipboardText(), "ABC");
  EXPECT_TRUE(principale().Visible());
  EXPECT_TRUE(ComuniNome.empty());
  // Without a code the clipboard stays; the close box closes the same way.
  frmCFdati& g = apri();
  EXPECT_FALSE(ComuniNome.empty());
  EXPECT_EQ(g.cmdReturn.Caption(), frmCFdati::kChiudi);
  user.close(g);
  EXPECT_FALSE(application.isLoaded<frmCFdati>());
  EXPECT_EQ(desk.clipboardText(), "ABC");
  EXPECT_TRUE(principale().Visible());
  EXPECT_TRUE(ComuniNome.empty());
}

// From the F24 payer window: pre-filled, and "Chiudi e copia negli appunti il
// codice fiscale" brings the data back into it; the frame stays hidden
// throughout.
TEST_F(CFdatiTest, RoundTripFromThePayerWindow) {
  auto& p = application.form<f24::frmF24>();
  shell::ApriDialogo(p);
  user.type(p.txtCodFis, "vecchio");
  user.type(p.txtCognome, "verdi");
  user.type(p.txtNome, "anna");
  user.focus(p.txtData);
  user.type("02021990");
  user.pickRow(p.cboSesso, 1);
  user.type(p.txtComuneN, "torino");
  user.type(p.txtProvN, "xx");
  user.click(p.cmdCodFis);
  EXPECT_FALSE(p.Visible());
  EXPECT_TRUE(application.CodFisDaF24);
  frmCFdati& f = finestra();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtCognome.Text(), "VERDI");
  EXPECT_EQ(f.txtNome.Text(), "ANNA");
  EXPECT_EQ(f.txtData.Text(), "02/02/1990");
  EXPECT_EQ(f.txtSesso.Text(), "F");
  EXPECT_EQ(f.txtComuneNascita.Text(), "TORINO");
  EXPECT_EQ(f.lblProv.Caption(), "XX");
  user.click(f.cmdCF);
  const std::string codice = f.txtCF.Text();
  EXPECT_EQ(codice.substr(0, 11), "VRDNNA90B42");
  f.txtSesso.setText("M");
  ASSERT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudiCopia);
  user.click(f.cmdReturn);
  EXPECT_FALSE(application.isLoaded<frmCFdati>());
  EXPECT_FALSE(application.CodFisDaF24);
  EXPECT_TRUE(p.Visible());
  EXPECT_FALSE(principale().Visible());
  EXPECT_EQ(p.txtCodFis.Text(), codice);
  EXPECT_EQ(p.txtProvN.Text(), "TO");
  EXPECT_EQ(p.cboSesso.Text(), "Maschio");
  EXPECT_EQ(desk.clipboardText(), codice);
  user.click(p.cmdExit);
  EXPECT_TRUE(principale().Visible());
}

// Esc (from any box), the close box and Alt+F4 (the window manager's close,
// as the close box) close the window without a copy or a hand-back: the payer
// window and the clipboard are as they were, the opener shows again. So does
// the close button with no code shown ("Chiudi"): closed at once, after a
// place that was not found (which empties the code), or after the code was
// deleted by hand.
TEST_F(CFdatiTest, CancellingChangesNothing) {
  enum class Modo { EscDaCognome, EscDaData, EscDalCodice, Chiusura, Subito, ComuneNonTrovato, CodiceCancellato };
  for (Modo modo : {Modo::EscDaCognome, Modo::EscDaData, Modo::EscDalCodice, Modo::Chiusura, Modo::Subito,
                    Modo::ComuneNonTrovato, Modo::CodiceCancellato}) {
    SCOPED_TRACE(static_cast<int>(modo));
    desk.setClipboardText("prima");
    auto& p = application.form<f24::frmF24>();
    shell::ApriDialogo(p);
    p.txtCodFis.setText("VRDNNA90B42L219X");
    p.txtCognome.setText("VERDI");
    p.txtNome.setText("ANNA");
    p.txtData.setText("02/02/1990");
    p.cboSesso.setListIndex(1);
    p.txtComuneN.setText("TORINO");
    p.txtProvN.setText("TO");
    user.click(p.cmdCodFis);
    frmCFdati& f = finestra();
    if (modo != Modo::Subito) {
      dati(f, "rossi", "mario", "01011980", "m", "roma");
      user.click(f.cmdCF);
      ASSERT_EQ(f.txtCF.Text(), "RSSMRA80A01H501U");
      ASSERT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudiCopia);
    }
    switch (modo) {
      case Modo::EscDaCognome:
        user.focus(f.txtCognome);
        user.pressEsc();
        break;
      case Modo::EscDaData:
        user.focus(f.txtData);
        user.pressEsc();
        break;
      case Modo::EscDalCodice:
        user.focus(f.txtCF);
        user.pressEsc();
        break;
      case Modo::Chiusura:
        user.close(f);
        break;
      case Modo::ComuneNonTrovato:
        dati(f, "rossi", "mario", nullptr, "m", "atlantide");
        desk.expectMsgBox(vbOK, {.prompt = std::string(MessaggioComuneNonTrovato), .title = "Quotara"});
        user.click(f.cmdCF);
        break;
      case Modo::CodiceCancellato:
        f.txtCF.setText("");
        break;
      case Modo::Subito:
        break;
    }
    if (modo >= Modo::Subito) {
      ASSERT_EQ(f.txtCF.Text(), "");
      ASSERT_EQ(f.cmdReturn.Caption(), frmCFdati::kChiudi);
      user.click(f.cmdReturn);
    }
    EXPECT_FALSE(application.isLoaded<frmCFdati>());
    EXPECT_FALSE(application.CodFisDaF24);
    EXPECT_TRUE(ComuniNome.empty()) << "the table goes with the window";
    EXPECT_TRUE(p.Visible());
    EXPECT_FALSE(principale().Visible());
    EXPECT_EQ(desk.clipboardText(), "prima");
    EXPECT_EQ(p.txtCodFis.Text(), "VRDNNA90B42L219X");
    EXPECT_EQ(p.txtCognome.Text(), "VERDI");
    EXPECT_EQ(p.txtNome.Text(), "ANNA");
    EXPECT_EQ(p.txtData.Text(), "02/02/1990");
    EXPECT_EQ(p.cboSesso.Text(), "Femmina");
    EXPECT_EQ(p.txtComuneN.Text(), "TORINO");
    EXPECT_EQ(p.txtProvN.Text(), "TO");
    user.click(p.cmdExit);
    ASSERT_TRUE(principale().Visible());
  }
  // Opened from the tools page: the clipboard stays, the frame comes back.
  for (bool esc : {true, false}) {
    desk.setClipboardText("prima");
    frmCFdati& f = apri();
    dati(f, "rossi", "mario", "01011980", "m", "roma");
    user.click(f.cmdCF);
    ASSERT_FALSE(f.txtCF.Text().empty());
    if (esc)
      user.pressEsc();
    else
      user.close(f);
    EXPECT_FALSE(application.isLoaded<frmCFdati>());
    EXPECT_EQ(desk.clipboardText(), "prima");
    EXPECT_TRUE(principale().Visible());
  }
}

// A name that several places share asks which, by keyboard: the list shows
// each with its province (EE and "stato estero" for a foreign state), Enter
// takes the highlighted row, Down the next one. Codes worked out by hand.
TEST_F(CFdatiTest, APickListForPlacesSharingAName) {
  struct Caso {
    const char* comune;
    const char* data;
    std::vector<std::string> righe;
    std::vector<std::pair<const char*, const char*>> scelte;  // code and province, row by row
  };
  const Caso casi[] = {
      {"livo", "01011980", {"LIVO\tCO\t", "LIVO\tTN\t"}, {{"RSSMRA80A01E623C", "CO"}, {"RSSMRA80A01E624E", "TN"}}},
      {"samone",
       "01011980",
       {"SAMONE\tTO\t", "SAMONE\tTN\t"},
       {{"RSSMRA80A01H753K", "TO"}, {"RSSMRA80A01H754M", "TN"}}},
      {"san teodoro",
       "01011980",
       {"SAN TEODORO\tME\t", "SAN TEODORO\tSS\tdal 03/05/1959"},
       {{"RSSMRA80A01I328K", "ME"}, {"RSSMRA80A01I329M", "SS"}}},
      {"castro",
       "01011980",
       {"CASTRO\tBG\t", "CASTRO\tLE\tdal 28/05/1975"},
       {{"RSSMRA80A01C337D", "BG"}, {"RSSMRA80A01M261X", "LE"}}},
      {"peglio",
       "01011980",
       {"PEGLIO\tCO\t", "PEGLIO\tPU\t"},
       {{"RSSMRA80A01G415D", "CO"}, {"RSSMRA80A01G416F", "PU"}}},
      {"brione",
       "01011980",
       {"BRIONE\tBS\t", "BRIONE\tTN\tfino al 31/12/2015"},
       {{"RSSMRA80A01B184S", "BS"}, {"RSSMRA80A01B185W", "TN"}}},
      {"palau",
       "01011980",
       {"PALAU\tSS\tdal 08/04/1959", "PALAU\tEE\tstato estero"},
       {{"RSSMRA80A01G258J", "SS"}, {"RSSMRA80A01Z734C", "EE"}}},
      {"sant'elena",
       "01011980",
       {"SANT'ELENA\tPD\t", "SANT'ELENA\tEE\tstato estero"},
       {{"RSSMRA80A01I319L", "PD"}, {"RSSMRA80A01Z340L", "EE"}}},
  };
  frmCFdati& f = apri();
  for (const Caso& c : casi) {
    for (size_t scelta = 0; scelta < c.scelte.size(); ++scelta) {
      SCOPED_TRACE(std::string(c.comune) + " " + std::to_string(scelta));
      f.txtCF.setText("");
      dati(f, "rossi", "mario", c.data, "m", c.comune);
      desk.script([&] {
        auto& s = application.form<frmSceltaComune>();
        ASSERT_TRUE(s.Visible());
        EXPECT_EQ(s.Caption(), "Comuni con lo stesso nome");
        std::vector<std::string> righe;
        for (int i = 0; i < s.lstComuni.ListCount(); ++i) righe.push_back(s.lstComuni.List(i));
        EXPECT_EQ(righe, c.righe);
        EXPECT_EQ(application.focused(), &s.lstComuni);
        EXPECT_EQ(s.lstComuni.ListIndex(), 0) << "the first row highlighted";
        for (size_t k = 0; k < scelta; ++k) user.key(forms::vbKeyDown);
        user.pressEnter();
      });
      // From the place box, Enter goes on to the compute button, Enter presses it.
      user.focus(f.txtComuneNascita);
      user.pressEnter();
      ASSERT_EQ(application.focused(), &f.cmdCF);
      user.pressEnter();
      EXPECT_EQ(desk.pendingScript(), 0u);
      EXPECT_FALSE(application.isLoaded<frmSceltaComune>());
      EXPECT_EQ(f.txtCF.Text(), c.scelte[scelta].first);
      EXPECT_EQ(f.lblProv.Caption(), c.scelte[scelta].second);
      EXPECT_EQ(desk.msgBoxes().size(), 0u);
    }
  }
  // Esc in the list (and so the close box, "Annulla") computes nothing: the code
  // shown stays, the focus goes back to the place.
  dati(f, "rossi", "mario", "01011980", "m", "livo");
  for (int modo = 0; modo < 3; ++modo) {
    SCOPED_TRACE(modo);
    desk.script([&] {
      auto& s = application.form<frmSceltaComune>();
      if (modo == 0) user.pressEsc();
      if (modo == 1) user.close(s);
      if (modo == 2) user.click(s.cmdAnnulla);
    });
    user.click(f.cmdCF);
    EXPECT_EQ(desk.pendingScript(), 0u);
    EXPECT_FALSE(application.isLoaded<frmSceltaComune>());
    EXPECT_EQ(f.txtCF.Text(), "RSSMRA80A01Z340L");
    EXPECT_EQ(f.lblProv.Caption(), "EE");
    EXPECT_EQ(application.focused(), &f.txtComuneNascita);
  }
  // A double click takes a row too.
  desk.script([&] { user.dblClickRow(application.form<frmSceltaComune>().lstComuni, 1); });
  user.click(f.cmdCF);
  EXPECT_EQ(f.txtCF.Text(), "RSSMRA80A01E624E");
  EXPECT_EQ(desk.msgBoxes().size(), 0u);
}

// The birthplace as it was on the birth date: one place in use then is taken
// without asking; a name whose places were not in use then is refused with a
// message that says so, not "not found".
TEST_F(CFdatiTest, TheBirthplaceOnTheBirthDate) {
  struct Caso {
    const char* comune;
    const char* data;
    const char* codice;  // "" with the message of another date
    const char* provincia;
  };
  const Caso casi[] = {
      {"longarone", "15061990", "RSSMRA90H15E672L", "BL"},
      {"quero", "15061990", "RSSMRA90H15H124Y", "BL"},
      {"brione", "15062020", "RSSMRA20H15B184I", "BS"},  // BRIONE (TN) ended in 2015
      {"castro", "15061970", "RSSMRA70H15C337F", "BG"},  // CASTRO (LE) began in 1975
      {"quero", "15062015", "", ""},
      {"quero vas", "15061990", "", ""},
      // SAN SIRO was made in 2003: born there earlier, one was born in
      // SANT'ABBONDIO or SANTA MARIA REZZONICO.
      {"san siro", "01011980", "", ""},
      {"sant'abbondio", "01011980", "RSSMRA80A01I167F", "CO"},
      // MASSA was part of APUANIA from 1938 to 1946.
      {"massa", "01011940", "", ""},
      {"apuania", "01011940", "RSSMRA40A01A342G", "MS"},
      {"massa", "01011950", "RSSMRA50A01F023J", "MS"},
  };
  frmCFdati& f = apri();
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.comune) + " " + c.data);
    f.txtCF.setText("PRIMA");
    dati(f, "rossi", "mario", c.data, "m", c.comune);
    if (!*c.codice) {
      const std::string data = f.txtData.Text();
      desk.expectMsgBox(vbOK, {.prompt = "Alla data di nascita (" + data + ") il comune " + shell::Maiuscolo(c.comune) +
                                         " aveva un altro codice catastale o non esisteva: indicare il comune di "
                                         "quella data.",
                               .title = "Quotara",
                               .icon = vbExclamation});
    }
    user.click(f.cmdCF);
    EXPECT_EQ(desk.pendingAnswers(), 0u);
    EXPECT_EQ(f.txtCF.Text(), c.codice);
    EXPECT_EQ(f.lblProv.Caption(), c.provincia);
    if (!*c.codice) {
      EXPECT_EQ(application.focused(), &f.txtComuneNascita);
    }
  }
}

// With an empty sex box, a code typed by hand goes back with "Femmina".
TEST_F(CFdatiTest, AnEmptySexComesBackAsFemmina) {
  auto& p = application.form<f24::frmF24>();
  shell::ApriDialogo(p);
  p.txtCodFis.setText("X");
  user.click(p.cmdCodFis);
  EXPECT_EQ(finestra().txtSesso.Text(), "");
  user.type(finestra().txtCF, "rssmra80a41h501y");
  ASSERT_EQ(finestra().cmdReturn.Caption(), frmCFdati::kChiudiCopia);
  user.click(finestra().cmdReturn);
  EXPECT_EQ(p.cboSesso.Text(), "Femmina");
  EXPECT_EQ(p.txtCodFis.Text(), "RSSMRA80A41H501Y");
  EXPECT_EQ(p.txtData.Text(), "  /  /    ");
}

// A surname or name without a letter is refused before the place is looked
// up: no pick list for LIVO, the focus on the box at fault, the code shown
// stays.
TEST_F(CFdatiTest, LettersAreCheckedBeforeThePlaceIsChosen) {
  struct Caso {
    const char *cognome, *nome;
    forms::TextBox frmCFdati::*fuoco;
  };
  const Caso casi[] = {
      {"'", "mario", &frmCFdati::txtCognome},
      {"rossi", "-", &frmCFdati::txtNome},
      {"123", "456", &frmCFdati::txtCognome},
  };
  frmCFdati& f = apri();
  for (const Caso& c : casi) {
    SCOPED_TRACE(std::string(c.cognome) + " " + c.nome);
    f.txtCF.setText("PRIMA");
    dati(f, c.cognome, c.nome, "01011980", "m", "livo");
    desk.expectMsgBox(vbOK,
                      {.prompt = "Impossibile calcolare il codice fiscale: cognome e nome devono contenere lettere.",
                       .title = "Quotara",
                       .icon = vbExclamation});
    user.click(f.cmdCF);
    EXPECT_EQ(desk.pendingAnswers(), 0u);
    EXPECT_FALSE(application.isLoaded<frmSceltaComune>()) << "no pick list";
    EXPECT_EQ(application.focused(), &(f.*c.fuoco));
    EXPECT_EQ(f.txtCF.Text(), "PRIMA");
  }
}

// Without the municipality table the window says so and closes; the payer
// window comes back with what it had.
TEST_F(CFdatiTest, AMissingTableHandsNothingBack) {
  auto& p = application.form<f24::frmF24>();
  shell::ApriDialogo(p);
  p.txtCodFis.setText("RSSMRA80A01H501U");
  p.txtCognome.setText("ROSSI");
  ASSERT_EQ(std::remove(PercorsoFileComuni().c_str()), 0);
  desk.expectMsgBox(vbOK, {.prompt = "Impossibile leggere l'elenco dei comuni (codfis.imu).", .icon = vbExclamation});
  user.click(p.cmdCodFis);
  EXPECT_FALSE(application.isLoaded<frmCFdati>());
  EXPECT_FALSE(application.CodFisDaF24);
  EXPECT_TRUE(p.Visible());
  EXPECT_FALSE(principale().Visible());
  EXPECT_EQ(p.txtCodFis.Text(), "RSSMRA80A01H501U");
  EXPECT_EQ(p.cboSesso.ListIndex(), -1);
}

}  // namespace
}  // namespace fiscalcode
