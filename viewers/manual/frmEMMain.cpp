/*
 * Sets up the Environment Manual window entirely as data: a pane configuration and a
 * VersionedPolicy handed to VersionedDocumentWindow, which supplies the handlers.
 */
#include "viewers/manual/frmEMMain.h"

#include "core/DocumentText.h"

namespace {
DocumentPanesConfig manualPanes()
{
    DocumentPanesConfig c;
    c.navDefinition = QStringLiteral(":/content/menu/manual-nav.json");
    c.linksDefinition = QStringLiteral(":/content/menu/manual-links.json");
    c.resetDate = QStringLiteral("99/3/31");
    c.pageText = ManualPageText;
    return c;
}

VersionedPolicy manualPolicy()
{
    VersionedPolicy p;
    p.firstPage = QStringLiteral("Commitment");
    p.number = QStringLiteral("Section 4.4.7");
    p.heading = QStringLiteral("Emergency Preparedness and Response");
    p.modeCode = 201;
    p.closeCode = 207;
    // Codes 1 and 2 print here, so in this window they never reach the Mode and Save handler.
    p.printCodes = {1, 2, 205};
    p.prepareBarsAtLoad = true;
    p.richUpdateAtLoad = true;
    // Page clicks reset the fields; pageClickSaves stays false, so a page click in the own version
    // only disables Save.
    p.pageClickResetsFields = true;
    return p;
}
} // namespace

frmEMMain::frmEMMain() : VersionedDocumentWindow(DocumentSet::EnvironmentManual, manualPanes(), manualPolicy())
{
    setWindowTitle(QStringLiteral("Environment Manual"));
}
