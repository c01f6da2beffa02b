#pragma once
#include "platform/widgets/CBCGPProp.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class PropListModel;
class PropListView;
class QLabel;

// A property list: rows of names and values in two columns, grouped in collapsible groups, with an optional
// header and an area below that describes the selected row. A value with options is chosen from a drop-down
// list (typed too where the row allows it); a row with a button runs it. A value the user changes is reported
// through propertyChanged with its row. The list owns its rows.
class CBCGPPropList : public QWidget {
    Q_OBJECT
public:
    explicit CBCGPPropList(QWidget* parent = nullptr);
    ~CBCGPPropList() override;

    // Shows the header with the titles of the name and value columns.
    void EnableHeaderCtrl(bool enable, const QString& nameTitle = {}, const QString& valueTitle = {});
    void EnableDescriptionArea(bool enable = true);
    // Group rows drawn shaded with bold names.
    void SetVSDotNetLook(bool set = true);
    bool IsVSDotNetLook() const { return m_dotNetLook; }
    // Values that differ from their original value drawn bold.
    void MarkModifiedProperties(bool mark = true);
    bool IsMarkModifiedProperties() const { return m_markModified; }

    // Appends a top-level row and returns it.
    CBCGPProp& AddProperty(std::unique_ptr<CBCGPProp> prop);
    void RemoveAll();
    int GetPropertyCount() const { return static_cast<int>(m_props.size()); }
    // Null for an index without a row.
    CBCGPProp* GetProperty(int index) const;
    // Position among the top-level rows; -1 for any other.
    int IndexOf(const CBCGPProp* prop) const;
    // The first row, in display order, whose item data is data; top-level rows only unless searchSubItems.
    CBCGPProp* FindItemByData(uint32_t data, bool searchSubItems = true) const;
    void ExpandAll(bool expand = true);

    // The row's name (column 0) or value (column 1) cell, in the coordinates of Viewport(); empty while it is
    // hidden in a closed group.
    QRect GetItemRect(const CBCGPProp& prop, int column) const;
    // The value cell's button of a row that has one.
    QRect GetButtonRect(const CBCGPProp& prop) const;
    QWidget* Viewport() const;
    // The selected row, or null.
    CBCGPProp* GetCurSel() const;
    void SetCurSel(CBCGPProp* prop);

    // Reports a changed row to the owner; rows may call it themselves.
    virtual void OnPropertyChanged(CBCGPProp* prop);

signals:
    void propertyChanged(CBCGPProp* prop);

private:
    friend class CBCGPProp;
    friend class PropListView;
    // Called by the rows as they change.
    void ItemChanged(CBCGPProp& prop);
    void BeginInsert(CBCGPProp* parent, int row);
    void EndInsert(CBCGPProp& inserted);
    void BeginRemove(CBCGPProp* parent, int row);
    void EndRemove();
    void ItemExpanded(CBCGPProp& prop);
    // Called by the view.
    void ClickButton(CBCGPProp& prop);
    void ShowDescription(const CBCGPProp* prop);
    void ApplyViewState(CBCGPProp& prop);

    std::vector<std::unique_ptr<CBCGPProp>> m_props;
    PropListModel* m_model;
    PropListView* m_view;
    QWidget* m_descriptionArea;
    QLabel* m_descriptionName;
    QLabel* m_descriptionText;
    bool m_dotNetLook = false;
    bool m_markModified = false;
};
