#include "project/CSymbolTableCollection.h"

#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "project/CDeviceType.h"
#include "project/base/CXmlDocumentWrapper.h"
#include "project/base/CXmlNodeListWrapper.h"

#include <map>
#include <vector>

IMPLEMENT_SERIAL_CLASS(CSymbolTableCollection, CObject, 0)

namespace {
constexpr int kUserTableNameText = 720;
}

struct CSymbolTableCollection::Subscription::Listeners {
    std::map<int, ChangeListener> byId;
    int lastId = 0;
};

CSymbolTableCollection::Subscription& CSymbolTableCollection::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        m_listeners = std::move(other.m_listeners);
        m_id = other.m_id;
        other.m_listeners.reset();
    }
    return *this;
}

CSymbolTableCollection::Subscription::~Subscription() {
    Reset();
}

void CSymbolTableCollection::Subscription::Reset() {
    if (const std::shared_ptr<Listeners> listeners = m_listeners.lock())
        listeners->byId.erase(m_id);
    m_listeners.reset();
}

CSymbolTableCollection::Subscription CSymbolTableCollection::Subscribe(ChangeListener listener) {
    if (!m_listeners)
        m_listeners = std::make_shared<Subscription::Listeners>();
    const int id = ++m_listeners->lastId;
    m_listeners->byId.emplace(id, std::move(listener));
    return Subscription(m_listeners, id);
}

void CSymbolTableCollection::NotifyTablesChanged() const {
    Notify(nullptr);
}

void CSymbolTableCollection::NotifyRowsChanged(const CSymbolTable& table) const {
    Notify(&table);
}

void CSymbolTableCollection::Notify(const CSymbolTable* changedRows) const {
    if (!m_listeners)
        return;
    // A listener may subscribe or unsubscribe others (a window closing): each is looked up again before it runs.
    const std::shared_ptr<Subscription::Listeners> listeners = m_listeners;
    std::vector<int> ids;
    for (const auto& [id, listener] : listeners->byId)
        ids.push_back(id);
    for (const int id : ids) {
        const auto found = listeners->byId.find(id);
        if (found != listeners->byId.end()) {
            const ChangeListener listener = found->second;
            listener(changedRows);
        }
    }
}

CSymbolTable* CSymbolTableCollection::AddTable(std::unique_ptr<CSymbolTable> table) {
    CSymbolTable* added = m_tables.AddTail(std::move(table));
    NotifyTablesChanged();
    return added;
}

std::unique_ptr<CSymbolTable> CSymbolTableCollection::TakeTable(const CSymbolTable* table) {
    std::unique_ptr<CSymbolTable> taken = m_tables.Take(table);
    if (taken)
        NotifyTablesChanged();
    return taken;
}

void CSymbolTableCollection::RemoveAll() {
    m_tables.RemoveAll();
    NotifyTablesChanged();
}

bool CSymbolTableCollection::Contains(const CSymbolTable* table) const {
    for (const CSymbolTable* held : m_tables)
        if (held == table)
            return true;
    return false;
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
    const bool loaded = AppendSystemTables(model);
    NotifyTablesChanged();
    return loaded;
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
    NotifyTablesChanged();
    return loaded;
}

CSymbolTable* CSymbolTableCollection::AddUserSymbolTable() {
    auto table = std::make_unique<CSymbolTable>();
    table->SetName(PromptPort::LoadString(kUserTableNameText));
    for (int row = 0; row < kNewUserTableRows; ++row)
        table->AddNode(std::make_unique<CSymbolNode>());
    return AddTable(std::move(table));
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
        NotifyTablesChanged();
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
