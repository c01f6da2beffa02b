#include "tests/chart/ChartBench.h"

#include "comm/chart/CChartLineSerie.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The page rendered at this resolution.
constexpr int kDotsPerInch = 50;

// The first page of a PDF file as an image, rendered by poppler; null when it could not be.
QImage RenderPage(const QString& pdf) {
    QProcess pdftoppm;
    const QString stem = pdf + QStringLiteral(".page");
    // Without smoothing, so lines keep their colours.
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(kDotsPerInch), QStringLiteral("-aa"), QStringLiteral("no"),
                    QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, stem});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm: " << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    return QImage(stem + QStringLiteral(".png"));
}

// The rows, or the columns, in which at least `share` of the pixels have the colour.
QList<int> LinesOf(const QImage& image, QRgb colour, bool rows, double share) {
    QList<int> lines;
    const int outer = rows ? image.height() : image.width();
    const int inner = rows ? image.width() : image.height();
    for (int i = 0; i < outer; ++i) {
        int count = 0;
        for (int j = 0; j < inner; ++j)
            count += image.pixel(rows ? j : i, rows ? i : j) == colour;
        if (count >= share * inner)
            lines << i;
    }
    return lines;
}

// A chart with one series, red as the first of the palette: a level line at 100 across the bottom axis.
class ChartPrintTest : public ::testing::Test, public ChartBench {
public:
    ChartPrintTest() : ChartBench(false) {
        CChartLineSerie* series = chart.AddLineSeries();
        series->AppendPoint(0, 100);
        series->AppendPoint(600, 100);
        chart.Redraw();
    }

    // An A4 printer writing the PDF file, its whole page the printable area.
    void MakePdfPrinter(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
    }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
};

} // namespace

// The page holds the chart without its background, three quarters of its on-screen size in logical units
// stretched over the page: 594 x 841 units on A4 at 1200 pixels per inch (9921 x 14031 pixels, the screen 96).
TEST_F(ChartPrintTest, ThePageHoldsTheChartStretchedOverIt) {
    ASSERT_EQ(chart.logicalDpiX(), 96);
    QPrinter printer(QPrinter::HighResolution);
    MakePdfPrinter(printer);
    QPrintDialog completed(&printer);
    ASSERT_TRUE(chart.PrintChart(QStringLiteral("Pressure"), &completed));

    const QImage page = RenderPage(pdf);
    ASSERT_FALSE(page.isNull());
    // A4 at 50 pixels per inch.
    EXPECT_NEAR(page.width(), 413, 1);
    EXPECT_NEAR(page.height(), 585, 1);
    const double perUnitX = page.width() / 594.0;
    const double perUnitY = page.height() / 841.0;
    // No background and no edge: white to the corners.
    for (const QPoint corner : {QPoint(0, 0), QPoint(page.width() - 1, page.height() - 1)})
        EXPECT_EQ(page.pixel(corner), qRgb(255, 255, 255));

    // The plotting area keeps the chart's margins in units (28 left, 9 top and right, 18 below): its frame,
    // (28, 9) to (585, 823), runs along the page's edges.
    const QList<int> frameColumns = LinesOf(page, qRgb(0, 0, 0), false, 0.5);
    const QList<int> frameRows = LinesOf(page, qRgb(0, 0, 0), true, 0.5);
    ASSERT_FALSE(frameColumns.isEmpty());
    ASSERT_FALSE(frameRows.isEmpty());
    EXPECT_NEAR(frameColumns.first(), 28 * perUnitX, 2);
    EXPECT_NEAR(frameColumns.last(), 585 * perUnitX, 2);
    EXPECT_NEAR(frameRows.first(), 9 * perUnitY, 2);
    EXPECT_NEAR(frameRows.last(), 823 * perUnitY, 2);

    // The series in its colour: level at half the plot's height, across the plot's whole width.
    const QList<int> seriesRows = LinesOf(page, qRgb(255, 0, 0), true, 0.5);
    ASSERT_FALSE(seriesRows.isEmpty());
    EXPECT_LE(seriesRows.last() - seriesRows.first(), 1);
    EXPECT_NEAR(seriesRows.first(), 416 * perUnitY, 2);
    const QList<int> seriesColumns = LinesOf(page, qRgb(255, 0, 0), false, 1.0 / page.height());
    ASSERT_FALSE(seriesColumns.isEmpty());
    EXPECT_NEAR(seriesColumns.first(), 28 * perUnitX, 2);
    EXPECT_NEAR(seriesColumns.last(), 585 * perUnitX, 2);

    // The chart on the screen is laid out again as it was.
    EXPECT_EQ(chart.GetPlottingRect(), CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
    EXPECT_EQ(Image().pixel(Pixel(300, 100)), qRgb(255, 0, 0));
}

TEST_F(ChartPrintTest, WithoutADialogItAsksForThePrinter) {
    ScriptedPrompts prompts;
    QAbstractPrintDialog::PrintDialogOptions shownOptions;
    prompts.DriveDialog([&](QDialog& dialog) {
        auto& printDialog = dynamic_cast<QPrintDialog&>(dialog);
        shownOptions = printDialog.options();
        MakePdfPrinter(*printDialog.printer());
        printDialog.done(QDialog::Accepted);
    });
    ASSERT_TRUE(chart.PrintChart(QStringLiteral("Pressure")));
    EXPECT_FALSE(shownOptions.testFlag(QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(shownOptions.testFlag(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(shownOptions.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_TRUE(shownOptions.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    const QImage page = RenderPage(pdf);
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(LinesOf(page, qRgb(255, 0, 0), true, 0.5).isEmpty());
}

TEST_F(ChartPrintTest, FailuresPrintNothingAndKeepTheChart) {
    struct Case {
        const char* name;
        bool cancel;
        QString output;
    };
    const Case cases[] = {
        {"the dialog cancelled", true, QString()},
        {"a document that cannot start", false, folder.filePath(QStringLiteral("missing/chart.pdf"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        if (c.cancel) {
            prompts.AnswerDialog(QDialog::Rejected);
        } else {
            prompts.DriveDialog([&](QDialog& dialog) {
                auto& printDialog = dynamic_cast<QPrintDialog&>(dialog);
                MakePdfPrinter(*printDialog.printer());
                printDialog.printer()->setOutputFileName(c.output);
                printDialog.done(QDialog::Accepted);
            });
        }
        EXPECT_FALSE(chart.PrintChart(QStringLiteral("Pressure")));
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_EQ(chart.GetPlottingRect(), CRect(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
    }
}
