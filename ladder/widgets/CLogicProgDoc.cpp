/*
 * Gives the ladder editor's document its object name; the unit it shows starts null until SetUnit.
 */
#include "ladder/widgets/CLogicProgDoc.h"

CLogicProgDoc::CLogicProgDoc(QObject* parent) : CDocument(parent) {
    setObjectName(QStringLiteral("CLogicProgDoc"));
}
