/*
 * Builds and runs a property sheet around a list of pages it does not own. DoModal or Create first
 * discards any earlier window, then BuildWindow lays out the navigation (list or tab bar), an
 * optional header and a stacked widget, and OnInitDialog shows the start page. ShowPage builds a
 * page the first time it is displayed, adds its widget to the stack, and keeps the navigation, the
 * header and m_active in step. Clicks on the navigation pass through OnNavigation and
 * SetActivePage, where the current page's OnKillActive can veto the change. OnOK runs the check of
 * every built page, starting with the current one, before any page's OnOK.
 */
#include "platform/widgets/CBCGPPropertySheet.h"

#include "platform/PromptPort.h"
#include "platform/widgets/CBCGPPropertyPage.h"
#include "platform/widgets/TabChain.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CBCGPPropertySheet::CBCGPPropertySheet(const QString& caption) : m_caption(caption) {}

CBCGPPropertySheet::~CBCGPPropertySheet() {
    delete m_window.data();
}

void CBCGPPropertySheet::SetLook(PropSheetLook look, int navigationWidth) {
    m_look = look;
    m_navigationWidth = navigationWidth;
}

void CBCGPPropertySheet::SetIcon(const QIcon& icon) {
    m_icon = icon;
    if (m_window)
        m_window->setWindowIcon(icon);
}

void CBCGPPropertySheet::AddPage(CBCGPPropertyPage* page) {
    m_pages.push_back(page);
    m_captions.push_back(page->GetTitle());
}

CBCGPPropertyPage* CBCGPPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

// Without a window the index only becomes the start page that OnInitDialog shows. With a window, a
// refusal from the current page's OnKillActive leaves everything unchanged.
bool CBCGPPropertySheet::SetActivePage(int index) {
    if (!GetPage(index))
        return false;
    if (!m_window) {
        m_startPage = index;
        return true;
    }
    if (index == m_active)
        return true;
    // While m_active is -1 no page is shown yet, so GetPage returns null and no check runs.
    if (CBCGPPropertyPage* current = GetPage(m_active); current && !current->OnKillActive())
        return false;
    ShowPage(index);
    return true;
}

void CBCGPPropertySheet::SetPageCaption(int index, const QString& caption) {
    if (!GetPage(index))
        return;
    // The stored caption is what BuildNavigation uses for a window built later. The list rows and
    // tabs are filled from m_captions in order, so they share the page's index.
    m_captions[static_cast<std::size_t>(index)] = caption;
    if (m_list)
        m_list->item(index)->setText(caption);
    if (m_tabs)
        m_tabs->setTabText(index, caption);
    if (m_header && index == m_active)
        m_header->setText(caption);
}

int CBCGPPropertySheet::DoModal(QWidget* parent) {
    DiscardWindow();
    auto* dialog = new QDialog(parent);
    m_window = dialog;
    dialog->setWindowTitle(m_caption);
    dialog->setWindowIcon(m_icon);
    BuildWindow(*dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // The buttons are named "c" plus their id, the same naming the template controls use.
    ok->setObjectName(QStringLiteral("c%1").arg(IDOK));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("c%1").arg(IDCANCEL));
    // OK closes only once every page's check passed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [this] { OnOK(); });
    // Cancel rejects directly, so no page's check or OnOK runs.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->layout()->addWidget(buttons);
    OnInitDialog();
    // Accepted maps to IDOK; every other result, including closing the window, maps to IDCANCEL.
    return PromptPort::RunModal(*dialog) == QDialog::Accepted ? IDOK : IDCANCEL;
}

// No button box is made here and OnOK is connected only in DoModal, so a sheet built this way
// never runs its pages' OnOK.
QWidget* CBCGPPropertySheet::Create(QWidget* parent) {
    DiscardWindow();
    auto* window = new QWidget(parent);
    m_window = window;
    BuildWindow(*window);
    OnInitDialog();
    return window;
}

void CBCGPPropertySheet::DiscardWindow() {
    // The pages' widgets go with it: a new window builds them again.
    delete m_window.data();
    // The navigation, header and stack were children of the deleted window, so their pointers are
    // cleared, and GetActiveIndex reports -1 again.
    m_active = -1;
    m_list = nullptr;
    m_tabs = nullptr;
    m_header = nullptr;
    m_stack = nullptr;
}

void CBCGPPropertySheet::OnInitDialog() {
    // With no pages nothing is shown and m_active stays -1.
    if (!m_pages.empty())
        ShowPage(GetPage(m_startPage) ? m_startPage : 0);
}

void CBCGPPropertySheet::BuildWindow(QWidget& window) {
    auto* outer = new QVBoxLayout(&window);
    m_stack = new QStackedWidget(&window);
    m_stack->setObjectName(QStringLiteral("pageStack"));
    auto* pageColumn = new QVBoxLayout;
    // The header exists only for a positive height from EnablePageHeader. Its font is bold and 1.2
    // times larger, so 10 pt becomes 12 pt.
    if (m_headerHeight > 0) {
        m_header = new QLabel(&window);
        m_header->setObjectName(QStringLiteral("pageHeader"));
        m_header->setFixedHeight(m_headerHeight);
        m_header->setIndent(8);
        QFont bold = m_header->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.2);
        m_header->setFont(bold);
        pageColumn->addWidget(m_header);
        auto* line = new QFrame(&window);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        pageColumn->addWidget(line);
    }
    pageColumn->addWidget(m_stack, 1);
    QWidget* navigation = BuildNavigation(window);
    // In the list look the fixed-width list sits left of the page column. In the tabs look the tab
    // bar sits above it with no spacing, so the stack's frame meets the tabs.
    if (m_look == PropSheetLook_List) {
        auto* body = new QHBoxLayout;
        body->addWidget(navigation);
        body->addLayout(pageColumn, 1);
        outer->addLayout(body, 1);
    } else {
        m_stack->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        outer->addWidget(navigation);
        outer->addLayout(pageColumn, 1);
        outer->setSpacing(0);
    }
}

QWidget* CBCGPPropertySheet::BuildNavigation(QWidget& window) {
    if (m_look == PropSheetLook_List) {
        m_list = new QListWidget(&window);
        m_list->setObjectName(QStringLiteral("pageList"));
        m_list->setFixedWidth(m_navigationWidth);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (const QString& caption : m_captions)
            m_list->addItem(caption);
        // Only user changes reach OnNavigation: ShowNavigation blocks this signal when it sets the
        // row itself.
        QObject::connect(m_list, &QListWidget::currentRowChanged, &window, [this](int row) { OnNavigation(row); });
        return m_list;
    }
    m_tabs = new QTabBar(&window);
    m_tabs->setObjectName(QStringLiteral("pageTabs"));
    m_tabs->setExpanding(false);
    for (const QString& caption : m_captions)
        m_tabs->addTab(caption);
    QObject::connect(m_tabs, &QTabBar::currentChanged, &window, [this](int tab) { OnNavigation(tab); });
    return m_tabs;
}

// The index must name a page. The old page is not checked here; callers have already run that
// check or skipped it. Create does nothing after its first call, so built is true only on the
// first display since the window was built.
void CBCGPPropertySheet::ShowPage(int index) {
    CBCGPPropertyPage* page = GetPage(index);
    m_active = index;
    const bool built = !page->IsCreated();
    page->Create(m_stack);
    // A page shown before is already in the stack and must not be added twice.
    if (m_stack->indexOf(page->GetWidget()) < 0)
        m_stack->addWidget(page->GetWidget());
    // Built after the window's OK and Cancel, the page's controls would come after them in the Tab order.
    if (built)
        TabChain::PutAfter(TabPredecessorOf(*page->GetWidget()), *page->GetWidget());
    m_stack->setCurrentWidget(page->GetWidget());
    if (m_header)
        m_header->setText(m_captions[static_cast<std::size_t>(index)]);
    ShowNavigation(index);
}

// Walks the circular focus chain once, starting after the navigation widget. It keeps the last
// focusable widget that is inside the navigation or the stack but outside the new page. For
// example, if page 2 is built and page 1 is newly built, page 1's controls follow the last control
// of page 2, still ahead of OK and Cancel.
QWidget& CBCGPPropertySheet::TabPredecessorOf(const QWidget& page) const {
    QWidget* navigation = m_list != nullptr ? static_cast<QWidget*>(m_list) : m_tabs;
    // The last control of the navigation and of the pages built before, in Tab order from the navigation.
    QWidget* last = navigation;
    for (QWidget* w = navigation->nextInFocusChain(); w != navigation; w = w->nextInFocusChain())
        if ((navigation->isAncestorOf(w) || m_stack->isAncestorOf(w)) && !page.isAncestorOf(w) && w != &page &&
            w->focusPolicy() != Qt::NoFocus)
            last = w;
    return *last;
}

// Signals are blocked so that selecting the row or tab does not re-enter OnNavigation.
void CBCGPPropertySheet::ShowNavigation(int index) {
    if (m_list) {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(index);
    }
    if (m_tabs) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
}

void CBCGPPropertySheet::OnNavigation(int index) {
    // After a refused switch, the list or tab the user clicked is set back to the page that is
    // still current.
    if (index != m_active && !SetActivePage(index))
        ShowNavigation(m_active);
}

void CBCGPPropertySheet::OnOK() {
    // The current page is checked first. For example, with m_active 2 of 4 pages the order is 2,
    // 0, 1, 3. With no pages the order holds only -1, which GetPage turns into null.
    std::vector<int> order{m_active};
    for (int i = 0; i < GetPageCount(); ++i) {
        if (i != m_active)
            order.push_back(i);
    }
    for (int index : order) {
        CBCGPPropertyPage* page = GetPage(index);
        if (!page || !page->IsCreated())
            continue;
        if (!page->OnKillActive()) {
            // The refusing page becomes current and the dialog stays open.
            ShowPage(index);
            return;
        }
    }
    // This is reached only once every built page has passed its check. Pages never built are
    // skipped.
    for (CBCGPPropertyPage* page : m_pages) {
        if (page->IsCreated())
            page->OnOK();
    }
    // m_window is the QDialog from DoModal, the only place OnOK is connected.
    static_cast<QDialog*>(m_window.data())->accept();
}
