#include "ladder/widgets/CLogicProgDoc.h"

CLogicProgDoc::CLogicProgDoc(QObject* parent) : CDocument(parent) {
    setObjectName(QStringLiteral("CLogicProgDoc"));
}

void CLogicProgDoc::SetBuildRunning(bool running) {
    if (m_buildRunning == running)
        return;
    m_buildRunning = running;
    emit BuildRunningChanged(running);
}
