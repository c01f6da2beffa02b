// Printing the chart: one page, the chart laid out anew at three quarters of its on-screen size and stretched
// over the page, without its background and edge.
#include "comm/chart/CChartCtrl.h"
#include "platform/DeviceContext.h"
#include "platform/PromptPort.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

bool CChartCtrl::PrintChart(const QString& title, QPrintDialog* completedDialog) {
    std::unique_ptr<QPrinter> ownPrinter;
    QPrinter* printer = nullptr;
    if (completedDialog) {
        printer = completedDialog->printer();
    } else {
        ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(ownPrinter.get());
        // The whole chart, on the printer itself, in as many copies as the printer is told.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
        if (PromptPort::RunModal(dialog) != QDialog::Accepted)
            return false;
        printer = ownPrinter.get();
    }

    printer->setDocName(title);
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    CDC dc(&painter, *m_measurer, true);
    PrintInfo info;
    info.drawRect = CRect(0, 0, printer->width(), printer->height());
    BeginPrintJob(dc, info);
    bool pagesPrinted = true;
    for (int page = 1; page <= info.maxPage; ++page) {
        // The first page began with the document.
        if (page > 1 && !printer->newPage()) {
            pagesPrinted = false;
            break;
        }
        PrintPage(dc, info);
    }
    EndPrintJob(dc, info);
    if (!pagesPrinted) {
        printer->abort();
        return false;
    }
    return painter.end();
}

void CChartCtrl::BeginPrintJob(CDC& dc, PrintInfo& info) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    m_printFont = font;
    const QPaintDevice& printer = *dc.GetPainter()->device();
    m_pageExtent = CSize(printer.width(), printer.height());
    // The screen's resolution: the bitmap the chart draws into has the window's.
    m_printExtent = CSize(printer.width() * logicalDpiX() / printer.logicalDpiX() * 3 / 4,
                          printer.height() * logicalDpiY() / printer.logicalDpiY() * 3 / 4);
    info.maxPage = 1;
}

void CChartCtrl::PrintPage(CDC& dc, PrintInfo& info) {
    const QFont previous = dc.SelectFont(*m_printFont);
    QPainter& painter = *dc.GetPainter();
    painter.setWindow(0, 0, m_printExtent.cx, m_printExtent.cy);
    painter.setViewport(0, 0, m_pageExtent.cx, m_pageExtent.cy);
    info.drawRect = CRect(0, 0, m_printExtent.cx, m_printExtent.cy);
    PaintChart(dc, info.drawRect);
    dc.SelectFont(previous);
}

void CChartCtrl::EndPrintJob(CDC&, PrintInfo&) {
    m_printFont.reset();
    Redraw();
}
