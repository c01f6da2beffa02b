#pragma once
#include <initializer_list>

class QWidget;

// The Tab order of a window follows the order its controls were made in. Controls made later (a page built
// when it is first shown) would come after the buttons that close the window; these put the buttons back last.
namespace TabChain {

// Moves the widgets, in the order given, to the end of their window's Tab order.
void PutLast(std::initializer_list<QWidget*> widgets);

} // namespace TabChain
