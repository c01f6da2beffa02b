#pragma once
#include "ladder/dialogs/FindPageBase.h"

class CFindReplaceInfo;
class CReplaceInfo;

// The replace page (template 219): finds operands by address or symbol and replaces their whole text, once or
// everywhere in the unit.
class CDlgReplace : public FindPageBase {
public:
    static constexpr int kTemplateId = 219;

    CDlgReplace(CDlgFindReplaceGo& dialog, const CFindReplaceInfo& history);

    void OnFindNext();
    // Replace (1271, all false) and replace all (1272, all true).
    void OnReplace(bool all);

private:
    QComboBox* m_replaceText;
};
