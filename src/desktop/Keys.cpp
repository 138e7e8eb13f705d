/*
 * Turns a Qt key press, or a character committed by an input method, into the VB-style record the
 * forms' input takes: a key code, the typed character as a Windows-1252 byte, the Shift/Ctrl/Alt
 * mask, and whether the character must be refused. vbKey tries its cases in a fixed order: named
 * keys, then Ctrl combinations, then plain characters, with charKeyCode as the fallback for
 * punctuation. vbKeyForChar serves characters that arrive without a key, and vbShift and vbButtons
 * map Qt's modifier and button flags onto the VB masks.
 */
#include "desktop/Keys.h"

#include <QList>

#include "forms/Constants.h"
#include "platform/Cp1252.h"

namespace desktop {

namespace {

using namespace forms;

// Keys that type no character, with their VB key codes.
int namedKeyCode(int qtKey, bool keypad) {
  // F1 to F12 run on from 112, so F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  // Digits get the keypad codes only with the keypad modifier; digits of the main row fall through
  // to their character codes in vbKey.
  if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
  if (keypad) {
    switch (qtKey) {
      case Qt::Key_Asterisk:
        return 106;
      case Qt::Key_Plus:
        return 107;
      case Qt::Key_Minus:
        return 109;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return 110;
      case Qt::Key_Slash:
        return 111;
      default:
        break;
    }
  }
  switch (qtKey) {
    case Qt::Key_Backspace:
      return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vbKeyReturn;
    case Qt::Key_Shift:
      return vbKeyShift;
    case Qt::Key_Control:
      return vbKeyControl;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return vbKeyEscape;
    case Qt::Key_Space:
      return vbKeySpace;
    case Qt::Key_PageUp:
      return vbKeyPageUp;
    case Qt::Key_PageDown:
      return vbKeyPageDown;
    case Qt::Key_End:
      return vbKeyEnd;
    case Qt::Key_Home:
      return vbKeyHome;
    case Qt::Key_Left:
      return vbKeyLeft;
    case Qt::Key_Up:
      return vbKeyUp;
    case Qt::Key_Right:
      return vbKeyRight;
    case Qt::Key_Down:
      return vbKeyDown;
    case Qt::Key_Insert:
      return vbKeyInsert;
    case Qt::Key_Delete:
      return vbKeyDelete;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_Menu:
      return vbKeyApps;
    default:
      return 0;
  }
}

// The key code of a printable character, as on a US keyboard.
int charKeyCode(int ascii) {
  // Letters take the upper-case code whatever the Shift state, so 'q' (113) gives 81, the same as
  // 'Q'.
  if (ascii >= 'a' && ascii <= 'z') return ascii - 32;
  if ((ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9') || ascii == ' ') return ascii;
  switch (ascii) {
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    default:
      // Every other punctuation mark or accented character shares 222.
      return 222;
  }
}

}  // namespace

int vbShift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? vbShiftMask : 0) | (m & Qt::ControlModifier ? vbCtrlMask : 0) |
         (m & Qt::AltModifier ? vbAltMask : 0);
}

int vbButtons(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
         (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

VbKey vbKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  VbKey k;
  k.shift = vbShift(modifiers);
  // Qt reports Shift+Tab as Backtab; the Shift bit is added so it still reads as Shift with the
  // Tab code.
  if (qtKey == Qt::Key_Backtab) k.shift |= vbShiftMask;
  const bool keypad = modifiers & Qt::KeypadModifier;
  const bool letter = qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z;
  const bool digit = !keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9;

  // The character typed, in Windows-1252; control characters only for the
  // keys that have one in VB.
  int ascii = 0;
  if (!text.isEmpty()) {
    // Only the first code point counts, and one that Windows-1252 cannot print leaves ascii at 0.
    const char32_t ch = text.toUcs4().value(0);
    if (platform::cp1252Printable(ch)) ascii = platform::cp1252FromCodePoint(ch);
  }
  // Alt combinations type nothing, so they never reach the refusal below.
  if (k.shift & vbAltMask) ascii = 0;

  if (const int named = namedKeyCode(qtKey, keypad)) {
    k.keyCode = named;
    // Back, Return and Escape carry their own code as the character, while Tab and Delete carry
    // none.
    switch (named) {
      case vbKeyBack:
      case vbKeyReturn:
      case vbKeyEscape:
        k.keyAscii = named;
        break;
      case vbKeyTab:
      case vbKeyDelete:
        break;
      default:
        k.keyAscii = ascii;  // space, keypad digits and signs
    }
    return k;
  }
  if (letter && (k.shift & vbCtrlMask)) {
    k.keyCode = qtKey;
    k.keyAscii = qtKey - Qt::Key_A + 1;  // Ctrl+C = 3, Ctrl+V = 22, ...
    return k;
  }
  if (digit && (k.shift & vbCtrlMask) && !(k.shift & vbAltMask)) {
    // Ctrl with a digit of the main row is a command key (the frame's
    // toolbar), never typing: X gives it a control character (Ctrl+2 NUL,
    // Ctrl+3 to Ctrl+7 ESC to US, Ctrl+8 DEL) or the digit itself (Ctrl+1).
    k.keyCode = qtKey;
    return k;
  }
  // Text with no Windows-1252 form is flagged as refused rather than dropped, so the input can
  // react to it.
  if (!ascii && !text.isEmpty() && !(k.shift & vbAltMask)) {
    k.refused = true;
    return k;
  }
  // Qt's codes for A-Z and the main-row 0-9 equal their upper-case ASCII codes, so the Qt key
  // serves as the VB code.
  if (letter || digit) {
    k.keyCode = qtKey;
    k.keyAscii = ascii;
    return k;
  }
  if (ascii) {
    k.keyCode = charKeyCode(ascii);
    k.keyAscii = ascii;
  }
  return k;
}

VbKey vbKeyForChar(char32_t ch) {
  VbKey k;
  if (!platform::cp1252Printable(ch)) {
    k.refused = true;
    return k;
  }
  const int b = platform::cp1252FromCodePoint(ch);
  k.keyAscii = b;
  k.keyCode = charKeyCode(b);
  // An upper-case letter reports Shift, as if it had been typed with it; a lower-case letter
  // reports no shift.
  if (b >= 'A' && b <= 'Z') k.shift = vbShiftMask;
  return k;
}

}  // namespace desktop
