#pragma once
#include "shell/BuildLauncher.h"

class CProjectManager;

// The frame's own launcher: builds run through the project document's build pipeline.
class DocumentBuildLauncher : public BuildLauncher {
public:
    explicit DocumentBuildLauncher(CProjectManager& document) : m_document(document) {}

    bool StartCompile(Mode mode) override;
    bool LastBuildSucceeded() const override;
    bool ProjectChangedSinceCopy() const override;

private:
    CProjectManager& m_document;
};
