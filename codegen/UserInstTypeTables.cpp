/*
 * Holds the catalogs and models that user instructions register into, and builds parameter types
 * from the model's "UserInstConfig" templates.
 */
#include "codegen/UserInstTypeTables.h"

#include "codegen/CUserInstPara.h"
#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CParaType.h"

UserInstTypeTables::UserInstTypeTables(CConfigCollection& catalogs, CModelCollection& models)
    : m_catalogs(catalogs), m_models(models) {}

void UserInstTypeTables::LoadTemplates(const QString& modelPath) {
    // Clearing first means a failed load leaves no templates from an earlier model behind.
    m_templates = {};
    if (m_systemConfig.Load(ProgramFolder::File(modelPath + QStringLiteral("/systemconfig.xml"))))
        m_templates = m_systemConfig.GetDocumentElement().FindChild(QStringLiteral("UserInstConfig"));
}

std::unique_ptr<CParaType> UserInstTypeTables::MakeParaType(const CUserInstPara& para) const {
    // The template name joins the value kind with the direction. A float takes precedence over
    // width, and widths other than 1 or 16 fall back to DWORD. For example, a 16-bit parameter
    // that is written becomes "ParaType_WORD_D".
    QString name = QStringLiteral("ParaType_DWORD");
    if (para.IsFloat())
        name = QStringLiteral("ParaType_FLOAT");
    else if (para.Width == 1)
        name = QStringLiteral("ParaType_BIT");
    else if (para.Width == 16)
        name = QStringLiteral("ParaType_WORD");
    name += para.IsWritten() ? QStringLiteral("_D") : QStringLiteral("_S");

    auto paraType = std::make_unique<CParaType>();
    paraType->ReadParaType(m_templates.FindChild(name), m_catalogs);
    // The parameter's own type code replaces whatever data type the template set.
    paraType->DataType = para.TypeCode;
    return paraType;
}
