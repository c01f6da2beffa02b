#pragma once
#include "ladder/CLogicProg.h"
#include "platform/ObjectList.h"
#include "project/CInstType.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/ladder/StubLadderHost.h"

#include <QString>

// A project for IL imports, installed for its lifetime with the built Pelmira's texts. Its model has the
// instruction types 1 to 95 under their usual mnemonics (LD, AND, ... MPS, ... the compare contacts LD= to
// ORR<), the node types 1 to 46 with their wire types, the box MOV (201), the user instruction FILTER (2001,
// two inputs) and ZRST (230), an instruction without a node type.
class IlImportProject {
public:
    IlImportProject();

    const CInstTypeTable& InstTypes() const;
    // Imports the statements ("; " separates them, as lines) into `units` with a new generator.
    bool Import(const QString& statements);
    // The units as "LABEL{rung; rung}" separated by blanks, each rung in the rung text form.
    QString UnitsText() const;

    CObjectList<CLogicProg> units;

private:
    StubLadderHost m_host;
    PelmiraStrings m_strings;
};
