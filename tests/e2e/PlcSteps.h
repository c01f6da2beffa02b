#pragma once
#include "tests/plcsim/PlcState.h"

#include <QString>
#include <QStringList>

class CLogicProgView;
class RoadApp;
class ScriptedPrompts;

// The build, transfer and online steps of the roads, taken through the menus of a document window.
namespace PlcSteps {
// The section type the program image goes to the PLC under; the PLC takes a section only when its bytes add up
// to the sum the loader sent.
constexpr int kImageSectionType = 11;
// The section types of the configuration block and of the project archive.
constexpr int kConfigSectionType = 12;
constexpr int kArchiveSectionType = 13;

// A stopped PLC of the model with this catalog id, as the simulated PLC starts.
plcsim::PlcState StoppedPlc(uint16_t deviceId);

// Compile (32913) runs to its end; the output lines it added.
QStringList Build(RoadApp& app);
// A build command of the frame (the IL listing 32863, compile 32913) runs to its end; the output lines it added.
QStringList RunBuild(RoadApp& app, unsigned commandId);
// The package the build writes for the open project.
QString PackagePath(RoadApp& app);
// Download (32868) of a fresh package: the loader dialog comes up, its start button is pressed and the road runs
// to its end; the last question (start the PLC?) is answered with `startPlc`. `expectedMessages` more message
// boxes are answered with OK on the way.
void Download(RoadApp& app, ScriptedPrompts& prompts, bool startPlc, int expectedMessages = 0);

// Project settings (33067): the upload allowed with this password, so that the next package carries the project.
void AllowUpload(RoadApp& app, ScriptedPrompts& prompts, const QString& password);
// The watch bar brought to the front and the addresses typed into the first rows of its first grid (F2, the
// address, Enter).
void WatchAddresses(RoadApp& app, const QStringList& addresses);
// The value the first watch grid shows in the row of this address; empty without such a row.
QString WatchedValue(RoadApp& app, const QString& address);
// Force on or off (33119, 33120) from the monitored view: the element whose first operand is `operand` is
// clicked, then chosen in the context menu that a right click on it brings up.
void ForceFromView(RoadApp& app, CLogicProgView& view, const QString& operand, bool on);
// Upload (32871) into `target`: the loader comes up in upload mode, its button is pressed, the password typed
// into the password prompt, `target` chosen and the question whether to open it answered with yes; the road
// returns once the uploaded project is open.
void Upload(RoadApp& app, ScriptedPrompts& prompts, const QString& password, const QString& target);
} // namespace PlcSteps
