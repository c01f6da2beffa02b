#pragma once
#include "ladder/CLocateInfoNode.h"

#include <QWidget>
#include <vector>

class CAddrIndexNode;
class CLadderNodeTypeTable;
class QTableWidget;
class ResourceLibrary;

// The lower-right pane of the usage window (dialog 225): the places that use the chosen element, numbered,
// with the operand, the program unit, the network and the instruction. A double click on a place reports it.
class CRightView : public QWidget {
    Q_OBJECT
public:
    explicit CRightView(ResourceLibrary& resources, QWidget* parent = nullptr);

    // The uses of an element (none: an unused element) with the names of their node types.
    void ShowElementUses(const CAddrIndexNode* uses, const CLadderNodeTypeTable& nodeTypes);
    // Empties the list: its places refer to units and nodes that may have gone.
    void Clear();

    QTableWidget* GetGrid() const { return m_grid; }

signals:
    void PlaceActivated(const CLocateInfoNode& place);

private:
    QTableWidget* m_grid;
    // The place of each row.
    std::vector<CLocateInfoNode> m_places;
};
