/*
 * Holds the project's symbol tables and tells subscribed windows about changes to them. Listeners
 * live in a shared block that the collection owns and each Subscription watches weakly, so a
 * subscription can end before or after the collection. Every change notice bumps a counter that
 * users of the symbols compare against. Tables that are about to be removed are first announced to
 * every listener, and only then freed. System tables are read from the model's file and always
 * kept ahead of the user tables. Only user tables are written when storing.
 */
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
// The string-table entry that gives a new user table its name.
constexpr int kUserTableNameText = 720;
}

struct CSymbolTableCollection::Subscription::Listeners {
    struct Pair {
        ChangeListener changed;
        LeavingListener leaving;
    };
    // An ordered map, so listeners are called in subscription order.
    std::map<int, Pair> byId;
    // Ids only ever grow, so an id freed by Reset is never handed out again.
    int lastId = 0;

    // Runs `call` on each listener still subscribed when its turn comes: a listener may subscribe or unsubscribe
    // others (a window closing).
    template <class F> static void ForEach(const std::shared_ptr<Listeners>& listeners, F call) {
        std::vector<int> ids;
        for (const auto& entry : listeners->byId)
            ids.push_back(entry.first);
        for (const int id : ids) {
            const auto found = listeners->byId.find(id);
            if (found != listeners->byId.end()) {
                // The pair is copied before the call, so a listener that unsubscribes itself does
                // not destroy the function that is running.
                const Pair pair = found->second;
                call(pair);
            }
        }
    }
};

CSymbolTableCollection::Subscription& CSymbolTableCollection::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The listener this object already held is unsubscribed before it takes over the other
        // one's.
        Reset();
        m_listeners = std::move(other.m_listeners);
        m_id = other.m_id;
        // The moved-from object is cleared so that its destructor does not unsubscribe the
        // listener now held here.
        other.m_listeners.reset();
    }
    return *this;
}

CSymbolTableCollection::Subscription::~Subscription() {
    Reset();
}

void CSymbolTableCollection::Subscription::Reset() {
    // When the collection is gone, lock() yields null and there is nothing to erase.
    if (const std::shared_ptr<Listeners> listeners = m_listeners.lock())
        listeners->byId.erase(m_id);
    m_listeners.reset();
}

CSymbolTableCollection::Subscription CSymbolTableCollection::Subscribe(ChangeListener changed,
                                                                       LeavingListener leaving) {
    // The listener block is made on the first subscription only, so a collection that nobody
    // watches never allocates one.
    if (!m_listeners)
        m_listeners = std::make_shared<Subscription::Listeners>();
    const int id = ++m_listeners->lastId;
    m_listeners->byId.emplace(id, Subscription::Listeners::Pair{std::move(changed), std::move(leaving)});
    return Subscription(m_listeners, id);
}

void CSymbolTableCollection::NotifyTablesChanged() const {
    Notify(nullptr);
}

void CSymbolTableCollection::NotifyRowsChanged(const CSymbolTable& table) const {
    Notify(&table);
}

void CSymbolTableCollection::Notify(const CSymbolTable* changedRows) const {
    // The count grows even with no listeners, because change counting does not depend on
    // subscribers.
    ++m_changes;
    if (m_listeners)
        Subscription::Listeners::ForEach(m_listeners, [changedRows](const Subscription::Listeners::Pair& pair) {
            if (pair.changed)
                pair.changed(changedRows);
        });
}

void CSymbolTableCollection::NotifyLeaving(const CSymbolTable& leaving) const {
    if (m_listeners)
        Subscription::Listeners::ForEach(m_listeners, [&leaving](const Subscription::Listeners::Pair& pair) {
            if (pair.leaving)
                pair.leaving(leaving);
        });
}

CSymbolTable* CSymbolTableCollection::AddTable(std::unique_ptr<CSymbolTable> table) {
    CSymbolTable* added = m_tables.AddTail(std::move(table));
    NotifyTablesChanged();
    return added;
}

std::unique_ptr<CSymbolTable> CSymbolTableCollection::TakeTable(const CSymbolTable* table) {
    // Leaving is announced only for a table that is actually held, and before Take frees or hands
    // it over.
    for (const CSymbolTable* held : m_tables) {
        if (held == table) {
            NotifyLeaving(*held);
            break;
        }
    }
    std::unique_ptr<CSymbolTable> taken = m_tables.Take(table);
    if (taken)
        NotifyTablesChanged();
    return taken;
}

void CSymbolTableCollection::RemoveAll() {
    RemoveTables(false);
    NotifyTablesChanged();
}

void CSymbolTableCollection::RemoveTables(bool systemOnly) {
    // All departing tables are announced first, so a listener still sees every one of them alive
    // while any is being reported.
    for (const CSymbolTable* table : m_tables)
        if (!systemOnly || table->IsSystem())
            NotifyLeaving(*table);
    for (auto it = m_tables.begin(); it != m_tables.end();) {
        if (!systemOnly || (*it)->IsSystem())
            m_tables.TakeAt(it++);
        else
            ++it;
    }
}

bool CSymbolTableCollection::AppendSystemTables(const CDeviceType& model) {
    CXmlDocumentWrapper document;
    // The file's path is the model's folder plus SystemSymbol.xml, resolved by ProgramFolder. When
    // the load fails, nothing is appended.
    if (!document.Load(ProgramFolder::File(model.Path + QStringLiteral("/SystemSymbol.xml"))))
        return false;
    CXmlNodeListWrapper elements = document.GetDocumentElement().FindChildren(QStringLiteral("SymbolTable"));
    for (int i = elements.GetCount(); i > 0; --i) {
        auto table = std::make_unique<CSymbolTable>();
        table->SetSystem(true);
        table->ReadSymbolTable(elements.NextNode());
        // No notice is sent here. Both callers send one after the whole load.
        m_tables.AddTail(std::move(table));
    }
    return true;
}

bool CSymbolTableCollection::LoadSystemSymbols(const CDeviceType& model) {
    RemoveTables(false);
    const bool loaded = AppendSystemTables(model);
    // The notice goes out even when the load fails, because the old tables are already gone.
    NotifyTablesChanged();
    return loaded;
}

bool CSymbolTableCollection::ReloadSystemSymbols(const CDeviceType& model) {
    RemoveTables(true);
    std::vector<std::unique_ptr<CSymbolTable>> userTables;
    // The user tables are moved aside so that the new system tables can be appended ahead of them.
    while (!m_tables.IsEmpty())
        userTables.push_back(m_tables.TakeAt(m_tables.begin()));
    const bool loaded = AppendSystemTables(model);
    // The user tables are put back in their former order, behind the system tables.
    for (std::unique_ptr<CSymbolTable>& table : userTables)
        m_tables.AddTail(std::move(table));
    NotifyTablesChanged();
    return loaded;
}

CSymbolTable* CSymbolTableCollection::AddUserSymbolTable() {
    auto table = std::make_unique<CSymbolTable>();
    table->SetName(PromptPort::LoadString(kUserTableNameText));
    // The rows go in before the table joins the collection, so listeners are told once, with the
    // table already filled.
    for (int row = 0; row < kNewUserTableRows; ++row)
        table->AddNode(std::make_unique<CSymbolNode>());
    return AddTable(std::move(table));
}

CSymbolNode* CSymbolTableCollection::FindSymbolByName(const QString& symbol) const {
    // Tables are searched in list order, so a system table's row wins over a user table's row with
    // the same text.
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
    // The count covers only the user tables, matching the objects written after it.
    ar.WriteCount(quint32(userTables.size()));
    for (CSymbolTable* table : userTables)
        ar.WriteObject(table);
}
