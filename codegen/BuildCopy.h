#pragma once
#include "project/CProjectManager.h"

class CodeProjectExtension;

// The project a build reads: a document of its own with the code layers, read from a snapshot of the open project
// (the bytes the save writes, CProjectManager::TakeSnapshot). It is made, read, built and freed on the compile
// thread: nothing the user does to the open project reaches it, nothing in it points into the open project, and
// nothing the GUI thread owns is touched when it goes.
class BuildCopy {
public:
    BuildCopy();
    BuildCopy(const BuildCopy&) = delete;
    BuildCopy& operator=(const BuildCopy&) = delete;

    // Reads the snapshot into this new copy and numbers its networks; false when the bytes do not read back.
    bool Read(const ProjectSnapshot& snapshot);

    CProjectManager& Document() { return m_document; }
    CodeProjectExtension& Code() { return *m_code; }

private:
    CProjectManager m_document;
    CodeProjectExtension* m_code; // the document's extension
};
