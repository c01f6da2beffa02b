/*
 * Sets Qt's override cursor to the wait cursor and restores it on destruction, only when a
 * QGuiApplication exists and this is its GUI thread.
 */
#include "platform/WaitCursor.h"

#include "platform/GuiThread.h"

#include <QCursor>
#include <QGuiApplication>

WaitCursor::WaitCursor()
    : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr && GuiThread::IsCurrent()) {
    if (m_shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
