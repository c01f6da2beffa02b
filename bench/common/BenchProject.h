#pragma once
#include "bench/common/BenchMain.h"
#include "project/CDeviceTypeCollection.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <memory>

// A project on the shipped model QX3-16MR with the program's own extension (and the given online monitor, if
// any), installed for its lifetime.
class BenchProject {
public:
    explicit BenchProject(std::unique_ptr<OnlineMonitor> monitor = nullptr);

    CProjectManager& Document() { return m_document; }

private:
    CProjectManager m_document;
    CDeviceTypeCollection m_devices;
    ProjectManagerScope m_scope{&m_document};
};
