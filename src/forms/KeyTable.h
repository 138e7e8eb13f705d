#pragma once
// Every key the windows answer, one row each: what it does, the key as the
// input pipeline sees it (KeyDown code or a range of codes, the Shift state,
// the KeyPress code it types) and its name on an Italian keyboard as the
// guide writes it in "Uso della tastiera". The input pipeline, the controls,
// the kit's Enter / Esc convention and the frame's toolbar keys ask this
// table for their keys, so a key the windows answer is a row here; the
// guide's test holds the guide to every row.
#include <string_view>

#include "forms/Constants.h"

namespace forms::keys {

enum class Command {
  // The pipeline, in every window.
  NextControl,      // the next tab stop
  PreviousControl,  // the previous tab stop
  AccessKey,        // the control whose caption has that "&" letter
  CloseWindow,      // a window that only shows or picks (Form::EscapeCloses)
  ContextMenu,      // the focused control's right-click menu, at the control
  // The program's boxes, lists and groups (the kit's convention).
  NextField,
  PreviousField,
  // The frame: its toolbar's buttons in their order.
  ToolbarButton,
  // Editing in a box (and in the edit part of a combo).
  SelectAll,
  Undo,
  Cut,
  Copy,
  Paste,
  CaretLeft,  // Shift extends the selection, as with the three below
  CaretRight,
  CaretHome,
  CaretEnd,
  DeleteNext,
  DeletePrevious,
  NewLine,  // a box of several lines
  // Lists, combos and scroll bars.
  RowUp,
  RowDown,
  StepBack,  // an option group, a drop-down list, a scroll bar
  StepOn,
  PageBack,
  PageOn,
  FirstRow,
  LastRow,
  PickRow,  // the highlighted row of a list (the first when none)
  TakeRow,  // a list's row taken as a double click takes it
  OpenList,
  // Buttons, check boxes and options.
  Press,
  Tick,
  SelectOption,
};

// A key as the pipeline sees it: a KeyDown code from `first` to `last`, the
// Shift state (with the bits of `free` left out of the comparison) and the
// KeyPress code it types (0 for none).
struct Stroke {
  int first;
  int last;
  int shift = 0;
  int free = 0;
  int keyAscii = 0;
};

struct Row {
  Command command;
  Stroke stroke;
  std::string_view name;  // as the guide names it
};

constexpr int kAnyShift = vbShiftMask | vbCtrlMask | vbAltMask;

inline constexpr Row kTable[] = {
    {Command::NextControl, {vbKeyTab, vbKeyTab}, "Tab"},
    {Command::PreviousControl, {vbKeyTab, vbKeyTab, vbShiftMask}, "Maiusc+Tab"},
    {Command::AccessKey, {0, 255, vbAltMask, vbShiftMask | vbCtrlMask}, "Alt+lettera"},
    {Command::CloseWindow, {vbKeyEscape, vbKeyEscape}, "Esc"},
    {Command::ContextMenu, {vbKeyF10, vbKeyF10, vbShiftMask}, "Maiusc+F10"},
    {Command::ContextMenu, {vbKeyApps, vbKeyApps}, "Menu"},
    {Command::NextField, {vbKeyReturn, vbKeyReturn, 0, 0, vbKeyReturn}, "Invio"},
    {Command::PreviousField, {vbKeyEscape, vbKeyEscape, 0, 0, vbKeyEscape}, "Esc"},
    {Command::ToolbarButton, {vbKey0 + 1, vbKey0 + 9, vbCtrlMask}, "da Ctrl+1 a Ctrl+9"},
    {Command::SelectAll, {vbKeyA, vbKeyA, vbCtrlMask, 0, 1}, "Ctrl+A"},
    {Command::Undo, {vbKeyZ, vbKeyZ, vbCtrlMask, 0, 26}, "Ctrl+Z"},
    {Command::Cut, {vbKeyX, vbKeyX, vbCtrlMask, 0, 24}, "Ctrl+X"},
    {Command::Cut, {vbKeyDelete, vbKeyDelete, vbShiftMask}, "Maiusc+Canc"},
    {Command::Copy, {vbKeyC, vbKeyC, vbCtrlMask, 0, 3}, "Ctrl+C"},
    {Command::Copy, {vbKeyInsert, vbKeyInsert, vbCtrlMask}, "Ctrl+Ins"},
    {Command::Paste, {vbKeyV, vbKeyV, vbCtrlMask, 0, 22}, "Ctrl+V"},
    {Command::Paste, {vbKeyInsert, vbKeyInsert, vbShiftMask}, "Maiusc+Ins"},
    {Command::CaretLeft, {vbKeyLeft, vbKeyLeft, 0, kAnyShift}, "frecce"},
    {Command::CaretRight, {vbKeyRight, vbKeyRight, 0, kAnyShift}, "frecce"},
    {Command::CaretHome, {vbKeyHome, vbKeyHome, 0, kAnyShift}, "Home"},
    {Command::CaretEnd, {vbKeyEnd, vbKeyEnd, 0, kAnyShift}, "Fine"},
    {Command::DeleteNext, {vbKeyDelete, vbKeyDelete, 0, kAnyShift}, "Canc"},
    {Command::DeletePrevious, {vbKeyBack, vbKeyBack, 0, kAnyShift, vbKeyBack}, "Backspace"},
    {Command::NewLine, {vbKeyReturn, vbKeyReturn, 0, 0, vbKeyReturn}, "Invio"},
    {Command::RowUp, {vbKeyUp, vbKeyUp, 0, kAnyShift}, "frecce"},
    {Command::RowDown, {vbKeyDown, vbKeyDown, 0, kAnyShift}, "frecce"},
    {Command::StepBack, {vbKeyLeft, vbKeyLeft, 0, kAnyShift}, "frecce"},
    {Command::StepBack, {vbKeyUp, vbKeyUp, 0, kAnyShift}, "frecce"},
    {Command::StepOn, {vbKeyRight, vbKeyRight, 0, kAnyShift}, "frecce"},
    {Command::StepOn, {vbKeyDown, vbKeyDown, 0, kAnyShift}, "frecce"},
    {Command::PageBack, {vbKeyPageUp, vbKeyPageUp, 0, kAnyShift}, "Pag Su"},
    {Command::PageOn, {vbKeyPageDown, vbKeyPageDown, 0, kAnyShift}, "Pag Giù"},
    {Command::FirstRow, {vbKeyHome, vbKeyHome, 0, kAnyShift}, "Home"},
    {Command::LastRow, {vbKeyEnd, vbKeyEnd, 0, kAnyShift}, "Fine"},
    {Command::PickRow, {vbKeySpace, vbKeySpace, 0, 0, vbKeySpace}, "barra spaziatrice"},
    {Command::TakeRow, {vbKeyReturn, vbKeyReturn, 0, 0, vbKeyReturn}, "Invio"},
    {Command::OpenList, {vbKeyF4, vbKeyF4}, "F4"},
    {Command::OpenList, {vbKeyDown, vbKeyDown, vbAltMask}, "Alt+freccia giù"},
    {Command::Press, {vbKeySpace, vbKeySpace, 0, 0, vbKeySpace}, "barra spaziatrice"},
    {Command::Press, {vbKeyReturn, vbKeyReturn, 0, 0, vbKeyReturn}, "Invio"},
    {Command::Tick, {vbKeySpace, vbKeySpace, 0, 0, vbKeySpace}, "barra spaziatrice"},
    {Command::SelectOption, {vbKeySpace, vbKeySpace, 0, 0, vbKeySpace}, "barra spaziatrice"},
};

// Whether the key (KeyDown code and Shift state) is one of the command's.
constexpr bool is(Command command, int keyCode, int shift) {
  for (const Row& r : kTable) {
    const Stroke& s = r.stroke;
    if (r.command == command && keyCode >= s.first && keyCode <= s.last && (shift & ~s.free) == s.shift) return true;
  }
  return false;
}

// Whether the typed character (KeyAscii) is one of the command's.
constexpr bool types(Command command, int keyAscii) {
  for (const Row& r : kTable)
    if (r.command == command && r.stroke.keyAscii != 0 && r.stroke.keyAscii == keyAscii) return true;
  return false;
}

// The command's own key, the one its other keys stand for: the first that
// types a character (Ctrl+V, KeyPress 22, for Shift+Insert), else its first.
constexpr const Stroke& primary(Command command) {
  const Stroke* first = nullptr;
  for (const Row& r : kTable) {
    if (r.command != command) continue;
    if (r.stroke.keyAscii != 0) return r.stroke;
    if (!first) first = &r.stroke;
  }
  return *first;
}

// The KeyPress code of the command's own key (Ctrl+A: 1), 0 for none.
constexpr int ascii(Command command) { return primary(command).keyAscii; }

}  // namespace forms::keys
