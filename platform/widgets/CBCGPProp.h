#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class CBCGPPropList;

// One row of a property list: a group of rows, or a named value text with an optional list of options, an
// item data its owner finds it by, and a description the list shows for the selected row. A group owns its
// sub-items; the list owns its top-level rows. Changes made through these methods show at once.
class CBCGPProp {
public:
    // A group.
    explicit CBCGPProp(const QString& groupName, uint32_t data = 0);
    // A value item. The value is also its original value, against which IsModified compares.
    CBCGPProp(const QString& name, const QString& value, const QString& description, uint32_t data = 0);
    virtual ~CBCGPProp();
    CBCGPProp(const CBCGPProp&) = delete;
    CBCGPProp& operator=(const CBCGPProp&) = delete;

    bool IsGroup() const { return m_isGroup; }
    const QString& GetName() const { return m_name; }
    const QString& GetDescription() const { return m_description; }
    uint32_t GetData() const { return m_data; }

    const QString& GetValue() const { return m_value; }
    // Shows the value; nothing is reported to the list's owner.
    void SetValue(const QString& value);
    const QString& GetOriginalValue() const { return m_originalValue; }
    bool IsModified() const { return !m_isGroup && m_value != m_originalValue; }

    void AddOption(const QString& option) { m_options << option; }
    const QStringList& GetOptions() const { return m_options; }
    // Whether the value takes typed text; options are offered either way.
    void AllowEdit(bool allow = true) { m_allowEdit = allow; }
    bool IsAllowEdit() const { return m_allowEdit; }
    // Whether the user can change the value in place: a choice of options or typed text, never beside a button.
    bool IsInPlaceEditable() const { return !m_isGroup && !HasButton() && (!m_options.isEmpty() || m_allowEdit); }

    // Appends a sub-item and returns it.
    CBCGPProp& AddSubItem(std::unique_ptr<CBCGPProp> item);
    int GetSubItemsCount() const { return static_cast<int>(m_subItems.size()); }
    // Null for an index without a sub-item.
    CBCGPProp* GetSubItem(int index) const;
    // Removes and deletes the sub-item; false when it is none of this item's.
    bool RemoveSubItem(CBCGPProp* item);
    // Null for a top-level row.
    CBCGPProp* GetParent() const { return m_parent; }
    // Position among the parent's sub-items; -1 for a top-level row.
    int IndexOf(const CBCGPProp* item) const;

    void Expand(bool expand = true);
    bool IsExpanded() const { return m_expanded; }

    // Null until the row is in a list.
    CBCGPPropList* GetOwnerList() const { return m_list; }

    // A button at the right end of the value cell, which a click runs.
    virtual bool HasButton() const { return false; }
    virtual void OnClickButton() {}
    // A double click on the row; false lets the list handle it (a group opens or closes).
    virtual bool OnDblClick() { return false; }

private:
    friend class CBCGPPropList;
    void SetOwner(CBCGPPropList* list, CBCGPProp* parent);

    bool m_isGroup;
    QString m_name;
    QString m_value;
    QString m_originalValue;
    QString m_description;
    uint32_t m_data;
    QStringList m_options;
    bool m_allowEdit = true;
    bool m_expanded = true;
    CBCGPProp* m_parent = nullptr;
    CBCGPPropList* m_list = nullptr;
    std::vector<std::unique_ptr<CBCGPProp>> m_subItems;
};
