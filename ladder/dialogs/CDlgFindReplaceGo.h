#pragma once
#include "ladder/CFindInfo.h"
#include "ladder/CReplaceInfo.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <array>
#include <memory>

class CDlgFind;
class CDlgGo;
class CDlgReplace;
class FindDialogHost;
class QTabWidget;
class ResourceLibrary;

// The modeless find, replace and go-to dialog (template 218): three pages on tabs over control 1276. It only
// collects criteria; its buttons deliver copies of them to the ladder view active at the time. The main window
// parents the one instance and holds its pointer, which the dialog clears when it goes.
class CDlgFindReplaceGo : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 218;
    enum Page { FindPage = 0, ReplacePage = 1, GoToPage = 2 };
    // How much lower than the template the dialog is for a collapsed find or replace page and for go-to.
    static constexpr int kCollapsedLess = 155;
    static constexpr int kGoToLess = 220;

    // Focuses the host's dialog, or opens a new one on the page; the host's window parents it.
    static CDlgFindReplaceGo* Open(FindDialogHost& host, QWidget* hostWindow, Page page);

    CDlgFindReplaceGo(FindDialogHost& host, QWidget* parent, Page page);
    ~CDlgFindReplaceGo() override;

    FindDialogHost* Host() const { return m_host; }
    ResourceLibrary& Resources() const;
    QTabWidget* Tabs() const { return m_tabs; }
    CDlgFind& Find() const { return *m_find; }
    CDlgReplace& Replace() const { return *m_replace; }
    CDlgGo& GoTo() const { return *m_goTo; }
    // The template's height, and that of the tab area.
    int FullHeight() const { return m_fullRect.height(); }
    int FullTabHeight() const { return m_tabRect.height(); }

    // WM_FINDDLG_CLOSE and WM_FINDDLG_EXPAND, queued to this dialog.
    void PostClose();
    void PostExpand(bool expanded);
    // WM_FIND_NEXT, WM_REPLACE or WM_REPLACE_ALL and WM_GOTO_NETWORK with copies of the criteria, queued to the
    // active view when it is a ladder view; nothing otherwise.
    void PostFindNext(const CFindInfo& criteria);
    void PostReplace(const CReplaceInfo& criteria, bool all);
    void PostGotoNetwork(int number);

    void done(int result) override;

private:
    // The caret goes into the shown page's entry box: the find text, or the network number on the go-to page.
    void FocusEntryBox();
    void OnTabChanged(int index);
    void SetHeightLess(int less);
    void Release();

    FindDialogHost* m_host;
    QTabWidget* m_tabs = nullptr;
    QRect m_tabRect;
    QRect m_fullRect;
    std::unique_ptr<CDlgFind> m_find;
    std::unique_ptr<CDlgReplace> m_replace;
    std::unique_ptr<CDlgGo> m_goTo;
    // Each page's default button (Enter); the dialog's default follows the tab shown.
    std::array<QPointer<QPushButton>, 3> m_defaultButtons;
};
