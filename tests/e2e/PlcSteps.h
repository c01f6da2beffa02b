#pragma once
#include "tests/plcsim/PlcState.h"

#include <QString>
#include <QStringList>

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
} // namespace PlcSteps
