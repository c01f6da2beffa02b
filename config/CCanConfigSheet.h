#pragma once
#include "config/CCanConfigInfoPage.h"
#include "platform/widgets/CBCGPPropertySheet.h"

#include <array>

class ResourceLibrary;

// The tabs of the CAN page: one info page per CAN port, embedded in the page as a child sheet.
class CCanConfigSheet : public CBCGPPropertySheet {
public:
    // portCount: 0 to 2.
    CCanConfigSheet(ResourceLibrary& resources, int portCount);

    CCanConfigInfoPage& Port(int index) { return m_ports.at(static_cast<std::size_t>(index)); }

private:
    std::array<CCanConfigInfoPage, CanSettings::kMaxPorts> m_ports;
};
