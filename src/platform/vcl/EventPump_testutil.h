#pragma once
// For the window tests: runs the event loop for at least `ms` milliseconds (at least once).

#include <QCoreApplication>
#include <QElapsedTimer>

namespace vcl::testing {

inline void Pump(int ms = 0) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

}  // namespace vcl::testing
