#pragma once
#include "tests/config/pages/ConfigSheetTest.h"

#include "platform/widgets/CBCGPPropList.h"

#include <QStringList>

// Sheet tests of the property-grid pages: the grid as text and its rows driven with the mouse.
class PropGridTest : public ConfigSheetTest {
protected:
    // The model's base-unit I/O counts.
    void SetCounts(int input, int output, int analogInputs, int analogOutputs);

    static CBCGPPropList& Grid(QDialog& sheet);
    // One line per row, indented two blanks per level: a group's name followed by "/" ("/-" while closed), a
    // value row's "name = value", its options ("{a|b}"; "{first..last/count}" for more than four), " typed"
    // when it takes typed text and " #category:index" for item data other than 0.
    static QStringList GridText(const CBCGPPropList& grid);
    // The first row of that name below the parent (the whole grid when null); fails the test when there is none.
    static CBCGPProp* Row(CBCGPPropList& grid, const QString& name, CBCGPProp* parent = nullptr);
    // Chooses an option of a row from the drop-down list its value cell opens.
    static void ChooseOption(CBCGPPropList& grid, CBCGPProp& row, const QString& option);
    // Opens a closed group with a double click.
    static void OpenGroup(CBCGPPropList& grid, CBCGPProp& group);
};
