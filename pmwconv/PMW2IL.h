#pragma once

// The converter library's one export: converts the PMW project file pmwPath into the IL file ilPath.
// Returns 1 when the IL file was written, 0 after the library showed its own message. Throws nothing.
extern "C" __attribute__((visibility("default"))) int PMW2IL(const char* pmwPath, const char* ilPath);
