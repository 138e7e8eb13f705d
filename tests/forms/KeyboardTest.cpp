// The keystroke pipeline of text boxes: KeyDown, KeyPress, editing, Change, KeyUp.
#include "FormsFixture.h"

namespace forms::testing {
namespace {

// Text1 serves the single-line cases; Text2 is tall enough to be made multi-line.
class BoxForm : public Form {
 public:
  TextBox Text1, Text2;
  BoxForm() {
    setClientSize(4000, 2000);
    Text1.create(*this, 0, 0, 2000, 300);
    Text2.create(*this, 0, 400, 2000, 900);
  }
};

class KeyboardTest : public FormsTest {
 protected:
  KeyboardTest() {
    f.Show();
    f.Text1.Change = [this] { ++changes; };
  }
  // Member initialisers run before the constructor body, so f already refers to the loaded form
  // when Show is called.
  BoxForm& f = application.form<BoxForm>();
  int changes = 0;
};

// One row of the editing table: act drives the box by keys and code, and text and caret are the
// Text and SelStart expected afterwards.
struct EditCase {
  const char* name;
  std::string start;  // text before; the caret at its end
  std::function<void(BoxForm&, ScriptedUser&, HeadlessDesktop&)> act;
  std::string text;
  int caret;
};

TEST_F(KeyboardTest, DefaultEditing) {
  const EditCase cases[] = {
      {"typing appends", "", [](BoxForm&, ScriptedUser& u, auto&) { u.type("abè"); }, "abè", 3},
      {"Backspace deletes before the caret", "abc",
       [](BoxForm&, ScriptedUser& u, auto&) {
         u.key(vbKeyLeft);
         u.key(vbKeyBack);
       },
       "ac", 1},
      {"Delete deletes after the caret", "abc",
       [](BoxForm&, ScriptedUser& u, auto&) {
         u.key(vbKeyHome);
         u.key(vbKeyDelete);
       },
       "bc", 0},
      {"Left twice, then a typed character is inserted", "abc",
       [](BoxForm&, ScriptedUser& u, auto&) {
         u.key(vbKeyLeft);
         u.key(vbKeyLeft);
         u.type("X");
       },
       "aXbc", 2},
      {"Shift+Home selects, typing replaces the selection", "abc",
       [](BoxForm&, ScriptedUser& u, auto&) {
         // Shift+Home from the end selects all three characters, so the one typed character
         // replaces them and leaves the caret at 1.
         u.key(vbKeyHome, vbShiftMask);
         u.type("x");
       },
       "x", 1},
      {"MaxLength limits typing", "",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         w.Text1.setMaxLength(4);
         u.type("abcdef");
       },
       "abcd", 4},
      {"MaxLength does not limit code; typing stays refused, deleting works", "",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         // Code may set four characters past a limit of 2. Typing "e" is still refused, while
         // Backspace removes "d".
         w.Text1.setMaxLength(2);
         w.Text1.setText("abcd");
         w.Text1.setSelStart(4);
         u.type("e");
         u.key(vbKeyBack);
       },
       "abc", 3},
      {"Ctrl+C then Ctrl+V at the end", "abc",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         w.Text1.setSelStart(0);
         w.Text1.setSelLength(3);
         u.key(vbKeyC, vbCtrlMask);
         u.key(vbKeyEnd);
         u.key(vbKeyV, vbCtrlMask);
       },
       "abcabc", 6},
      {"Ctrl+X cuts the selection", "abc",
       [](BoxForm& w, ScriptedUser& u, HeadlessDesktop& d) {
         w.Text1.setSelStart(1);
         w.Text1.setSelLength(1);
         u.key(vbKeyX, vbCtrlMask);
         EXPECT_EQ(d.clipboardText(), "b");
       },
       "ac", 1},
      {"a paste is cut to MaxLength and to its first line", "abc",
       [](BoxForm& w, ScriptedUser& u, HeadlessDesktop& d) {
         // Only the clipboard's first line "12" is pasted, filling the five places; the second
         // paste finds no room and the text stays "abc12".
         w.Text1.setMaxLength(5);
         d.setClipboardText("12\r\n34");
         u.key(vbKeyV, vbCtrlMask);
         d.setClipboardText("9999");
         u.key(vbKeyV, vbCtrlMask);
       },
       "abc12", 5},
      {"Ctrl+A selects the whole text, typing replaces it", "abc",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         u.key(vbKeyHome);
         u.key(vbKeyA, vbCtrlMask);
         EXPECT_EQ(w.Text1.SelStart(), 0);
         EXPECT_EQ(w.Text1.SelLength(), 3);
         u.type("VIA PO");
       },
       "VIA PO", 6},
      {"Shift+Left and Shift+Right move the free end of the selection", "abcd",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         // The anchor stays at 4. Two Shift+Left select "cd", Shift+Right shrinks the selection to
         // "d", Shift+Left grows it back to "cd", and the cut leaves "ab".
         u.key(vbKeyLeft, vbShiftMask);
         u.key(vbKeyLeft, vbShiftMask);
         u.key(vbKeyRight, vbShiftMask);
         EXPECT_EQ(w.Text1.SelText(), "d");
         u.key(vbKeyLeft, vbShiftMask);
         u.key(vbKeyX, vbCtrlMask);
       },
       "ab", 2},
      {"Shift+End from the start selects everything", "abc",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         u.key(vbKeyHome);
         u.key(vbKeyEnd, vbShiftMask);
         EXPECT_EQ(w.Text1.SelLength(), 3);
         u.key(vbKeyDelete);
       },
       "", 0},
      {"Ctrl+Z takes back a run of typed characters at once", "abc",
       [](BoxForm&, ScriptedUser& u, auto&) {
         u.type("def");
         u.key(vbKeyZ, vbCtrlMask);
       },
       "abc", 3},
      {"Ctrl+Z goes back edit by edit: a caret move ends a run", "abc",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         // Trace: "de" is one run, Home ends it, and "X" and its Backspace are two more edits. The
         // undos restore X, remove X, remove "de", and then find nothing.
         u.type("de");
         u.key(vbKeyHome);
         u.type("X");
         u.key(vbKeyBack);
         u.key(vbKeyZ, vbCtrlMask);
         EXPECT_EQ(w.Text1.Text(), "Xabcde");
         u.key(vbKeyZ, vbCtrlMask);
         EXPECT_EQ(w.Text1.Text(), "abcde");
         u.key(vbKeyZ, vbCtrlMask);
         u.key(vbKeyZ, vbCtrlMask);  // nothing more to take back
       },
       "abc", 3},
      {"Ctrl+Z takes back a cut, a paste and a select-all typed over", "abc",
       [](BoxForm& w, ScriptedUser& u, HeadlessDesktop& d) {
         // Three edits in turn: the select-all typed over, the paste and the cut. Each Ctrl+Z
         // takes back the newest one with the selection it had, and the last leaves the caret at
         // 0, where Ctrl+A's selection starts.
         u.key(vbKeyA, vbCtrlMask);
         u.type("x");
         d.setClipboardText("12");
         u.key(vbKeyV, vbCtrlMask);
         u.key(vbKeyLeft, vbShiftMask);
         u.key(vbKeyX, vbCtrlMask);
         EXPECT_EQ(w.Text1.Text(), "x1");
         u.key(vbKeyZ, vbCtrlMask);
         EXPECT_EQ(w.Text1.Text(), "x12");
         EXPECT_EQ(w.Text1.SelText(), "2") << "the selection the cut took is back";
         u.key(vbKeyZ, vbCtrlMask);
         EXPECT_EQ(w.Text1.Text(), "x");
         u.key(vbKeyZ, vbCtrlMask);
         EXPECT_EQ(w.Text1.SelLength(), 3) << "the text that Ctrl+A selected, selected again";
       },
       "abc", 0},
      {"a text set by code starts the history anew", "abc",
       [](BoxForm& w, ScriptedUser& u, auto&) {
         // Once setText has run, the typed "d" is no longer in the history, so Ctrl+Z leaves
         // "xyz".
         u.type("d");
         w.Text1.setText("xyz");
         w.Text1.setSelStart(3);
         u.key(vbKeyZ, vbCtrlMask);
       },
       "xyz", 3},
      {"a locked box selects all and copies, but takes nothing back", "abc",
       [](BoxForm& w, ScriptedUser& u, HeadlessDesktop& d) {
         u.type("d");
         w.Text1.setLocked(true);
         // Locked, the box still selects and copies, but Ctrl+Z changes nothing; the caret stays
         // at 0, where Ctrl+A put it.
         u.key(vbKeyA, vbCtrlMask);
         u.key(vbKeyC, vbCtrlMask);
         EXPECT_EQ(d.clipboardText(), "abcd");
         u.key(vbKeyZ, vbCtrlMask);
         w.Text1.setLocked(false);
       },
       "abcd", 0},
  };
  // Each case reuses Text1. MaxLength 0 clears a limit left by an earlier case, and SelStart 1000,
  // past the end, comes out as the caret after the start text.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    f.Text1.setMaxLength(0);
    f.Text1.setText(c.start);
    f.Text1.SetFocus();
    f.Text1.setSelStart(1000);
    c.act(f, user, desk);
    EXPECT_EQ(f.Text1.Text(), c.text);
    EXPECT_EQ(f.Text1.SelStart(), c.caret);
  }
}

// KeyDown zeroes Delete; KeyPress zeroes digits and turns '.' into ','.
TEST_F(KeyboardTest, HandlersSwallowRefuseAndReplaceKeys) {
  f.Text1.KeyDown = [](int& KeyCode, int) {
    if (KeyCode == vbKeyDelete) KeyCode = 0;
  };
  f.Text1.KeyPress = [](int& KeyAscii) {
    if (KeyAscii >= '0' && KeyAscii <= '9') KeyAscii = 0;
    if (KeyAscii == '.') KeyAscii = ',';
  };
  user.type(f.Text1, "a1.b2");
  EXPECT_EQ(f.Text1.Text(), "a,b");
  // Three Changes, for "a", "," and "b": the refused digits raise none.
  EXPECT_EQ(changes, 3);
  user.key(vbKeyHome);
  user.key(vbKeyDelete);
  EXPECT_EQ(f.Text1.Text(), "a,b") << "Delete swallowed in KeyDown";

  f.Text1.KeyPress = [](int& KeyAscii) { KeyAscii = 0; };
  desk.setClipboardText("pasted");
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text1.Text(), "a,b") << "Ctrl+V arrives as KeyPress 22 and is refused with the rest";
}

// A box with a paste rule takes what the rule gives at once, with one
// Change and no KeyPress per character, and Ctrl+Z takes it back; what the
// rule refuses leaves the box as it was, with the bell and a flash. Ctrl+V,
// Shift+Insert and the edit menu's "Incolla" all go through it.
TEST_F(KeyboardTest, APasteRuleTakesTheClipboardWholeOrRefusesIt) {
  // pressed records every KeyPress. seen records, for each call of the rule, the text, the
  // selection and the clipboard it was given.
  std::vector<int> pressed;
  f.Text1.KeyPress = [&](int& KeyAscii) { pressed.push_back(KeyAscii); };
  std::vector<std::string> seen;
  f.Text1.setPasteRule([&](const EditControl& box, const std::string& clipboard) -> std::optional<EditControl::Pasted> {
    seen.push_back(box.Text() + "|" + std::to_string(box.SelStart()) + "+" + std::to_string(box.SelLength()) + "|" +
                   clipboard);
    if (clipboard == "no") return std::nullopt;
    // An accepted paste makes the rule's text the whole text; the caret 99 lies past "<12>" and
    // comes out as 4.
    return EditControl::Pasted{"<" + clipboard + ">", 99};
  });
  user.type(f.Text1, "ab");
  f.Text1.setSelStart(1);
  f.Text1.setSelLength(1);
  changes = 0;
  pressed.clear();
  desk.setClipboardText("12");
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text1.Text(), "<12>");
  EXPECT_EQ(f.Text1.SelStart(), 4) << "the caret within the text";
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pressed, std::vector<int>{22}) << "only the key itself";
  // The rule saw "ab" with one character selected from 1, before anything changed.
  EXPECT_EQ(seen, std::vector<std::string>{"ab|1+1|12"});
  user.key(vbKeyZ, vbCtrlMask);
  EXPECT_EQ(f.Text1.Text(), "ab");

  desk.setClipboardText("no");
  // {0, 0} stands for the edit menu, reached by a right click answered with "Incolla".
  const struct { int keyCode, shift; } ways[] = {{vbKeyV, vbCtrlMask}, {vbKeyInsert, vbShiftMask}, {0, 0}};
  for (const auto& way : ways) {
    const int beeps = desk.beeps();
    const size_t flashes = desk.flashes().size();
    changes = 0;
    if (way.keyCode) {
      user.key(way.keyCode, way.shift);
    } else {
      desk.expectPopupMenu("Incolla");
      user.rightClick(f.Text1);
    }
    EXPECT_EQ(f.Text1.Text(), "ab");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(desk.beeps() - beeps, 1);
    ASSERT_EQ(desk.flashes().size() - flashes, 1u);
    EXPECT_EQ(desk.flashes().back(), &f.Text1);
  }
  // One accepted call and three refused ones.
  EXPECT_EQ(seen.size(), 4u);
  // A locked box pastes nothing, rule or not.
  f.Text1.setLocked(true);
  desk.setClipboardText("34");
  user.key(vbKeyV, vbCtrlMask);
  EXPECT_EQ(f.Text1.Text(), "ab");
  // The locked box does not even ask the rule.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(KeyboardTest, OneKeystrokeRaisesItsEventsInOrder) {
  f.Text1.KeyDown = [this](int& KeyCode, int Shift) {
    log.push_back("KeyDown " + std::to_string(KeyCode) + "/" + std::to_string(Shift));
  };
  f.Text1.KeyPress = [this](int& KeyAscii) { log.push_back("KeyPress " + std::to_string(KeyAscii)); };
  f.Text1.Change = [this] { log.push_back("Change " + f.Text1.Text()); };
  f.Text1.KeyUp = [this](int& KeyCode, int) { log.push_back("KeyUp " + std::to_string(KeyCode)); };
  user.type(f.Text1, "A.");
  // Left raises KeyDown and KeyUp but no KeyPress or Change, since it puts no character in.
  user.key(vbKeyLeft);
  EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 65/1", "KeyPress 65", "Change A", "KeyUp 65", "KeyDown 190/0",
                                           "KeyPress 46", "Change A.", "KeyUp 190", "KeyDown 37/0", "KeyUp 37"}))
      << "\".\" comes with key code 190, not 46 (Delete)";
}

TEST_F(KeyboardTest, CodeAssignmentPutsTheCaretAtTheStart) {
  user.type(f.Text1, "abc");
  // setText moves the caret to 0 even after typing left it at 3.
  f.Text1.setText("12345");
  EXPECT_EQ(f.Text1.SelStart(), 0);
  EXPECT_EQ(f.Text1.SelLength(), 0);
  f.Text1.setSelStart(2);
  // The length is cut to the three characters from 2, and setSelText replaces them, leaving the
  // caret after "x".
  f.Text1.setSelLength(99);
  EXPECT_EQ(f.Text1.SelText(), "345");
  f.Text1.setSelText("x");
  EXPECT_EQ(f.Text1.Text(), "12x");
  EXPECT_EQ(f.Text1.SelStart(), 3);
}

TEST_F(KeyboardTest, EnterInAMultiLineBoxBreaksTheLine) {
  f.Text2.setMultiLine(true);
  // The typed "\n" is stored as "\r\n".
  user.type(f.Text2, "a\nb");
  EXPECT_EQ(f.Text2.Text(), "a\r\nb");
}

// Only printable Windows-1252 reaches a box: what else is typed is refused
// with the beep, without any key event; a paste drops it. A paste is typed
// through KeyPress one character at a time; tabs and line breaks of a
// single-line box become one blank between the words.
TEST_F(KeyboardTest, CharactersThatNoBoxTakesAreRefused) {
  f.Text2.setMultiLine(true);
  std::vector<int> pressed;
  // One vector serves both boxes and is cleared before each case.
  for (TextBox* box : {&f.Text1, &f.Text2}) box->KeyPress = [&pressed](int& KeyAscii) { pressed.push_back(KeyAscii); };
  struct Case {
    const char* name;
    // A pointer to member, so one table drives either box through f.*c.box.
    TextBox BoxForm::*box;
    std::function<void(ScriptedUser&, HeadlessDesktop&)> act;
    std::string text;
    int beeps;
    std::vector<int> pressed;
  };
  const Case cases[] = {
      {"typed letters outside Windows-1252 and an emoji",
       &BoxForm::Text1,
       [](ScriptedUser& u, auto&) {
         // Each refused character rings once and never reaches KeyPress, so pressed holds only
         // what the box kept.
         u.type(
             "\xC5\x81\xC3\xB3"
             "d\xC5\xBA \xF0\x9F\x98\x80");
       },  // Łódź 😀
       "\xC3\xB3"
       "d ",
       3,
       {0xF3, 'd', ' '}},
      {"Ctrl+L (form feed) and Ctrl+I (tab) typed",
       &BoxForm::Text1,
       [](ScriptedUser& u, auto&) {
         // Control keys do reach KeyPress, as 12 and 9, and are refused afterwards with one beep
         // each.
         u.type("a");
         u.key('L', vbCtrlMask);
         u.key('I', vbCtrlMask);
       },
       "a",
       2,
       {'a', 12, 9}},
      {"the undefined byte 0x81 from a handler",
       &BoxForm::Text1,
       [](ScriptedUser& u, auto&) {
         u.type("b");
         // input::key passes key code 222 with the character 0x81 given outright; KeyPress sees
         // it, and the box then refuses it with one beep.
         input::key(222, 0, 0x81);
       },
       "b",
       1,
       {'b', 0x81}},
      {"a paste joins its lines with a blank, less what no box takes",
       &BoxForm::Text1,
       [](ScriptedUser& u, HeadlessDesktop& d) {
         // The paste raises KeyPress 22 once, then one KeyPress per kept character. Dropped
         // characters ring nothing, and the blank, tab and line break between words come out as
         // single blanks.
         d.setClipboardText(
             "\xC5\x81\xC3\xB3"
             "d\xC5\xBA \xF0\x9F\x98\x80\tX\x1B\x0C"
             "Y\xC2\x81Z\r\nseconda");
         u.key(vbKeyV, vbCtrlMask);
       },
       "\xC3\xB3"
       "d XYZ seconda",
       0,
       {22, 0xF3, 'd', ' ', 'X', 'Y', 'Z', ' ', 's', 'e', 'c', 'o', 'n', 'd', 'a'}},
      {"a multi-line box keeps the line breaks",
       &BoxForm::Text2,
       [](ScriptedUser& u, HeadlessDesktop& d) {
         // Text2 keeps "\r\n" but still drops the tab and the other refused characters.
         d.setClipboardText(
             "uno\t\r\n\xC5\x91"
             "due\x1Btre");
         u.key(vbKeyV, vbCtrlMask);
       },
       "uno\r\nduetre",
       0,
       {22, 'u', 'n', 'o', 'd', 'u', 'e', 't', 'r', 'e'}},
      {"a paste of nothing that a box takes rings once",
       &BoxForm::Text1,
       [](ScriptedUser& u, HeadlessDesktop& d) {
         // Nothing survives, so only Ctrl+V's own KeyPress 22 is seen, and the bell rings once for
         // the whole paste.
         d.setClipboardText("\xF0\x9F\x98\x80\t");
         u.key(vbKeyV, vbCtrlMask);
       },
       "",
       1,
       {22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBox& box = f.*c.box;
    box.setText("");
    box.SetFocus();
    pressed.clear();
    // The baseline makes each case count only its own beeps.
    const int beeps = desk.beeps();
    c.act(user, desk);
    EXPECT_EQ(box.Text(), c.text);
    EXPECT_EQ(desk.beeps() - beeps, c.beeps);
    EXPECT_EQ(pressed, c.pressed);
  }
  // A locked box refuses them silently, as it refuses every edit.
  f.Text1.setLocked(true);
  const int beeps = desk.beeps();
  user.type(f.Text1, "\xC5\x81");
  EXPECT_EQ(desk.beeps(), beeps);
}

}  // namespace
}  // namespace forms::testing
