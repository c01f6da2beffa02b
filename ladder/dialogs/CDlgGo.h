#pragma once

class CDlgFindReplaceGo;
class QWidget;

// The go-to page (template 217): scrolls the ladder view to a network by its number.
class CDlgGo {
public:
    static constexpr int kTemplateId = 217;

    explicit CDlgGo(CDlgFindReplaceGo& dialog);
    CDlgGo(const CDlgGo&) = delete;
    CDlgGo& operator=(const CDlgGo&) = delete;

    QWidget* Widget() const { return m_page; }
    // The network number edit (1295).
    QWidget* NumberEdit() const;
    // Go to (1273, Enter).
    void OnGoTo();

private:
    CDlgFindReplaceGo& m_dialog;
    QWidget* m_page;
};
