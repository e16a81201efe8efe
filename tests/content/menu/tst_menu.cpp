// The shipped main menu, read through the real loader from the resources.

#include "platform/bars/BarControl.h"

#include <QAction>
#include <QIcon>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using platform::BarBand;
using platform::BarControl;
using platform::BarTool;

namespace {

// Qt resource path of the menu definition; initTestCase loads it once into m_menu, and every later
// test reads that same loaded menu.
const char *const kMenu = ":/content/menu/mnuMain.json";

// Builds the "band/tool" key used in every expected table below, e.g. band mnuEdit with tool
// miUndo gives "mnuEdit/miUndo". A key is unique only while tool names differ within each band,
// which namesAreUniqueWithinEachBand checks, and band names differ, which the 27 distinct names in
// bands_data pin.
QString key(const BarBand *band, const BarTool *tool)
{
    return band->Name() + "/" + tool->Name();
}

// Every tool of every band, in order.
QList<QPair<BarBand *, BarTool *>> allTools(BarControl &c)
{
    // Flattens the menu band by band and, within a band, in tool order, so
    // idsAscendInTheDesignRange can check the order of IDs across the whole menu; each pair keeps
    // the band so keys can be built.
    QList<QPair<BarBand *, BarTool *>> out;
    for (int b = 0; b < c.BandCount(); ++b)
        for (BarTool *t : c.Bands(b)->Tools())
            out << qMakePair(c.Bands(b), t);
    return out;
}

} // namespace

// Each slot checks one aspect of the loaded menu against tables of expected values; most compare a
// whole map or set, so an extra entry fails as surely as a missing one.
class TestMenu : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bands_data();
    void bands();
    void namesAreUniqueWithinEachBand();
    void subMenusOpenTheRightBands();
    void codes();
    void startState();
    void tooltips();
    void oddCaptionsStandAsTheyAre();
    void idsAscendInTheDesignRange();
    void iconsAreOursAndLoad();
    void menuBarAndAmpersandsInTheView();

private:
    // Loaded in initTestCase; if that load fails, QtTest runs none of the other test functions.
    BarControl m_menu;
};

void TestMenu::initTestCase()
{
    QString error;
    // The loader fills error on failure, and it is printed as the failure message.
    QVERIFY2(m_menu.loadDefinition(kMenu, &error), qPrintable(error));
}

// Rows are listed in load order; position 0 is the menu bar and the rest are popups, with their
// expected captions and tool counts.
void TestMenu::bands_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tools");
    const struct
    {
        const char *name;
        const char *caption;
        int tools;
    } rows[] = {
        {"mnuMain", "Menu", 6},
        {"mnuFile", "File", 1},
        {"mnuEdit", "Edit", 5},
        {"mnuCommand", "Command", 5},
        {"mnuTools", "Tools", 1},
        {"mnuWindow", "Window", 0},
        {"mnuHelp", "Help", 3},
        {"subImpGuide", "Implementation Guide", 4},
        {"subEnvManual", "Environment Manual", 6},
        {"sub24Steps", "24 Steps", 4},
        {"subIntroduction", "Introduction", 3},
        {"subManagementSystemRequirements", "Management System Requirements", 6},
        {"sub24StepPhase1", "Policy and Planning", 8},
        {"sub24StepPhase2", "Implementation and Operation", 9},
        {"sub24StepPhase3", "Evaluation and Review", 7},
        {"subAnnexes", "Annexes", 2},
        {"subProcedures", "Procedures", 2},
        {"subActionTools", "Action Tools", 11},
        {"subRecords", "Records", 2},
        {"subPlanning", "Planning", 4},
        {"subImpAndOp", "Implementation and Operation", 7},
        {"subChecking", "Checking and Corrective action", 4},
        {"subPrintOptions", "PrintOptions", 0},
        {"CoreProcedures", "Core Procedures", 18},
        {"EnvironmentProcedures", "Environment Procedures", 1},
        {"CoreRecords", "Core Records", 18},
        {"EnvironmentRecords", "Environment Records", 3},
    };
    // The row tag begins with the position, e.g. "0 mnuMain" or "7 subImpGuide", and bands() reads
    // that number back to pick the band by index.
    int position = 0;
    for (const auto &r : rows)
        QTest::addRow("%d %s", position++, r.name) << QString(r.name) << QString(r.caption) << r.tools;
}

void TestMenu::bands()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, tools);
    // Checked in every row so that Bands(position) stays within the 27 bands listed above and no
    // unlisted band goes unnoticed.
    QCOMPARE(m_menu.BandCount(), 27);
    // Takes the text before the first space of the tag, e.g. "22 subPrintOptions" gives 22.
    const int position = QString(QTest::currentDataTag()).section(' ', 0, 0).toInt();
    BarBand *band = m_menu.Bands(position);
    QVERIFY(band);
    QCOMPARE(band->Name(), name);
    QCOMPARE(band->Caption(), caption);
    QCOMPARE(band->Tools().Count(), tools);
    // Only the first band is the menu bar; every other band must load as a popup.
    QCOMPARE(band->kind(), position == 0 ? BarBand::MenuBar : BarBand::Popup);
    QVERIFY(band->Visible());
}

void TestMenu::namesAreUniqueWithinEachBand()
{
    // The seen set starts empty for each band, so the same tool name may appear in two bands, as
    // mnuEmergencyPreparednessandResponse does in sub24StepPhase2 and subImpAndOp.
    for (int b = 0; b < m_menu.BandCount(); ++b) {
        QSet<QString> seen;
        for (BarTool *t : m_menu.Bands(b)->Tools()) {
            QVERIFY2(!seen.contains(t->Name()), qPrintable(key(m_menu.Bands(b), t)));
            seen.insert(t->Name());
        }
    }
}

void TestMenu::subMenusOpenTheRightBands()
{
    // Every tool with a SubBand must appear here with the band it opens; as the maps are compared
    // whole, any other tool that opens a band fails the test.
    const QMap<QString, QString> expected = {
        {"mnuMain/mnuFile", "mnuFile"},
        {"mnuMain/mnuEdit", "mnuEdit"},
        {"mnuMain/mnuCommand", "mnuCommand"},
        {"mnuMain/mnuTools", "mnuTools"},
        {"mnuMain/mnuWindow", "mnuWindow"},
        {"mnuMain/mnuHelp", "mnuHelp"},
        {"mnuCommand/ImpGuide", "subImpGuide"},
        {"mnuCommand/EnvManual", "subEnvManual"},
        {"mnuCommand/Procedures", "subProcedures"},
        {"mnuCommand/ActionTools", "subActionTools"},
        {"mnuCommand/Records", "subRecords"},
        {"subImpGuide/cmd24StepPlan", "sub24Steps"},
        {"subEnvManual/mnuIntroduction", "subIntroduction"},
        {"subEnvManual/mnuRequirements", "subManagementSystemRequirements"},
        {"subEnvManual/mnuAnnexes", "subAnnexes"},
        {"sub24Steps/mnuPhase1", "sub24StepPhase1"},
        {"sub24Steps/mnuPhase2", "sub24StepPhase2"},
        {"sub24Steps/mnuPhase3", "sub24StepPhase3"},
        {"subManagementSystemRequirements/mnuPlanning", "subPlanning"},
        {"subManagementSystemRequirements/mnuImplementationandOperation", "subImpAndOp"},
        {"subManagementSystemRequirements/mnuCheckingandCorrectiveAction", "subChecking"},
        {"subProcedures/mnuISO14001CoreProcedures", "CoreProcedures"},
        {"subProcedures/mnuISO14001SpecialProcedures", "EnvironmentProcedures"},
        {"subRecords/mnuISO14001CoreRecords", "CoreRecords"},
        {"subRecords/mnuISO14001SpecialRecords", "EnvironmentRecords"},
    };
    QMap<QString, QString> actual;
    for (const auto &[band, tool] : allTools(m_menu))
        if (!tool->SubBand().isEmpty()) {
            // The named band must exist in the loaded menu, not just be named.
            QVERIFY(m_menu.Bands(tool->SubBand()));
            actual.insert(key(band, tool), tool->SubBand());
        }
    QCOMPARE(actual, expected);
    // Nothing opens the print options band.
    QVERIFY(!QStringList(actual.values()).contains("subPrintOptions"));
}

void TestMenu::codes()
{
    // Every tool whose ToolCode is not 0; several tools share code 6, and the same tool name in
    // two bands carries two different codes, which the band part of the key tells apart.
    const QMap<QString, int> expected = {
        {"subImpGuide/cmdPainOrPleasure", 101},
        {"subImpGuide/cmdUseGuide", 102},
        {"subImpGuide/cmdWhatIs", 104},
        {"sub24StepPhase2/mnuEmergencyPreparednessandResponse", 127},
        {"subImpAndOp/mnuEmergencyPreparednessandResponse", 219},
        {"CoreProcedures/EmergencyPlanning", 311},
        {"subActionTools/mnuEmergencyPlanIdeas", 406},
        {"CoreRecords/EmergencyPlan", 511},
        {"EnvironmentRecords/SignificantAspectsandImpactsSummary", 519},
        {"subImpGuide/cmd24StepPlan", 6},
        {"sub24Steps/mnuPhase1", 6},
        {"sub24Steps/mnuPhase2", 6},
        {"sub24Steps/mnuPhase3", 6},
        {"mnuTools/properties", 204},
    };
    QMap<QString, int> actual;
    for (const auto &[band, tool] : allTools(m_menu))
        if (tool->ToolCode() != 0)
            actual.insert(key(band, tool), tool->ToolCode());
    QCOMPARE(actual, expected);
}

void TestMenu::startState()
{
    // Every tool not listed here must be enabled; only these three start disabled.
    const QSet<QString> disabled = {"mnuEdit/miCut", "mnuEdit/miCopy", "mnuEdit/miPaste"};
    // Tools that start a new group; every other tool must report BeginGroup false.
    const QSet<QString> groupStarts = {"mnuFile/exit", "mnuEdit/miUndo", "mnuEdit/miCut", "mnuEdit/miAll",
                                       "mnuHelp/miHAbout"};
    // The full set of shortcuts, in the text form Shortcut() returns.
    const QMap<QString, QString> shortcuts = {{"mnuEdit/miUndo", "Ctrl+Z"}, {"mnuEdit/miCut", "Ctrl+X"},
                                              {"mnuEdit/miCopy", "Ctrl+C"}, {"mnuEdit/miPaste", "Ctrl+V"},
                                              {"mnuEdit/miAll", "Ctrl+A"},  {"mnuHelp/miHContents", "F1"}};
    QMap<QString, QString> actualShortcuts;
    for (const auto &[band, tool] : allTools(m_menu)) {
        const QString k = key(band, tool);
        // Checked for every tool: enabled unless listed, grouped only if listed, visible,
        // unchecked and a plain button.
        QCOMPARE(tool->Enabled(), !disabled.contains(k));
        QCOMPARE(tool->BeginGroup(), groupStarts.contains(k));
        QVERIFY(tool->Visible());
        QVERIFY(!tool->Checked());
        QCOMPARE(tool->kind(), BarTool::Button);
        // Tools without a shortcut are skipped, so actualShortcuts only holds those that have one,
        // and the whole-map compare rejects any extra.
        if (!tool->Shortcut().isEmpty())
            actualShortcuts.insert(k, tool->Shortcut());
    }
    QCOMPARE(actualShortcuts, shortcuts);
    // Descriptions are pinned for these two tools only.
    QCOMPARE(m_menu.Bands("mnuEdit")->Tools("miUndo")->Description(), QString("Undo last action"));
    QCOMPARE(m_menu.Bands("mnuTools")->Tools("properties")->Description(), QString("Current file properties"));
}

// Expected tooltip per tool: the caption unless differing overrides it, the caption's text after
// "STEP n - " for the phase bands, and by position for subActionTools.
void TestMenu::tooltips()
{
    // Tooltips that are not the caption; the step tools follow a rule below.
    const QMap<QString, QString> differing = {
        {"mnuMain/mnuFile", ""},
        {"mnuMain/mnuEdit", ""},
        {"mnuMain/mnuCommand", ""},
        {"mnuMain/mnuTools", "Tools"},
        {"mnuMain/mnuWindow", "Window"},
        {"mnuMain/mnuHelp", ""},
        {"mnuFile/exit", "Exit"},
        {"mnuEdit/miUndo", "Undo"},
        {"mnuEdit/miCut", "Cut"},
        {"mnuEdit/miCopy", "Copy"},
        {"mnuEdit/miPaste", "Paste"},
        {"mnuEdit/miAll", "Select All"},
        {"mnuHelp/miHContents", "Help Contents"},
        {"mnuHelp/miHSearch", ""},
        {"mnuHelp/miHAbout", "About this application"},
        {"subImpGuide/cmdWhatIs", "What is ISO 14001?"},
        {"sub24Steps/mnuPhase1", "Phase 1 to 24 Steps"},
        {"sub24Steps/mnuPhase2", "Phase 2 to 24 Steps"},
        {"sub24Steps/mnuPhase3", "Phase 1 to 24 Steps"},
        {"subProcedures/mnuISO14001CoreProcedures", "ISO 14001 Core Procedures"},
        {"subProcedures/mnuISO14001SpecialProcedures", "ISO 14001 Special Procedures"},
        {"subRecords/mnuISO14001CoreRecords", "ISO 14001 Core Records"},
        {"subRecords/mnuISO14001SpecialRecords", "ISO 14001 Special Records"},
        {"subImpAndOp/mnuStructureandResponsibilty", "Structure and Responsibilty"},
    };
    // Indexed by a tool's position in subActionTools; its 11 entries match the 11 tools bands_data
    // gives that band.
    const QStringList actionTools = {"60 suggestions to set Environmental Objectives",
                                     "80 Environmental Responsibilities to Assign",
                                     "60 environmental Training Needs to Identify",
                                     "20 Environmental Records to Keep",
                                     "30 key activities to consider for Operational Procedures",
                                     "20 Environmental Rules for Suppliers & Contractors",
                                     "80 Questions to ask at Internal Audit",
                                     "50 key points to Include in Emergency Plans",
                                     "30 Nonconformances to Recognize & Eliminate",
                                     "100 Environmental Aspects & Impacts to Identify",
                                     "50 ways to Quantify Environmental Aspects"};
    // The " +" lets extra spaces stand before the dash: "STEP 9   - Structure and Responsibility"
    // captures "Structure and Responsibility".
    const QRegularExpression step("^STEP \\d+ +- (.+)$");
    int steps = 0;
    for (const auto &[band, tool] : allTools(m_menu)) {
        const QString k = key(band, tool);
        // QMap::value falls back to the caption when the key has no entry in differing.
        QString expected = differing.value(k, tool->Caption());
        // The phase bands take the caption rule even over an entry in differing, and each of their
        // captions must match the pattern.
        if (band->Name().startsWith("sub24StepPhase")) {
            const auto m = step.match(tool->Caption());
            QVERIFY2(m.hasMatch(), qPrintable(k));
            expected = m.captured(1);
            ++steps;
        } else if (band->Name() == "subActionTools") {
            // Finds the tool's index by comparing pointers; the loop ends because the tool came
            // from this band.
            int position = 0;
            while (band->Tools(position) != tool)
                ++position;
            // value() gives an empty string for a position past the end of the list.
            expected = actionTools.value(position);
        }
        // QVERIFY2 rather than QCOMPARE so the failure names the key along with the actual
        // tooltip.
        QVERIFY2(tool->ToolTipText() == expected, qPrintable(k + ": " + tool->ToolTipText()));
    }
    // 24 is the sum of the phase bands' tool counts in bands_data: 8 + 9 + 7.
    QCOMPARE(steps, 24);
    // Phase 2's first tool takes its tooltip from the caption rule, not from the subImpAndOp entry
    // in differing, whose key names a different band.
    QCOMPARE(m_menu.Bands("sub24StepPhase2")->Tools(0)->ToolTipText(), QString("Structure and Responsibility"));
}

// Pins captions and names exactly as they load, including a doubled ampersand, a trailing space,
// runs of spaces and names with spaces, parentheses or a hyphen; Tools() is called both by name
// and by index.
void TestMenu::oddCaptionsStandAsTheyAre()
{
    // In Qt action text "&&" stands for a literal ampersand; menuBarAndAmpersandsInTheView checks
    // how it shows.
    QCOMPARE(m_menu.Bands("subActionTools")->Tools("mnuRulesforCommunication")->Caption(),
             QString("Suppliers && Contractors "));
    QCOMPARE(m_menu.Bands("sub24StepPhase2")->Tools("mnuStructureandResponsibility")->Caption(),
             QString("STEP 9   - Structure and Responsibility"));
    QCOMPARE(m_menu.Bands("EnvironmentRecords")->Tools("Aspects Significance Assessment - pol")->Caption(),
             QString("Aspects Significance Assessment - Pollution"));
    QCOMPARE(m_menu.Bands("subManagementSystemRequirements")->Tools("mnuCheckingandCorrectiveAction")->Caption(),
             QString("Checking and Corrective Action"));
    QCOMPARE(m_menu.Bands("subChecking")->Tools("mnuNonConformanceandCorrective")->Caption(),
             QString("Non-Conformance and Corrective and Presentive Action"));
    // These two are reached by index, and only their names are checked.
    QCOMPARE(m_menu.Bands("sub24StepPhase1")->Tools(7)->Name(), QString("mnuEnvironmentalManagementProgram(s)"));
    QCOMPARE(m_menu.Bands("subActionTools")->Tools(8)->Name(), QString("mnuTypicalNon-Conformances"));
    QCOMPARE(m_menu.Bands("subImpGuide")->Tools("cmdPainOrPleasure")->Caption(), QString("Welcome to marlven"));
}

// IDs must rise strictly in allTools order and stay within 20010 to 20196.
void TestMenu::idsAscendInTheDesignRange()
{
    // Starting at 20009 makes the first tool's ID at least 20010; each ID then becomes the bound
    // for the next.
    qint32 last = 20009;
    for (const auto &[band, tool] : allTools(m_menu)) {
        QVERIFY2(tool->ToolID() > last && tool->ToolID() <= 20196, qPrintable(key(band, tool)));
        last = tool->ToolID();
    }
}

void TestMenu::iconsAreOursAndLoad()
{
    // Exactly these tools carry an icon; the set is compared whole.
    const QSet<QString> withIcon = {"mnuEdit/miUndo",
                                    "mnuEdit/miCut",
                                    "mnuEdit/miCopy",
                                    "mnuEdit/miPaste",
                                    "mnuTools/properties",
                                    "mnuHelp/miHContents",
                                    "mnuHelp/miHSearch",
                                    "mnuHelp/miHAbout",
                                    "subImpGuide/cmdPainOrPleasure",
                                    "subImpGuide/cmdUseGuide",
                                    "subImpGuide/cmdWhatIs",
                                    "sub24StepPhase2/mnuEmergencyPreparednessandResponse",
                                    "subImpAndOp/mnuEmergencyPreparednessandResponse",
                                    "CoreProcedures/EmergencyPlanning",
                                    "subActionTools/mnuEmergencyPlanIdeas",
                                    "CoreRecords/EmergencyPlan",
                                    "EnvironmentRecords/SignificantAspectsandImpactsSummary",
                                    "subImpGuide/cmd24StepPlan",
                                    "sub24Steps/mnuPhase2",
                                    "subEnvManual/mnuRequirements",
                                    "subManagementSystemRequirements/mnuImplementationandOperation"};
    QSet<QString> actual;
    for (const auto &[band, tool] : allTools(m_menu)) {
        if (tool->Icon().isEmpty())
            continue;
        actual.insert(key(band, tool));
        // Every icon must come from the application's own resource folder.
        QVERIFY2(tool->Icon().startsWith(":/content/pictures/icons/"), qPrintable(tool->Icon()));
        // A path that does not resolve gives a null pixmap and so a null image, which fails the
        // next check.
        const QImage picture = QIcon(tool->Icon()).pixmap(16, 16).toImage();
        QVERIFY2(!picture.isNull(), qPrintable(tool->Icon()));
    }
    QCOMPARE(actual, withIcon);
}

void TestMenu::menuBarAndAmpersandsInTheView()
{
    // The menu bar must hold six actions, each with a submenu, whose texts keep their mnemonic
    // ampersands.
    QMenuBar *bar = m_menu.menuBarWidget();
    QVERIFY(bar);
    QStringList titles;
    for (QAction *a : bar->actions()) {
        QVERIFY(a->menu<QMenu *>());
        titles << a->text();
    }
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Command", "&Tools", "&Window", "&Help"}));
    // The second entry must be the very QMenu the control returns for mnuEdit, not just one with
    // the same title.
    QCOMPARE(bar->actions().at(1)->menu<QMenu *>(), m_menu.menuWidget("mnuEdit"));

    // Finds the action by its raw text, doubled ampersand and trailing space included.
    QAction *suppliers = nullptr;
    for (QAction *a : m_menu.menuWidget("subActionTools")->actions())
        if (a->text() == "Suppliers && Contractors ")
            suppliers = a;
    QVERIFY(suppliers);
    // The test expects iconText to turn the doubled ampersand into one and drop the trailing
    // space.
    QCOMPARE(suppliers->iconText(), QString("Suppliers & Contractors"));

    // The band no tool opens stays out of every menu.
    QMenu *printOptions = m_menu.menuWidget("subPrintOptions");
    // Goes over the menu widget of every band; none of their actions may open the print options
    // menu.
    for (int b = 0; b < m_menu.BandCount(); ++b)
        for (QAction *a : m_menu.menuWidget(m_menu.Bands(b)->Name())->actions())
            QVERIFY(a->menu<QMenu *>() != printOptions);
}

// The widget checks need an application object, which QTEST_MAIN creates before the test functions
// run.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
