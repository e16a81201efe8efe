#pragma once
// The sets' printed documents: each set prints one built-in document, the
// window's pages put together as one continuous RTF text.

#include <QByteArray>

// Manual section 4.4.7: Commitment, then Procedures and References with
// their items as "title <tab> - <tab> name". Empty when the pages are missing.
QByteArray EnvironmentManualPrintText();

// Procedure C11: its five sections in the order of its section bar, the
// prologue once and each later heading a paragraph of its own. Empty when a
// section is missing.
QByteArray ManagementProceduresPrintText();

// Step 17 of the guide: the title line, the four views under their
// headings, the seven advice texts under the brand's advice heading, and
// the related topics that exist only in print. Empty when a text is missing.
QByteArray ImplementationGuidePrintText();

// Action tool T1.C11 as its window shows it: the same paragraphs, lists and
// sub-headings in the same order, its fragments without trailing blanks.
// Empty when the text is missing.
QByteArray ActionToolsPrintText();
