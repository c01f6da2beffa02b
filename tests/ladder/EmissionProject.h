#pragma once
#include "StubLadderHost.h"
#include "ladder/CLogicProg.h"
#include "ladder/CompileErrorList.h"
#include "ladder/IlEmission.h"
#include "project/base/OutputLineRecorder.h"
#include "tests/codegen/PelmiraStrings.h"

#include <QString>
#include <QStringList>
#include <memory>

// A project on the shipped model QX3-16MR for turning ladders into IL, installed for its lifetime: its catalogs
// with the user instruction FILTER (2001, two data register inputs), node models and symbol tables (a user symbol
// "Start" names X1), the texts of the built Pelmira, one IL emission on them and the output lines it reports.
class EmissionProject {
public:
    EmissionProject();

    // A unit of the type and label whose networks hold the rungs (RungBuilder form), numbered 1, 2, ...
    static std::unique_ptr<CLogicProg> MakeUnit(const QStringList& rungs, int type = CLogicProg::MainProgram,
                                                const QString& label = QStringLiteral("MAIN"));

    // The IL of the unit's networks in order, lines separated by '\n', up to the first network that fails.
    struct Emitted {
        bool ok = true;
        QString il;
    };
    Emitted Emit(CLogicProg& unit);

    StubLadderHost host;
    PelmiraStrings strings;
    CompileErrorList errors;
    OutputLineRecorder output;

private:
    bool m_loaded;

public:
    IlEmission emission;
};
