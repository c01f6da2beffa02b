#pragma once

class CQVCommTool;
class LoaderSession;
class PackageHeader;

// Waits while the PLC restarts: counts the package's restart time down on the status line (R - 1 seconds; R
// outside 2..50 counts as 10), then opens the link, up to 100 attempts 100 ms apart. False after message 777
// when no attempt opens it.
bool ReconnectAfterRestart(const LoaderSession& session, CQVCommTool& tool, const PackageHeader& header);
