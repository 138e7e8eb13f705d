/*
 * Exposes a list box's widget to assistive tools as a list whose children are per-row interfaces.
 * ListBoxAccessible makes a RowAccessible the first time a row index is asked for, registers it
 * with QAccessible and keeps its id in rows_, so later requests return the same object. Each row
 * reads its text, rectangle and selection from the widget and the forms::ListBox on every call, so
 * nothing is copied. announceRows must run after the list's count changes because it releases rows
 * past the new count before the reorder event; announceSelection only raises events.
 */
#include "desktop/ListAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <unordered_map>

#include "desktop/Views.h"
#include "forms/Controls.h"

namespace desktop {

namespace {

// The text a row shows: its columns apart by one space each.
QString rowText(const forms::ListBox& list, int row) {
  const std::string_view item = list.ListText(row);
  QString text = QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
  // Tabs separate the columns, and simplified then collapses runs of spaces and trims the ends, so
  // "a\t\tb" reads "a b".
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text.simplified();
}

class RowAccessible : public QAccessibleInterface {
 public:
  RowAccessible(ListWidget* widget, int row) : widget_(widget), row_(row) {}

  int row() const { return row_; }

  // The QPointer turns null once the widget is destroyed, and a row past the current count is
  // stale after the list shrinks; either case makes the row invalid.
  bool isValid() const override { return widget_ && widget_->list() && row_ < widget_->list()->ListCount(); }
  // A row is not a QObject of its own.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    return rowText(*widget_->list(), row_);
  }

  // Where the row is drawn, on the screen; empty while it is scrolled away.
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = widget_->rowRect(row_);
    if (r.isEmpty()) return {};
    return {widget_->viewport()->mapToGlobal(r.topLeft()), r.size()};
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = widget_->list()->ListIndex() == row_;
    // A row counts as focused only while the widget holds the focus, so an unfocused list reports
    // no focused row.
    s.focused = widget_->hasFocus() && widget_->currentRow() == row_;
    // rowRect is empty for rows scrolled out of view.
    if (widget_->rowRect(row_).isEmpty()) s.invisible = s.offscreen = true;
    if (!widget_->isEnabled()) s.disabled = true;
    return s;
  }

 private:
  QPointer<ListWidget> widget_;
  int row_;
};

class ListBoxAccessible : public QAccessibleWidget {
 public:
  explicit ListBoxAccessible(ListWidget* widget) : QAccessibleWidget(widget, QAccessible::List) {}
  ~ListBoxAccessible() override {
    // The rows were registered with QAccessible, so they are released through it by id.
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return list() ? list()->ListCount() : 0; }

  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    const auto found = rows_.find(index);
    // The cached id returns the same interface each time.
    if (found != rows_.end()) return QAccessible::accessibleInterface(found->second);
    auto* row = new RowAccessible(widget(), index);
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* row = dynamic_cast<const RowAccessible*>(child);
    // parent() queries the widget's interface, which is this object while it lives, so a row from
    // another list gives -1.
    return row && row->parent() == this && row->row() < childCount() ? row->row() : -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    // An index outside 0 to count-1 makes child return nullptr.
    return child(widget()->rowAt(widget()->viewport()->mapFromGlobal(QPoint(x, y))));
  }

  // The rows a tool asked for that the list no longer has are let go.
  void rowsFrom(int count) {
    for (auto it = rows_.begin(); it != rows_.end();)
      if (it->first >= count) {
        QAccessible::deleteAccessibleInterface(it->second);
        it = rows_.erase(it);
      } else {
        ++it;
      }
  }

  QAccessibleInterface* focusChild() const override {
    return widget()->hasFocus() ? child(widget()->currentRow()) : nullptr;
  }

 private:
  ListWidget* widget() const { return static_cast<ListWidget*>(object()); }
  const forms::ListBox* list() const { return widget()->list(); }
  // The rows a tool asked for, by their index: each interface made once.
  mutable std::unordered_map<int, QAccessible::Id> rows_;
};

}  // namespace

QAccessibleInterface* listAccessible(const QString&, QObject* object) {
  if (auto* widget = dynamic_cast<ListWidget*>(object)) return new ListBoxAccessible(widget);
  return nullptr;
}

void announceRows(ListWidget* list) {
  if (!QAccessible::isActive()) return;
  // Stale rows are let go before the reorder event, so a tool rereading the list is not handed
  // rows the list no longer has.
  if (auto* a = dynamic_cast<ListBoxAccessible*>(QAccessible::queryAccessibleInterface(list)))
    a->rowsFrom(list->list() ? list->list()->ListCount() : 0);
  QAccessibleEvent event(list, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&event);
}

void announceSelection(ListWidget* list, int row) {
  if (!QAccessible::isActive() || row < 0) return;
  QAccessibleEvent selection(list, QAccessible::Selection);
  selection.setChild(row);
  QAccessible::updateAccessibility(&selection);
  if (list->hasFocus()) {
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace desktop
