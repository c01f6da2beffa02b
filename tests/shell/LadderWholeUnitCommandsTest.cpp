// The commands that change the layout of every program unit at once (network comments, program and network titles,
// the operand display modes) on a window scrolled into a long unit: the network at the window's top stays there,
// and what the window shows right after the command is what it shows once every network has been laid out anew.
#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CLogicProg.h"
#include "ladder/widgets/CLogicProgView.h"
#include "project/CSymbolTable.h"
#include "project/SymbolTableModel.h"
#include "shell/SettingsCommands.h"
#include "tests/ladder/VariedRungs.h"
#include "tests/shell/ProjectTreeFixture.h"
#include "tests/support/EventLoop.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <map>
#include <vector>

namespace {

constexpr int kNetworks = 150;

class LadderWholeUnitCommandsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    void SetUp() override {
        ProjectTreeFixtureOf::SetUp();
        NewProject();
        main = Units().GetHead();
        while (main->GetNetworkCount() > 0)
            main->TakeNetworkAt(0);
        VariedRungs rungs(5);
        for (int i = 0; i < kNetworks; ++i)
            AddNetwork(*main, rungs.Rung())->GetComment().SetText(VariedRungs::Comment(i));
        // The relays the rungs use have symbols, which the symbol display modes show.
        CSymbolTable* table = Document().GetSymbolTables().AddUserSymbolTable();
        SymbolTableModel symbols(Document(), *table);
        symbols.InsertEmptyRows(-1, 64);
        for (int i = 0; i < 64; ++i) {
            const QString address = QStringLiteral("M%1").arg(i);
            ASSERT_TRUE(symbols.CommitCell(i, SymbolTableModel::AddressColumn, address));
            ASSERT_TRUE(symbols.CommitCell(i, SymbolTableModel::SymbolColumn, QStringLiteral("RELAY_") + address));
        }
        frame->MDIGetActive()->showMaximized();
        QApplication::processEvents();
    }

    CLogicProgView& View() const { return *qobject_cast<CLogicProgView*>(frame->MDIGetActive()->widget()); }
    int& DisplayFlags() { return Document().GetSoftwareConfig().EditorOption().displayFlags; }
    qsizetype TopNetwork() const { return main->LaidOutNetworkAt(View().VisibleRect().top); }
    // Where the networks in sight are drawn, from the one at the top.
    std::vector<CRect> InSight() const {
        View().viewport()->repaint();
        std::vector<CRect> rects;
        const CRect visible = View().VisibleRect();
        for (qsizetype i = TopNetwork(); i >= 0 && i < main->GetNetworkCount(); ++i) {
            const CRect& rect = main->GetNetworkAt(i)->GetDisplayRect();
            if (rect.top >= visible.bottom)
                break;
            rects.push_back(rect);
        }
        return rects;
    }
    // The texts of the operands in sight.
    QStringList OperandsInSight() const {
        QStringList texts;
        const CRect visible = View().VisibleRect();
        for (qsizetype i = TopNetwork(); i >= 0 && i < main->GetNetworkCount(); ++i) {
            CNetwork* network = main->GetNetworkAt(i);
            if (network->GetDisplayRect().top >= visible.bottom)
                break;
            for (CLadderNode* node : network->GetDiagram().GetNodes())
                for (CTextBox* operand : node->GetOperands())
                    texts << operand->GetText();
        }
        return texts;
    }

    CLogicProg* main = nullptr;
};

TEST_F(LadderWholeUnitCommandsTest, TheNetworkAtTheTopStaysAndTheWindowShowsWhatAWholeLayoutShows) {
    using Option = CProgEditorOption;
    const struct {
        unsigned command;
        int flags; // before the command
    } cases[] = {
        {CLogicProgView::kShowNetworkComments, 0},
        {CLogicProgView::kShowNetworkComments, Option::ShowNetworkComments},
        {CLogicProgView::kShowProgramTitle, 0},
        {CLogicProgView::kShowProgramTitle, Option::ShowProgramTitles | Option::ShowNetworkComments},
        {CLogicProgView::kShowNetworkTitles, Option::ShowNetworkTitles},
        {SettingsCommands::kShowAddresses, Option::ShowNetworkComments},
        {SettingsCommands::kShowBoth, 0},
        {SettingsCommands::kShowSymbols, 0},
    };
    std::map<unsigned, QStringList> operandsAfter;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " from flags " << c.flags);
        DisplayFlags() = c.flags;
        main->SetNeedsLayout(true);
        View().OnGotoNetwork(kNetworks / 2);
        View().viewport()->repaint();
        // Partway into the network at the top.
        View().verticalScrollBar()->setValue(View().verticalScrollBar()->value() + 40);
        const qsizetype top = TopNetwork();
        const int into = View().VisibleRect().top - main->GetNetworkAt(top)->GetDisplayRect().top;

        ASSERT_TRUE(frame->Router().Execute(c.command));
        const std::vector<CRect> shown = InSight();
        const QStringList operands = OperandsInSight();
        EXPECT_EQ(TopNetwork(), top);
        EXPECT_EQ(View().VisibleRect().top - main->GetNetworkAt(top)->GetDisplayRect().top, into);

        ASSERT_TRUE(ProcessEventsUntil([this] { return main->GetLaidOutNetworks().IsWhole(); }));
        EXPECT_EQ(TopNetwork(), top);
        EXPECT_EQ(InSight(), shown);
        EXPECT_EQ(OperandsInSight(), operands);
        operandsAfter[c.command] = operands;
    }
    // Each display mode showed the texts in sight in its own form.
    EXPECT_NE(operandsAfter[SettingsCommands::kShowAddresses], operandsAfter[SettingsCommands::kShowBoth]);
    EXPECT_NE(operandsAfter[SettingsCommands::kShowAddresses], operandsAfter[SettingsCommands::kShowSymbols]);
}

} // namespace
