/*
 * Shows the element-entry popup: a frameless dialog laid over the view, where the user types an
 * instruction with operands or picks one from a menu. Open loads the dialog, wraps it in a
 * CLadderNodeDlg parented to it, shows it at the anchor and fills it through OnInitDialog. OK
 * trims leading blanks, asks the ladder host for a node and hands that node to the placement
 * callback, whose error text Close shows after hiding the popup. Close runs once, whether from OK,
 * rejection, focus leaving the popup or a view command, and deletes the dialog later, and with it
 * this object as its child.
 */
#include "ladder/dialogs/CLadderNodeDlg.h"

#include "ladder/AppendNodeOperands.h"
#include "ladder/CLadderNode.h"
#include "ladder/LadderHost.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/dialogs/CLadderNodeMenu.h"
#include "ladder/dialogs/ViewFocus.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CConfigCollection.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int kEdit = 1252;
constexpr int kMenuButton = 1264;
constexpr int kTipIcon = 220;
constexpr int kTipShowDelay = 200;

constexpr int kEnterInstruction = 532;
constexpr int kWrongInstruction = 533;

// Null when no project is open; callers then skip every catalog lookup.
const CConfigCollection* Catalogs() {
    CProjectManager* document = GetProjectManager();
    return document ? &document->GetConfigCollection() : nullptr;
}

} // namespace

CLadderNodeDlg* CLadderNodeDlg::Open(ResourceLibrary& resources, CLadderNode& target, QWidget* view, QPoint anchor,
                                     const QString& initialText, Placement placement) {
    // Returns nullptr when the template does not load as a QDialog, so callers must check.
    auto* dialog = qobject_cast<QDialog*>(resources.LoadDialog(kTemplateId, view));
    if (dialog == nullptr)
        return nullptr;
    // A child window without a frame, laid over the view, that keeps Tab among its own controls.
    dialog->setWindowFlags(Qt::SubWindow);
    // Qt must not delete the dialog on close: Close clears up first and then deletes it later
    // itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* popup = new CLadderNodeDlg(dialog, resources, target, std::move(placement));
    dialog->move(anchor);
    dialog->show();
    popup->OnInitDialog(initialText);
    return popup;
}

CLadderNodeDlg::CLadderNodeDlg(QDialog* dialog, ResourceLibrary& resources, CLadderNode& target, Placement placement)
    : QObject(dialog), m_dialog(dialog), m_target(target), m_placement(std::move(placement)),
      m_edit(dialog->findChild<QLineEdit*>(QStringLiteral("c%1").arg(kEdit))),
      m_menuButton(dialog->findChild<QPushButton*>(QStringLiteral("c%1").arg(kMenuButton))),
      m_menu(new CLadderNodeMenu(dialog)), m_tip(new CXInfoTip) {
    // Without an edit or a menu button in the template, a hidden one is made, so later calls never
    // use a null pointer.
    if (m_edit == nullptr) {
        m_edit = new QLineEdit(dialog);
        m_edit->hide();
    }
    if (m_menuButton == nullptr) {
        m_menuButton = new QPushButton(dialog);
        m_menuButton->hide();
    }
    m_tip->Create(dialog);
    m_tip->SetIcon(resources.Icon(kTipIcon));
    QFont tipFont = QApplication::font();
    tipFont.setFamily(QStringLiteral("Courier New"));
    tipFont.setPixelSize(15);
    tipFont.setWeight(QFont::Normal);
    m_tip->SetFont(tipFont);
    m_tip->SetShowDelay(kTipShowDelay);
    // Lying inside the view's window, the popup cannot hand the default over to a button the focus passes and take
    // it back: OK stays the default, and Enter accepts wherever the focus is.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("c%1").arg(IDOK)))
        connect(ok, &QPushButton::clicked, this, &CLadderNodeDlg::OnOK);
    // Escape and every other rejection go through Close.
    connect(dialog, &QDialog::rejected, this, &CLadderNodeDlg::Close);
    connect(m_menu, &QMenu::triggered, this, [this](QAction* action) { OnMenuChoice(action->data().toInt()); });
    // Every focus change in the application reaches OnFocusChanged, which closes the popup once
    // the focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    // Every event reaching the dialog or the edit is relayed to the tip first.
    dialog->installEventFilter(this);
    m_edit->installEventFilter(this);
    // Commands of the view close the popup as they end an in-place editor: they may free its node.
    OpenTextEdit::Install(this, [this] { Close(); });
}

CLadderNodeDlg::~CLadderNodeDlg() {
    OpenTextEdit::Uninstall(this);
}

QWidget* CLadderNodeDlg::Widget() const {
    return m_dialog;
}

void CLadderNodeDlg::OnInitDialog(const QString& initialText) {
    QString text = initialText;
    const CConfigCollection* catalogs = Catalogs();
    // An element below StructuralBandFirst is prefilled with its instruction name, a space and its
    // present operands; other nodes keep initialText.
    if (catalogs && m_target.GetNodeTypeId() < NodeTypeId::StructuralBandFirst) {
        const CLadderNodeType* type = catalogs->LadderNodeTypeTable.FindLadderNodeType(m_target.GetNodeTypeId());
        const CInstType* inst = type ? type->GetInstType(catalogs->InstTypeTable) : nullptr;
        if (inst) {
            text = inst->Name + QLatin1Char(' ');
            AppendNodeOperands(text, m_target, false);
        }
    }
    // Empty text leaves the edit as the template set it.
    if (!text.isEmpty())
        m_edit->setText(text);
    if (catalogs)
        m_menu->BuildCategoryMenu(catalogs->LadderNodeTypeTable, catalogs->InstTypeTable);
    m_menuButton->setMenu(m_menu);
    // The caret goes to the end without selecting, so typing extends the text.
    m_edit->end(false);
    m_edit->setFocus();
}

void CLadderNodeDlg::OnMenuChoice(int nodeTypeId) {
    const CConfigCollection* catalogs = Catalogs();
    const CLadderNodeType* type = catalogs ? catalogs->LadderNodeTypeTable.FindLadderNodeType(nodeTypeId) : nullptr;
    const CInstType* inst = type ? type->GetInstType(catalogs->InstTypeTable) : nullptr;
    if (inst == nullptr)
        return;
    // A menu choice replaces the whole text, operands included, with the name and a space.
    m_edit->setText(inst->Name + QLatin1Char(' '));
    m_edit->end(false);
    m_edit->setFocus();
}

void CLadderNodeDlg::OnOK() {
    if (m_closing)
        return;
    QString text = m_edit->text();
    // Only leading blanks go: "  LD X0" becomes "LD X0", and all blanks become empty, which shows
    // the tip and keeps the popup open.
    const qsizetype lead = std::find_if(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); }) - text.begin();
    text.remove(0, lead);
    if (text.isEmpty()) {
        ShowTip(PromptPort::LoadString(kEnterInstruction));
        return;
    }
    // A node already taken off its parent closes the popup without building anything.
    if (m_target.GetParent() == nullptr) {
        Close();
        return;
    }
    std::unique_ptr<CLadderNode> element = CreateElement(text);
    if (element == nullptr)
        return;
    // The callback returns error text, empty on success; with no callback the new element is
    // destroyed here.
    m_errorText = m_placement ? m_placement(std::move(element), m_target) : QString();
    Close();
}

std::unique_ptr<CLadderNode> CLadderNodeDlg::CreateElement(const QString& text) {
    const LadderHost* host = GetLadderHost();
    QString error;
    std::unique_ptr<CLadderNode> element = host ? host->CreateLadderNode(text, error) : nullptr;
    // The upper-case retry runs only when the first try failed without a message, so "ld x0" is
    // tried again as "LD X0"; a message from the first try is shown as it is.
    if (element == nullptr && error.isEmpty() && host)
        element = host->CreateLadderNode(text.toUpper(), error);
    if (element == nullptr)
        ShowTip(error.isEmpty() ? PromptPort::LoadString(kWrongInstruction) : error);
    return element;
}

void CLadderNodeDlg::ShowTip(const QString& text) {
    const QRect edit(m_edit->mapToGlobal(QPoint(0, 0)), m_edit->size());
    // The tip points at the top centre of the edit, in screen coordinates.
    const QPoint anchor(edit.center().x(), edit.top());
    m_tip->Show(text, &anchor);
}

void CLadderNodeDlg::Close() {
    if (m_closing)
        return;
    // Set first, so the focus change from hiding and the rejected signal return at once.
    m_closing = true;
    OpenTextEdit::Uninstall(this);
    m_tip->hide();
    if (m_dialog) {
        ViewFocus::HandBack(*m_dialog);
        m_dialog->hide();
    }
    // The error box opens only after the popup is hidden and the focus handed back.
    if (!m_errorText.isEmpty())
        PromptPort::MessageBox(m_errorText);
    if (m_dialog)
        m_dialog->deleteLater();
}

void CLadderNodeDlg::OnFocusChanged(QWidget* now) {
    if (now == nullptr || m_dialog == nullptr || m_closing)
        return;
    // The focus moving inside the popup, onto the tip or into the menu keeps it open; a null
    // focus, as when the application loses activation, is ignored too.
    if (now == m_dialog || m_dialog->isAncestorOf(now) || now == m_tip || m_menu->isAncestorOf(now))
        return;
    Close();
}

bool CLadderNodeDlg::eventFilter(QObject* watched, QEvent* event) {
    m_tip->RelayEvent(event);
    // The base filter returns false, so no event is ever consumed here.
    return QObject::eventFilter(watched, event);
}
