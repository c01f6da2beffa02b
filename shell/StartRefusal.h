#pragma once

// Ends a program that could not start a thread it paints with or that Qt needs (PaintThreads.h): says why on
// stderr and, where `boxCanShow` and the window system shows one, in a message box, then ends at once
// (std::_Exit), as Qt would wait for good at a normal end. Before any resource library is loaded, so the text is
// the program's own, in both languages. `program` names the program on stderr.
[[noreturn]] void RefuseStartWithoutPaintThreads(const char* program, bool boxCanShow);
