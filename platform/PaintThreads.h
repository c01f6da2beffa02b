#pragma once

// Qt's raster painter hands parts of large fills, lines and image conversions to Qt's global thread pool and waits
// for every part. The pool starts a thread for a part when it has none free; when that start fails (a task limit,
// no memory for a stack), the pool still counts the thread as working and its part never runs: the paint waits
// for good, and so does the application at its end, which waits for the pool. Qt's own threads that come with the
// first widgets (the accessibility bridge's D-Bus connection on X11) are waited for the same way.
//
// So every program that paints settles the pool right after it made its Qt application and before it shows a
// window, for the program's life: the pool's threads are started now and never expire, and the pool never starts
// another one, whatever places a later shortage leaves. Where the kernel leaves far more places than the program
// uses, the pool keeps the threads Qt gives it; under a limit, one, so that the other places stay free for the
// program's work. Qt's own threads start now too, while the places found free are there.

// What ends the program (std::_Exit) where a thread it needs could not start; `boxCanShow` where a message box
// would start no thread (the pool's and Qt's own are up).
using PaintThreadsRefusal = void (*)(bool boxCanShow);

// Sets it up; returns only where every thread started.
void StartPaintThreads(PaintThreadsRefusal refuse);
