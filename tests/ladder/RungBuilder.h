#pragma once
#include <QString>

#include <memory>
#include <stdexcept>

class CLadderDiagram;
class CLadderNode;

// Builds the node graph of one rung from a small text form, so tests can write fixtures without the editor.
// Elements in series are separated by blanks, parallel paths are bracketed and separated by "|", and an
// element is a name (RungMnemonics) with its operands in parentheses:
//     LD(X0) [LD(X1) | LDI(X2) LD(X3)] OUT(Y0)
// The empty text is the empty rung. The graph is made the way the editor makes it (a split junction, a
// start and an end junction per path, a merge junction), through CLadderDiagram::InstallBranchTree, and the
// branch tree is built. Bad text throws std::invalid_argument.
class RungBuilder {
public:
    static std::unique_ptr<CLadderDiagram> Build(const QString& text);
    // The same into a diagram that has no nodes yet or holds the empty rung (a new network's).
    static void Fill(CLadderDiagram& diagram, const QString& text);
    // Nodes in series exactly as written, linked in that order from the left rail to the right rail, as another
    // program may write them: "J" is a junction, anything else an element of the text form ("J J LD(X0) J").
    // No junction is added and no branch tree built.
    static std::unique_ptr<CLadderDiagram> Chain(const QString& text);
    // Puts `before` more junctions in series between the left rail and the rung and `after` more between the rung
    // and the right rail, as another program may write them; the branch tree is derived again.
    static void AddJunctionRuns(CLadderDiagram& diagram, int before, int after);
    // The first node of the diagram's list whose first operand has the text, or null.
    static CLadderNode* ElementOf(CLadderDiagram& diagram, const QString& operand);
};
