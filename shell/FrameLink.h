#pragma once
#include <QString>

class CCommConfig;
class CQVCommTool;

// How the main frame's PLC commands open their link: through CQVCommTool::Connect, which keeps no transport that
// failed to open, so the next try opens again. A failure is told in an OK box: string 772 followed by "USB" on
// USB, string 846 followed by string 772 on the other links. Callable from a worker.
namespace FrameLink {

QString FailureText(int connectionType);
void ShowFailure(int connectionType);
bool Connect(CQVCommTool& link, const CCommConfig& settings);

} // namespace FrameLink
