#pragma once
#include "codegen/CBuildRedir.h"
#include "ladder/CompileErrorList.h"
#include "project/CBuildOption.h"
#include "project/ProjectInfoRecord.h"

#include <QStringList>
#include <array>
#include <chrono>
#include <optional>
#include <stop_token>

class CProjectManager;
class CLogicProg;
class CodeProjectExtension;
class GeneratorState;
class IlEmission;
class QIODevice;
struct BuildPaths;

// The steps of one build on the compile thread, on a project that nothing else reaches (the build's copy,
// BuildCopy.h): the IL listing of every program unit, or the C source, the family's cross toolchain and the
// download package. Every step reports to the build output. A stop requested (the program is ending) ends the
// generation before its next network and the running tool at once, and the steps fail without a line of their own,
// leaving the build folder as a failure does. What the steps change in the project that the open project keeps too
// is gathered for it in GetChanges().
class BuildSteps {
public:
    // What a build changed in its project that the open project takes over when the build ends.
    struct Changes {
        // The places of the errors the ladder stage found.
        std::vector<CompileErrorPlace> errors;
        // The BD board id of the configuration block was set to 0 (a model without BD boards).
        bool boardIdCleared = false;
        // The program-information record the package writer put over the block's first bytes.
        std::optional<std::array<uint8_t, ProjectInfoRecord::kSize>> infoRecord;
    };

    // The runner's waits end on the same stop (CRedirect::SetStopToken).
    BuildSteps(CProjectManager& project, CodeProjectExtension& code, CBuildRedir& runner,
               std::chrono::milliseconds toolTimeout, std::stop_token stop = {});
    BuildSteps(const BuildSteps&) = delete;
    BuildSteps& operator=(const BuildSteps&) = delete;

    // False after the failed step's own lines.
    bool Run(const CBuildOption& option);
    Changes GetChanges() const;

private:
    bool WriteIlListing(const BuildPaths& paths);
    bool GenerateCSource(const BuildPaths& paths, GeneratorState& generator);
    // The unit's C function and its open-block checks; false after its lines.
    bool GenerateUnit(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, QIODevice& file);
    bool RunToolchain(const BuildPaths& paths);
    bool RunArmGcc(const BuildPaths& paths);
    bool RunLinuxGcc(const BuildPaths& paths);
    // Runs one tool in the build folder; false when it cannot start, runs past the time-out (it is stopped) or
    // exits with a status other than 0, after a line saying so.
    bool RunTool(const QStringList& arguments, const QString& buildDir);
    // Deletes the C source and the copies of the user C files and user instruction sources.
    void RemoveSourceCopies(const BuildPaths& paths) const;
    // Packs the image when its tools succeeded and reports the package; the image goes either way.
    bool PackImage(const BuildPaths& paths, bool imageMade);
    QStringList UserSourceNames() const;

    CProjectManager& m_project;
    CodeProjectExtension& m_code;
    CBuildRedir& m_runner;
    std::chrono::milliseconds m_toolTimeout;
    std::stop_token m_stop;
    bool m_boardIdCleared = false;
    bool m_packageWritten = false;
};
