#include "ladder/dialogs/CInPlaceCombo.h"

#include "ladder/CLadderNode.h"
#include "ladder/CNetwork.h"
#include "ladder/LadderHost.h"
#include "ladder/NetworkEditStep.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/RangeHint.h"
#include "ladder/dialogs/CComboEdit.h"
#include "ladder/dialogs/CLadderNodeModify.h"
#include "ladder/dialogs/ViewFocus.h"
#include "project/CAddrTypeTable.h"
#include "project/CConfigCollection.h"
#include "project/CParaType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QtMath>
#include <algorithm>

namespace {

constexpr int kChangeOperand = 466;
constexpr int kExtraWidth = 10;
constexpr int kListHeight = 80;
// A line edit keeps 2 px between its frame and its text on each side, and scrolls a text that leaves no room for
// its 1 px caret.
constexpr int kEditTextRoom = 2 * 2 + 1;

} // namespace

CInPlaceCombo::CInPlaceCombo(ResourceLibrary& resources, CTextBox& box, QWidget* view, const QRect& deviceRect)
    : QComboBox(view), m_resources(resources), m_box(box) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    CProjectManager* document = GetProjectManager();
    m_edit = new CComboEdit(*this,
                            document ? BuildRangeHint(box, document->GetConfigCollection().AddrTypeTable) : QString());
    setLineEdit(m_edit);
    FillSymbols();
    setFont(box.GetFont());
    m_edit->setText(box.GetText());
    setGeometry(deviceRect.left(), deviceRect.top(), deviceRect.width() + kExtraWidth,
                deviceRect.height() + kListHeight);
    // The list shows below the edit; the combo itself is as high as its edit. The drop-down arrow takes part of the
    // width: the combo grows by what the operand lacks to show whole.
    resize(std::max(width(), WidthShowing(box.GetText())), sizeHint().height());
    show();
    m_edit->setFocus();
    OpenTextEdit::Install(this, [this] { EndEdit(); });
}

CInPlaceCombo::~CInPlaceCombo() {
    OpenTextEdit::Uninstall(this);
}

int CInPlaceCombo::WidthShowing(const QString& text) const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QMargins margins = m_edit->textMargins() + m_edit->contentsMargins();
    const int textWidth = qCeil(QFontMetricsF(m_edit->font()).horizontalAdvance(text));
    return width() - field.width() + margins.left() + margins.right() + kEditTextRoom + textWidth;
}

void CInPlaceCombo::FillSymbols() {
    const CParaType* para = m_box.GetParaType();
    CProjectManager* document = GetProjectManager();
    if (para == nullptr || document == nullptr)
        return;
    const int width = para->DataWidth == 1 ? 1 : para->DataWidth == 16 || para->DataWidth == 32 ? 16 : 0;
    if (width == 0)
        return;
    const CAddrTypeTable& addrTypes = document->GetConfigCollection().AddrTypeTable;
    for (const CSymbolTable* table : document->GetSymbolTables().GetTables()) {
        if (table->IsSystem())
            continue;
        for (const CSymbolNode* row : table->GetNodes()) {
            QString address = row->Addr();
            const CAddrType* type = address.isEmpty() ? nullptr : addrTypes.FindAddrType(address);
            if (type && type->ElementWidth == width)
                addItem(row->Symbol());
        }
    }
}

void CInPlaceCombo::Commit(bool defineNow) {
    if (m_committed || m_skipNextCheck)
        return;
    const QString typed = m_edit->text();
    if (typed != m_box.GetText() && dynamic_cast<CLadderNode*>(m_box.GetParent())) {
        RecordNetworkStep(&m_box, kChangeOperand);
        QString address;
        QString symbol;
        if (const LadderHost* host = GetLadderHost())
            host->ResolveOperandText(typed, address, symbol);
        ClassifiedOperand operand;
        CProjectManager* document = GetProjectManager();
        if (document == nullptr || !document->GetConfigCollection().AddrTypeTable.ClassifyOperand(address, operand)) {
            if (defineNow) {
                // The definition's modal loop must not run inside this key or focus handler.
                m_skipNextCheck = true;
                ViewFocus::HandBack(*this);
                hide();
                QTimer::singleShot(0, this, [this, typed] { DefineSymbol(typed); });
                return;
            }
            Finish();
            return;
        }
    }
    m_box.SetText(typed);
    Finish();
}

void CInPlaceCombo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken here: passed on, it would reach the view, which opens the element entry for Enter.
        event->accept();
        Commit();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // The operand keeps its text, the project its modified flag.
        event->accept();
        if (!m_skipNextCheck)
            Dismiss();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CInPlaceCombo::EndEdit() {
    // A definition still waiting is dropped: the operand keeps its text.
    if (m_skipNextCheck) {
        m_skipNextCheck = false;
        Finish();
        return;
    }
    Commit(false);
}

void CInPlaceCombo::DefineSymbol(const QString& typed) {
    if (m_committed)
        return;
    CProjectManager* document = GetProjectManager();
    if (document) {
        CLadderNodeModify definition(m_resources, typed, document->GetSymbolTables(),
                                     document->GetConfigCollection().AddrTypeTable, window());
        definition.DoModal();
        if (!definition.GetAddress().isEmpty())
            m_box.SetText(definition.GetAddress());
    }
    m_skipNextCheck = false;
    Finish();
}

void CInPlaceCombo::Finish() {
    if (CProjectManager* document = GetProjectManager())
        document->SetModified();
    Dismiss();
}

void CInPlaceCombo::Dismiss() {
    m_committed = true;
    OpenTextEdit::Uninstall(this);
    m_box.SetNeedsLayout(true);
    if (CVisualEntity* parent = m_box.GetParent())
        parent->SetNeedsLayout(true);
    // A symbol definition's dialog lets the view lay the network out with the old text in between: the network
    // measures the new one again.
    if (CNetwork* network = NetworkOf(&m_box))
        network->SetNeedsLayout(true);
    ViewFocus::HandBack(*this);
    hide();
    if (QWidget* view = parentWidget())
        view->update();
    deleteLater();
}
