#pragma once
#include "platform/ColorRef.h"

#include <QString>

class CModelCollection;
class LadderCatalog;

// What the ladder classes ask of the project document that owns them. The document sits above this library,
// so it installs itself here while it exists (tests install a stub); without one, entities have no model.
class LadderHost {
public:
    virtual ~LadderHost() = default;

    virtual const CModelCollection& GetModelCollection() const = 0;
    // Whether online monitoring runs: operands then leave room for their values.
    virtual bool IsMonitoring() const = 0;
    // 0 symbol, 1 address, 2 address, ":" and symbol.
    virtual int GetOperandDisplayMode() const = 0;
    virtual COLORREF GetSymbolColor() const = 0;
    // Splits what the user typed into the address and the symbol that belongs to it.
    virtual void ResolveOperandText(const QString& text, QString& address, QString& symbol) const = 0;
    // Node types, user instructions and refusal texts; null while the project offers none.
    virtual const LadderCatalog* GetCatalog() const { return nullptr; }
};

// The installed host, or null.
const LadderHost* GetLadderHost();

// Installs a host for its own lifetime and puts the previous one back afterwards.
class LadderHostScope {
public:
    explicit LadderHostScope(const LadderHost* host);
    ~LadderHostScope();
    LadderHostScope(const LadderHostScope&) = delete;
    LadderHostScope& operator=(const LadderHostScope&) = delete;

private:
    const LadderHost* m_previous;
};
