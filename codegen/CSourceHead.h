#pragma once
#include "platform/ObjectList.h"

#include <QSet>
#include <QString>

class CIntProgTypeTable;
class CLogicProg;
class CUserInst;
class FAddrEncoder;

// The head of the build's C source: the run-time header, the prototypes of the subroutine and interrupt
// functions and of the user instructions' functions, and USER_INIT, which stores each subroutine's address in
// its label element and fills the interrupt vector for the model's interrupt types. Lines end with CR LF.
struct CSourceHead {
    QString text;
    // Subroutines whose label has no element address; they get no line in USER_INIT and fail the build.
    QSet<const CLogicProg*> unplacedSubroutines;
};

CSourceHead MakeCSourceHead(const CObjectList<CLogicProg>& units, const CObjectList<CUserInst>& userInsts,
                            const CIntProgTypeTable& intProgTypes, const FAddrEncoder& encoder);
