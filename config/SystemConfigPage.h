#pragma once
#include "config/model/SystemConfigBlock.h"
#include "platform/widgets/CBCGPPropertyPage.h"

class CAddrTypeTable;
class CHardwareConfig;
class CProjectManager;

// A page of the system configuration sheet: it copies its record out of the project's configuration block
// when first shown, edits the copy, and on OK writes it back and marks the project modified.
class SystemConfigPage : public CBCGPPropertyPage {
public:
    SystemConfigPage(ResourceLibrary& resources, CProjectManager& project, int templateId);

protected:
    SystemConfigBlock& Block() const;
    const CHardwareConfig& Hardware() const;
    const CAddrTypeTable& AddrTypes() const;
    // The current model's id; 0 without a model.
    int32_t ModelId() const;
    // Writes a page's record into the block (Record::Store) and marks the project modified.
    template <class Record> void WriteBack(const Record& record) {
        record.Store(Block());
        MarkModified();
    }
    void MarkModified() const;

private:
    CProjectManager& m_project;
};
