/*
 * Builds the Management Procedures window by handing the versioned document window a pane
 * configuration and a policy, each assembled fresh by a local helper. The panes name the
 * navigation and link menu definitions, the page text and the design rectangles. The policy sets
 * the first page, number, heading, codes and save behaviour. QuitSaveData only runs the inherited
 * Save steps.
 */
#include "viewers/procedures/frmMPMain.h"

#include "core/DocumentText.h"

namespace {
DocumentPanesConfig procedurePanes()
{
    DocumentPanesConfig c;
    c.navDefinition = QStringLiteral(":/content/menu/procedure-nav.json");
    c.linksDefinition = QStringLiteral(":/content/menu/procedure-links.json");
    c.resetDate = QStringLiteral("99/03/31");
    c.pageText = ProcedureSectionText;
    // A smaller form than the manual's; the layout moves all but the left
    // edges, and the field row starts at the client's left edge.
    c.design.client = QRectF(0, 0, 9135, 5850);
    c.design.gradient = QRectF(0, 0, 6855, 375);
    c.design.text = QRectF(0, 720, 8415, 3015);
    c.design.bottom = QRectF(0, 5985, 9300, 420);
    c.design.links = QRectF(0, 3960, 7950, 375);
    return c;
}

VersionedPolicy procedurePolicy()
{
    VersionedPolicy p;
    p.firstPage = QStringLiteral("Aim");
    p.number = QStringLiteral("C11");
    p.heading = QStringLiteral("Emergency Planning");
    p.modeCode = 302;
    p.closeCode = 307;
    p.printCodes = {1, 2};
    p.printTourPage = QStringLiteral("310");
    p.pageClickSaves = true;
    p.saveRunsSaveSteps = true;
    return p;
}
} // namespace

// Both helpers run before the base constructor, so the base receives a complete configuration and
// policy.
frmMPMain::frmMPMain() : VersionedDocumentWindow(DocumentSet::ManagementProcedures, procedurePanes(), procedurePolicy())
{
    setWindowTitle(QStringLiteral("Management Procedures"));
}

void frmMPMain::QuitSaveData()
{
    SaveSteps();
}
