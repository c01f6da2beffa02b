#pragma once
#include "platform/Document.h"

class CMainFrame;

// The document of the element-usage window: it holds no data of its own, only the frame whose project the
// window shows.
class CGEUseStatusDoc : public CDocument {
    Q_OBJECT
public:
    using CDocument::CDocument;

    CMainFrame* GetFrame() const { return m_frame; }
    void SetFrame(CMainFrame* frame) { m_frame = frame; }

private:
    CMainFrame* m_frame = nullptr;
};
