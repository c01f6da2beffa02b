#pragma once
#include "ladder/CModelCollection.h"
#include "ladder/LadderHost.h"

#include <QHash>

// A project stand-in for the ladder tests: its own model collection, a symbol table of address -> symbol,
// the display mode, the symbol colour and the monitoring flag. Installed for its lifetime.
class StubLadderHost : public LadderHost {
public:
    StubLadderHost() : m_scope(this) {}

    const CModelCollection& GetModelCollection() const override { return models; }
    bool IsMonitoring() const override { return monitoring; }
    int GetOperandDisplayMode() const override { return displayMode; }
    COLORREF GetSymbolColor() const override { return symbolColor; }
    // An address of the table gives its symbol, a symbol its address; anything else is an address.
    void ResolveOperandText(const QString& text, QString& address, QString& symbol) const override;

    CModelCollection models;
    QHash<QString, QString> symbols;
    bool monitoring = false;
    int displayMode = 1;
    COLORREF symbolColor = RGB(0, 0, 255);

private:
    LadderHostScope m_scope;
};
