#pragma once
#include "platform/Document.h"

class CProjectManager;
class CSymbolTable;

// The document of a symbol table window: the table it shows, which stays the project's (it is neither owned
// nor stored here).
class CSymbolTableDoc : public CDocument {
    Q_OBJECT
public:
    explicit CSymbolTableDoc(QObject* parent = nullptr);

    void SetTable(CProjectManager* project, CSymbolTable* table);
    CSymbolTable* GetTable() const { return m_table; }
    CProjectManager* GetProject() const { return m_project; }

private:
    CProjectManager* m_project = nullptr;
    CSymbolTable* m_table = nullptr;
};
