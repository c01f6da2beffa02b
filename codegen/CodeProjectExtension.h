#pragma once
#include "codegen/UserCode.h"
#include "codegen/UserInstTypeTables.h"
#include "ladder/CModelCollection.h"
#include "project/ProjectExtension.h"

class CProjectManager;

// What the project document holds of the layers above it: the ladder node models, the user C files and the user
// instructions with their registration in the model's tables. Program units are not held yet, so a file that
// carries any is refused.
class CodeProjectExtension : public ProjectExtension {
public:
    explicit CodeProjectExtension(CProjectManager& document);

    void SerializeProgramUnits(CArchive& ar) override;
    void SerializeCodeFiles(CArchive& ar) override { m_userCode.SerializeCodeFiles(ar); }
    void SerializeUserInstructions(CArchive& ar) override { m_userCode.SerializeUserInstructions(ar); }
    void ModelCatalogsLoaded() override;
    void RegisterUserInstructions() override;
    void CreateNewProjectContent() override { CompleteUserFiles(); }
    void CompleteUserFiles() override;
    void Clear() override { m_userCode.Clear(); }
    bool CopyUserSources(const QString& buildDir) override { return m_userCode.CopyUserSources(buildDir); }

    UserCode& GetUserCode() { return m_userCode; }
    UserInstTypeTables& GetTypeTables() { return m_typeTables; }
    const CModelCollection& GetModelCollection() const { return m_models; }

private:
    // The current model's folder below the program folder; empty without a model.
    QString ModelPath() const;

    CProjectManager& m_document;
    CModelCollection m_models;
    UserInstTypeTables m_typeTables;
    UserCode m_userCode;
};
