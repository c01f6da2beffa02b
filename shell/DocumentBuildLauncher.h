#pragma once
#include "shell/BuildLauncher.h"

class CProjectManager;

// The frame's build commands start the project document's builds: the listing or the whole package.
class DocumentBuildLauncher final : public BuildLauncher {
public:
    explicit DocumentBuildLauncher(CProjectManager& document) : m_document(document) {}

    bool StartCompile(Mode mode) override;
    bool LastBuildSucceeded() const override;

private:
    CProjectManager& m_document;
};
