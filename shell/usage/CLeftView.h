#pragma once
#include "shell/usage/ElementGridModel.h"

#include <QWidget>

class CAddrIndexTableCollection;
class CAddrType;
class CVirtualGridCtrl;
class RegistryKey;
class ResourceLibrary;

// The lower-left pane of the usage window (dialog 226): the grid of the elements of the address type the top
// pane chose. A click on a cell, or a located element, reports the element.
class CLeftView : public QWidget {
    Q_OBJECT
public:
    CLeftView(ResourceLibrary& resources, RegistryKey* registry, QWidget* parent = nullptr);

    // Shows the type's elements with their states from the index and the symbol addresses; null changes
    // nothing.
    void SelectAddrType(const CAddrType* type, const CAddrIndexTableCollection* index, QSet<QString> symbolAddresses);
    // Selects the element's cell, scrolls it into view and reports it; an element past the type's last, or of
    // a type the grid does not show, selects nothing and reports none.
    void LocateElement(const CAddrType* type, int32_t element);

    // The selected element, if any.
    std::optional<int32_t> SelectedElement() const;
    CVirtualGridCtrl* GetGrid() const { return m_grid; }
    const ElementGridModel& GetModel() const { return m_model; }

signals:
    // An element was clicked or located; none when a located element has no cell.
    void ElementChosen(std::optional<int32_t> element);

private:
    ElementGridModel m_model;
    CVirtualGridCtrl* m_grid;
};
