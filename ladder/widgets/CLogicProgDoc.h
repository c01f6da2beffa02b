#pragma once
#include "platform/Document.h"

class CLogicProg;

// The document of a ladder editor window: the program unit it shows (the project's, neither owned nor stored
// here).
class CLogicProgDoc : public CDocument {
    Q_OBJECT
public:
    explicit CLogicProgDoc(QObject* parent = nullptr);

    CLogicProg* GetUnit() const { return m_unit; }
    void SetUnit(CLogicProg* unit) { m_unit = unit; }

private:
    CLogicProg* m_unit = nullptr;
};
