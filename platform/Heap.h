#pragma once

// Gives back to the system what the C library's heaps hold free: the memory a project took outside its arena (the
// networks entered, pasted or imported while it was open) once it has gone.
void GiveBackFreeHeapMemory();
