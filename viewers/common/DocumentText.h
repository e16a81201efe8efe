#pragma once
// The built-in document texts. Each page is one complete RTF document compiled
// in under ":/content/docs/", written one fragment to a line so that it can be
// read; the line breaks are not part of the text. A page is the same string
// wherever it is built, so every window and printout asks here.

#include <QByteArray>
#include <QString>

// The document at path below ":/content/docs/" (for example
// "manual/4.4.7-commitment.rtf") as one line; empty when there is none.
QByteArray BuiltInDocument(const QString &path);

// The page of manual section 4.4.7 named by a page-bar tool: "Commitment",
// "Procedures" or "References". Any other name has no page: empty.
QByteArray ManualPageText(const QString &pageName);
