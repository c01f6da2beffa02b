#pragma once
#include "project/CProjectManager.h"

#include <memory>

class CodeProjectExtension;

// The project a build reads: a document of its own with the code layers, read from the bytes that the save
// writes of the open project. Nothing the user does to the open project reaches it, and nothing in it points
// into the open project. Made and freed on the GUI thread; in between only the compile thread uses it.
class BuildCopy {
public:
    // The copy of `original` with its networks numbered; null when the project does not write or read back.
    static std::unique_ptr<BuildCopy> Of(CProjectManager& original);

    CProjectManager& Document() { return m_document; }
    CodeProjectExtension& Code() { return *m_code; }

private:
    BuildCopy();

    CProjectManager m_document;
    CodeProjectExtension* m_code; // the document's extension
};
