#include "project/OperandRebinding.h"

#include "project/CLadderNodeVerify.h"
#include "project/CProjectManager.h"
#include "project/OperandText.h"
#include "project/ProgramUnitDirectory.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The program units as they stood when it was made.
class UnitsAsTheyWere : public ProgramUnitDirectory {
public:
    explicit UnitsAsTheyWere(const ProgramUnitDirectory* units) {
        if (units)
            units->VisitUnits([this](const Unit& unit) {
                m_units.push_back(unit);
                return false;
            });
    }

    bool VisitUnits(const std::function<bool(const Unit&)>& visit) const override {
        for (const Unit& unit : m_units) {
            if (visit(unit))
                return true;
        }
        return false;
    }

private:
    std::vector<Unit> m_units;
};

// A copy of the symbol tables' rows in their order.
std::unique_ptr<CSymbolTableCollection> CopyOfSymbols(const CSymbolTableCollection& symbols) {
    auto copy = std::make_unique<CSymbolTableCollection>();
    for (const CSymbolTable* table : symbols.GetTables()) {
        auto rows = std::make_unique<CSymbolTable>();
        rows->SetSystem(table->IsSystem());
        for (const CSymbolNode* node : table->GetNodes())
            rows->AddNode(std::make_unique<CSymbolNode>(node->Addr(), node->Symbol(), node->Comment()));
        copy->AddTable(std::move(rows));
    }
    return copy;
}

// The subroutine that is the unit of the key, or none when the unit is gone or no subroutine.
std::optional<ProgramUnitDirectory::Unit> SubroutineOf(const OperandContext& context, const void* key) {
    std::optional<ProgramUnitDirectory::Unit> found;
    if (context.units)
        context.units->VisitUnits([&](const ProgramUnitDirectory::Unit& unit) {
            if (unit.key != key)
                return false;
            if (unit.type == ProgramUnitDirectory::kSubroutineUnit)
                found = unit;
            return true;
        });
    return found;
}

// The subroutine labelled `label`, or none.
std::optional<ProgramUnitDirectory::Unit> SubroutineLabelled(const OperandContext& context, const QString& label) {
    std::optional<ProgramUnitDirectory::Unit> found;
    if (context.units)
        context.units->VisitUnits([&](const ProgramUnitDirectory::Unit& unit) {
            if (unit.type != ProgramUnitDirectory::kSubroutineUnit || unit.label != label)
                return false;
            found = unit;
            return true;
        });
    return found;
}

// The rewriting of operand texts from what they named before a change (`before`) to what names the same after it.
class Rebinder {
public:
    Rebinder(const OperandContext& before, const OperandContext& after) : m_before(before), m_after(after) {}

    // Rewrites the operand when its text names something else now and its element accepted it before.
    bool operator()(int nodeTypeId, int paramIndex, QString& text) {
        auto rewrite = m_rewrites.find(text);
        if (rewrite == m_rewrites.end())
            rewrite = m_rewrites.insert(text, RewriteOf(text));
        if (!rewrite->has_value() || !AcceptedBefore(nodeTypeId, paramIndex, text))
            return false;
        text = **rewrite;
        return true;
    }

private:
    struct Use {
        int nodeTypeId;
        int paramIndex;
        QString text;

        bool operator==(const Use&) const = default;
        friend size_t qHash(const Use& use, size_t seed = 0) {
            return qHashMulti(seed, use.nodeTypeId, use.paramIndex, use.text);
        }
    };

    // The text that names after the change what `text` named before, in the text's own form; none when the text
    // stays.
    std::optional<QString> RewriteOf(const QString& text) const {
        const OperandBinding was = BindOperandText(m_before, text);
        const std::optional<QString> addr = AddressAfter(was);
        if (!addr)
            return std::nullopt;
        const OperandBinding now = BindOperandText(m_after, text);
        if (now.addr == *addr &&
            SymbolShownFor(m_before, was.addr, was.symbol) == SymbolShownFor(m_after, now.addr, now.symbol))
            return std::nullopt;
        const QString name = SymbolShownFor(m_after, *addr, QString());
        QString rewritten = *addr;
        if (!name.isEmpty() && IsBothFormText(text))
            rewritten = *addr + u':' + name;
        else if (!name.isEmpty() && was.ByName())
            rewritten = name;
        // A name that names something else first is no name of the address.
        if (BindOperandText(m_after, rewritten).addr != *addr)
            rewritten = *addr;
        if (rewritten == text)
            return std::nullopt;
        return rewritten;
    }

    // The address that a text bound as `was` before the change names after it; none when its text stays whatever
    // it names. A call names the label of the subroutine it called, however it was written; a call of a subroutine
    // that is gone or no longer one keeps its label, or its text where it named the subroutine by a name. A
    // symbol's name names the symbol of that name wherever it is now; a name that is gone (or whose symbol lost its
    // address) gives way to the address it named, and whatever names that address now. Anything else keeps its
    // address.
    std::optional<QString> AddressAfter(const OperandBinding& was) const {
        const void* called = was.unit;
        if (!called && was.source != OperandBinding::Source::Text) {
            if (const std::optional<ProgramUnitDirectory::Unit> unit = SubroutineLabelled(m_before, was.addr))
                called = unit->key;
        }
        if (called) {
            if (const std::optional<ProgramUnitDirectory::Unit> unit = SubroutineOf(m_after, called))
                return unit->label;
            if (was.ByName())
                return std::nullopt;
            return was.addr;
        }
        if (was.source == OperandBinding::Source::SymbolName && m_after.symbols) {
            // A symbol whose address was cleared names nothing: its name is as good as gone.
            const CSymbolNode* symbol = m_after.symbols->FindSymbolByName(was.symbol);
            if (symbol && !symbol->Addr().isEmpty())
                return symbol->Addr();
        }
        return was.addr;
    }

    bool AcceptedBefore(int nodeTypeId, int paramIndex, const QString& text) {
        const Use use{nodeTypeId, paramIndex, text};
        auto verdict = m_verdicts.find(use);
        if (verdict == m_verdicts.end()) {
            QString operand = text;
            verdict =
                m_verdicts.insert(use, CLadderNodeVerify().VerifyOperand(m_before, nodeTypeId, paramIndex, operand));
        }
        return *verdict;
    }

    OperandContext m_before;
    OperandContext m_after;
    QHash<QString, std::optional<QString>> m_rewrites;
    QHash<Use, bool> m_verdicts;
};

} // namespace

namespace OperandRebinding {

void Follow(CProjectManager* document, const std::function<void()>& change) {
    ProjectExtension* extension = document ? document->GetExtension() : nullptr;
    if (!extension || !extension->GetProgramUnitDirectory()) {
        change();
        return;
    }
    const OperandContext after = OperandContextOf(*document);
    const std::unique_ptr<CSymbolTableCollection> symbols = CopyOfSymbols(*after.symbols);
    const UnitsAsTheyWere units(after.units);
    const OperandContext before{after.catalogs, symbols.get(), &units, after.displayMode};
    change();
    extension->VisitOperandTexts(Rebinder(before, after));
}

} // namespace OperandRebinding
