#pragma once
#include <QIcon>
#include <QPointer>
#include <QString>
#include <vector>

class CBCGPPropertyPage;
class QLabel;
class QListWidget;
class QStackedWidget;
class QTabBar;
class QWidget;

// A property sheet: its pages beside a list of their titles (PropSheetLook_List) or under tabs
// (PropSheetLook_Tabs), optionally with a header above the page showing its title. It runs as a modal dialog
// with OK and Cancel, or lives as a child widget without buttons. A page is built the first time it is shown;
// leaving a page runs its check, whose refusal keeps it current. OK runs the checks of all built pages (the
// first refusal shows that page and keeps the sheet open), then their OnOK. Cancel, Esc and the close button
// run nothing of the pages.
class CBCGPPropertySheet {
public:
    enum PropSheetLook { PropSheetLook_Tabs = 0, PropSheetLook_List = 4 };

    explicit CBCGPPropertySheet(const QString& caption);
    virtual ~CBCGPPropertySheet();
    CBCGPPropertySheet(const CBCGPPropertySheet&) = delete;
    CBCGPPropertySheet& operator=(const CBCGPPropertySheet&) = delete;

    // A header of that height above the page, showing the page's title; 0 for none. Before the window exists.
    void EnablePageHeader(int height) { m_headerHeight = height; }
    // Before the window exists; the width is that of the list of titles.
    void SetLook(PropSheetLook look, int navigationWidth = 100);
    void SetIcon(const QIcon& icon);

    // The page is not owned and must outlive the sheet's window. Before the window exists.
    void AddPage(CBCGPPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CBCGPPropertyPage* GetPage(int index) const;
    // The current page; -1 while there is no window.
    int GetActiveIndex() const { return m_active; }
    // Makes the page current, building it first if needed, once the current page's check passed. Before the
    // window exists it chooses the page shown first. False for a refused check or an index without a page.
    bool SetActivePage(int index);
    // The page's name in the list or on its tab (its title until changed).
    void SetPageCaption(int index, const QString& caption);

    // Runs the sheet as a modal dialog: IDOK or IDCANCEL. A window of an earlier run goes first.
    int DoModal(QWidget* parent = nullptr);
    // Builds the sheet as a child of parent, which owns the widget returned. A window of an earlier run goes
    // first.
    QWidget* Create(QWidget* parent);
    // Null before DoModal or Create.
    QWidget* GetWindow() const { return m_window; }

protected:
    // The window has been built; the base makes the chosen page current.
    virtual void OnInitDialog();

private:
    void DiscardWindow();
    void BuildWindow(QWidget& window);
    QWidget* BuildNavigation(QWidget& window);
    void ShowPage(int index);
    void ShowNavigation(int index);
    // The control a newly built page's controls follow in the Tab order.
    QWidget& TabPredecessorOf(const QWidget& page) const;
    void OnNavigation(int index);
    void OnOK();

    QString m_caption;
    QIcon m_icon;
    PropSheetLook m_look = PropSheetLook_Tabs;
    int m_navigationWidth = 100;
    int m_headerHeight = 0;
    std::vector<CBCGPPropertyPage*> m_pages;
    std::vector<QString> m_captions;
    int m_startPage = 0;
    int m_active = -1;
    QPointer<QWidget> m_window;
    QListWidget* m_list = nullptr;
    QTabBar* m_tabs = nullptr;
    QLabel* m_header = nullptr;
    QStackedWidget* m_stack = nullptr;
};
