#pragma once
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

// Runs events until the widget, which deletes itself later, is gone. Deferred deletions run outside an event
// loop's exec only when sent explicitly.
inline bool WaitDeleted(const QPointer<QWidget>& widget) {
    return ProcessEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return widget.isNull();
    });
}
