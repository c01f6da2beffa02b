/*
 * Shared base of the find dialog's pages. It loads the page template, or an empty widget when
 * loading fails. It wires the find text, direction, network range and Cancel. ReadCriteria turns
 * the controls into a CFindInfo. The helpers fill directions, hide or check controls, and post the
 * collapsed or expanded state to the dialog.
 */
#include "ladder/dialogs/FindPageBase.h"

#include "ladder/FindStringIds.h"
#include "ladder/dialogs/CDlgFindReplaceGo.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "platform/widgets/TemplateControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kCancel = 2;
constexpr int kFirstNetworkEdit = 1265;
constexpr int kLastNetworkEdit = 1266;
constexpr int kAcrossNetworks = 1269;
constexpr int kDirection = 1270;
constexpr int kFindText = 1277;
constexpr int kOptionsLabel = 1278;

// Each 0/1 option of the criteria with the control that sets it.
struct OptionControl {
    int id;
    qint32 CFindInfo::*field;
};
constexpr OptionControl kOptions[] = {
    {1280, &CFindInfo::matchCase},      {1281, &CFindInfo::wholeWord},       {1283, &CFindInfo::unitComments},
    {1284, &CFindInfo::networkTitles},  {1285, &CFindInfo::networkComments}, {1292, &CFindInfo::programCode},
    {1269, &CFindInfo::acrossNetworks}, {1287, &CFindInfo::addressMode},     {1288, &CFindInfo::symbolMode},
    {1289, &CFindInfo::wiring},         {1290, &CFindInfo::comments},
};

} // namespace

FindPageBase::FindPageBase(CDlgFindReplaceGo& dialog, int templateId) : m_dialog(dialog) {
    m_page = dialog.Resources().LoadDialog(templateId);
    if (!m_page)
        m_page = new QWidget;
    m_findText = Control<QComboBox>(kFindText);
    m_direction = Control<QComboBox>(kDirection);
    m_optionsLabel = Control<QLabel>(kOptionsLabel);
    for (int id : {kFirstNetworkEdit, kLastNetworkEdit}) {
        auto* edit = Control<QLineEdit>(id);
        // Network numbers are limited to 1..100 by a validator the edit owns; both edits start
        // disabled.
        edit->setValidator(new QIntValidator(1, 100, edit));
        edit->setEnabled(false);
    }
    // The range edits start from the m_firstNetwork and m_lastNetwork members.
    Control<QLineEdit>(kFirstNetworkEdit)->setText(QString::number(m_firstNetwork));
    Control<QLineEdit>(kLastNetworkEdit)->setText(QString::number(m_lastNetwork));
    Button(kAcrossNetworks)->setText(PromptPort::LoadString(FindStringId::AcrossNetworks));
    // Cancel posts a close to the dialog instead of closing the page itself.
    QObject::connect(Control<QPushButton>(kCancel), &QPushButton::clicked, m_page, [this] { m_dialog.PostClose(); });
}

// Any button named for the id is taken first, so radio buttons work too; otherwise the control is
// fetched as a check box.
QAbstractButton* FindPageBase::Button(int id) const {
    if (auto* button = m_page->findChild<QAbstractButton*>(TemplateControl::Name(id)))
        return button;
    return Control<QCheckBox>(id);
}

CFindInfo FindPageBase::ReadCriteria() const {
    CFindInfo criteria;
    criteria.findText = m_findText->currentText();
    for (const OptionControl& option : kOptions)
        criteria.*option.field = Button(option.id)->isChecked() ? 1 : 0;
    // Pages never set instruction mode; it is always 0.
    criteria.instructionMode = 0;
    // No selected direction (-1) is read as 0.
    criteria.direction = quint16(std::max(m_direction->currentIndex(), 0));
    // Empty or non-numeric network text reads as 0.
    criteria.firstNetwork = Control<QLineEdit>(kFirstNetworkEdit)->text().toInt();
    criteria.lastNetwork = Control<QLineEdit>(kLastNetworkEdit)->text().toInt();
    return criteria;
}

bool FindPageBase::CheckFindText(const QString& text) {
    if (!text.isEmpty())
        return true;
    PromptPort::MessageBox(PromptPort::LoadString(FindStringId::FindTextEmpty),
                           PromptPort::LoadString(FindStringId::FindTab), MB_ICONWARNING | MB_TOPMOST);
    return false;
}

void FindPageBase::FillDirections(const QString& up, const QString& down, quint16 selected) {
    m_direction->clear();
    m_direction->addItems({up, down});
    // A stored direction outside 0..1 falls back to the first entry; for example, 5 selects the up
    // direction.
    m_direction->setCurrentIndex(selected < 2 ? selected : 0);
    SetOptionsLabel();
}

void FindPageBase::SetOptionsLabel() {
    // The label reads as the options string, then the chosen direction, then the find tab string.
    m_optionsLabel->setText(PromptPort::LoadString(FindStringId::FindOptions) + m_direction->currentText() +
                            PromptPort::LoadString(FindStringId::FindTab));
}

void FindPageBase::HideAll(std::initializer_list<int> ids) {
    for (int id : ids)
        Control<QWidget>(id)->hide();
}

void FindPageBase::CheckAll(std::initializer_list<int> ids) {
    for (int id : ids)
        Button(id)->setChecked(true);
}

void FindPageBase::ToggleCollapsed() {
    m_collapsed = !m_collapsed;
    // The dialog receives 1 for full height and 0 for collapsed.
    m_dialog.PostExpand(!m_collapsed);
}
