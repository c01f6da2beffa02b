#pragma once
#include "codegen/IlParseTree.h"
#include "codegen/RungParts.h"
#include "ladder/CLogicProg.h"
#include "platform/ObjectList.h"

#include <QString>
#include <memory>
#include <vector>

class CInstTypeTable;
class CLadderNode;
struct IlStatement;

// Turns an IL text into program units: splits the statements into the main program, subroutines and
// interrupt programs at their section words and labels, rebuilds each rung's series and parallel structure
// from the instruction-list stack discipline, and makes one network per rung. Also makes the single element
// of one typed instruction for the element entry.
//
// While the text is imported, rung items, the branch stack and their branches share parts (RungParts.h); an
// element belongs to the generator until the diagram it is installed in takes it (and becomes its parent),
// and the generator frees the elements no diagram took. Each statement costs about the same however long the
// text: what the rules ask of the items is kept on them, and the copies the branch stack and the outputs make
// share their members. The instruction-type table must outlive the generator.
class CLogicProgGenerator {
public:
    CLogicProgGenerator(const QString& text, const CInstTypeTable& instTypes);
    ~CLogicProgGenerator();
    CLogicProgGenerator(const CLogicProgGenerator&) = delete;
    CLogicProgGenerator& operator=(const CLogicProgGenerator&) = delete;

    // The parsed statements (parsed on the first call; never null).
    const IlStatement* Parse() { return m_tree.Parse(); }
    // The character the text may not hold that the parse met, if any.
    const std::optional<IlStrayChar>& StrayChar() const { return m_tree.StrayChar(); }

    // Appends the units of the text, in order, to the list; once per generator. False when the import must stop: a word
    // that is no instruction, label or section word, and a stray character, are shown in a message box; a statement
    // that cannot become ladder fails without a message of its own. Units appended before a failure stay.
    bool GeneratePrograms(CObjectList<CLogicProg>& programs);

    // The element of one instruction statement, its operands filled in; null when the code makes none or an
    // operand is missing.
    std::unique_ptr<CLadderNode> CreateLadderNode(const IlStatement& statement) const;

private:
    bool BuildRung(const IlStatement& statement);
    bool AddToRung(int code, std::unique_ptr<CLadderNode> element);
    bool AddSeries(int code, std::unique_ptr<CLadderNode> element);
    bool AddParallel(std::unique_ptr<CLadderNode> element);
    void AddStep(std::unique_ptr<CLadderNode> element);
    bool JoinBlocks(int code);
    bool UseBranchStack(int code);
    void PushLabel(const QString& word);
    // An element joins the rung items: the generator keeps it until a diagram takes it.
    RungPart* Keep(std::unique_ptr<CLadderNode> element);
    // A series of the series' members without the last one when that is a coil or a box.
    RungBranch* WithoutOutput(RungBranch* series);
    // A copy of a series (without its last member when that is a coil or box), or the item itself.
    RungPart* BranchCopy(RungPart* item, bool dropOutput);

    // The unit of the open items, appended to the programs only when every network of it is one the project
    // can store.
    bool CreateProgramUnit(int unitType, const QString& label, int intParameter);
    void ShowUnknownWords(const IlStatement* first) const;

    IlParseTree m_tree;
    const CInstTypeTable& m_instTypes;
    RungPool m_parts;
    std::vector<RungPart*> m_openItems;   // newest last
    std::vector<RungPart*> m_branchStack; // top last
    bool m_afterStl = false;
    // Owned while they have no parent; those a diagram took leave the list when the unit is complete.
    std::vector<CLadderNode*> m_elements;

    CObjectList<CLogicProg>* m_programs = nullptr;
    QString m_pendingLabel;
    int m_intParameter = 0;
    int m_interruptCounter = 0;
    bool m_mainDone = false;
};
