#pragma once
// Upkeep of the main menu's Window band (one entry per open window, the
// active one checked, the main caption naming its kind) and of the Edit
// band (Cut, Copy and Paste follow the focused rich-text view and the
// clipboard).

#include <QString>

// Adds an entry for a window unless one with this name exists.
void AddWindowMenuItem(const QString &ItemName, const QString &ItemCaption, const QString &ItemExtra);
// Removes the first entry of that name, then renumbers.
void RemoveWindowMenuItem(const QString &ItemName, const QString &ItemCaption = QString(),
                          const QString &ItemExtra = QString());
// Checks the named entry (clears every other) and sets the main caption by kind.
void MarkActiveWindow(const QString &ItemName, bool Checked, const QString &Kind);
void UpdateEditMenu();

// The main window caption for a window kind; empty when the kind leaves it.
QString captionForWindowKind(const QString &kind);
