// The right-click menus from the keyboard: Shift+F10 and the menu key open
// the focused control's menu at the control, as the right button opens it at
// the pointer.
#include "FormsFixture.h"

namespace forms::testing {
namespace {

class MenuForm : public Form {
 public:
  TextBox Text1;
  TextBox Text2;    // of several lines
  TextBox Text3;    // locked: read only
  ComboBox Combo1;  // with its edit box
  ComboBox Combo2;  // a drop-down list: no menu
  ListBox List1;    // the window opens its own menu on the right button
  CommandButton Command1;
  Menu Righe;
  MenuItem& mnCopia;
  std::vector<std::string> log;

  MenuForm() : mnCopia(Righe.add("Copia riga")) {
    setClientSize(6000, 6000);
    Text1.create(*this, 0, 0, 2000, 300);
    Text2.setMultiLine(true);
    Text2.create(*this, 3000, 0, 2000, 900);
    Text3.setLocked(true);
    Text3.create(*this, 3000, 1200, 2000, 300);
    Combo1.create(*this, 0, 400, 2000, 315);
    Combo2.create(*this, 0, 800, 2000, 315);
    Combo2.setStyle(vbComboDropDownList);
    List1.create(*this, 0, 1200, 3000, 1500);
    Command1.create(*this, 0, 3000, 1500, 400);
    for (const char* riga : {"uno", "due", "tre", "quattro"}) {
      Combo1.AddItem(riga);
      Combo2.AddItem(riga);
      List1.AddItem(riga);
    }
    for (const char* riga : {"cinque", "sei", "sette", "otto", "nove", "dieci"}) List1.AddItem(riga);
    Text1.KeyDown = [this](int& KeyCode, int) { log.push_back("KeyDown " + std::to_string(KeyCode)); };
    List1.MouseDown = [this](int Button, int, float X, float Y) {
      log.push_back("MouseDown " + std::to_string(Button) + " " + std::to_string(static_cast<int>(X)) + " " +
                    std::to_string(static_cast<int>(Y)));
      if (Button == vbRightButton && List1.ListIndex() >= 0) PopupMenu(Righe);
    };
    List1.MouseUp = [this](int Button, int, float, float) { log.push_back("MouseUp " + std::to_string(Button)); };
    Command1.Click = [this] { log.push_back("Click"); };
    mnCopia.Click = [this] { log.push_back("Copia riga " + List1.List(List1.ListIndex())); };
  }
};

struct MenuKey {
  const char* name;
  int keyCode, shift;
};
constexpr MenuKey kMenuKeys[] = {{"Shift+F10", vbKeyF10, vbShiftMask}, {"the menu key", vbKeyApps, 0}};

class ContextMenuTest : public FormsTest, public ::testing::WithParamInterface<MenuKey> {
 protected:
  ContextMenuTest() { f.Show(); }
  MenuForm& f = application.form<MenuForm>();
  void press() { user.key(GetParam().keyCode, GetParam().shift); }
};

TEST_P(ContextMenuTest, OpensTheEditMenuOfABoxAtTheBoxWithoutAKeyOfItsOwn) {
  user.type(f.Text1, "abc");
  user.key(vbKeyA, vbCtrlMask);
  f.log.clear();
  desk.setClipboardText("x");
  desk.expectPopupMenu("Copia");
  press();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(desk.clipboardText(), "abc");
  EXPECT_EQ(desk.lastPopupMenu(), (std::vector<std::pair<std::string, bool>>{{"Annulla", true},
                                                                             {"Taglia", true},
                                                                             {"Copia", true},
                                                                             {"Incolla", true},
                                                                             {"Elimina", true},
                                                                             {"Seleziona tutto", false}}));
  EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.Text1, {0, 20}})) << "under the box's left edge";
  // The item ran Ctrl+C; the menu key itself reached no handler.
  EXPECT_EQ(f.log, std::vector<std::string>{"KeyDown " + std::to_string(vbKeyC)});

  // The right button still opens it at the pointer.
  desk.expectPopupMenu("");
  user.rightClick(f.Text1);
  EXPECT_EQ(desk.lastPopupPlace(), MenuPlace{});
}

// A box of several lines and a locked one have the same menu, under the
// box; in the locked box only what leaves the text alone can be chosen. The
// key types nothing into either.
TEST_P(ContextMenuTest, OpensTheEditMenuOfABoxOfSeveralLinesAndOfALockedBox) {
  user.type(f.Text2, "uno\rdue");
  desk.setClipboardText("x");
  desk.expectPopupMenu("Seleziona tutto");
  press();
  EXPECT_EQ(desk.pendingAnswers(), 0u);
  EXPECT_EQ(desk.lastPopupMenu(), (std::vector<std::pair<std::string, bool>>{{"Annulla", true},
                                                                             {"Taglia", false},
                                                                             {"Copia", false},
                                                                             {"Incolla", true},
                                                                             {"Elimina", false},
                                                                             {"Seleziona tutto", true}}));
  EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.Text2, {0, 60}})) << "under the box's left edge";
  EXPECT_EQ(f.Text2.Text(), "uno\r\ndue");
  EXPECT_EQ(f.Text2.SelLength(), 8);

  f.Text3.setText("C745");
  user.focus(f.Text3);
  user.key(vbKeyA, vbCtrlMask);
  desk.expectPopupMenu("Copia");
  press();
  EXPECT_EQ(desk.lastPopupMenu(), (std::vector<std::pair<std::string, bool>>{{"Annulla", false},
                                                                             {"Taglia", false},
                                                                             {"Copia", true},
                                                                             {"Incolla", false},
                                                                             {"Elimina", false},
                                                                             {"Seleziona tutto", false}}));
  EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.Text3, {0, 20}}));
  EXPECT_EQ(desk.clipboardText(), "C745");
  EXPECT_EQ(f.Text3.Text(), "C745");
}

TEST_P(ContextMenuTest, OpensTheEditMenuOfAComboWithItsBoxAndNoneForADropDownList) {
  user.focus(f.Combo1);
  desk.setClipboardText("cinque");
  desk.expectPopupMenu("Incolla");
  press();
  EXPECT_EQ(f.Combo1.Text(), "cinque");
  EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.Combo1, {0, 21}}));

  user.focus(f.Combo2);
  press();  // a menu would be unexpected
  EXPECT_EQ(f.Combo2.ListIndex(), -1);
  user.focus(f.Command1);
  press();
  EXPECT_TRUE(f.log.empty()) << "a button has no menu, and the key does not press it";
}

// A list: the right button at its selected row, as the mouse gives it, so
// the window's own handler opens its menu, at that row.
TEST_P(ContextMenuTest, OpensTheWindowsMenuOfAListAtItsSelectedRow) {
  const int riga = f.List1.itemHeight();
  user.focus(f.List1);
  press();  // no row selected: the window opens nothing
  ASSERT_EQ(f.log.size(), 2u);
  EXPECT_EQ(f.log[1], "MouseUp 2");

  for (const int row : {0, 2}) {
    SCOPED_TRACE(row);
    user.pickRow(f.List1, row);
    f.log.clear();
    desk.expectPopupMenu("Copia riga");
    press();
    EXPECT_EQ(desk.pendingAnswers(), 0u);
    const int mezzo = (2 + row * riga + riga / 2) * TwipsPerPixel;
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown 2 240 " + std::to_string(mezzo),
                                               "Copia riga " + f.List1.List(row), "MouseUp 2"}));
    EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.List1, {16, 2 + (row + 1) * riga}}));
  }
  // The row scrolled out of sight: the menu at the list's edge.
  f.List1.setTopIndex(3);
  desk.expectPopupMenu("");
  press();
  EXPECT_EQ(desk.lastPopupPlace(), (MenuPlace{&f.List1, {16, 2 + riga}}));
}

INSTANTIATE_TEST_SUITE_P(Tasti, ContextMenuTest, ::testing::ValuesIn(kMenuKeys),
                         [](const auto& tasto) { return tasto.param.keyCode == vbKeyF10 ? "ShiftF10" : "Menu"; });

}  // namespace
}  // namespace forms::testing
