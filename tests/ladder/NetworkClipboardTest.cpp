/*
 * Tests copying and pasting networks through the system clipboard in a unit fixture. Several
 * selected networks go under the list format and one network under the single format. Offer
 * replaces the clipboard with raw bytes under one format, and Offered reads them back. This lets
 * tests feed cut-short or foreign data and check three things: a damaged paste shows one message,
 * keeps whatever read whole as one undo step, and otherwise leaves the unit byte-identical.
 */
#include "ladder/NetworkClipboard.h"
#include "UnitEdits.h"
#include "UnitFixture.h"
#include "ladder/CCmdChangeLogicProg.h"
#include "tests/support/ScriptedPrompts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

class NetworkClipboardTest : public UnitFixture {
protected:
    static void Offer(const QString& format, const QByteArray& bytes) {
        auto data = new QMimeData;
        data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static QByteArray Offered(const QString& format) { return QGuiApplication::clipboard()->mimeData()->data(format); }
};

TEST_F(NetworkClipboardTest, ThreeNetworksPastedInFrontOfTheActiveOne) {
    auto source = MakeUnit({"x", "y", "z"});
    source->GetSelectedNetworks() = {source->GetNetworkAt(0), source->GetNetworkAt(1), source->GetNetworkAt(2)};
    ASSERT_TRUE(source->CopyNetworks());

    auto unit = MakeUnit({"a", "b", "c", "d"});
    // The active network is index 1, so the pasted networks go in before it.
    unit->SetActiveChild(unit->GetNetworkAt(1));
    ASSERT_TRUE(unit->PasteNetworks());
    EXPECT_EQ(Titles(*unit), QStringList({u"a"_s, u"x"_s, u"y"_s, u"z"_s, u"b"_s, u"c"_s, u"d"_s}));
    // Pasted networks are renumbered from 1 across the whole unit and re-parented to it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(unit->GetNetworkAt(i)->GetNumber(), i + 1);
        EXPECT_EQ(unit->GetNetworkAt(i)->GetParent(), unit.get());
    }
    EXPECT_EQ(unit->GetNetworkAt(1)->GetDiagram().GetNodes().GetCount(), 5);
    ASSERT_EQ(unit->GetCommandManager().GetUndoCount(), 1);
    QStringList names;
    unit->GetCommandManager().GetUndoNames(names);
    EXPECT_EQ(names, QStringList{u"粘贴网络"_s});
    EXPECT_TRUE(document.IsModified());
}

TEST_F(NetworkClipboardTest, NothingIsPastedWhileTheTitleIsActive) {
    auto unit = MakeUnit({"a", "b"});
    unit->GetSelectedNetworks() = {unit->GetNetworkAt(0)};
    unit->CopyNetworks();
    // With the title active nothing is pasted, yet the call still returns true and adds no undo
    // step.
    unit->SetActiveChild(&unit->GetTitle());
    EXPECT_TRUE(unit->PasteNetworks());
    EXPECT_EQ(Titles(*unit), QStringList({u"a"_s, u"b"_s}));
    EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
}

// A network that does not read whole ends the paste: the networks before it are pasted as one step.
TEST_F(NetworkClipboardTest, DataThatDoesNotReadWholePastesTheNetworksBeforeTheDamage) {
    auto source = MakeUnit({"x", "y", "z"});
    source->GetSelectedNetworks() = {source->GetNetworkAt(0), source->GetNetworkAt(1), source->GetNetworkAt(2)};
    source->CopyNetworks();
    const QByteArray whole = Offered(NetworkClipboard::kNetworkListFormat);

    // Dropping the last three bytes damages only the third network, and keeping half the bytes
    // damages the second, so the networks before the damage are pasted; in the hex and empty cases
    // no network reads whole.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList pasted;
    } cases[] = {
        {"the third network cut short", whole.left(whole.size() - 3), {u"x"_s, u"y"_s}},
        {"the second one cut short", whole.left(whole.size() / 2), {u"x"_s}},
        {"a huge count", QByteArray::fromHex("ffffffffff7f"), {}},
        {"not a network", QByteArray::fromHex("0100ffff00000800") + "CTextBox", {}},
        {"nothing", QByteArray(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto unit = MakeUnit({"a", "b", "c"});
        const QByteArray before = UnitBytes(*unit);
        ScriptedPrompts prompts;
        // The error message is answered so the paste runs on, and exactly one message must appear
        // per case.
        prompts.AnswerMessageBox(IDOK);
        Offer(NetworkClipboard::kNetworkListFormat, c.bytes);
        unit->SetActiveChild(unit->GetNetworkAt(1));
        EXPECT_TRUE(unit->PasteNetworks());
        EXPECT_EQ(Titles(*unit), (QStringList{u"a"_s} + c.pasted + QStringList{u"b"_s, u"c"_s}));
        EXPECT_EQ(prompts.Shown().size(), 1);
        if (c.pasted.isEmpty()) {
            EXPECT_EQ(UnitBytes(*unit), before);
            EXPECT_EQ(unit->GetCommandManager().GetUndoCount(), 0);
            continue;
        }
        ASSERT_EQ(unit->GetCommandManager().GetUndoCount(), 1);
        // Undoing the single step must give back the unit's exact bytes.
        ASSERT_TRUE(unit->Undo());
        EXPECT_EQ(UnitBytes(*unit), before);
    }
}

TEST_F(NetworkClipboardTest, NoDataOfTheFormatChangesNothing) {
    auto unit = MakeUnit({"a"});
    unit->SetActiveChild(unit->GetNetworkAt(0));
    Offer(u"text/plain"_s, "NetworkList");
    // Data under another format is not read as networks: PasteNetworks reports false and the unit
    // is untouched.
    EXPECT_FALSE(unit->PasteNetworks());
    EXPECT_EQ(CNetwork::PasteFromClipboard(), nullptr);
    EXPECT_EQ(unit->GetNetworkCount(), 1);
}

TEST_F(NetworkClipboardTest, OneNetworkRoundTripsAndDamagedDataGivesNone) {
    auto network = MakeNetwork(u"n"_s, u"LD(X0) [LD(X1)|LDI(X2)] OUT(Y0)"_s);
    ASSERT_TRUE(network->CopyToClipboard());
    const QByteArray bytes = Offered(NetworkClipboard::kNetworkFormat);
    std::unique_ptr<CNetwork> pasted = CNetwork::PasteFromClipboard();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetTitle().GetText(), u"n"_s);
    EXPECT_EQ(pasted->GetDiagram().GetNodes().GetCount(), network->GetDiagram().GetNodes().GetCount());

    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    // One byte short is enough for the single-network paste to give nothing and show one message.
    Offer(NetworkClipboard::kNetworkFormat, bytes.left(bytes.size() - 1));
    EXPECT_EQ(CNetwork::PasteFromClipboard(), nullptr);
    EXPECT_EQ(prompts.Shown().size(), 1);
}

} // namespace
