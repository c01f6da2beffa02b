#pragma once
#include "ladder/CCommandManager.h"

#include <QString>

class CTextBox;

// What opening an in-place text editor changed: the project's modified flag and, for a network title or comment,
// the undo step recorded then with the redo list that step emptied. Withdrawn, they are as before the opening.
class EditorOpening {
public:
    // Notes the modified flag, then records undo step `nameId` (a string id) for the network that holds the box as
    // RecordNetworkStep does; 0 records nothing.
    EditorOpening(CTextBox& box, int nameId);

    // The step removed while it is still its unit's last, the redo list and the modified flag back. A save while
    // the editor was open may have written what it had typed: the project stays modified then.
    void Withdraw();

private:
    CTextBox& m_box;
    bool m_wasModified = false;
    QString m_savedMd5;
    qsizetype m_undoCount = -1;
    CCommandManager::CommandList m_redo;
};
