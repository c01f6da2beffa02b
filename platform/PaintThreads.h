#pragma once

// Qt's raster painter hands parts of large fills and image conversions to Qt's global thread pool and waits for
// every part. The pool starts a thread for a part when it has none free; when that start fails (a task limit, no
// memory for a stack), the pool still counts the thread as working and its part never runs: the paint waits for
// good, and so does the application at its end, which waits for the pool. So every program that paints sets the
// pool up right after it made its Qt application and before it shows a window. Where no task limit binds, the pool
// stays as Qt sets it and nothing starts. Under a limit the pool keeps one thread, started now and kept for the
// program's life, so that no paint ever needs a new one and the other places stay free for the program's work.

// Sets it up. False when the pool's thread could not start, or when no place was left for it: the program can
// then neither paint nor end normally, and must end at once (std::_Exit).
bool StartPaintThreads();
