#pragma once

// Qt's raster painter hands parts of large fills and image conversions to Qt's global thread pool and waits for
// every part. The pool starts a thread for a part when it has none free; when that start fails (a per-user thread
// limit, no memory for a stack), the pool still counts the thread as working and its part never runs: the paint
// waits for good, and so does the application at its end, which waits for the pool. So every program that paints
// starts the pool's threads once, right after it made its Qt application and before it shows a window: as many as
// the pool would use, but no more than could start then while one place is left for the program's own work, and
// keeps them for its whole life. No paint then ever needs a new thread, whatever the limit comes to later.

// Starts them. False when not even one could start or when one start failed all the same (the limit was met
// meanwhile): the program can then neither paint nor end normally, and must end at once (std::_Exit).
bool StartPaintThreads();
