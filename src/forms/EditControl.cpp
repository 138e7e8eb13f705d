/*
 * Implements the text box behind EditControl: a selection held as an anchor and a caret counted in
 * code points, typing, paste, cut, undo and the context menu. Every change of text goes through
 * replaceText, which clears the undo history unless a key is in progress, then notifies and raises
 * Change; showText changes the text without raising Change. keyAction handles caret and delete
 * keys, charAction characters and edit commands. keyStarting and keyDone bracket each key so that
 * keyDone can store the state before it as one undo step, merging runs of typed characters.
 */
#include <algorithm>
#include <cstdlib>

#include "forms/Application.h"
#include "forms/Controls.h"
#include "forms/KeyTable.h"
#include "forms/Text.h"
#include "forms/UserInput.h"
#include "platform/Cp1252.h"

namespace forms {

namespace {

using keys::Command;

bool lineBreak(char32_t c) { return c == U'\r' || c == U'\n'; }
// What separates words in a pasted text and may stand for a blank.
bool wordSeparator(char32_t c) { return c == U'\t' || lineBreak(c) || c == U';' || c == U','; }
}  // namespace
std::string pastableText(std::string_view clipboard, bool multiLine) {
  // A single-line box keeps only the clipboard's first line, up to the first CR or LF:
  // "abc\r\ndef" gives "abc".
  if (!multiLine) clipboard = clipboard.substr(0, clipboard.find_first_of("\r\n"));
  return platform::onlyCp1252Printable(clipboard, multiLine);
}

EditControl::EditControl() {
  backColor_ = vbWindowBackground;
  foreColor_ = vbWindowText;
}

void EditControl::setText(const std::string& text) { replaceText(text, 0, 0); }

void EditControl::focusArrived() {
  // Tabbing into an editable single-line box selects all its text, so typing replaces it; other
  // boxes keep their selection.
  if (multiLine() || !editable()) return;
  setSelStart(0);
  setSelLength(text::length(text_));
}

// Either end may be the larger: anchor 5 and caret 2 give SelStart 2 and SelLength 3.
int EditControl::SelStart() const { return std::min(anchor_, caret_); }
int EditControl::SelLength() const { return std::abs(caret_ - anchor_); }

// Positions count code points, so the UTF-8 text is converted before slicing.
std::string EditControl::SelText() const { return text::toUtf8(text::toU32(text_).substr(SelStart(), SelLength())); }

void EditControl::setSelStart(int start) {
  anchor_ = caret_ = std::clamp(start, 0, text::length(text_));
  notify(What::Selection);
}

void EditControl::setSelLength(int length) {
  const int start = SelStart();
  anchor_ = start;
  // The length is clamped to what lies after the start: text of 10, start 7 and length 8 select 3.
  caret_ = start + std::clamp(length, 0, text::length(text_) - start);
  notify(What::Selection);
}

// Replaces the selection whatever editable() and MaxLength say, leaving the caret after the
// inserted text.
void EditControl::setSelText(const std::string& text) {
  std::u32string t = text::toU32(text_);
  const std::u32string ins = text::toU32(text);
  const int start = SelStart();
  t.replace(start, SelLength(), ins);
  const int caret = start + static_cast<int>(ins.size());
  replaceText(text::toUtf8(t), caret, caret);
}

void EditControl::setAlignment(int a) {
  alignment_ = a;
  notify(What::Appearance);
}

void EditControl::replaceText(const std::string& text, int anchor, int caret) {
  const bool changed = text != text_;
  // keys_ counts keys in progress: a change made by code clears the history, while one made by a
  // key keeps it for keyDone to record.
  if (changed && keys_ == 0) forgetEdits();
  text_ = text;
  anchor_ = anchor;
  caret_ = caret;
  if (changed) notify(What::Text);
  notify(What::Selection);
  if (!changed) return;
  textEdited();
  detail::raise(Change);
}

void EditControl::showText(const std::string& text) {
  // The same text is a no-op, even for the selection; otherwise the caret goes to the start and
  // Change is not raised.
  if (text == text_) return;
  if (keys_ == 0) forgetEdits();
  text_ = text;
  anchor_ = caret_ = 0;
  notify(What::Text);
}

void EditControl::typeText(std::u32string ins) {
  if (!editable()) return;
  std::u32string t = text::toU32(text_);
  const int start = SelStart(), len = SelLength();
  if (maxLength_ > 0 && !ins.empty()) {
    // Room is counted with the selection removed: MaxLength 10, text 9 and selection 2 leave room
    // 3, so a 5-character insert is cut to 3. An empty insert, a delete, is never limited.
    const int room = maxLength_ - (static_cast<int>(t.size()) - len);
    if (room <= 0) return;
    if (static_cast<int>(ins.size()) > room) ins.resize(room);
  }
  t.replace(start, len, ins);
  const int caret = start + static_cast<int>(ins.size());
  replaceText(text::toUtf8(t), caret, caret);
}

void EditControl::paste() {
  if (!editable()) return;
  if (pasteRule_) {
    const std::optional<Pasted> pasted = pasteRule_(*this, desktop().clipboardText());
    // No value means the rule refused the whole paste.
    if (!pasted) return RefuseKey(*this);
    const int caret = std::clamp(pasted->caret, 0, text::length(pasted->text));
    replaceText(pasted->text, caret, caret);
    return;
  }
  // Without a rule each character goes through KeyPress and charAction, so handlers and MaxLength
  // treat it as a keystroke.
  const std::u32string clip = text::toU32(desktop().clipboardText());
  bool taken = false;
  {
    HeldRefusals held;
    bool blank = false;
    // One character as if typed: whether the box took it (no refusal, and
    // the box changed) or refused it.
    enum class Outcome { Taken, Refused, Ignored };
    const auto typed = [&](char32_t ch) {
      const int refusals = held.count();
      const std::string before = text_;
      const int anchor = anchor_, caret = caret_;
      int k = platform::cp1252FromCodePoint(ch);
      // KeyPress may change k, or zero it to swallow the character.
      detail::raise(KeyPress, k);
      if (k != 0 && form().isLoaded()) charAction(k);
      if (held.count() != refusals) return Outcome::Refused;
      // Ignored: neither refused nor changing text or selection.
      if (text_ == before && anchor_ == anchor && caret_ == caret) return Outcome::Ignored;
      taken = true;
      return Outcome::Taken;
    };
    // Room for a blank and one more character (MaxLength).
    const auto roomForTwo = [&] { return maxLength_ <= 0 || text::length(text_) - SelLength() + 2 <= maxLength_; };
    const auto blankBefore = [&] {
      const int start = SelStart();
      return start == 0 || text::toU32(text_)[start - 1] == U' ';
    };
    for (size_t i = 0; i < clip.size(); ++i) {
      // A handler may have closed the window or sent the focus elsewhere.
      if (!form().isLoaded() || app().focused() != this) return;
      const char32_t ch = clip[i];
      if (multiLine() && lineBreak(ch)) {
        // A line break of a multi-line box, CR LF as Enter types it.
        if (ch == U'\r' && i + 1 < clip.size() && clip[i + 1] == U'\n') ++i;
        const std::string before = text_;
        typeText(U"\r\n");
        taken = taken || text_ != before;
        blank = false;
        continue;
      }
      // A tab, or a line break in a single-line box, becomes a pending blank.
      if (ch == U'\t' || lineBreak(ch)) {
        blank = true;
        continue;
      }
      if (!platform::cp1252Printable(ch)) continue;
      // A blank that would leave no room for what it separates is left out.
      if (blank && ch != U' ' && !blankBefore() && roomForTwo()) typed(U' ');
      blank = false;
      // A refused separator becomes a blank before the next word: "a;b" into a box that refuses
      // ';' gives "a b".
      if (typed(ch) == Outcome::Refused && wordSeparator(ch)) blank = true;
    }
  }
  // The early return above, when the window closed or lost the focus, skips this.
  if (!taken && form().isLoaded()) RefuseKey(*this);
}

void EditControl::cut() {
  if (!SelLength() || !editable()) return;
  desktop().setClipboardText(SelText());
  int code = vbKeyDelete;
  // KeyDown handlers see the deletion as vbKeyDelete and may cancel it by zeroing the code; the
  // text stays on the clipboard either way.
  detail::raise(KeyDown, code, 0);
  if (code != 0 && placed() && form().isLoaded()) keyAction(code, 0);
}

void EditControl::contextMenuAction() {
  Menu menu;
  const bool selected = SelLength() > 0;
  const struct {
    const char* caption;
    bool enabled;
    Command command;
  } items[] = {
      {"Annulla", canUndo(), Command::Undo},
      {"Taglia", selected && editable(), Command::Cut},
      {"Copia", selected, Command::Copy},
      {"Incolla", editable() && !pastableText(desktop().clipboardText(), true).empty(), Command::Paste},
      {"Elimina", selected && editable(), Command::DeleteNext},
      {"Seleziona tutto", SelLength() < text::length(text_), Command::SelectAll},
  };
  for (const auto& item : items) {
    MenuItem& m = menu.add(item.caption);
    m.setEnabled(item.enabled);
    // The item runs the command's own key.
    const keys::Stroke& k = keys::primary(item.command);
    // The command's key is replayed only while this box still has the focus, so it goes the same
    // way as a typed key, handlers and undo included.
    m.Click = [this, &k] {
      if (app().focused() == this) input::key(k.first, k.shift, k.keyAscii);
    };
  }
  desktop().PopupMenu(menu, app().menuPlace());
}

void EditControl::refusedChar() {
  if (editable()) RefuseKey(*this);
}

void EditControl::moveCaret(int to, bool extend) {
  caret_ = std::clamp(to, 0, text::length(text_));
  if (!extend) anchor_ = caret_;
  notify(What::Selection);
}

void EditControl::keyAction(int keyCode, int shift) {
  const bool extend = shift & vbShiftMask;
  const int n = text::length(text_);
  if (keys::is(Command::CaretLeft, keyCode, shift))
    moveCaret(!extend && SelLength() ? SelStart() : caret_ - 1, extend);
  else if (keys::is(Command::CaretRight, keyCode, shift))
    moveCaret(!extend && SelLength() ? SelStart() + SelLength() : caret_ + 1, extend);
  else if (keys::is(Command::CaretHome, keyCode, shift))
    moveCaret(0, extend);
  else if (keys::is(Command::CaretEnd, keyCode, shift))
    moveCaret(n, extend);
  else if (keys::is(Command::DeleteNext, keyCode, shift) && editable()) {
    std::u32string t = text::toU32(text_);
    const int start = SelStart();
    // Delete removes the selection, or else the character after the caret; at the end it does
    // nothing.
    const int len = SelLength() ? SelLength() : (start < n ? 1 : 0);
    if (len == 0) return;
    t.erase(start, len);
    replaceText(text::toUtf8(t), start, start);
  }
}

// A text set by code, outside the user's keys, is where the history starts.
void EditControl::forgetEdits() {
  undo_.clear();
  typedRunEnd_ = -1;
}

void EditControl::keyStarting(int keyAscii) {
  // Nested keys only raise the count; the outermost one saves text and selection for undo, and
  // codes from 32 up count as typing.
  if (keys_++ > 0) return;
  beforeKey_ = {text_, anchor_, caret_};
  typingKey_ = keyAscii >= 32;
  undoing_ = false;
}

void EditControl::keyDone() {
  if (keys_ == 0 || --keys_ > 0) return;
  // An undo is not itself recorded and ends any run of typing.
  if (undoing_) {
    undoing_ = false;
    typedRunEnd_ = -1;
    return;
  }
  if (text_ == beforeKey_.text) return;
  // Characters typed one after the other, each where the last one left the
  // selection (a caret, or the completion a name box highlights after it),
  // are one edit.
  const bool goesOn = typingKey_ && typedRunEnd_ >= 0 && std::min(beforeKey_.anchor, beforeKey_.caret) == typedRunEnd_;
  // Typing "a" then "b" into an empty box: "a" pushes the empty text and sets typedRunEnd_ to 1;
  // "b" starts at 1, pushes nothing, and one undo removes both.
  if (!goesOn) undo_.push_back(std::move(beforeKey_));
  typedRunEnd_ = typingKey_ ? SelStart() : -1;
}

void EditControl::charAction(int keyAscii) {
  Desktop& desk = desktop();
  switch (keyAscii) {
    case keys::ascii(Command::SelectAll):
      anchor_ = 0;
      moveCaret(text::length(text_), true);
      return;
    case keys::ascii(Command::Undo): {
      if (!editable() || undo_.empty()) return;
      Edit before = std::move(undo_.back());
      undo_.pop_back();
      undoing_ = true;
      // keyDone sees undoing_ and records nothing for this change.
      replaceText(before.text, before.anchor, before.caret);
      return;
    }
    case keys::ascii(Command::Copy):
      if (SelLength()) desk.setClipboardText(SelText());
      return;
    case keys::ascii(Command::Cut):
      cut();
      return;
    case keys::ascii(Command::Paste):
      paste();
      return;
    case keys::ascii(Command::DeletePrevious): {
      if (!editable()) return;
      // Backspace widens an empty selection one character to the left and types nothing over it.
      if (SelLength() == 0) {
        if (caret_ == 0) return;
        anchor_ = caret_ - 1;
      }
      typeText({});
      return;
    }
    case keys::ascii(Command::NewLine):
      // A single-line box ignores Enter without refusing it.
      if (multiLine()) typeText(U"\r\n");
      return;
    default:
      // A control character (Ctrl+letter, the undefined bytes) is refused.
      if (keyAscii < 0 || keyAscii > 255 ||
          !platform::cp1252Printable(platform::cp1252ToCodePoint(static_cast<unsigned char>(keyAscii))))
        return refusedChar();
      typeText(std::u32string(1, platform::cp1252ToCodePoint(static_cast<unsigned char>(keyAscii))));
  }
}

}  // namespace forms
