#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QThread>

namespace GuiThread {

QObject* Anchor() {
    return QCoreApplication::instance();
}

bool IsCurrent() {
    return Detail::RunsHere(Anchor());
}

namespace Detail {

bool RunsHere(const QObject* receiver) {
    return receiver == nullptr || receiver->thread() == QThread::currentThread();
}

void RunBlocking(QObject* receiver, const std::function<void()>& call) {
    QMetaObject::invokeMethod(receiver, call, Qt::BlockingQueuedConnection);
}

} // namespace Detail
} // namespace GuiThread
