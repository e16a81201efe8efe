// The preview window's tool bar: its tools, page navigation, the zoom box,
// Enter on the bar, and the close tool.
#include "core/DocumentSets.h"
#include "core/StepTargets.h"
#include "frame/OpenDocuments.h"
#include "frame/frmCommandCentre.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/printing/PrintControl.h"
#include "platform/printing/Printers.h"
#include "print/frmPrint.h"
#include "tour/frmDemo.h"

#include "tests/support/PrintedPages.h"
#include "tests/support/WindowTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <cmath>

using namespace platform;

namespace {

const QString kTitle = QStringLiteral("Emergency Preparedness and Response");

// The manual's preview, its document replaced by five plain pages.
frmPrint *fivePages()
{
    frmPrint *w = frmPrint::instance();
    w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
    w->vs->setHeaderText(QString());
    w->vs->setFooterText(QString());
    w->vs->startDoc();
    for (int i = 0; i < 4; ++i)
        w->vs->newPage();
    w->vs->endDoc();
    return w;
}

// Answers the next modal dialog (the printer or page setup dialog).
void answerNextDialog(bool accept)
{
    QTimer::singleShot(0, [accept] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            accept ? dialog->accept() : dialog->reject();
    });
}

QLineEdit *pageEdit(frmPrint *w)
{
    for (QLineEdit *edit : w->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(edit->parentWidget()))
            return edit;
    return nullptr;
}

QComboBox *zoomBox(frmPrint *w)
{
    return w->findChild<QComboBox *>();
}

QString shownZoom(frmPrint *w)
{
    return QString::number(std::floor(w->vs->zoom()), 'f', 0) + u'%';
}

// The section in the second header row of every page of the document.
QStringList sectionsOnPages(frmPrint *w)
{
    QStringList sections;
    for (const PrintPage &page : *w->vs->pages()) {
        QStringList rows;
        for (const PageItem &item : page.items)
            if (auto *table = std::get_if<PageTable>(&item))
                for (const TableRow &row : table->rows)
                    if (!row.cells.isEmpty() && !row.cells.first().lines.isEmpty())
                        rows << row.cells.first().lines.first().text;
        sections << rows.value(1);
    }
    return sections;
}

// The page number typed into the page box and Enter pressed there.
void enterPage(frmPrint *w, const QString &page)
{
    w->window()->show();
    w->Show();
    w->previewTool("PageNumber")->setText(page);
    pageEdit(w)->setFocus();
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
}

frmPrint *dozenPagesComing(const QString &section = QStringLiteral("4.4.7"))
{
    frmPrint::BodyOverride = &dozenPagesBody;
    frmPrint *w = frmPrint::instance();
    w->PrintPreview(2, QStringLiteral("1"), 1, 1, section, kTitle);
    return w;
}

bool listsPreview()
{
    return DefaultInstance<mdiMain>()
        ->mnuMain->Bands(QStringLiteral("mnuWindow"))
        ->Tools(QStringLiteral("Print Preview"));
}

// A document of a set as the tour opens it ("IG", "EM", "MP", "AT", "RC");
// opened again, it comes forward as through the Window menu.
FormBase *openDocument(const QString &set)
{
    static const QHash<QString, std::pair<QString, QString>> documents{
        {"IG", {QStringLiteral("STEP 17 - ") + kTitle, "127"}},
        {"EM", {kTitle, "219"}},
        {"MP", {"Emergency Planning", "311"}},
        {"AT", {"Emergency Plan Ideas", "406"}},
        {"RC", {"Emergency Plan", "511"}},
    };
    const DocumentSet which = documentSetOfAbbreviation(set);
    const auto [title, code] = documents.value(set);
    OpenDocument(which, title, code);
    for (FormBase *f : FormBase::loadedForms())
        if (f->Tag() == DocumentKey(which, title))
            return f;
    return nullptr;
}

// The document's own print tool, clicked as the user does.
void printFrom(FormBase *document)
{
    auto *w = dynamic_cast<LinkBarWindow *>(document);
    QVERIFY(w);
    const bool record = dynamic_cast<DocumentSetWindow *>(document)->documentSet() == DocumentSet::Records;
    BarTool *t = w->linkBar()->Bands("subPrint")->Tools(record ? "prtRecordFilled" : "prtPartial");
    QVERIFY(t);
    w->mnuLinks_Click(t);
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;

private slots:
    void init() { rec.start(); }
    void cleanup()
    {
        frmPrint::BodyOverride = nullptr;
        setInstalledPrintersProvider({});
        rec.stop();
    }

    // One row per tool of band bndPreview, in order: how it is defined, and
    // what a click on page 3 of 5 shows, which tour page it asks for, and
    // Prev and Next afterwards (both were wrongly disabled before it).
    void tools_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("shownPage");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("visible");
        // name, id, caption, tooltip, category, group, description; then the
        // page shown, the tour pages asked for and whether the window shows.
        QTest::newRow("pagesetup") << "pagesetup" << 20009 << "Page Setup..."
                                   << "Page Setup"
                                   << "File" << false << "Set up page properties" << 3 << QStringList{} << true;
        QTest::newRow("print") << "print" << 20008 << "Print..."
                               << "Print"
                               << "File" << false << "Print current file" << 3 << QStringList{} << true;
        QTest::newRow("Prev") << "Prev" << 5 << "Previous"
                              << "Previous"
                              << "Naviagation" << true << "" << 2 << QStringList{} << true;
        QTest::newRow("PageNumber") << "PageNumber" << 1 << "Page Number"
                                    << "Page Number"
                                    << "" << false << "Changes the current page" << 3 << QStringList{} << true;
        QTest::newRow("Next") << "Next" << 6 << "Next"
                              << "Next"
                              << "Naviagation" << false << "" << 4 << QStringList{} << true;
        QTest::newRow("miZoom") << "miZoom" << 20075 << "&Zoom"
                                << "Zoom"
                                << "View" << true << "Zoom level" << 3 << QStringList{} << true;
        QTest::newRow("close") << "close" << 20002 << "&Close"
                               << "Close "
                               << "File" << true << "Closes active file" << 3 << QStringList{"206"} << false;
    }
    void tools()
    {
        QFETCH(QString, name);
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        BarTool *tool = w->previewTool(name);
        QVERIFY(tool);
        const QStringList order{"pagesetup", "print", "Prev", "PageNumber", "Next", "miZoom", "close"};
        QCOMPARE(w->previewBar()->Bands(QStringLiteral("bndPreview"))->Tools(int(order.indexOf(name))), tool);
        QTEST(tool->ToolID(), "id");
        QTEST(tool->Caption(), "caption");
        QTEST(tool->ToolTipText(), "tip");
        QTEST(tool->Category(), "category");
        QTEST(tool->BeginGroup(), "group");
        QTEST(tool->Description(), "description");
        QCOMPARE(tool->ToolCode(), name == QLatin1String("close") ? 999 : 0);

        w->vs->setPreviewPage(3);
        w->previewTool("PageNumber")->setText("3");
        w->previewTool("Prev")->setEnabled(false);
        w->previewTool("Next")->setEnabled(false);
        rec.pages.clear();
        if (name == QLatin1String("print") || name == QLatin1String("pagesetup"))
            answerNextDialog(false);
        const auto document = w->vs->pages();
        w->mnuPrintPreview_Click(tool);

        QTEST(w->vs->previewPage(), "shownPage");
        QCOMPARE(w->previewTool("PageNumber")->Text(), QString::number(w->vs->previewPage()));
        QTEST(rec.pages, "pages");
        QVERIFY(w->previewTool("Prev")->Enabled());
        QVERIFY(w->previewTool("Next")->Enabled());
        QTEST(w->isVisible(), "visible");
        QCOMPARE(w->vs->pages(), document); // nothing built again, nothing lost
        QVERIFY(rec.boxes.isEmpty());
    }

    // The boxes as loaded: the page box 30 wide, the zoom box with its ten
    // entries, all of them listed at once.
    void boxes()
    {
        frmPrint *w = fivePages();
        QCOMPARE(w->previewTool("PageNumber")->kind(), BarTool::TextBox);
        QCOMPARE(w->previewTool("PageNumber")->Width(), 30);
        QCOMPARE(w->previewTool("PageNumber")->Description(), QStringLiteral("Changes the current page"));
        BarTool *zoom = w->previewTool("miZoom");
        QCOMPARE(zoom->kind(), BarTool::ComboBox);
        QCOMPARE(zoom->List(), (QStringList{"400%", "200%", "100%", "75%", "50%", "25%", "Page Width", "Whole Page",
                                            "Two Pages", "Thumbnails"}));
        QCOMPARE(zoom->ListRows(), 10);
        QCOMPARE(zoom->Text(), shownZoom(w));
        QCOMPARE(zoomBox(w)->count(), 10);
    }

    // Prev on the first page and Next on the last leave the page as it is,
    // also when clicked by name while disabled; a one-page record enables
    // neither.
    void prevAndNextAtTheEnds()
    {
        frmPrint *w = fivePages();
        w->vs->setPreviewPage(1);
        w->mnuPrintPreview_Click(w->previewTool("Prev"));
        QCOMPARE(w->vs->previewPage(), 1);
        QVERIFY(!w->previewTool("Prev")->Enabled());
        QVERIFY(w->previewTool("Next")->Enabled());
        w->mnuPrintPreview_Click(w->previewTool("Prev"));
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));

        for (int i = 0; i < 6; ++i)
            w->mnuPrintPreview_Click(w->previewTool("Next"));
        QCOMPARE(w->vs->previewPage(), 5);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("5"));
        QVERIFY(w->previewTool("Prev")->Enabled());
        QVERIFY(!w->previewTool("Next")->Enabled());

        QImage page(60, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        w->PrintRecord(page);
        w->mnuPrintPreview_Click(w->previewTool("Next"));
        QCOMPARE(w->vs->previewPage(), 1);
        QVERIFY(!w->previewTool("Prev")->Enabled());
        QVERIFY(!w->previewTool("Next")->Enabled());
    }

    // Enter on the bar applies both boxes at once; the zoom stays within
    // 10 % to 400 % whatever the text, the box showing the zoom in force; a
    // page number out of range shows page 1. Prev and Next stay as they were.
    void enterAppliesBothBoxes_data()
    {
        QTest::addColumn<QString>("zoomText");
        QTest::addColumn<QString>("pageText");
        QTest::addColumn<QString>("zoomShown");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("pageShown");
        QTest::addColumn<bool>("inZoomBox");
        QTest::newRow("150% and 3") << "150%"
                                    << "3"
                                    << "150%" << 3 << "3" << false;
        QTest::newRow("150% and 3, Enter in the zoom box") << "150%"
                                                           << "3"
                                                           << "150%" << 3 << "3" << true;
        QTest::newRow("letters in the page box") << "150%"
                                                 << "abc"
                                                 << "150%" << 1 << "1" << false;
        QTest::newRow("page 0") << "50%"
                                << "0"
                                << "50%" << 1 << "1" << false;
        QTest::newRow("page beyond the last") << "50%"
                                              << "6"
                                              << "50%" << 1 << "1" << false;
        QTest::newRow("page with a tail") << "50%"
                                          << "4x"
                                          << "50%" << 4 << "4x" << false;
        QTest::newRow("half page to even") << "50%"
                                           << "2.5"
                                           << "50%" << 2 << "2.5" << false;
        QTest::newRow("page beyond the last before rounding") << "50%"
                                                              << "5.4"
                                                              << "50%" << 1 << "1" << false;
        QTest::newRow("zoom with a fraction") << "33.5%"
                                              << "2"
                                              << "33%" << 2 << "2" << false;
        QTest::newRow("zoom without a number") << "Page Width"
                                               << "2"
                                               << "10%" << 2 << "2" << false;
        QTest::newRow("zoom 0") << "0%"
                                << "2"
                                << "10%" << 2 << "2" << false;
        QTest::newRow("zoom below") << "-50%"
                                    << "2"
                                    << "10%" << 2 << "2" << false;
        QTest::newRow("zoom above") << "5000%"
                                    << "2"
                                    << "400%" << 2 << "2" << false;
        QTest::newRow("zoom beyond any number") << QString(400, u'9') + u'%' << "2"
                                                << "400%" << 2 << "2" << false;
    }
    void enterAppliesBothBoxes()
    {
        QFETCH(QString, zoomText);
        QFETCH(QString, pageText);
        frmPrint *w = fivePages();
        // Shown, so that a control can have the focus.
        w->window()->show();
        w->Show();
        w->vs->setPreviewPage(5);
        w->previewTool("Prev")->setEnabled(false);
        w->previewTool("Next")->setEnabled(true);
        w->previewTool("miZoom")->setText(zoomText);
        w->previewTool("PageNumber")->setText(pageText);
        QFETCH(bool, inZoomBox);
        QLineEdit *edit = pageEdit(w);
        QVERIFY(edit);
        QCOMPARE(edit->text(), pageText);
        QCOMPARE(zoomBox(w)->currentText(), zoomText);
        // The key goes where a user's key press goes: to the control that
        // has the focus in the window.
        (inZoomBox ? static_cast<QWidget *>(zoomBox(w)) : edit)->setFocus();
        QWidget *focused = w->focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Return);

        QTEST(w->previewTool("miZoom")->Text(), "zoomShown");
        QCOMPARE(w->previewTool("miZoom")->Text(), shownZoom(w));
        QCOMPARE(zoomBox(w)->currentText(), shownZoom(w));
        QTEST(w->vs->previewPage(), "page");
        QTEST(w->previewTool("PageNumber")->Text(), "pageShown");
        QVERIFY(!w->previewTool("Prev")->Enabled());
        QVERIFY(w->previewTool("Next")->Enabled());
    }

    // A choice in the zoom box: a percentage sets the zoom, the four words
    // the modes; the box always ends showing the zoom as "N%".
    void zoomChoice_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("mode");
        QTest::newRow("400%") << "400%" << 0;
        QTest::newRow("75%") << "75%" << 0;
        QTest::newRow("25%") << "25%" << 0;
        QTest::newRow("Page Width") << "Page Width" << 4;
        QTest::newRow("Whole Page") << "Whole Page" << 3;
        QTest::newRow("Two Pages") << "Two Pages" << 2;
        QTest::newRow("Thumbnails") << "Thumbnails" << 1;
    }
    void zoomChoice()
    {
        QFETCH(QString, entry);
        QFETCH(int, mode);
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        QComboBox *box = zoomBox(w);
        const int index = box->findText(entry);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCOMPARE(int(w->vs->previewWidget()->zoomMode()), mode);
        const QString shown = w->previewTool("miZoom")->Text();
        QVERIFY2(shown.endsWith(u'%') && !shown.contains(u' '), qPrintable(shown));
        QCOMPARE(shown, shownZoom(w));
        QCOMPARE(box->currentText(), shown);
        if (mode == 0)
            QCOMPARE(shown, entry);
    }

    // "Page Width" leaves the resulting percentage, which follows the
    // window's width.
    void pageWidthLeavesAPercentage()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        w->previewTool("miZoom")->setText(QStringLiteral("Page Width"));
        QComboBox *box = zoomBox(w);
        emit box->activated(box->findText(QStringLiteral("Page Width")));
        const QString first = w->previewTool("miZoom")->Text();
        QCOMPARE(first, shownZoom(w));
        QVERIFY(first != QLatin1String("100%"));

        DefaultInstance<mdiMain>()->resize(DefaultInstance<mdiMain>()->size() / 2 + QSize(100, 0));
        QTRY_VERIFY(w->previewTool("miZoom")->Text() != first);
        QCOMPARE(w->previewTool("miZoom")->Text(), shownZoom(w));
    }

    // A new request opens at the top of page 1, header row 1 in sight,
    // wherever the last document was scrolled to.
    void newRequestOpensAtTheTop()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = frmPrint::instance();
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        w->vs->setZoom(400);
        QScrollBar *down = w->vs->previewWidget()->verticalScrollBar();
        QScrollBar *across = w->vs->previewWidget()->horizontalScrollBar();
        QTRY_VERIFY(down->maximum() > 0 && across->maximum() > 0);
        down->setValue(down->maximum());
        across->setValue(across->maximum());

        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("4.4.7"), kTitle);
        settle();
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(down->value(), 0);
        QCOMPARE(across->value(), 0);
        const QRect sheet = w->vs->previewWidget()->geometry().pages.first().second;
        QVERIFY(twipsToPixels(sheet.top()) < w->vs->previewWidget()->viewport()->height());
    }

    // The close tool hides the window and takes its Window-menu entry; the
    // window keeps its document, and the next request brings both back. A
    // record's preview asks for no tour page.
    void closeThenNewRequest()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        QTRY_VERIFY(listsPreview());
        rec.pages.clear();
        const auto document = w->vs->pages();
        w->mnuPrintPreview_Click(w->previewTool("close"));
        QCOMPARE(rec.pages, QStringList{"206"});
        QVERIFY(!listsPreview());
        QVERIFY(!w->isVisible());
        QCOMPARE(LoadedInstance<frmPrint>(), w);
        QCOMPARE(w->vs->pages(), document);

        QImage page(60, 40, QImage::Format_RGB32);
        page.fill(Qt::white);
        w->PrintRecord(page);
        QTRY_VERIFY(listsPreview());
        QVERIFY(w->isVisible());
        rec.pages.clear();
        w->mnuPrintPreview_Click(w->previewTool("close"));
        QVERIFY(rec.pages.isEmpty());
        QVERIFY(!listsPreview());

        w->PrintPreview(3, QStringLiteral("1"), 1, 1, QStringLiteral("C11"), kTitle);
        QTRY_VERIFY(listsPreview());
        QCOMPARE(frmPrint::instance(), w);
    }

    // Closing the preview hands the place to the document under it, which
    // stays maximised as the preview was.
    void closeLeavesTheDocumentMaximised()
    {
        DefaultInstance<mdiMain>()->Show();
        DefaultInstance<frmCommandCentre>();
        OpenImplementationGuide(QStringLiteral("STEP 17 - ") + kTitle, QStringLiteral("127"));
        OpenEnvironmentManual(kTitle, QStringLiteral("219"));
        QMdiArea *area = DefaultInstance<mdiMain>()->findChild<QMdiArea *>();
        QTRY_VERIFY(area->currentSubWindow() && area->currentSubWindow()->isMaximized());
        QMdiSubWindow *document = area->currentSubWindow();
        frmPrint *w = fivePages();
        QTRY_COMPARE(area->currentSubWindow()->widget(), static_cast<QWidget *>(w));
        w->mnuPrintPreview_Click(w->previewTool("close"));
        QTRY_COMPARE(area->currentSubWindow(), document);
        QVERIFY(document->isMaximized());
    }

    // While the documents are shown maximised, no run of previews shown,
    // closed, documents brought forward or closed leaves the window in front
    // in the normal state, nor makes the hidden preview the active child.
    // Steps: "open:SET" (opened, or brought forward as by the Window menu),
    // "print:SET" (that document's own print tool), "close" (the preview's
    // close tool), "closebox:SET" (the document's close box).
    void documentsStayMaximisedThroughPreviews_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("second preview closed")
            << QStringList{"open:IG", "open:EM", "print:EM", "close", "open:IG", "print:IG", "close", "open:EM"};
        QTest::newRow("record preview, then manual preview")
            << QStringList{"open:EM", "open:RC", "print:RC", "close", "open:EM", "print:EM", "close", "open:RC"};
        QTest::newRow("document closed over the hidden preview")
            << QStringList{"open:IG", "open:EM", "print:EM", "close", "closebox:EM", "open:EM"};
        QTest::newRow("preview left standing, next print")
            << QStringList{"open:IG", "open:EM", "print:EM", "open:IG", "print:IG", "close", "open:EM", "print:EM"};
    }
    void documentsStayMaximisedThroughPreviews()
    {
        QFETCH(QStringList, steps);
        mdiMain *main = DefaultInstance<mdiMain>();
        main->Show();
        DefaultInstance<frmCommandCentre>();
        QMdiArea *area = main->mdiArea();
        for (const QString &step : steps) {
            const QString verb = step.section(':', 0, 0);
            const QString set = step.section(':', 1);
            if (verb == "open") {
                QVERIFY(openDocument(set));
            } else if (verb == "print") {
                FormBase *document = openDocument(set);
                printFrom(document);
            } else if (verb == "close") {
                frmPrint *w = LoadedInstance<frmPrint>();
                QVERIFY(w);
                w->mnuPrintPreview_Click(w->previewTool("close"));
            } else if (verb == "closebox") {
                QVERIFY(openDocument(set)->widget()->parentWidget()->close());
            }
            settle();
            QMdiSubWindow *front = area->currentSubWindow();
            QVERIFY2(front && front->isVisible(), qPrintable("no visible child in front after " + step));
            QVERIFY2(front->isMaximized(), qPrintable(front->windowTitle() + " not maximised after " + step));
            QVERIFY(main->activeChild() && main->activeChild()->widget()->isVisible());
        }
    }

    // The page the tour ends on after a print is the printing window's own:
    // the preview of another set that the print closes behind it asks for
    // no page of its own.
    void printAfterAnotherSetsPreviewKeepsThePrintersPage_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("action tool after the guide") << "IG"
                                                     << "AT" << QStringList{"402"};
        QTest::newRow("record after a procedure") << "MP"
                                                  << "RC" << QStringList{};
    }
    void printAfterAnotherSetsPreviewKeepsThePrintersPage()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        DefaultInstance<mdiMain>()->Show();
        DefaultInstance<frmCommandCentre>();
        printFrom(openDocument(first));
        QVERIFY(LoadedInstance<frmPrint>());
        FormBase *printer = openDocument(second);
        settle();
        QCOMPARE(DefaultInstance<mdiMain>()->activeChild(), printer);
        rec.pages.clear();
        printFrom(printer);
        QTEST(rec.pages, "pages");
        settle();
        QVERIFY(LoadedInstance<frmPrint>());
        QCOMPARE(DefaultInstance<mdiMain>()->activeChild(), static_cast<FormBase *>(LoadedInstance<frmPrint>()));
    }

    // The bar stands above the control, which fills the rest of the window.
    void controlFillsTheAreaBelowTheBar()
    {
        DefaultInstance<mdiMain>()->resize(1100, 800);
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        settle();
        QToolBar *bar = w->findChild<QToolBar *>();
        QVERIFY(bar && bar->isVisible());
        const QRect control(w->vs->mapTo(w, QPoint(0, 0)), w->vs->size());
        QCOMPARE(control.top(), bar->geometry().bottom() + 1);
        QCOMPARE(control.bottom(), w->rect().bottom());
        QCOMPARE(control.width(), w->width());
    }

    // Without an installed printer the print and page setup tools say so
    // and change nothing.
    void noPrinter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("print") << "print";
        QTest::newRow("pagesetup") << "pagesetup";
    }
    void noPrinter()
    {
        QFETCH(QString, name);
        frmPrint *w = fivePages();
        const auto document = w->vs->pages();
        setInstalledPrintersProvider([] { return QStringList(); });
        w->mnuPrintPreview_Click(w->previewTool(name));
        setInstalledPrintersProvider({});
        QCOMPARE(rec.boxes.size(), 1);
        QCOMPARE(rec.boxes.first().text, QString::fromLatin1(NoPrinterMessage));
        QCOMPARE(w->vs->pages(), document);
    }

    // The tour's "pp" step clicks the preview's tools by name, its own page
    // asked for last.
    void tourClicksThePreviewTools()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        QTRY_COMPARE(DefaultInstance<mdiMain>()->activeChild(), static_cast<FormBase *>(w));
        frmDemo *tour = DefaultInstance<frmDemo>();
        tour->showInFront();
        rec.pages.clear();
        tour->setNextTag(QStringLiteral("127/pp/bndPreview/Next"));
        tour->cmdGoNext_Click();
        QCOMPARE(w->vs->previewPage(), 2);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("2"));
        QVERIFY(w->previewTool("Prev")->Enabled());
        QCOMPARE(rec.pages, QStringList{"127"});

        rec.pages.clear();
        tour->setNextTag(QStringLiteral("219/pp/bndPreview/close"));
        tour->cmdGoNext_Click();
        QCOMPARE(rec.pages, (QStringList{"206", "219"}));
        QVERIFY(!w->isVisible());
        QCOMPARE(LoadedInstance<frmPrint>(), w);
    }

    // A long document shows page 1 at once, Prev off and Next on, while the
    // other pages come; the page box, the page shown and the scroll
    // position stay as the user left them, and once the last page is there
    // Next on it is off.
    void pagesComeAfterTheFirst()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = dozenPagesComing();
        QCOMPARE(w->vs->readyPageCount(), 1);
        QVERIFY(w->vs->morePagesComing());
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));
        QVERIFY(!w->previewTool("Prev")->Enabled());
        QVERIFY(w->previewTool("Next")->Enabled());
        w->vs->setZoom(400);
        QScrollBar *down = w->vs->previewWidget()->verticalScrollBar();
        QVERIFY(down->maximum() > 100);
        down->setValue(100);

        QTRY_VERIFY(!w->vs->morePagesComing());
        const int pages = w->vs->readyPageCount();
        QVERIFY2(pages >= 10, qPrintable(QString::number(pages)));
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));
        QCOMPARE(down->value(), 100);
        QVERIFY(w->previewTool("Next")->Enabled());
        for (int i = 1; i < pages; ++i)
            w->mnuPrintPreview_Click(w->previewTool("Next"));
        QCOMPARE(w->vs->previewPage(), pages);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QString::number(pages));
        QVERIFY(!w->previewTool("Next")->Enabled());
        QCOMPARE(sectionsOnPages(w), QStringList(pages, QStringLiteral("4.4.7")));
    }

    // Moving on while pages are coming waits for the page asked for: Next
    // beyond the pages there, and a number typed into the page box; one
    // beyond the last shows page 1 as in a finished document. The last page
    // reached before the others came leaves Next off.
    void navigationWaitsForPagesToCome()
    {
        frmPrint *w = dozenPagesComing();
        const int pages = w->vs->pageCount();
        QVERIFY(pages >= 10);

        w = dozenPagesComing();
        w->mnuPrintPreview_Click(w->previewTool("Next"));
        QCOMPARE(w->vs->previewPage(), 2);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("2"));
        QVERIFY(w->vs->morePagesComing());
        QVERIFY(w->previewTool("Next")->Enabled());
        enterPage(w, QStringLiteral("7"));
        QCOMPARE(w->vs->previewPage(), 7);
        QVERIFY(w->vs->readyPageCount() < pages);

        w = dozenPagesComing();
        enterPage(w, QString::number(pages + 1));
        QCOMPARE(w->vs->previewPage(), 1);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));

        w = dozenPagesComing();
        enterPage(w, QString::number(pages - 1));
        w->mnuPrintPreview_Click(w->previewTool("Next"));
        QCOMPARE(w->vs->previewPage(), pages);
        QTRY_VERIFY(!w->vs->morePagesComing());
        QVERIFY(!w->previewTool("Next")->Enabled());
        QCOMPARE(w->vs->previewPage(), pages);
    }

    // A new request while pages are coming replaces the document whole; a
    // refused one (no printer) leaves the coming pages as they were asked
    // for. The close tool lets them come; the close box ends them.
    void requestsWhilePagesAreComing()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = dozenPagesComing();
        const int pages = w->vs->pageCount();
        w = dozenPagesComing();
        QVERIFY(w->vs->morePagesComing());
        w = dozenPagesComing(QStringLiteral("4.5.1"));
        QTRY_VERIFY(!w->vs->morePagesComing());
        QCOMPARE(sectionsOnPages(w), QStringList(pages, QStringLiteral("4.5.1")));

        w = dozenPagesComing();
        setInstalledPrintersProvider([] { return QStringList(); });
        w->PrintPreview(2, QStringLiteral("1"), 1, 1, QStringLiteral("9.9.9"), kTitle);
        QCOMPARE(rec.boxes.size(), 1);
        setInstalledPrintersProvider({});
        QTRY_VERIFY(!w->vs->morePagesComing());
        QCOMPARE(sectionsOnPages(w), QStringList(pages, QStringLiteral("4.4.7")));

        w = dozenPagesComing();
        w->mnuPrintPreview_Click(w->previewTool("close"));
        QVERIFY(!w->isVisible());
        QTRY_VERIFY(!w->vs->morePagesComing());
        QCOMPARE(w->vs->readyPageCount(), pages);

        w = dozenPagesComing();
        QVERIFY(w->vs->morePagesComing());
        QVERIFY(w->parentWidget()->close());
        settle();
        QVERIFY(!LoadedInstance<frmPrint>());
        w = dozenPagesComing();
        QCOMPARE(w->vs->pageCount(), pages);
    }

    // The close box unloads the window, unlike the close tool: the set's
    // tour page, the entry gone, and the next request loads a new window.
    void closeBoxUnloads()
    {
        DefaultInstance<mdiMain>()->Show();
        frmPrint *w = fivePages();
        QTRY_VERIFY(listsPreview());
        rec.pages.clear();
        QVERIFY(w->parentWidget()->close());
        QCOMPARE(rec.pages, QStringList{"206"});
        QVERIFY(!listsPreview());
        settle();
        QVERIFY(!LoadedInstance<frmPrint>());
        frmPrint *again = frmPrint::instance();
        again->PrintPreview(1, QStringLiteral("1"), 1, 1, QStringLiteral("17"), kTitle);
        QTRY_VERIFY(listsPreview());
        QCOMPARE(again->previewTool("PageNumber")->Text(), QStringLiteral("1"));
    }

    // Page setup rebuilds the document only when confirmed.
    void pageSetup()
    {
        frmPrint *w = fivePages();
        const auto fivePageDocument = w->vs->pages();
        answerNextDialog(true);
        w->mnuPrintPreview_Click(w->previewTool("pagesetup"));
        QVERIFY(w->vs->pages() != fivePageDocument);
        QCOMPARE(w->previewTool("PageNumber")->Text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
