#pragma once
#include "platform/Document.h"

class CLogicProg;

// The document of a ladder editor window: the program unit it shows (the project's, neither owned nor stored
// here) and whether a build is running, during which the window edits nothing.
class CLogicProgDoc : public CDocument {
    Q_OBJECT
public:
    explicit CLogicProgDoc(QObject* parent = nullptr);

    CLogicProg* GetUnit() const { return m_unit; }
    void SetUnit(CLogicProg* unit) { m_unit = unit; }

    bool IsBuildRunning() const { return m_buildRunning; }
    // The notice of a build's start (true) and end (false).
    void SetBuildRunning(bool running);

signals:
    void BuildRunningChanged(bool running);

private:
    CLogicProg* m_unit = nullptr;
    bool m_buildRunning = false;
};
