/*
 * Implements the simple controls: caption access keys, the auto-sizing label, buttons, check
 * boxes, option groups, the vertical scroll bar, the timer, the picture box and menu lookup. Each
 * setter stores its value, tells the view through notify with the matching What, and raises the
 * control's event only when the value really changed. Option buttons form a group by sharing a
 * container on one form, and that group decides both selection and the tab stop. Timer changes are
 * reported to the desktop, which drives the ticks.
 */
#include "forms/Controls.h"

#include <algorithm>
#include <cctype>

#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/KeyTable.h"
#include "forms/Text.h"

namespace forms {

// --- captions ------------------------------------------------------------------

std::string stripAccessKey(std::string_view caption) {
  // "&&" gives one "&", "&X" gives "X" and a trailing lone "&" is dropped: "Save && &Exit&"
  // becomes "Save & Exit".
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    out += caption[i];
  }
  return out;
}

char accessKey(std::string_view caption) {
  // The first single "&" that has a character after it names the key, and "&&" pairs are skipped:
  // "&&A&b" gives 'B'. A byte of 0x80 or above, or no key at all, gives 0.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(caption[i + 1]);
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : 0;
  }
  return 0;
}

// --- Label, Frame, Line, Image -------------------------------------------------------

void Label::setCaption(const std::string& caption) {
  // An unchanged caption returns early, so it neither refits nor raises Change.
  if (caption == caption_) return;
  caption_ = caption;
  notify(What::Text);
  if (autoSize_) fit();
  detail::raise(Change);
}

void Label::setAutoSize(bool v) {
  autoSize_ = v;
  if (v) fit();
}

void Label::setAlignment(int a) {
  alignment_ = a;
  notify(What::Appearance);
}

void Label::setBorderStyle(int s) {
  borderStyle_ = s;
  notify(What::Appearance);
  if (autoSize_) fit();
}

void Label::setBackStyle(int s) {
  backStyle_ = s;
  notify(What::Appearance);
}

void Label::fontChanged() {
  if (autoSize_) fit();
}

// The width is that of the widest line and the height is lines × line height, both in pixels, plus
// 2 px each side when bordered, then turned into twips. An empty caption still counts as one line.
void Label::fit() {
  int widest = 0, lines = 0;
  std::string_view rest = caption_;
  for (;;) {
    const size_t br = rest.find_first_of("\r\n");
    widest = std::max(widest, fontEngine().textWidth(font_, rest.substr(0, br)));
    ++lines;
    if (br == std::string_view::npos) break;
    // CR LF counts as one break, so "A\r\nB" is two lines, not three.
    rest.remove_prefix(br + (rest.compare(br, 2, "\r\n") == 0 ? 2 : 1));
  }
  const int border = borderStyle_ ? 2 : 0;
  // For example, a widest line of 40 px with a border gives (40 + 4) × 15 = 660 twips.
  Move(left_, top_, (widest + 2 * border) * TwipsPerPixel,
       (lines * fontEngine().textHeight(font_) + 2 * border) * TwipsPerPixel);
}

void Frame::setCaption(const std::string& caption) {
  caption_ = caption;
  notify(What::Text);
}

void LineControl::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1, y1_ = y1, x2_ = x2, y2_ = y2;
  notify(What::Geometry);
}

void LineControl::setBorderColor(Color c) {
  borderColor_ = c;
  notify(What::Appearance);
}

void ImageControl::setPicture(const forms::Image& picture) {
  picture_ = picture;
  notify(What::Picture);
}

void ImageControl::setBorderStyle(int s) {
  borderStyle_ = s;
  notify(What::Appearance);
}

// --- Buttons -------------------------------------------------------------------

void CommandButton::setCaption(const std::string& caption) {
  caption_ = caption;
  notify(What::Text);
}

void CommandButton::charAction(int keyAscii) {
  if (keys::types(keys::Command::Press, keyAscii)) clickAction();
}

void CheckBox::setCaption(const std::string& caption) {
  caption_ = caption;
  notify(What::Text);
}

void CheckBox::setValue(int v) {
  // Click is raised on every real change, whether it comes from code or from the user.
  if (v != vbUnchecked && v != vbChecked && v != vbGrayed)
    throw FormsError("CheckBox.Value: invalid value " + std::to_string(v));
  if (v == value_) return;
  value_ = v;
  notify(What::Value);
  detail::raise(Click);
}

// A grayed box becomes checked on a click.
void CheckBox::clickAction() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

void CheckBox::charAction(int keyAscii) {
  if (keys::types(keys::Command::Tick, keyAscii)) clickAction();
}

void OptionButton::setCaption(const std::string& caption) {
  caption_ = caption;
  notify(What::Text);
}

void OptionButton::setValue(bool v) {
  if (v == value_) return;
  // Selecting a button clears the selected button in the same container, with only a view
  // notification and no event; an unplaced button clears nothing. Setting false raises no Click.
  if (v && placed()) {
    for (Control* c : form().controls()) {
      auto* o = dynamic_cast<OptionButton*>(c);
      if (o && o != this && o->value_ && &o->container() == &container()) {
        o->value_ = false;
        o->notify(What::Value);
      }
    }
  }
  value_ = v;
  notify(What::Value);
  if (v) detail::raise(Click);
}

// The selected option is the group's tab stop. When none of its focusable members is selected, the
// first one by (TabIndex, creation order) stands in.
bool OptionButton::isTabStop() const {
  if (!TabStop()) return false;
  if (value_) return true;
  // No option of the group selected: the first one in tab order stands for it.
  const OptionButton* first = nullptr;
  for (Control* c : form().controls()) {
    auto* o = dynamic_cast<OptionButton*>(c);
    if (!o || &o->container() != &container() || !o->canTakeFocus()) continue;
    if (o->value_) return false;
    if (!first || std::pair(o->TabIndex(), o->creationOrder()) < std::pair(first->TabIndex(), first->creationOrder()))
      first = o;
  }
  return first == this;
}

void OptionButton::clickAction() { setValue(true); }

void OptionButton::charAction(int keyAscii) {
  if (keys::types(keys::Command::SelectOption, keyAscii)) setValue(true);
}

void OptionButton::keyAction(int keyCode, int shift) {
  int step = 0;
  if (keys::is(keys::Command::StepBack, keyCode, shift)) step = -1;
  if (keys::is(keys::Command::StepOn, keyCode, shift)) step = 1;
  if (step == 0 || !placed()) return;
  // The group holds this button and every same-container option that can take the focus. It is
  // sorted by tab order and wraps around: with 3 buttons, at 0 and step −1, (0 − 1 + 3) % 3 = 2 is
  // the last.
  std::vector<OptionButton*> group;
  for (Control* c : form().controls()) {
    auto* o = dynamic_cast<OptionButton*>(c);
    if (o && &o->container() == &container() && (o == this || o->canTakeFocus())) group.push_back(o);
  }
  std::sort(group.begin(), group.end(), [](const OptionButton* a, const OptionButton* b) {
    return std::pair(a->TabIndex(), a->creationOrder()) < std::pair(b->TabIndex(), b->creationOrder());
  });
  const auto at = std::find(group.begin(), group.end(), this) - group.begin();
  const auto n = static_cast<std::ptrdiff_t>(group.size());
  OptionButton& next = *group[static_cast<size_t>((at + step + n) % n)];
  if (&next == this) return;
  // As a click on it: the focus moves first (LostFocus of this one), then
  // the option is selected, when it can still take it.
  app().moveFocus(next);
  // A LostFocus handler may have unloaded the form, disabled the target or sent the focus
  // elsewhere. The option is selected only if it still has the focus.
  if (next.form().isLoaded() && next.canTakeFocus() && app().focused() == &next) next.clickAction();
}

// --- VScrollBar ----------------------------------------------------------------

int VScrollBar::clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

// Changing Min or Max pulls the value back into range, and that may raise Change.
void VScrollBar::setMin(int v) {
  min_ = v;
  notify(What::Value);
  setValue(clamp(value_));
}

void VScrollBar::setMax(int v) {
  max_ = v;
  notify(What::Value);
  setValue(clamp(value_));
}

void VScrollBar::setValue(int v) {
  if (v != clamp(v))
    throw FormsError("VScrollBar.Value: " + std::to_string(v) + " outside " + std::to_string(min_) + ".." +
                     std::to_string(max_));
  if (v == value_) return;
  value_ = v;
  notify(What::Value);
  detail::raise(Change);
}

void VScrollBar::step(int delta) {
  // When Max < Min the step is reversed, so StepOn still moves toward Max. The sum is made in 64
  // bits and capped to int, so a value near INT32_MAX plus LargeChange does not overflow.
  const int64_t target = int64_t{value_} + (max_ >= min_ ? delta : -int64_t{delta});
  setValue(clamp(static_cast<int>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX))));
}

void VScrollBar::keyAction(int keyCode, int shift) {
  using keys::Command;
  if (keys::is(Command::StepBack, keyCode, shift)) step(-smallChange_);
  if (keys::is(Command::StepOn, keyCode, shift)) step(smallChange_);
  if (keys::is(Command::PageBack, keyCode, shift)) step(-largeChange_);
  if (keys::is(Command::PageOn, keyCode, shift)) step(largeChange_);
  if (keys::is(Command::FirstRow, keyCode, shift)) setValue(min_);
  if (keys::is(Command::LastRow, keyCode, shift)) setValue(max_);
}

// While dragging, each movement raises Scroll and the value from before the drag is remembered. On
// release, Change is raised once, only when the final value differs from it: 5 dragged to 8 and
// back to 5 raises Scroll twice and Change never.
void VScrollBar::dragTo(int v, bool released) {
  v = clamp(v);
  if (!released) {
    if (!dragging_) dragging_ = true, dragStart_ = value_;
    if (v == value_) return;
    value_ = v;
    notify(What::Value);
    detail::raise(Scroll);
    return;
  }
  const int before = dragging_ ? dragStart_ : value_;
  dragging_ = false;
  if (v != value_) {
    value_ = v;
    notify(What::Value);
  }
  if (v != before) detail::raise(Change);
}

// --- Timer ---------------------------------------------------------------------

TimerControl::TimerControl() { visible_ = false; }

TimerControl::~TimerControl() { desktop().timerDestroyed(*this); }

void TimerControl::setInterval(int ms) {
  if (ms < 0) throw FormsError("Timer.Interval: negative value");
  if (ms == interval_) return;
  interval_ = ms;
  notify(What::Value);
  desktop().timerChanged(*this);
}

// The equality test returns early, so an unchanged Enabled is not reported to the desktop.
void TimerControl::setEnabled(bool v) {
  if (v == enabled_) return;
  Control::setEnabled(v);
  desktop().timerChanged(*this);
}

// A timer ticks only when it is enabled, has a positive interval, is placed and its form is
// loaded.
bool TimerControl::running() const { return enabled_ && interval_ > 0 && placed() && form().isLoaded(); }

// --- PictureBox ----------------------------------------------------------------

PictureBox::PictureBox() { setTabStop(false); }

// A border takes 2 px on each side, and the result never goes below 0: 1500 twips is 100 px, which
// leaves 96.
int PictureBox::clientWidthPx() const { return std::max(0, width_ / TwipsPerPixel - (borderStyle_ ? 4 : 0)); }
int PictureBox::clientHeightPx() const { return std::max(0, height_ / TwipsPerPixel - (borderStyle_ ? 4 : 0)); }

void PictureBox::moved(bool resized) {
  // The canvas is resized first, then the aligned boxes are laid out, and Resize comes last, so
  // its handler sees the final layout.
  if (resized) resizeCanvas();
  if (align_ != vbAlignNone && placed()) form().layoutAligned();
  if (resized) detail::raise(Resize);
}

void PictureBox::setAlign(int a) {
  if (a != vbAlignNone && a != vbAlignTop && a != vbAlignBottom)
    throw FormsError("PictureBox.Align: unsupported value " + std::to_string(a));
  align_ = a;
  if (placed()) form().layoutAligned();
}

void PictureBox::setBorderStyle(int s) {
  borderStyle_ = s;
  notify(What::Appearance);
  resizeCanvas();
}

void PictureBox::setAutoSize(bool v) {
  autoSize_ = v;
  // The current picture is applied again so the box takes its size at once.
  if (v) setPicture(Picture());
}

void PictureBox::setBackColor(Color c) {
  Element::setBackColor(c);
  // A new BackColor clears what was drawn (Cls).
  Cls();
}

void PictureBox::setPicture(const forms::Image& picture) {
  // The Move resizes the canvas through moved() before the picture is set on it.
  if (autoSize_) {
    const int border = borderStyle_ ? 2 : 0;
    Move(left_, top_, (picture.width() + 2 * border) * TwipsPerPixel, (picture.height() + 2 * border) * TwipsPerPixel);
  }
  Canvas::setPicture(picture);
}

// --- Menu ----------------------------------------------------------------------

MenuItem& Menu::add(const std::string& caption) {
  items_.push_back(std::make_unique<MenuItem>(caption));
  return *items_.back();
}

MenuItem* Menu::find(std::string_view caption) {
  // The comparison ignores access keys on both sides. The first match among visible, enabled items
  // wins.
  const std::string wanted = stripAccessKey(caption);
  for (auto& item : items_)
    if (item->Visible() && item->Enabled() && stripAccessKey(item->Caption()) == wanted) return item.get();
  return nullptr;
}

}  // namespace forms
