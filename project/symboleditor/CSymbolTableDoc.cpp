/*
 * Holds the project and symbol table that a symbol table window shows, set together by SetTable.
 */
#include "project/symboleditor/CSymbolTableDoc.h"

CSymbolTableDoc::CSymbolTableDoc(QObject* parent) : CDocument(parent) {
    setObjectName(QStringLiteral("CSymbolTableDoc"));
}

void CSymbolTableDoc::SetTable(CProjectManager* project, CSymbolTable* table) {
    m_project = project;
    m_table = table;
}
