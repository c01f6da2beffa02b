#pragma once
#include "config/model/CProgEditorOption.h"
#include "config/model/ConfigModelHost.h"

// The project's software settings: the ladder editor's display options.
class CSoftwareConfigCollection : public CObject {
    DECLARE_SERIAL_CLASS(CSoftwareConfigCollection)

    // The host supplies the format version; it must outlive the collection.
    explicit CSoftwareConfigCollection(const ConfigModelHost* host = nullptr) : m_host(host) {}

    void SetHost(const ConfigModelHost* host) { m_host = host; }

    CProgEditorOption& EditorOption() { return m_editorOption; }
    const CProgEditorOption& EditorOption() const { return m_editorOption; }

    // The editor options, present in files of format version 4 on; an older file leaves them as they are.
    void Serialize(CArchive& ar) override;

private:
    const ConfigModelHost* m_host;
    CProgEditorOption m_editorOption;
};
