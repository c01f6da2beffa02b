#pragma once

class QAbstractItemView;
class QWidget;

// A value still being typed into a grid cell when the grid's work ends (its window or the project closes) is taken
// as the Enter key takes it: the model gets it with the checks it runs on Enter, a refused value gets the same
// message and is dropped, and the editor closes.
namespace OpenCellEditors {

// The editor open at the view's current cell, when there is one.
void Commit(QAbstractItemView& view);
// The editors of the widget, when it is a view, and of every view inside it.
void CommitAll(QWidget& root);
// From now on the window commits the editors inside it before it handles a close, whoever asks for the close.
void CommitOnClose(QWidget& window);

} // namespace OpenCellEditors
