// The calculation archive "tasi.dat" as the calculation page loads and
// writes it: the combos and the hidden list, the checks before archiving,
// append, replacement after Yes, the file untouched after No or a failure.
#include <filesystem>
#include <functional>
#include <utility>

#include "MainFormFixture.h"
#include "shell/Modulo1.h"

namespace calculation::testing {
namespace {

// With no archive on disk, one archived calculation makes a file of exactly one line, and the
// hidden List1 holds the same text. Worked numbers: Text5's 5 gives the factor 1,05, so 1234,56 *
// 1,05 * 160 * 0,8 / 1000 = 165,92. The 50,5 % share gives 83,79, split 41,90 and 41,89. Rates and
// shares go into the line with a dot ("0.8", "50.5"), while amounts keep the thousands dot and the
// decimal comma.
TEST_F(MainFormTest, PrimaArchiviazioneCreaIlFile) {
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  user.type(f.Text3, "1234,56");
  user.type(f.Text4, "0.8");
  user.type(f.Text9, "50,5");
  calcola(f);
  archivia(f);

  const std::vector<std::string> righe = righeArchivio();
  ASSERT_EQ(righe.size(), 1u);
  EXPECT_EQ(righe[0],
            "Rossi Mario;Via Roma 1;ROMA;2026;1.234,56;0.8;5;0;0;12;6;6;50.5;0;0;"
            "165,92;83,79;0,00;41,90;0,00;41,89;0,00;0;0;0;3961;0;H501");
  // List1 must mirror the file line for line, because the duplicate test and the combos read it
  // rather than the disk.
  EXPECT_EQ(f.List1.ListCount(), 1);
  EXPECT_EQ(f.List1.List(0), righe[0]);
}

// Whole lines worked out by hand from the inputs typed.
TEST_F(MainFormTest, RigheCalcolateAMano) {
  // Each case has a name for the failure message, the keys typed after the names, and the whole
  // line the archive must then hold.
  const struct {
    const char* nome;
    std::function<void(MainForm&)> digita;
    const char* riga;
  } casi[] = {
      // A main dwelling held 8 months, uninhabitable, paid at once:
      // R 800 / 2 * 1,025 = 410, T 160 * 410 * 1,5 / 1000 = 98,40,
      // Q 8 * 98,40 / 12 = 65,60, D 50 * 8 / 12 = 33,33, due 32,27 in one payment.
      {"abitazione",
       [this](MainForm& f) {
         user.type(f.Text3, "800");
         user.type(f.Text4, "1.5");
         user.type(f.Text5, "2,5");
         // Tab commits the months: leaving Text8 splits 8 into the half-years 6 and 2 that the
         // line carries as "8;6;2".
         user.type(f.Text8, "8");
         user.pressTab();
         // Check1 goes first because Text7 stays disabled until it is ticked.
         user.tick(f.Check1);
         user.type(f.Text7, "50");
         user.tick(f.chkInagibile);
         user.tick(f.chkUnica);
       },
       "Verdi Anna;Via Po 2;MILANO;2026;800,00;1.5;2.5;0;50,00;8;6;2;100;0;1;"
       "98,40;65,60;33,33;32,27;33,33;0,00;0;1;0;0;3958;3;F205"},
      // The tenant's 30 % for 6 months at half share: T 160 * 1050 * 2,5 / 1000 = 420,
      // tenant 126, Q 6 * 126 / 12 * 50 / 100 = 31,50, advance 15,75.
      {"inquilino",
       [this](MainForm& f) {
         user.type(f.Text3, "1000");
         user.type(f.Text4, "2,5");
         user.type(f.Text8, "6");
         user.pressTab();
         user.type(f.Text9, "50");
         // chkLocata must come first: txtLocata and chkInquilino are enabled only while it is
         // ticked.
         user.tick(f.chkLocata);
         user.type(f.txtLocata, "30");
         user.tick(f.chkInquilino);
       },
       "Verdi Anna;Via Po 2;MILANO;2026;1.000,00;2.5;5;1;0;6;6;0;50;0;0;"
       "420,00;31,50;0,00;15,75;0,00;15,75;0,00;0;30;1;3961;0;F205"},
  };
  for (const auto& c : casi) {
    // The archive is removed before each case so that the comparison sees only that case's line.
    std::filesystem::remove(archivio());
    MainForm& f = apri();
    // Command2 starts a new calculation, so the boxes and checks left by the previous case do not
    // leak into this one.
    user.click(f.Command2);
    anagrafica(f, "Verdi Anna", "Via Po 2", "MILANO", "F205");
    c.digita(f);
    calcola(f);
    archivia(f);
    EXPECT_EQ(righeArchivio(), std::vector<std::string>{c.riga}) << c.nome;
  }
}

// Field 27 carries the two options as a sum: single payment adds 1 and uninhabitable adds 2, so
// the four combinations give 0, 1, 2 and 3.
TEST_F(MainFormTest, OpzioniDiCalcoloNelCampo27) {
  MainForm& f = apri();
  const struct {
    bool unica, inagibile;
    const char* atteso;
  } casi[] = {{false, false, "0"}, {true, false, "1"}, {false, true, "2"}, {true, true, "3"}};
  for (int i = 0; i < 4; ++i) {
    user.click(f.Command2);
    // Each pass uses its own address, so every line has its own key and archivia never meets the
    // replacement question.
    anagrafica(f, "Rossi Mario", "Via Roma " + std::to_string(i), "ROMA", "H501");
    datiMinimi(f);
    if (casi[i].unica) user.tick(f.chkUnica);
    if (casi[i].inagibile) user.tick(f.chkInagibile);
    calcola(f);
    archivia(f);
  }
  const std::vector<std::string> righe = righeArchivio();
  ASSERT_EQ(righe.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shell::Campo(righe[i], ";", 27), casi[i].atteso);
}

// Replacing drops the old line and appends the new one at the end. Bianchi, which was second,
// becomes first, and Rossi's line comes last with the new rendita.
TEST_F(MainFormTest, SovrascritturaDopoSi) {
  scriviArchivio({riga("Rossi Mario", "Via Roma 1", "ROMA", "2026", "H501"),
                  riga("Bianchi Anna", "Via Po 2", "TORINO", "2026", "L219")});
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  user.type(f.Text3, "2000");
  user.type(f.Text4, "2");
  calcola(f);
  sovrascrivi(f, vbYes);

  const std::vector<std::string> righe = righeArchivio();
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(shell::Campo(righe[0], ";", 1), "Bianchi Anna");
  // The key is the first four fields: name, address, municipality and year.
  EXPECT_EQ(CalcoloRecord::chiaveDi(righe[1]), "Rossi Mario;Via Roma 1;ROMA;2026");
  EXPECT_EQ(shell::Campo(righe[1], ";", 5), "2.000,00");
  ASSERT_EQ(f.List1.ListCount(), 2);
  EXPECT_EQ(f.List1.List(1), righe[1]);
}

// Answering No to the replacement question, and later No to "archive these data?", must both leave
// the file byte for byte as it was and List1 unchanged.
TEST_F(MainFormTest, NoLasciaIlFileComEra) {
  scriviArchivio({riga("Rossi Mario", "Via Roma 1", "ROMA", "2026", "H501"),
                  riga("Bianchi Anna", "Via Po 2", "TORINO", "2026", "L219")});
  const std::string prima = byteArchivio();
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  datiMinimi(f);
  calcola(f);
  sovrascrivi(f, vbNo);
  EXPECT_EQ(byteArchivio(), prima);
  EXPECT_EQ(f.List1.ListCount(), 2);

  desk.expectMsgBox(vbNo, {.prompt = "Vuoi archiviare questi dati?"});
  user.click(f.Command3);
  EXPECT_EQ(byteArchivio(), prima);
}

// A line appended in this session is found by the next duplicate test, and a
// replacement keeps it: no record lost, no key twice.
TEST_F(MainFormTest, AccodaESovrascriviNellaStessaSessione) {
  scriviArchivio({riga("Verdi Luca", "Via Dante 3", "MILANO", "2026", "F205")});
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  datiMinimi(f);
  calcola(f);
  // Rossi is appended in this session, after the single line that was already on disk.
  archivia(f);

  anagrafica(f, "Bianchi Anna", "Via Po 2", "TORINO", "L219");
  // Only the names change, and names are not inputs of the formula, so Bianchi is archived with
  // the results already shown, without a new calculation.
  archivia(f);

  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  user.type(f.Text4, "3");
  calcola(f);
  // The replacement question for Rossi proves that the line appended in this session was found.
  // Yes moves it to the end with the new rate, "3".
  sovrascrivi(f, vbYes);

  const std::vector<std::string> righe = righeArchivio();
  ASSERT_EQ(righe.size(), 3u);
  EXPECT_EQ(shell::Campo(righe[0], ";", 1), "Verdi Luca");
  EXPECT_EQ(shell::Campo(righe[1], ";", 1), "Bianchi Anna");
  EXPECT_EQ(shell::Campo(righe[2], ";", 1), "Rossi Mario");
  EXPECT_EQ(shell::Campo(righe[2], ";", 6), "3");
  ASSERT_EQ(f.List1.ListCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.List1.List(i), righe[i]);
}

// The key comparison is exact, case included, so "BIANCHI" does not match the archived "Bianchi"
// and a second line is appended.
TEST_F(MainFormTest, LaChiaveEEsatta) {
  scriviArchivio({riga("Bianchi", "Via Po 2", "TORINO", "2026", "L219")});
  MainForm& f = apri();
  anagrafica(f, "BIANCHI", "Via Po 2", "TORINO", "L219");
  datiMinimi(f);
  calcola(f);
  archivia(f);  // no replacement question
  EXPECT_EQ(righeArchivio().size(), 2u);
}

// Names are stored without the blanks around them, and a name of blanks is
// a missing name.
TEST_F(MainFormTest, NomiSenzaSpaziIntorno) {
  MainForm& f = apri();
  anagrafica(f, "  Rossi Mario ", " Via Roma 1", "ROMA  ", "H501");
  datiMinimi(f);
  calcola(f);
  archivia(f);
  // The stored key has the surrounding blanks removed from all three names.
  EXPECT_EQ(CalcoloRecord::chiaveDi(righeArchivio()[0]), "Rossi Mario;Via Roma 1;ROMA;2026");

  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  // Typing the trimmed names again gives the key stored above, so the replacement question
  // appears.
  sovrascrivi(f, vbNo);  // the same key
}

// The names typed for each case, the expected error, and a function that gives the control that
// must hold the focus afterwards.
struct CasoMancante {
  const char* nome;
  const char *contribuente, *indirizzo, *comune, *codice;
  const char* messaggio;
  const Control* (*fuoco)(const MainForm&);
};

class MainFormDatiMancanti : public MainFormTest, public ::testing::WithParamInterface<CasoMancante> {};

TEST_P(MainFormDatiMancanti, NienteArchiviato) {
  const CasoMancante& c = GetParam();
  MainForm& f = apri();
  // The calculation runs before the names are set. Changing names does not clear the results, so
  // Command3 stays enabled and only the checks before archiving can stop the write.
  datiMinimi(f);
  calcola(f);
  anagrafica(f, c.contribuente, c.indirizzo, c.comune, "");
  // The code is set on the label after the names, so each case decides it directly, with an empty
  // code meaning a missing one.
  f.lblCodCat.setCaption(c.codice);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
  desk.expectMsgBox(vbOK, {.prompt = c.messaggio, .title = "Quotara"});
  user.click(f.Command3);
  // Both answers must be used up: the question, then exactly one error box.
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_FALSE(std::filesystem::exists(archivio()));
  EXPECT_EQ(focused(), c.fuoco(f));
}

// Blank-only names count as missing. ";" separates the fields of a line and a line break separates
// the records, so either one in a name is refused.
const CasoMancante kMancanti[] = {
    {"contribuenteBlank", " ", "Via Roma 1", "ROMA", "H501", "Devi immettere il nome del contribuente.",
     [](const MainForm& f) -> const Control* { return &f.Combo1; }},
    {"indirizzoVuoto", "Rossi", "", "ROMA", "H501", "Devi immettere l'indirizzo dell'immobile.",
     [](const MainForm& f) -> const Control* { return &f.Combo3; }},
    {"comuneBlank", "Rossi", "Via Roma 1", "   ", "H501", "Devi immettere il comune di ubicazione dell'immobile.",
     [](const MainForm& f) -> const Control* { return &f.Combo2; }},
    {"codiceVuoto", "Rossi", "Via Roma 1", "ROMA", "", "Devi immettere il codice catastale del comune.",
     [](const MainForm& f) -> const Control* { return &f.cmdCodCat; }},
    {"puntoEVirgolaNelNome", "Rossi;Mario", "Via Roma 1", "ROMA", "H501",
     "Il campo \"Cognome e nome contribuente\" contiene un carattere non ammesso (\";\" o un "
     "ritorno a capo).",
     [](const MainForm& f) -> const Control* { return &f.Combo1; }},
    {"aCapoNellIndirizzo", "Rossi", "Via Roma\r\n1", "ROMA", "H501",
     "Il campo \"Indirizzo immobile\" contiene un carattere non ammesso (\";\" o un ritorno a "
     "capo).",
     [](const MainForm& f) -> const Control* { return &f.Combo3; }},
};

// Each instantiated test is named after the case's nome field.
INSTANTIATE_TEST_SUITE_P(MainForm, MainFormDatiMancanti, ::testing::ValuesIn(kMancanti),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// A year other than the current one needs a second confirmation. No writes nothing and puts the
// focus back on Text2. Yes archives with "2025" in field 4.
TEST_F(MainFormTest, AnnoDiversoDalCorrente) {
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  user.type(f.Text2, "2025");
  datiMinimi(f);
  calcola(f);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
  desk.expectMsgBox(
      vbNo, {.prompt = "L'anno indicato non è quello corrente, proseguo?", .buttons = vbYesNo, .icon = vbQuestion});
  user.click(f.Command3);
  EXPECT_EQ(focused(), &f.Text2);
  EXPECT_FALSE(std::filesystem::exists(archivio()));

  desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
  desk.expectMsgBox(vbYes, {.prompt = "L'anno indicato non è quello corrente, proseguo?"});
  desk.expectMsgBox(vbOK, {.prompt = "Dati archiviati!"});
  user.click(f.Command3);
  EXPECT_EQ(shell::Campo(righeArchivio()[0], ";", 4), "2025");
}

// A failed write says so, never "Dati archiviati!", and leaves the file and
// the hidden list as they were.
TEST_F(MainFormTest, ScritturaFallita) {
  // A directory at the archive's path makes every write fail. The page detects it as soon as it
  // opens and warns before anything is typed.
  std::filesystem::create_directories(archivio());  // a folder where the file should be
  // The page says so as it opens.
  desk.expectMsgBox(vbOK, {.prompt = "Al posto dell'archivio \"tasi.dat\" c'è una cartella: \"" + archivio() +
                                     "\".\r\nL'archivio non viene letto né scritto: per usarlo spostate o "
                                     "rinominate ciò che ne occupa il posto.",
                           .title = "Quotara",
                           .icon = vbExclamation});
  MainForm& f = apri();
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  datiMinimi(f);
  calcola(f);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
  desk.expectMsgBox(vbOK, {.title = "Quotara", .icon = vbCritical});
  user.click(f.Command3);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  // rfind with position 0 checks only that the last prompt begins with the failure text.
  EXPECT_EQ(desk.msgBoxes().back().prompt.rfind("Impossibile archiviare i dati.", 0), 0u);
  // A failed append adds nothing to List1.
  EXPECT_EQ(f.List1.ListCount(), 0);
}

TEST_F(MainFormTest, SovrascritturaFallita) {
  scriviArchivio({riga("Rossi Mario", "Via Roma 1", "ROMA", "2026", "H501")});
  MainForm& f = apri();
  // The line read at opening is kept so it can be compared after the failed replacement.
  const std::string vecchia = f.List1.List(0);
  // The file becomes a folder that cannot be replaced.
  std::filesystem::remove(archivio());
  // A non-empty directory takes the file's place after it was read, so the replacement cannot
  // succeed.
  std::filesystem::create_directories(archivio() + "/dentro");
  anagrafica(f, "Rossi Mario", "Via Roma 1", "ROMA", "H501");
  datiMinimi(f);
  user.type(f.Text4, "3");
  calcola(f);
  desk.expectMsgBox(vbYes, {.prompt = "Vuoi archiviare questi dati?"});
  // The second box is the Yes/No replacement question. The key is still in List1 even though the
  // file is gone.
  desk.expectMsgBox(vbYes, {.buttons = vbYesNo});
  desk.expectMsgBox(vbOK, {.icon = vbCritical});
  user.click(f.Command3);
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  ASSERT_EQ(f.List1.ListCount(), 1);
  // After the failed write, List1 still holds the old line and the directory is left in place.
  EXPECT_EQ(f.List1.List(0), vecchia);
  EXPECT_TRUE(std::filesystem::exists(archivio() + "/dentro"));
}

// Combo1 lists the distinct names in file order, with case kept, so "Rossi" and "rossi" both
// appear. The municipality and address combos also list each value once, while List1 holds every
// line.
TEST_F(MainFormTest, CombiRiempitiDallArchivio) {
  scriviArchivio(
      {riga("Rossi", "Via Roma 1", "ROMA", "2025", "H501"), riga("Bianchi", "Via Po 2", "TORINO", "2025", "L219"),
       riga("Rossi", "Via Roma 1", "ROMA", "2026", "H501"), riga("rossi", "Via Po 2", "ROMA", "2026", "H501")});
  MainForm& f = apri();
  const auto voci = [](const ComboBox& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i));
    return v;
  };
  EXPECT_EQ(voci(f.Combo1), (std::vector<std::string>{"Rossi", "Bianchi", "rossi"}));
  EXPECT_EQ(voci(f.Combo2), (std::vector<std::string>{"ROMA", "TORINO"}));
  EXPECT_EQ(voci(f.Combo3), (std::vector<std::string>{"Via Roma 1", "Via Po 2"}));
  EXPECT_EQ(f.List1.ListCount(), 4);

  // "&Nuovo Calcolo" reads the file again: Combo1 is rebuilt, the other two
  // keep what they offered and only gain.
  scriviArchivio({riga("Verdi", "Via Dante 3", "MILANO", "2026", "F205")});
  user.click(f.Command2);
  EXPECT_EQ(voci(f.Combo1), (std::vector<std::string>{"Verdi"}));
  EXPECT_EQ(voci(f.Combo2), (std::vector<std::string>{"ROMA", "TORINO", "MILANO"}));
  EXPECT_EQ(voci(f.Combo3), (std::vector<std::string>{"Via Roma 1", "Via Po 2", "Via Dante 3"}));
  EXPECT_EQ(f.List1.ListCount(), 1);
}

TEST_F(MainFormTest, AccentiInWindows1252) {
  MainForm& f = apri();
  user.type(f.Combo1, "Niccolò Ferrè");
  user.type(f.Combo3, "Piazza Libertà 1");
  user.type(f.Combo2, "FORLÌ");
  f.lblCodCat.setCaption("D704");
  datiMinimi(f);
  calcola(f);
  archivia(f);

  const std::string byte = byteArchivio();
  // Each accented letter is written as one Windows-1252 byte, so the line begins with these exact
  // bytes.
  EXPECT_EQ(byte.rfind("Niccol\xF2 Ferr\xE8;Piazza Libert\xE0 1;FORL\xCC;2026;", 0), 0u);
  // Command2 reads the file again, and the bytes come back as the same accented text in the combos
  // and in List1.
  user.click(f.Command2);
  EXPECT_EQ(f.Combo1.List(0), "Niccolò Ferrè");
  EXPECT_EQ(f.Combo2.List(0), "FORLÌ");
  EXPECT_EQ(f.Combo3.List(0), "Piazza Libertà 1");
  EXPECT_EQ(f.List1.List(0), righeArchivio()[0]);
}

// The municipality's code follows the municipality.
TEST_F(MainFormTest, CodiceCatastaleDelComune) {
  // ROMA's first line has an empty code, so the code shown for ROMA comes from its first line that
  // has one.
  scriviArchivio({riga("Rossi", "Via Roma 1", "ROMA", "2025", ""), riga("Rossi", "Via Roma 2", "ROMA", "2025", "H501"),
                  riga("Bianchi", "Via Po 2", "TORINO", "2025", "L219")});
  MainForm& f = apri();
  user.pickRow(f.Combo2, 1);
  EXPECT_EQ(f.lblCodCat.Caption(), "L219");
  user.pickRow(f.Combo2, 0);
  EXPECT_EQ(f.lblCodCat.Caption(), "H501");  // the first line of ROMA with a code

  // The box is emptied before typing, so the typed name is the whole text and autocompletion does
  // not add to an older one.
  const auto scrivi = [&](const char* comune) {
    f.Combo2.setText("");
    user.type(f.Combo2, comune);
  };
  // A municipality not in the archive leaves the code empty.
  scrivi("NAPOLI");
  EXPECT_EQ(f.lblCodCat.Caption(), "");
  scrivi("TORINO");
  EXPECT_EQ(f.lblCodCat.Caption(), "L219");

  // A code found by the municipality-code window stays with its municipality.
  scrivi("MILANO");
  f.lblCodCat.setCaption("F205");
  user.focus(f.Text2);
  // Leaving the box and coming back with the text still MILANO keeps the code set by hand. The
  // trailing blank still leaves the code, and only "MARITTIMA" makes it a different municipality,
  // which clears it.
  user.focus(f.Combo2);
  user.key(vbKeyEnd);
  user.type(" ");
  EXPECT_EQ(f.lblCodCat.Caption(), "F205");
  user.type("MARITTIMA");
  EXPECT_EQ(f.lblCodCat.Caption(), "");
}

// What the page archives counts for the codes at once: a new municipality
// brings its code, a municipality that had none takes the first one
// archived, and a replaced line moves to the end of the file with its code.
TEST_F(MainFormTest, CodiceCatastaleDopoLArchiviazione) {
  scriviArchivio({riga("Rossi", "Via Roma 1", "ROMA", "2026", ""),
                  riga("Bianchi", "Via Po 2", "TORINO", "2026", "L219"),
                  riga("Neri", "Via Po 4", "TORINO", "2026", "L218")});
  MainForm& f = apri();
  const auto codiceDi = [&](const char* comune) {
    f.Combo2.setText("");
    user.type(f.Combo2, comune);
    return f.lblCodCat.Caption();
  };
  // ROMA's only line has no code, so at the start it shows none.
  EXPECT_EQ(codiceDi("ROMA"), "");
  const auto archiviaRiga = [&](const char* nome, const char* indirizzo, const char* comune, const char* codice,
                                bool esistente) {
    anagrafica(f, nome, indirizzo, comune, codice);
    // setText puts the inputs in place directly, without typing keys.
    f.Text3.setText("1000");
    f.Text4.setText("2");
    calcola(f);
    if (esistente)
      sovrascrivi(f, vbYes);
    else
      archivia(f);
  };
  // A municipality new to the page takes the code it was archived with.
  archiviaRiga("Verdi", "Via Dante 3", "MILANO", "F205", false);
  EXPECT_EQ(codiceDi("MILANO"), "F205");
  archiviaRiga("Gialli", "Via Roma 9", "ROMA", "H501", false);
  EXPECT_EQ(codiceDi("ROMA"), "H501");
  // A second ROMA code does not replace the first one archived, H501.
  archiviaRiga("Blu", "Via Roma 10", "ROMA", "H502", false);
  EXPECT_EQ(codiceDi("ROMA"), "H501");
  EXPECT_EQ(codiceDi("TORINO"), "L219");
  // Bianchi's line goes to the end: Neri's comes first now.
  archiviaRiga("Bianchi", "Via Po 2", "TORINO", "L299", true);
  EXPECT_EQ(codiceDi("TORINO"), "L218");
  // A page opened afterwards finds the same codes in the file.
  application.unload<MainForm>();
  MainForm& g = apri();
  for (const auto& [comune, codice] : {std::pair{"MILANO", "F205"}, {"ROMA", "H501"}, {"TORINO", "L218"}}) {
    g.Combo2.setText("");
    user.type(g.Combo2, comune);
    EXPECT_EQ(g.lblCodCat.Caption(), codice) << comune;
  }
}

TEST_F(MainFormTest, AutocompletamentoSospesoDuranteIlCaricamento) {
  scriviArchivio({riga("Rossi Mario", "Via Roma 1", "ROMA", "2025", "H501")});
  MainForm& f = apri();
  user.type(f.Combo1, "Ro");
  EXPECT_EQ(f.Combo1.Text(), "Rossi Mario");

  // While InCaricamento is set, typing a prefix does not complete it from the list, so the box
  // keeps "Ro". The flag is cleared again at once.
  shell::app().InCaricamento = true;
  f.Combo1.setText("");
  user.type(f.Combo1, "Ro");
  shell::app().InCaricamento = false;
  EXPECT_EQ(f.Combo1.Text(), "Ro");
}

// A name pasted into the taxpayer, address or municipality box is completed
// from the list exactly as the same name typed: "rossi mario" becomes the
// archived "ROSSI MARIO" whole, a prefix shows the rest selected, a name not
// in the list stays as it is.
TEST_F(MainFormTest, UnNomeIncollatoSiCompletaComeBattuto) {
  // The archived names are upper case, so a match is recognised whatever the case typed.
  scriviArchivio({riga("ROSSI MARIO", "VIA ROMA 1", "ROMA", "2026", "H501")});
  MainForm& f = apri();
  const struct {
    ComboBox MainForm::*casella;
    const char* testo;
    const char* completo;
    // This is also the length of the text typed. Example: "rossi" is 5 characters, so the
    // selection starts at 5 and covers the remaining 6 characters of "ROSSI MARIO".
    int selezione;  // where the part completed from the list begins
  } casi[] = {
      {&MainForm::Combo1, "rossi mario", "ROSSI MARIO", 11},
      {&MainForm::Combo1, "rossi", "ROSSI MARIO", 5},
      {&MainForm::Combo1, "verdi anna", "verdi anna", 10},
      {&MainForm::Combo3, "via roma 1", "VIA ROMA 1", 10},
      {&MainForm::Combo2, "ro", "ROMA", 2},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    ComboBox& box = f.*c.casella;
    box.setText("");
    user.type(box, c.testo);
    EXPECT_EQ(box.Text(), c.completo) << "typed";
    EXPECT_EQ(box.SelStart(), c.selezione);
    // The same text then comes from the clipboard, pasted with Ctrl+V into the empty box, and must
    // give the same text and selection.
    box.setText("");
    desk.setClipboardText(c.testo);
    user.focus(box);
    user.key(vbKeyV, vbCtrlMask);
    EXPECT_EQ(box.Text(), c.completo) << "pasted";
    EXPECT_EQ(box.SelStart(), c.selezione);
    // Worked: for "rossi mario" the completed name has 11 characters and the selection starts at
    // 11, so nothing is selected.
    EXPECT_EQ(box.SelLength(), static_cast<int>(std::string(c.completo).size()) - c.selezione);
  }
}

}  // namespace
}  // namespace calculation::testing
