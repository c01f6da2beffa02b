#pragma once
#include <QWidget>
#include <cstdint>

class CAddrType;
class CAddrTypeTable;
class QLabel;
class QLineEdit;
class QTabBar;
class ResourceLibrary;

// The upper pane of the usage window (dialog 101): one tab per address type offered to the user (ID below 20)
// and the locate edit, whose text is read in the selected type's number system. A tab keeps its type's ID,
// looked up in the table when asked: a model change replaces the types.
class CGEUseStatusTopView : public QWidget {
    Q_OBJECT
public:
    static constexpr int32_t kFirstHiddenTypeId = 20;

    explicit CGEUseStatusTopView(ResourceLibrary& resources, QWidget* parent = nullptr);

    // One tab per offered type of the table, in catalog order; the first selected. The table (not its types)
    // must outlive the pane.
    void FillTabs(const CAddrTypeTable& types);
    bool HasTabs() const;
    // The selected tab's type as the table now holds it, or null.
    const CAddrType* SelectedType() const;
    // Sets the label for the selected type (string 509).
    void Refresh();

    QTabBar* GetTabs() const { return m_tabs; }
    QLineEdit* GetLocateEdit() const { return m_edit; }
    QLabel* GetLabel() const { return m_label; }

signals:
    void TypeChanged();
    void LocateRequested(const CAddrType* type, int32_t element);

private:
    ResourceLibrary& m_resources;
    const CAddrTypeTable* m_types = nullptr;
    QTabBar* m_tabs = nullptr;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
};
