#pragma once
#include "comm/LoaderProjectPolicy.h"

class CProjectManager;

// The loader's answers from the open project: the names of its device catalog and its model's update type.
// The project must outlive the policy and stay unchanged while a road runs (the loader is modal).
class ProjectLoaderPolicy : public LoaderProjectPolicy {
public:
    explicit ProjectLoaderPolicy(CProjectManager& project) : m_project(project) {}

    QString ModelName(int deviceId) const override;
    // The current model's; the package's when the project has no model.
    int32_t UpdateType(const PackageHeader& header) const override;

private:
    CProjectManager& m_project;
};
