// A unit taller than an int counts in pixels, as pasting a network with a long comment many times makes it: 70,000
// networks sharing one comment of 2,000 lines, some 2.4 billion pixels. Go-to, Page Down and the scroll bar's
// slider dragged to its end reach networks past the first 2^31 pixels, and the window draws them where the unit
// places them just as it draws the first ones.
#include "LadderViewFixture.h"

#include "config/model/CProgEditorOption.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <limits>

namespace {

using namespace Qt::StringLiterals;

class LadderTallUnitTest : public LadderViewFixture {
protected:
    static constexpr int kNetworks = 70000;

    void SetUp() override {
        QStringList lines;
        for (int i = 1; i <= 2000; ++i)
            lines << u"第%1行注释"_s.arg(i);
        const QString comment = lines.join(u"\r\n"_s);
        Open(
            u"Pelmira"_s, kNetworks, [](int) { return QString(); },
            [&comment](CNetwork& network, int) { network.GetComment().SetText(comment); },
            CProgEditorOption::ShowNetworkComments);
        QCoreApplication::sendPostedEvents(); // the scroll bars come up
    }

    CNetwork& Network(int number) const { return *unit.GetNetworkAt(number - 1); }
    static CRect AbsoluteRect(CVisualEntity& entity) {
        CRect rect;
        entity.GetAbsoluteDisplayRect(rect);
        return rect;
    }
    // What a paint of the window draws of a part of the document.
    QImage Shown(const CRect& rect) {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        view->RenderTo(image);
        return image.copy(QRect(view->ToViewport(rect.TopLeft()), QSize(rect.Width(), rect.Height())));
    }
    QImage CommentTopShown(int number) {
        const CRect comment = AbsoluteRect(Network(number).GetComment());
        return Shown(CRect(comment.left, comment.top, comment.right, comment.top + 300));
    }
    QImage RungShown(int number) { return Shown(AbsoluteRect(Network(number).GetDiagram())); }
    // Something is drawn there: the image has more than one colour.
    static bool Drawn(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return true;
        return false;
    }
    // How far down the unit the network starts, from its networks' heights.
    qint64 StackedAbove(int number) const {
        qint64 above = 0;
        for (int i = 0; i < number - 1; ++i)
            above += unit.GetNetworks().HeightAt(i);
        return above;
    }
    // The window shows the network at its top, below the margin that go-to keeps.
    void ExpectShownAtTheTop(int number) {
        const int top = view->VisibleRect().top + CLogicProgView::kScrollMargin;
        EXPECT_EQ(AbsoluteRect(Network(number)).top, top) << number;
        EXPECT_EQ(unit.LaidOutNetworkAt(top), number - 1) << number;
    }
};

TEST_F(LadderTallUnitTest, GoToPageDownAndTheSliderAtItsEndReachAndDrawTheNetworksPastTwoBillionPixels) {
    ASSERT_GT(StackedAbove(kNetworks), std::numeric_limits<int>::max());
    constexpr int kPastTheInts = 66000;
    ASSERT_GT(StackedAbove(kPastTheInts), std::numeric_limits<int>::max());
    Paint();
    const QImage firstComment = CommentTopShown(1);
    // The first network's rung, just above the second network that go-to shows.
    view->OnGotoNetwork(2);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    Paint();
    const QImage firstRung = RungShown(1);
    ASSERT_TRUE(view->VisibleRect().PtInRect(AbsoluteRect(Network(1).GetDiagram()).TopLeft()));
    ASSERT_TRUE(Drawn(firstComment) && Drawn(firstRung));

    for (const int number : {35000, kPastTheInts, kNetworks - 1, kNetworks}) {
        view->OnGotoNetwork(number);
        Paint();
        ExpectShownAtTheTop(number);
        EXPECT_EQ(CommentTopShown(number), firstComment) << number;
    }
    // Page Down goes on by the page step to the end of the unit, which ends with the last network's rung.
    view->setFocus();
    const int toTheEnd = AbsoluteRect(Network(kNetworks)).bottom - view->VisibleRect().bottom;
    int pages = 0;
    for (CRect before; pages < 1000 && view->VisibleRect() != before; ++pages) {
        before = view->VisibleRect();
        QTest::keyClick(view.get(), Qt::Key_PageDown);
    }
    Paint();
    EXPECT_EQ(pages - 1, (toTheEnd + 99) / 100);
    EXPECT_EQ(AbsoluteRect(Network(kNetworks)).bottom, view->VisibleRect().bottom);
    EXPECT_EQ(RungShown(kNetworks), firstRung);

    // So does the slider dragged to the end from the top.
    view->OnGotoNetwork(1);
    Paint();
    DragSliderToTheEnd();
    Paint();
    EXPECT_EQ(AbsoluteRect(Network(kNetworks)).bottom, view->VisibleRect().bottom);
    EXPECT_EQ(RungShown(kNetworks), firstRung);

    // And the last network takes a click where it is drawn.
    const CRect last = AbsoluteRect(Network(kNetworks));
    Click(CPoint(last.left + 10, last.bottom - 10));
    EXPECT_EQ(unit.GetActiveChild(), &Network(kNetworks));
}

} // namespace
