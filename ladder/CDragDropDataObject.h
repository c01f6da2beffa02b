#pragma once
#include "platform/Object.h"

class QMimeData;

// What the ladder view passes with the drag-over and drop edit commands: the dragged data, the key state
// (drag-over only, 0 for a drop) and the mouse point. Each container makes the point relative to the child
// it passes the object on to. Lives for one call.
class CDragDropDataObject : public CObject {
public:
    CDragDropDataObject(const QMimeData* data, unsigned keyState, int x, int y)
        : m_data(data), m_keyState(keyState), m_x(x), m_y(y) {}

    const QMimeData* GetData() const { return m_data; }
    unsigned GetKeyState() const { return m_keyState; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetPoint(int x, int y) {
        m_x = x;
        m_y = y;
    }

private:
    const QMimeData* m_data; // not owned
    unsigned m_keyState;
    int m_x;
    int m_y;
};
