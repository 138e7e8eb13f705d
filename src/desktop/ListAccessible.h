#pragma once
// What assistive tools (a screen reader, a magnifier following the focus)
// learn of a list box: a list whose children are its rows, each with its
// text, its place on the screen and whether it is selected and focused, read
// from the model as the widget draws them. A row's interface is made when a
// tool first asks for it.
class QAccessibleInterface;
class QObject;
class QString;

namespace desktop {

class ListWidget;

// The interface of `object` when it is a list box's widget, else nullptr
// (a factory of QAccessible, installed by the desktop).
QAccessibleInterface* listAccessible(const QString& className, QObject* object);

// Tells the tools listening what changed in `list`: its rows (another count
// or other texts; the interfaces of rows it no longer has are let go), the
// selected row (`row`, -1 for none), and the focus on that row when the list
// has the focus. Nothing when no tool listens.
void announceRows(ListWidget* list);
void announceSelection(ListWidget* list, int row);

}  // namespace desktop
