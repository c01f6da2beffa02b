#include "project/CSymbolTableCollection.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "project/CDeviceType.h"
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeListWrapper.h"

#include <vector>

IMPLEMENT_SERIAL_CLASS(CSymbolTableCollection, CObject, 0)

namespace {
constexpr int kUserTableNameText = 720;
}

bool CSymbolTableCollection::AppendSystemTables(const CDeviceType& model) {
    CXmlDocumentWrapper document;
    if (!document.Load(ProgramFolder::File(model.Path + QStringLiteral("/SystemSymbol.xml"))))
        return false;
    CXmlNodeListWrapper elements = document.GetDocumentElement().FindChildren(QStringLiteral("SymbolTable"));
    for (int i = elements.GetCount(); i > 0; --i) {
        auto table = std::make_unique<CSymbolTable>();
        table->SetSystem(true);
        table->ReadSymbolTable(elements.NextNode());
        m_tables.AddTail(std::move(table));
    }
    return true;
}

bool CSymbolTableCollection::LoadSystemSymbols(const CDeviceType& model) {
    m_tables.RemoveAll();
    return AppendSystemTables(model);
}

bool CSymbolTableCollection::ReloadSystemSymbols(const CDeviceType& model) {
    std::vector<std::unique_ptr<CSymbolTable>> userTables;
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if ((*it)->IsSystem())
            ++it;
        else
            userTables.push_back(m_tables.TakeAt(it++));
    }
    m_tables.RemoveAll();
    const bool loaded = AppendSystemTables(model);
    for (std::unique_ptr<CSymbolTable>& table : userTables)
        m_tables.AddTail(std::move(table));
    return loaded;
}

CSymbolTable* CSymbolTableCollection::AddUserSymbolTable() {
    auto table = std::make_unique<CSymbolTable>();
    table->SetName(PromptPort::LoadString(kUserTableNameText));
    for (int row = 0; row < kNewUserTableRows; ++row)
        table->AddNode(std::make_unique<CSymbolNode>());
    return m_tables.AddTail(std::move(table));
}

CSymbolNode* CSymbolTableCollection::FindSymbolByName(const QString& symbol) const {
    for (const CSymbolTable* table : m_tables) {
        if (CSymbolNode* node = table->FindNodeBySymbol(symbol))
            return node;
    }
    return nullptr;
}

CSymbolNode* CSymbolTableCollection::FindSymbolByAddress(const QString& addr) const {
    for (const CSymbolTable* table : m_tables) {
        if (CSymbolNode* node = table->FindNodeByAddress(addr))
            return node;
    }
    return nullptr;
}

void CSymbolTableCollection::Serialize(CArchive& ar) {
    if (ar.IsLoading()) {
        // System tables are never stored, so every stored table is a user table (the flag's default).
        m_tables.Serialize(ar);
        return;
    }
    std::vector<CSymbolTable*> userTables;
    for (CSymbolTable* table : m_tables) {
        if (!table->IsSystem())
            userTables.push_back(table);
    }
    ar.WriteCount(quint32(userTables.size()));
    for (CSymbolTable* table : userTables)
        ar.WriteObject(table);
}
