#pragma once
#include "platform/Document.h"
#include "shell/usage/UsageWindowHost.h"

// The document of the element-usage window: it holds no data of its own, only the host (the main frame) whose
// project the window shows.
class CGEUseStatusDoc : public CDocument {
    Q_OBJECT
public:
    using CDocument::CDocument;

    UsageWindowHost* GetHost() const { return m_host; }
    void SetHost(UsageWindowHost* host) { m_host = host; }

private:
    UsageWindowHost* m_host = nullptr;
};
