#pragma once
#include "config/CProgEditorOptionPage.h"
#include "platform/widgets/CBCGPPropertySheet.h"

class CProgEditorOption;

// The software settings sheet: the ladder editor's display options on one tab.
class CSoftwareConfigSheet : public CBCGPPropertySheet {
public:
    CSoftwareConfigSheet(ResourceLibrary& resources, CProgEditorOption& option);

private:
    CProgEditorOptionPage m_editorOptionPage;
};
