#pragma once
#include <QString>

class RoadApp;
class ScriptedPrompts;

// The project steps every road takes through the menus, each checked as a user sees its result.
namespace ProjectSteps {
// New project (command 32846) on the model chosen in dialog 197.
void NewProject(RoadApp& app, ScriptedPrompts& prompts, const QString& model);
// Import (32986) of the IL listing at `path` (extension "LST") into a new project on the model chosen in dialog
// 197: the main program opens in front.
void ImportListing(RoadApp& app, ScriptedPrompts& prompts, const QString& path, const QString& model);
// Save as (32850) under `path`: the file is written and titles the window.
void SaveAs(RoadApp& app, ScriptedPrompts& prompts, const QString& path);
// The main program's window, opened with a double click on its entry in the project tree.
void OpenMainProgram(RoadApp& app);
// A user instruction named `name`, made from the context menu of the tree's user-instruction folder.
void NewUserInstruction(RoadApp& app, ScriptedPrompts& prompts, const QString& name);
// Close (32848) of an unmodified project, after the document windows (the project menu of a document window
// has no close entry): no question, no project afterwards.
void Close(RoadApp& app);
} // namespace ProjectSteps
