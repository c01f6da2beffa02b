#pragma once
#include "ladder/CFindInfo.h"
#include "ladder/CReplaceInfo.h"

// The find and replace histories of the program's run, kept beside the program units and never stored in the
// project file.
class CFindReplaceInfo : public CObject {
    DECLARE_SERIAL_CLASS(CFindReplaceInfo)

public:
    // The find stream, then the replace stream.
    void Serialize(CArchive& ar) override;

    // Appends the text to the find history unless it holds it already; true when it was added.
    bool AddFindHistory(const QString& text);

    CFindInfo find;
    CReplaceInfo replace;
};
