#pragma once
#include <cstdint>

class LoaderSession;
class PackageReader;

// Replaces the PLC system with the package's firmware, on a link of its own: on update type 1 a PLC in its
// application is first sent into its boot loader and waited for; then the PLC is stopped and gets the system
// section (firmware B for system versions from 1000, else A). False after a message.
bool UpdatePlcSystem(LoaderSession& session, const PackageReader& package, int32_t updateType);
