#pragma once
#include "ladder/LadderProjectExtension.h"
#include "platform/ObjectList.h"

// The program units alone, as the code layer's extension will hold them with its own sections; those are
// written and read as empty lists, so a project file of it reads back.
class UnitsOnlyExtension : public LadderProjectExtension {
public:
    void SerializeCodeFiles(CArchive& ar) override { CObjectList<CObject>().Serialize(ar); }
    void SerializeUserInstructions(CArchive& ar) override { CObjectList<CObject>().Serialize(ar); }
    void ModelCatalogsLoaded() override {}
    void RegisterUserInstructions() override {}
    void CreateNewProjectContent() override { CreateProgramUnits(); }
    bool CompleteUserFiles() override { return false; }
    void Clear() override { DeleteProgramUnits(); }
    bool CopyUserSources(const QString&) override { return true; }
};
