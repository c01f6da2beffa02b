#pragma once
#include "project/CDeviceTypeCollection.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

// A project on the shipped model QX3-16MR with the program's own extension, installed for its lifetime.
class BenchProject {
public:
    BenchProject();

private:
    CProjectManager m_document;
    CDeviceTypeCollection m_devices;
    ProjectManagerScope m_scope{&m_document};
};
