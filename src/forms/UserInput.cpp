/*
 * Turns what the user does on the screen into events and actions of forms and controls. Most entry
 * points hold an Application::Dispatch for their whole run and first call check(), which throws
 * FormsError before any event is raised. They then move the focus and run the control's own
 * action. Any handler may unload the form, or hide or disable the control, so stillThere() is
 * tested again between steps and the later steps are skipped. key() tries a keystroke against a
 * fixed order of special keys before the control's KeyDown, KeyPress and KeyUp get it.
 */
#include "forms/UserInput.h"

#include <cctype>
#include <type_traits>

#include "forms/Application.h"
#include "forms/KeyTable.h"

namespace forms::input {

namespace {

using keys::Command;

// Refuses input that the user could not give.
void check(Control& c) {
  // The program's end is tested first, then the window's input state, then the control itself, so
  // the message names the widest cause.
  Application& a = app();
  if (a.ended()) throw FormsError("the program has ended");
  Form& f = c.form();
  if (!a.acceptsInput(f))
    throw FormsError("the window \"" + f.Caption() +
                     "\" takes no input now (hidden, disabled or behind a modal window)");
  if (!c.shownInForm() || !c.enabledInForm()) throw FormsError("the control is hidden or disabled");
}

// Unlike check(), this also requires the form to be loaded and returns false instead of throwing:
// it is the test made after a handler has run.
bool stillThere(Control& c) {
  return c.form().isLoaded() && c.shownInForm() && c.enabledInForm() && app().acceptsInput(c.form());
}

void accelerator(Form& f, int keyCode) {
  // Only the low byte counts and case is ignored: keyCode 97 gives 'A', which matches a caption
  // whose access key is 'A'.
  const char letter = static_cast<char>(std::toupper(keyCode & 0xFF));
  Control* target = nullptr;
  for (Control* c : f.controls()) {
    if (accessKey(c->accessCaption()) != letter || !c->shownInForm() || !c->enabledInForm()) continue;
    // Among the visible, enabled matches the lowest (TabIndex, creationOrder) pair wins: TabIndex
    // 2 beats 5, and with equal TabIndex the control created first wins.
    if (!target ||
        std::pair(c->TabIndex(), c->creationOrder()) < std::pair(target->TabIndex(), target->creationOrder()))
      target = c;
  }
  if (!target) return;
  // Moving the focus raises focus events that may remove the target, so the click needs the second
  // test.
  if (target->focusable()) app().moveFocus(*target);
  if (stillThere(*target)) target->clickAction();
}

void clickOnce(Control& c) {
  check(c);
  if (c.focusable()) app().moveFocus(c);
  if (stillThere(c)) c.clickAction();
}

// The other keys of the clipboard in a box: Shift+Insert pastes, Ctrl+Insert
// copies, Shift+Delete cuts, as Ctrl+V, Ctrl+C and Ctrl+X do.
void clipboardKey(const Control& c, int& keyCode, int& shift, int& keyAscii) {
  // Keys of any control that is not an EditControl are left as they are.
  if (!dynamic_cast<const EditControl*>(&c)) return;
  for (const Command command : {Command::Paste, Command::Copy, Command::Cut}) {
    if (!keys::is(command, keyCode, shift)) continue;
    const keys::Stroke& own = keys::primary(command);
    // The stroke is rewritten in place, so KeyDown and the editing below see the command's primary
    // keys, not Shift+Insert and the like.
    keyCode = own.first;
    shift = own.shift;
    keyAscii = own.keyAscii;
    return;
  }
}

// Shift+F10 or the menu key: the focused control's right-click menu, which
// opens at the control.
void keyboardMenu(Control& c) {
  Application& a = app();
  struct Place {
    Application& a;
    MenuPlace before;
    // The destructor puts the earlier menu place back even when contextMenuAction throws.
    ~Place() { a.setMenuPlace(before); }
  } const restore{a, a.menuPlace()};
  a.setMenuPlace({&c, c.menuPoint()});
  c.contextMenuAction();
}

bool frameKeyTaken(Form* f, int keyCode, int shift) {
  Form* frame = frameOf(f);
  // False when there is no form, no frame, no FrameKey handler, or the handler does not take the
  // key.
  if (!frame || !frame->FrameKey || !frame->FrameKey(keyCode, shift)) return false;
  app().processSentKeys();
  return true;
}

}  // namespace

Form* frameOf(Form* f) {
  if (!f) return nullptr;
  // An MDI form is its own frame; any other form gives its mdiFrame().
  return f->isMDIForm() ? f : f->mdiFrame();
}

void frameKey(Form& frame, int keyCode, int shift) {
  Application& a = app();
  Application::Dispatch d;
  if (a.ended()) throw FormsError("the program has ended");
  if (!frame.isMDIForm()) throw FormsError("the window \"" + frame.Caption() + "\" is not a frame");
  if (a.focused()) throw FormsError("a control has the focus: its keys go through key()");
  if (!a.acceptsInput(frame)) throw FormsError("the window \"" + frame.Caption() + "\" takes no input now");
  // The result is dropped: a key the frame does not take does nothing.
  frameKeyTaken(&frame, keyCode, shift);
}

void key(int keyCode, int shift, int keyAscii) {
  Application& a = app();
  Application::Dispatch d;
  Control* c = a.focused();
  if (!c) throw FormsError("no control has the focus");
  check(*c);
  // Tab and Shift+Tab are tested before the frame keys, so a FrameKey handler never sees them;
  // frame keys come before access keys, Esc and the menu key.
  if (keys::is(Command::NextControl, keyCode, shift)) return a.tab(true);
  if (keys::is(Command::PreviousControl, keyCode, shift)) return a.tab(false);
  if (frameKeyTaken(&c->form(), keyCode, shift)) return;
  if (keys::is(Command::AccessKey, keyCode, shift)) return accelerator(c->form(), keyCode);
  if (keys::is(Command::CloseWindow, keyCode, shift) && c->form().EscapeCloses()) {
    a.unload(c->form(), vbFormControlMenu);
    return;
  }
  if (keys::is(Command::ContextMenu, keyCode, shift)) return keyboardMenu(*c);
  clipboardKey(*c, keyCode, shift, keyAscii);

  {
    // The keystroke ends for the control however its handlers end.
    struct Fine {
      Control& c;
      ~Fine() { c.keyDone(); }
    };
    // KeyDown works on a copy, so a handler that sets it to 0 skips keyAction while KeyUp still
    // gets the original keyCode.
    int code = keyCode;
    // keyDone runs only for a keystroke whose keyStarting has returned, because the guard is built
    // after it.
    c->keyStarting(keyAscii);
    const Fine fine{*c};
    detail::raise(c->KeyDown, code, shift);
    // A KeyDown handler may have unloaded the form, so the control's own action runs only while it
    // is still loaded.
    if (code != 0 && c->form().isLoaded()) c->keyAction(code, shift);
    if (keyAscii != 0 && c->form().isLoaded()) {
      int ascii = keyAscii;
      detail::raise(c->KeyPress, ascii);
      if (ascii != 0 && c->form().isLoaded()) c->charAction(ascii);
    }
  }
  // Keys sent from the handlers come before the release of this key, which
  // goes to the control that has the focus by then.
  a.processSentKeys();
  // No KeyUp is raised when no control has the focus any more.
  if (Control* up = a.focused()) {
    int released = keyCode;
    detail::raise(up->KeyUp, released, shift);
  }
}

void refusedChar() {
  Application::Dispatch d;
  Control* c = app().focused();
  if (!c) throw FormsError("no control has the focus");
  check(*c);
  c->refusedChar();
}

void focus(Control& c) {
  Application::Dispatch d;
  check(c);
  if (!c.focusable()) throw FormsError("this kind of control takes no focus");
  app().moveFocus(c);
}

void click(Control& c) {
  Application::Dispatch d;
  clickOnce(c);
}

void contextMenu(Control& c) {
  Application::Dispatch d;
  check(c);
  if (c.focusable()) app().moveFocus(c);
  if (stillThere(c)) c.contextMenuAction();
}

void dblClick(Control& c) {
  Application::Dispatch d;
  clickOnce(c);
  if (stillThere(c)) detail::raise(c.DblClick);
}

template <class List>
void pick(List& list, int row) {
  Application::Dispatch d;
  check(list);
  // Valid rows are 0 to ListCount()-1: with 3 rows, row 3 throws.
  if (row < 0 || row >= list.ListCount()) throw FormsError("no row " + std::to_string(row) + " in the list");
  // The focus moves before the separator test, so picking a separator still focuses the list.
  app().moveFocus(list);
  if constexpr (std::is_same_v<List, ListBox>)
    if (list.isSeparator(row)) return;  // a separator line is never picked
  if (stillThere(list)) list.setListIndex(row);
}

void pickRow(ListBox& list, int row) { pick(list, row); }
void pickRow(ComboBox& combo, int row) { pick(combo, row); }

void scroll(VScrollBar& bar, int value, bool released) {
  Application::Dispatch d;
  check(bar);
  // The scroll bar gets the focus without the focusable() test that clicks make.
  app().moveFocus(bar);
  if (stillThere(bar)) bar.dragTo(value, released);
}

void scroll(ListBox& list, int top) {
  Application::Dispatch d;
  check(list);
  const int before = list.TopIndex();
  list.setTopIndex(top);
  // Scroll is raised only when TopIndex actually changed: setting the current top again raises
  // nothing.
  if (list.TopIndex() != before) detail::raise(list.Scroll);
}

void mouseDown(Control& c, int button, int shift, float x, float y) {
  Application::Dispatch d;
  check(c);
  if (c.focusable()) app().moveFocus(c);
  if (stillThere(c)) detail::raise(c.MouseDown, button, shift, x, y);
}

void mouseMove(Control& c, int button, int shift, float x, float y) {
  Application::Dispatch d;
  check(c);
  // Move and up events neither move the focus nor test stillThere().
  detail::raise(c.MouseMove, button, shift, x, y);
}

void mouseUp(Control& c, int button, int shift, float x, float y) {
  Application::Dispatch d;
  check(c);
  detail::raise(c.MouseUp, button, shift, x, y);
}

void releaseClick(Control& c, bool dbl) {
  Application::Dispatch d;
  // The press or the release may have ended the program, closed the window
  // or hidden the control: then the click has nothing left to reach.
  if (app().ended() || !stillThere(c)) return;
  c.clickAction();
  if (dbl && stillThere(c)) detail::raise(c.DblClick);
}

void close(Form& form) {
  Application::Dispatch d;
  // Only the window is tested, with no control check.
  if (!app().acceptsInput(form)) throw FormsError("the window \"" + form.Caption() + "\" takes no input now");
  app().unload(form, vbFormControlMenu);
}

void paint(Canvas& canvas) {
  Application::Dispatch d;
  if (!canvas.AutoRedraw()) detail::raise(canvas.Paint);
}

}  // namespace forms::input
