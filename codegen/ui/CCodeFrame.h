#pragma once
#include <QMdiSubWindow>

class CCodeDoc;

// The MDI child window of a C code editor. Closing it closes its document, which first hands a changed text
// back to the project; a frame without a document closes like any window.
class CCodeFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CCodeFrame(QWidget* parent = nullptr);

    // The document of the view inside, or null.
    CCodeDoc* GetActiveDocument() const;

protected:
    void closeEvent(QCloseEvent* event) override;
};
