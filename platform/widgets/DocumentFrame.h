#pragma once

class CDocument;
class QMdiSubWindow;

// The child frame that shows a document: it closes as its close box does when the document asks for its window
// to close.
namespace DocumentFrame {

void CloseWithDocument(const CDocument& document, QMdiSubWindow& frame);

} // namespace DocumentFrame
