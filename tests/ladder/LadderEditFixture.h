#pragma once
#include "UnitFixture.h"
#include "ladder/CLadderDiagram.h"
#include "tests/support/ScriptedPrompts.h"

#include <QByteArray>
#include <QString>

class CLadderDiagramModel;

// A program unit of one network holding a rung of the text form (see RungBuilder), edited through the diagram
// model's commands as the ladder view sends them; the editing texts come from the string table.
class LadderEditFixture : public UnitFixture {
protected:
    LadderEditFixture();

    void Load(const QString& rung);
    CLadderDiagram& Diagram();
    const CLadderDiagramModel& Model();
    // The element whose first operand has the text; "J:<operand>" the junction left of it; "J:last" the
    // junction before the right rail; "W" the first empty wire.
    CLadderNode* Find(const QString& target);
    void Activate(const QString& target);
    bool Command(int code);
    bool InsertNode(int nodeTypeId);
    QString Tree();
    // The first operand of the active node, "J" for a junction, "" for none.
    QString Active();
    QByteArray Bytes();
    qsizetype UndoCount();

    ScriptedPrompts prompts;
    std::unique_ptr<CLogicProg> unit;
};
