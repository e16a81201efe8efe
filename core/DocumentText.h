#pragma once
// The built-in document texts. Each page is one complete RTF document compiled
// in under ":/content/docs/", written one fragment to a line so that it can be
// read; the line breaks are not part of the text. A page is the same string
// wherever it is built, so every window and printout asks here.

#include <QByteArray>
#include <QList>
#include <QString>

// The document at path below ":/content/docs/" (for example
// "manual/4.4.7-commitment.rtf") as one line; empty when there is none.
QByteArray BuiltInDocument(const QString &path);

// The same document as its fragments, one per line of its file, in order
// (the first two are the prologue and the colour table, the last the
// closing). A printout that joins several pages into one document takes
// them from here, so that it prints what the windows show.
QList<QByteArray> BuiltInFragments(const QString &path);

// Where each text lives, as a path for the two readers above; empty for a
// name of no text.
//
// Manual section 4.4.7, by page-bar tool: "Commitment", "Procedures",
// "References".
QString ManualPageFile(const QString &pageName);
// Procedure C11, by section-bar tool: "Aim", "Responsibility", "Method",
// "Records", "References".
QString ProcedureSectionFile(const QString &sectionName);
// The guide's page of a document code: "101" to "104" are the introductory
// sections; every other code is the step page, whose page is its
// Requirement view.
QString GuidePageFile(const QString &docCode);
// A view of the step page, by page-bar tool: "Requirement", "Procedure",
// "Implementation", "Tips".
QString GuideViewFile(const QString &viewName);
// The advice text of action point 1 to 7 of the Implementation view.
QString GuideAdviceFile(int point);
// The short help text shown before the "Implementation" and "Tips" views.
QString GuideHelpFile(const QString &viewName);
// The one action tool with content, T1.C11 "Key Points to Include in
// Emergency Plans", whatever code its window was opened with.
QString ActionToolFile();

// The texts themselves, as the windows set them.
QByteArray ManualPageText(const QString &pageName);
QByteArray ProcedureSectionText(const QString &sectionName);
QByteArray GuidePageText(const QString &docCode);
QByteArray GuideViewText(const QString &viewName);
QByteArray GuideAdviceText(int point);
QByteArray GuideHelpText(const QString &viewName);
QByteArray ActionToolText();
