#pragma once
#include "codegen/ProjectBuild.h"
#include "codegen/UserCode.h"
#include "codegen/UserInstTypeTables.h"
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderProjectExtension.h"

class CProjectManager;

// What the project document holds of the layers above it: the program units, the ladder node models, the user
// C files and the user instructions with their registration in the model's tables. It is also the ladder's
// host: monitoring through the document's monitor, operands resolved on the document's symbols. It runs the
// document's builds.
class CodeProjectExtension : public LadderProjectExtension, public LadderHost {
public:
    explicit CodeProjectExtension(CProjectManager& document);

    void SerializeCodeFiles(CArchive& ar) override { m_userCode.SerializeCodeFiles(ar); }
    void SerializeUserInstructions(CArchive& ar) override { m_userCode.SerializeUserInstructions(ar); }
    void ModelCatalogsLoaded() override;
    void RegisterUserInstructions() override;
    void CreateNewProjectContent() override;
    bool CompleteUserFiles() override;
    void Clear() override;
    bool CopyUserSources(const QString& buildDir) override { return m_userCode.CopyUserSources(buildDir); }
    bool GenerateProgramUnits(const QString& ilText) override;
    bool StartBuild(const CBuildOption& option, ProjectSnapshot snapshot) override {
        return m_build.Start(option, std::move(snapshot));
    }
    void StopBuild() override { m_build.Stop(); }
    void WaitForBuild() override { m_build.Wait(); }

    UserCode& GetUserCode() { return m_userCode; }
    ProjectBuild& GetBuild() { return m_build; }
    UserInstTypeTables& GetTypeTables() { return m_typeTables; }
    const CModelCollection& GetModelCollection() const override { return m_models; }
    OnlineMonitor* GetOnlineMonitor() const override;
    void ResolveOperandText(const QString& text, QString& address, QString& symbol) const override;
    std::unique_ptr<CLadderNode> CreateLadderNode(const QString& text, QString& error) const override;
    // The current model's folder below the program folder; empty without a model.
    QString ModelPath() const;

private:
    CProjectManager& m_document;
    CModelCollection m_models;
    UserInstTypeTables m_typeTables;
    UserCode m_userCode;
    ProjectBuild m_build{m_document, *this}; // last: a running build ends before what it reads goes
};
