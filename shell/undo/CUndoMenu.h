#pragma once
#include <QMenu>
#include <functional>

class CUndoBar;

// The popup of an undo or redo button: one CUndoBar and nothing else.
class CUndoMenu : public QMenu {
    Q_OBJECT
public:
    CUndoMenu(std::function<QString(int count)> captionOf, std::function<void(int steps)> chosen,
              QWidget* parent = nullptr);

    CUndoBar& GetMenuBar() const { return *m_bar; }

private:
    CUndoBar* m_bar;
};
