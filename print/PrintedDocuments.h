#pragma once
// The sets' printed documents: each set prints one built-in document, the
// window's pages put together as one continuous RTF text.

#include <QByteArray>

// Manual section 4.4.7: Commitment, then Procedures and References with
// their items as "title <tab> - <tab> name". Empty when the pages are missing.
QByteArray EnvironmentManualPrintText();

// Action tool T1.C11 as its window shows it: the same paragraphs, lists and
// sub-headings in the same order, its fragments without trailing blanks.
// Empty when the text is missing.
QByteArray ActionToolsPrintText();
