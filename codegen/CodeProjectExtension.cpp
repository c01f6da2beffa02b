/*
 * Connects the project document to the code layer: it owns the node models, the type tables built
 * on them and the user code, and forwards the document's project events to them. A new project
 * gets its program units and user files, and clearing drops both. After the model catalogs load,
 * the node models are rebuilt from the ladder node type table before the model's templates are
 * read.
 */
#include "codegen/CodeProjectExtension.h"

#include "codegen/CLogicProgGenerator.h"
#include "ladder/CLadderNode.h"
#include "project/CProjectManager.h"
#include "project/OperandText.h"

CodeProjectExtension::CodeProjectExtension(CProjectManager& document)
    : m_document(document), m_typeTables(document.GetConfigCollection(), m_models) {}

void CodeProjectExtension::CreateNewProjectContent() {
    CreateProgramUnits();
    CompleteUserFiles();
}

void CodeProjectExtension::Clear() {
    DeleteProgramUnits();
    m_userCode.Clear();
}

void CodeProjectExtension::ModelCatalogsLoaded() {
    m_models.BuildNodeModels(m_document.GetConfigCollection().LadderNodeTypeTable);
    m_typeTables.LoadTemplates(ModelPath());
}

void CodeProjectExtension::RegisterUserInstructions() {
    for (const CUserInst* inst : m_userCode.UserInsts().Insts())
        inst->RegisterTypes(m_typeTables);
}

bool CodeProjectExtension::CompleteUserFiles() {
    return m_userCode.CompleteUserFiles(ModelPath());
}

bool CodeProjectExtension::GenerateProgramUnits(const QString& ilText) {
    CObjectList<CLogicProg>& units = GetProgramUnits().GetUnits();
    CLogicProgGenerator generator(ilText, m_document.GetConfigCollection().InstTypeTable);
    // An IL text that parses but yields no unit counts as a failure.
    return generator.GeneratePrograms(units) && !units.IsEmpty();
}

OnlineMonitor* CodeProjectExtension::GetOnlineMonitor() const {
    return m_document.GetMonitor();
}

void CodeProjectExtension::ResolveOperandText(const QString& text, QString& address, QString& symbol) const {
    ::ResolveOperandText(OperandContextOf(m_document), text, address, symbol);
}

std::unique_ptr<CLadderNode> CodeProjectExtension::CreateLadderNode(const QString& text, QString& error) const {
    CLogicProgGenerator generator(text, m_document.GetConfigCollection().InstTypeTable);
    const IlStatement* first = generator.Parse();
    if (const std::optional<IlStrayChar>& stray = generator.StrayChar()) {
        error = stray->Message();
        return nullptr;
    }
    // Only an instruction statement makes a node; any other first statement gives null and leaves
    // the error as it was.
    return first->Kind == IlStatement::Instruction ? generator.CreateLadderNode(*first) : nullptr;
}

QString CodeProjectExtension::ModelPath() const {
    const CDeviceType* model = m_document.GetCurrentModel();
    return model ? model->Path : QString();
}
