#pragma once
#include "config/SystemConfigPage.h"
#include "config/model/BDBoardSettings.h"

#include <optional>
#include <vector>

class CBCGPProp;
class CBCGPPropList;
class CBDModule;
class QCheckBox;
class QListWidget;

// The BD board page (template 221): whether a board is fitted, which one of the model's catalog, and in a
// property grid the data registers it exchanges values through (set with the address dialog) and its channels'
// sensor types. Edits go into the page's copy of the board record, which OK writes back.
class CBDModulePage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 221;

    CBDModulePage(ResourceLibrary& resources, CProjectManager& project);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void ShowStoredBoard();
    void BuildBoardProperties();
    // Checks a register row's text and shows the addresses that follow it; a text that is no address of the
    // model is refused with a message and the row's first value comes back.
    void OnPropertyChanged(CBCGPProp* prop);
    // Takes the page's values into the copy; false (after the message) for a register that is no address.
    bool Collect();
    // The element number of a register row's address; none (after the message) when it is no address.
    std::optional<int32_t> RegisterOf(uint32_t data) const;
    void OnCheckClicked();
    // The selected board, or null.
    const CBDModule* SelectedBoard() const;
    void SelectBoard(int row);
    void SetRowValue(uint32_t data, const QString& value);

    QCheckBox* m_enable = nullptr;
    QListWidget* m_boards = nullptr;
    CBCGPPropList* m_propList = nullptr;
    std::vector<const CBDModule*> m_boardList;
    BDBoardSettings m_settings;
};
