#pragma once
// Start-up timing marks for the start-up harness (bench/startup). Off unless
// the environment variable MARLVEN_STARTUP_MARKS names an open file
// descriptor: then the first time a marked window has painted and the event
// loop is back, one line "<name> <CLOCK_MONOTONIC nanoseconds>\n" is written
// to it. Nothing else changes: without the variable this only reads the
// environment once.

class QWidget;

namespace startupmarks {

// Watches `widget` for its first paint and then writes the mark `name`.
void markFirstPaint(QWidget *widget, const char *name);

} // namespace startupmarks
