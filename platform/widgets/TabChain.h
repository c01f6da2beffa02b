#pragma once

class QWidget;

// The Tab order of a window follows the order its controls were made in. Controls made later (a page built when
// it is first shown) would come after the buttons that close the window; this puts them where they stand.
namespace TabChain {

// Moves the controls inside `content`, in their Tab order, to follow `previous` (a control of the same window).
void PutAfter(QWidget& previous, QWidget& content);

} // namespace TabChain
