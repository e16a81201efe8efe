#pragma once
// The heap while pages are written. Qt's PDF writer takes two 16 MB buffers
// for every page (most of each never touched) and frees them again; with
// glibc's defaults they go back to the system page after page (the heap
// trimmed, or mapped and unmapped), so every page faults its memory in anew
// and a long printout spends a large share of its time in the kernel. Once
// anything is printed, the heap keeps such buffers: memory freed but never
// touched costs no resident memory, and start-up is left as it was.

namespace platform {

// Called where pages are written; acts once per process.
void keepPrintBuffersInHeap();

} // namespace platform
