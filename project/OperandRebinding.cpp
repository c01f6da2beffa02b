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

// What an operand text names: the subroutine (for a text that named one), the address, and the symbol the
// address is shown with.
struct Named {
    const void* unit = nullptr;
    QString addr;
    QString symbol;

    bool operator==(const Named&) const = default;
};

Named NamedBy(const OperandContext& context, const OperandBinding& binding) {
    return {binding.unit, binding.addr, SymbolShownFor(context, binding.addr, binding.symbol)};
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
        QString addr = was.addr;
        if (was.unit) {
            // A call of a subroutine that is gone or no longer one keeps its label, or its text when it named the
            // subroutine by its name.
            const std::optional<ProgramUnitDirectory::Unit> unit = SubroutineOf(m_after, was.unit);
            if (unit)
                addr = unit->label;
            else if (was.ByName())
                return std::nullopt;
        }
        if (NamedBy(m_before, was) == NamedBy(m_after, BindOperandText(m_after, text)))
            return std::nullopt;
        const QString name = SymbolShownFor(m_after, addr, QString());
        QString rewritten = addr;
        if (!name.isEmpty() && IsBothFormText(text))
            rewritten = addr + u':' + name;
        else if (!name.isEmpty() && was.ByName())
            rewritten = name;
        // A name that names something else first is no name of the address.
        if (BindOperandText(m_after, rewritten).addr != addr)
            rewritten = addr;
        if (rewritten == text)
            return std::nullopt;
        return rewritten;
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
