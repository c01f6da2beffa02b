#pragma once
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeWrapper.h"

#include <QString>
#include <memory>

class CConfigCollection;
class CModelCollection;
class CParaType;
class CUserInstPara;

// What user instructions enter while they belong to a project: the ladder node types and instruction types of
// the current model's catalogs, with the parameter templates of the model's "UserInstConfig" element, and the
// ladder node models.
class UserInstTypeTables {
public:
    UserInstTypeTables(CConfigCollection& catalogs, CModelCollection& models);
    UserInstTypeTables(const UserInstTypeTables&) = delete;
    UserInstTypeTables& operator=(const UserInstTypeTables&) = delete;

    // Reads the templates from "systemconfig.xml" of the model folder; a model without them leaves every
    // parameter type as the reader leaves it for a missing element.
    void LoadTemplates(const QString& modelPath);
    // The parameter type of a parameter, read from its template and given the parameter's value type.
    std::unique_ptr<CParaType> MakeParaType(const CUserInstPara& para) const;

    CConfigCollection& Catalogs() const { return m_catalogs; }
    CModelCollection& Models() const { return m_models; }

private:
    CConfigCollection& m_catalogs;
    CModelCollection& m_models;
    CXmlDocumentWrapper m_systemConfig;
    CXmlNodeWrapper m_templates;
};
