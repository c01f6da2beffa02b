/*
 * Lets the user say whether a board is fitted, which catalog board it is, and set its registers
 * and sensor types, all kept in m_settings until OK writes them back. OnInitDialog fills the board
 * list, loads the record and shows it through ShowStoredBoard. Picking another board rebuilds the
 * grid with the table's values. Register edits pass through OnPropertyChanged, which checks them,
 * stores the number and fills the address rows that follow. Collect copies the page into
 * m_settings, and OnOK writes only when Collect succeeds.
 */
#include "config/CBDModulePage.h"

#include "config/BDBoardRows.h"
#include "config/ConfigPropList.h"
#include "platform/PromptPort.h"
#include "platform/widgets/CBCGPProp.h"
#include "platform/widgets/CBCGPPropList.h"
#include "project/CAddrTypeTable.h"
#include "project/CHardwareConfig.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <algorithm>

namespace {

constexpr int kEnableCheckId = 1057;
constexpr int kBoardListId = 1048;
constexpr int kGridFrameId = 1267;
constexpr int kBadAddressText = 138;
// Address rows that can follow one register row.
constexpr uint32_t kMaxFollowingRows = 10;

} // namespace

using namespace BDBoardRows;

CBDModulePage::CBDModulePage(ResourceLibrary& resources, CProjectManager& project)
    : SystemConfigPage(resources, project, kTemplateId) {}

void CBDModulePage::OnInitDialog() {
    m_enable = Control<QCheckBox>(kEnableCheckId);
    m_boards = Control<QListWidget>(kBoardListId);
    const CBDModuleTable& catalog = Hardware().BDModules;
    // With no boards the checkbox is unchecked and disabled, and the stored record is not loaded.
    if (catalog.IsEmpty()) {
        m_enable->setChecked(false);
        m_enable->setEnabled(false);
    }
    for (const auto& board : catalog.Modules()) {
        m_boards->addItem(board->Name);
        m_boardList.push_back(board.get());
    }
    m_propList = &CreateConfigPropList(*Control<QFrame>(kGridFrameId), Resources());
    if (!catalog.IsEmpty())
        m_settings = BDBoardSettings::Load(Block());
    ShowStoredBoard();
    QObject::connect(m_boards, &QListWidget::currentRowChanged, m_boards, [this] { BuildBoardProperties(); });
    QObject::connect(m_enable, &QCheckBox::clicked, m_enable, [this] { OnCheckClicked(); });
    QObject::connect(m_propList, &CBCGPPropList::propertyChanged, m_propList,
                     [this](CBCGPProp* prop) { OnPropertyChanged(prop); });
}

const CBDModule* CBDModulePage::SelectedBoard() const {
    const int row = m_boards->currentRow();
    // currentRow is -1 when nothing is selected, which gives null.
    return row >= 0 && row < static_cast<int>(m_boardList.size()) ? m_boardList[static_cast<std::size_t>(row)]
                                                                  : nullptr;
}

void CBDModulePage::SelectBoard(int row) {
    {
        // Blocks currentRowChanged so the rows are built once, by the call below, even when the
        // row did not change.
        const QSignalBlocker quiet(m_boards);
        m_boards->setCurrentRow(row);
    }
    BuildBoardProperties();
}

void CBDModulePage::BuildBoardProperties() {
    // Rebuilding resets every row to its table value, so stored values must be set again
    // afterwards.
    m_propList->RemoveAll();
    if (const CBDModule* board = SelectedBoard())
        BDBoardRows::Build(*m_propList, board->ID, Resources(), AddrTypes());
}

void CBDModulePage::SetRowValue(uint32_t data, const QString& value) {
    if (CBCGPProp* row = m_propList->FindItemByData(data))
        row->SetValue(value);
}

void CBDModulePage::ShowStoredBoard() {
    const int boardId = m_settings.BoardId();
    const bool enabled = boardId > 0;
    m_enable->setChecked(enabled);
    m_propList->setEnabled(enabled);
    m_boards->setEnabled(enabled);
    if (!enabled) {
        m_propList->RemoveAll();
        return;
    }
    const auto stored = std::find_if(m_boardList.begin(), m_boardList.end(),
                                     [boardId](const CBDModule* board) { return board->ID == boardId; });
    // A stored id missing from the catalog leaves the list and grid as they were.
    if (stored == m_boardList.end())
        return;
    SelectBoard(static_cast<int>(stored - m_boardList.begin()));
    SetRowValue(kFirstRegisterRow, QStringLiteral("D%1").arg(m_settings.FirstRegister()));
    // Running the change handler on the stored text validates it, stores it again and fills the
    // address rows after it.
    OnPropertyChanged(m_propList->FindItemByData(kFirstRegisterRow));
    if (HasSecondRegister(boardId)) {
        SetRowValue(kSecondRegisterRow, QStringLiteral("D%1").arg(m_settings.SecondRegister()));
        OnPropertyChanged(m_propList->FindItemByData(kSecondRegisterRow));
    }
    for (int k = 0; k < SensorChannels(boardId); ++k)
        SetRowValue(kFirstSensorRow + static_cast<uint32_t>(k),
                    SensorText(boardId, m_settings.SensorCode(static_cast<std::size_t>(k))));
}

void CBDModulePage::OnPropertyChanged(CBCGPProp* prop) {
    const CBDModule* board = SelectedBoard();
    if (!board || !prop)
        return;
    const bool first = prop->GetData() == kFirstRegisterRow;
    const bool second = prop->GetData() == kSecondRegisterRow && HasSecondRegister(board->ID);
    if (!first && !second)
        return;
    QString text = prop->GetValue();
    const CAddrType* type = AddrTypes().FindAddrType(text);
    if (!type) {
        PromptPort::MessageBox(kBadAddressText, MB_OK);
        // Putting the original value back keeps the grid and m_settings on the last accepted
        // register.
        prop->SetValue(prop->GetOriginalValue());
        return;
    }
    const int32_t number = type->ParseAddrNumber(text);
    // Stored at once, before OK, cast to 16 bits.
    if (first)
        m_settings.SetFirstRegister(static_cast<uint16_t>(number));
    else
        m_settings.SetSecondRegister(static_cast<uint16_t>(number));
    const uint32_t following = first ? kFirstRegisterAddresses : kSecondRegisterAddresses;
    // Ten ids keep the first register's rows at 1020 to 1029, below the second's 1030; ids the
    // board lacks find no row and are skipped. E.g. prefix D and number 1100 give D1100, D1101 and
    // so on; the sum is widened to 64 bits so it cannot overflow.
    for (uint32_t k = 0; k < kMaxFollowingRows; ++k)
        SetRowValue(following + k, type->Prefix + QString::number(int64_t{number} + k));
}

std::optional<int32_t> CBDModulePage::RegisterOf(uint32_t data) const {
    const CBCGPProp* row = m_propList->FindItemByData(data);
    QString text = row ? row->GetValue() : QString();
    const CAddrType* type = AddrTypes().FindAddrType(text);
    if (!type) {
        PromptPort::MessageBox(kBadAddressText, MB_OK);
        return std::nullopt;
    }
    return type->ParseAddrNumber(text);
}

bool CBDModulePage::Collect() {
    if (!m_enable->isChecked()) {
        m_settings.SetBoardId(0);
        return true;
    }
    const CBDModule* board = SelectedBoard();
    // With no selection the previous board id is kept and Collect succeeds.
    if (!board)
        return true;
    // The id is stored before the registers are checked, so a false return still leaves it in
    // m_settings.
    m_settings.SetBoardId(static_cast<int16_t>(board->ID));
    // A board without register rows is stored by its id alone.
    if (!HasRegisterRows(board->ID))
        return true;
    const std::optional<int32_t> first = RegisterOf(kFirstRegisterRow);
    if (!first)
        return false;
    // Checked before the first is stored, so a bad second address stores neither register here.
    if (HasSecondRegister(board->ID)) {
        const std::optional<int32_t> second = RegisterOf(kSecondRegisterRow);
        if (!second)
            return false;
        m_settings.SetSecondRegister(static_cast<uint16_t>(*second));
    }
    m_settings.SetFirstRegister(static_cast<uint16_t>(*first));
    for (int k = 0; k < SensorChannels(board->ID); ++k) {
        const CBCGPProp* row = m_propList->FindItemByData(kFirstSensorRow + static_cast<uint32_t>(k));
        // A missing row reads as empty text and stores code 0.
        m_settings.SetSensorCode(static_cast<std::size_t>(k), SensorCode(board->ID, row ? row->GetValue() : QString()));
    }
    return true;
}

void CBDModulePage::OnCheckClicked() {
    // Ticking rebuilds the first board's rows with table values, and Collect stores them with its
    // result ignored. ShowStoredBoard then shows what m_settings now holds. Unticking stores id 0
    // and empties the grid.
    if (m_enable->isChecked() && !m_boardList.empty())
        SelectBoard(0);
    Collect();
    ShowStoredBoard();
}

void CBDModulePage::OnOK() {
    if (!Collect())
        return;
    WriteBack(m_settings);
}
