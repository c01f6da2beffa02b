#pragma once

// Ends a program that could not set up the threads it paints with (PaintThreads.h): says why on stderr and, where
// the window system can show one, in a message box, then ends at once (std::_Exit), as Qt's pool would wait for
// good at a normal end. Before any resource library is loaded, so the text is the program's own, in both
// languages.
[[noreturn]] void RefuseStartWithoutPaintThreads(const char* program);
