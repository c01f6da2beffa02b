#pragma once
#include "platform/ColorRef.h"

#include <QMainWindow>
#include <array>

class ResourceLibrary;

// The main window of the program: start-up loads it from its resource id, hands it the project files to
// open and the ladder colours come from "config.ini" when it loads.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // The ladder colours in the order of the "ItemColor" keys: program title, network title, network
    // comment, symbol, address.
    using ItemColors = std::array<COLORREF, 5>;

    // Titles the window with the resource's string and gives it the resource's icon, then reads the ladder
    // colours. False when the window cannot be built.
    bool LoadFrame(int resourceId, const ResourceLibrary& resources);

    // Opens the project file at `path`; true when it is open.
    virtual bool OpenProjectFile(const QString& path);

    // Reads the five ladder colours from "config.ini", writing the defaults of a missing file or empty
    // value back first.
    void LoadItemColors();
    const ItemColors& GetItemColors() const { return m_itemColors; }

    // A colour text as "config.ini" holds it: hexadecimal with an optional "0x", read up to the first
    // character that is no hexadecimal digit; no digits give 0.
    static COLORREF ParseItemColor(const QString& text);

private:
    ItemColors m_itemColors{};
};
