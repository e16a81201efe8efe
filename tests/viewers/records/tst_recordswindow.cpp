// The Records window as its user and the tour see it: the record of its
// code, the pictures centred in the client area, the view toggle, printing
// either version as landscape pages, the preview closed on every link click,
// and closing by the record shown.
#include "core/RecordLayout.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/ScrollContainer.h"
#include "print/frmPrint.h"
#include "viewers/common/DocumentHeader.h"
#include "viewers/common/DocumentRequests.h"
#include "viewers/records/frmRCMain.h"

#include "tests/support/PdfCheck.h"

#include <QFile>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>

using namespace platform;
using namespace Qt::StringLiterals;

#include "tests/support/WindowTestSupport.h"

namespace {
const QString kPlan = u"Emergency Plan"_s;
const QString kSummary = u"Significant Aspects and Impacts Summary"_s;

// The open record window of that title.
frmRCMain *recordWindow(const QString &title)
{
    for (frmRCMain *w : loadedWith<frmRCMain>())
        if (w->Caption() == title)
            return w;
    return nullptr;
}

frmPrint *loadedPreview()
{
    const auto previews = loadedWith<frmPrint>();
    return previews.isEmpty() ? nullptr : previews.first();
}

BarTool *link(frmRCMain *w, const char *band, const char *name)
{
    return w->mnuLinks->Bands(QLatin1String(band))->Tools(QLatin1String(name));
}

// The preview's document written as a PDF file.
QString writePreviewPdf(const QTemporaryDir &dir, const QString &name)
{
    frmPrint *preview = loadedPreview();
    const QString path = dir.filePath(name);
    if (!preview)
        return path;
    QPdfWriter writer(path);
    writer.setResolution(1200);
    preview->vs->renderPages(writer, 1, preview->vs->pageCount());
    return path;
}

// The colour of the record's title bar on a page of the PDF: where the
// page's picture has it, read from the page drawn at a low resolution.
QColor titleBarColour(const QString &pdf, int page, const PagePicture &picture, QSize natural)
{
    const int dpi = 40;
    const QImage image = pdfPageImage(pdf, page, dpi);
    // The bar runs across the form's top, 16 to 46 pixels down.
    const QPointF twips(picture.rect.left() + picture.rect.width() / 2,
                        picture.rect.top() + picture.rect.height() * 31 / natural.height());
    return image.pixelColor((twips / 1440 * dpi).toPoint());
}

// The text with its white space taken out: words the reader joins, such as
// letters set closely in a column of their own, are still found.
QString unspaced(QString text)
{
    return text.remove(QRegularExpression(u"\\s+"_s));
}

// The texts of a record form's text elements, in the form's order.
QStringList formTexts(const QString &form)
{
    QFile file(u":/content/pictures/records/%1.svg"_s.arg(form));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString svg = QString::fromUtf8(file.readAll());
    QStringList texts;
    const QRegularExpression element(u"<text[^>]*>([^<]*)</text>"_s);
    for (auto it = element.globalMatch(svg); it.hasNext();)
        texts << it.next().captured(1).replace(u"&amp;"_s, u"&"_s);
    return texts;
}

// The characters of a text, sorted, without white space.
QString sortedCharacters(const QString &text)
{
    QString characters = unspaced(text);
    std::sort(characters.begin(), characters.end());
    return characters;
}

// The pictures pdfimages finds in the file (one line each).
QStringList pdfImageList(const QString &file)
{
    QStringList lines =
        runPdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(u'\n', Qt::SkipEmptyParts);
    // Two heading lines, then one per picture.
    return lines.mid(2);
}
} // namespace

class tst_recordswindow : public QObject
{
    Q_OBJECT
    WindowTestRecorder rec;
    QTemporaryDir dir;

    frmRCMain *open(const QString &title, const QString &code)
    {
        OpenRecords(title, code);
        frmRCMain *w = recordWindow(title);
        rec.pages.clear();
        return w;
    }

private slots:
    void init() { rec.startWithMainWindow(9180, 6960); }
    void cleanup() { rec.stop(); }

    // Where the pictures go for client sizes around and beyond both
    // records' sizes. Wherever they stand, both lie wholly inside the
    // scrollable area, which reaches no further than the client or the
    // form does: the whole form can be scrolled into sight, and a form that
    // fits needs no scrolling.
    void picturesByClientSize_data()
    {
        QTest::addColumn<QSizeF>("client");
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QPointF>("place");
        QTest::addColumn<QPointF>("blankPlace");
        // The blank view is given 200 by 100 twips less: it moves by its own
        // size, in the case the completed picture's size decides.
        const QSizeF plan(11400, 17655), summary(11400, 8730);
        const QPointF corner(0, 0);
        QTest::newRow("wider and higher")
            << QSizeF(14000, 20000) << plan << QPointF(1300, 1172.5) << QPointF(1400, 1222.5);
        QTest::newRow("wider but lower") << QSizeF(14000, 6000) << plan << QPointF(1300, 0) << QPointF(1400, 0);
        QTest::newRow("just wider, lower") << QSizeF(11430, 6000) << plan << QPointF(15, 0) << QPointF(115, 0);
        QTest::newRow("narrower and lower") << QSizeF(9000, 6000) << plan << corner << corner;
        QTest::newRow("narrower but higher") << QSizeF(9000, 20000) << plan << corner << corner;
        QTest::newRow("just narrower, higher") << QSizeF(11385, 20000) << plan << corner << corner;
        QTest::newRow("exactly as wide") << QSizeF(11400, 20000) << plan << corner << corner;
        QTest::newRow("exactly as high") << QSizeF(14000, 17655) << plan << QPointF(1300, 0) << QPointF(1400, 0);
        QTest::newRow("exactly its size") << QSizeF(11400, 17655) << plan << corner << corner;
        QTest::newRow("one page, wider and higher")
            << QSizeF(14000, 10000) << summary << QPointF(1300, 635) << QPointF(1400, 685);
        QTest::newRow("one page, wider but lower")
            << QSizeF(14000, 8000) << summary << QPointF(1300, 0) << QPointF(1400, 0);
        // R1.E1 in a main window 700 x 990 pixels.
        QTest::newRow("one page, narrower but higher") << QSizeF(10260, 13500) << summary << corner << corner;
        QTest::newRow("one page, narrower and lower") << QSizeF(10260, 6000) << summary << corner << corner;
        QTest::newRow("one page, exactly as high")
            << QSizeF(14000, 8730) << summary << QPointF(1300, 0) << QPointF(1400, 0);
    }
    void picturesByClientSize()
    {
        QFETCH(QSizeF, client);
        QFETCH(QSizeF, picture);
        QFETCH(QPointF, place);
        QFETCH(QPointF, blankPlace);
        const QSizeF blank(picture.width() - 200, picture.height() - 100);
        const RecordPicturePlaces places = placeRecordPictures(client, picture, blank);
        QCOMPARE(places.completed, place);
        QCOMPARE(places.blank, blankPlace);
        const QRectF scrollable(QPointF(0, 0), places.scrollable);
        QVERIFY(scrollable.contains(QRectF(places.completed, picture)));
        QVERIFY(scrollable.contains(QRectF(places.blank, blank)));
        QVERIFY(places.scrollable.width() <= std::max(client.width(), picture.width()));
        QVERIFY(places.scrollable.height() <= std::max(client.height(), picture.height()));
    }

    // The window's parts for its client: the logo at the top right, the
    // heading up to it, the container below the header down to the bottom.
    void windowLayout_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("design size") << QSize(7080, 6345);
        QTest::newRow("maximised") << QSize(19000, 12000);
        QTest::newRow("narrower than the heading") << QSize(4000, 3000);
        QTest::newRow("narrower than the logo") << QSize(1000, 300);
    }
    void windowLayout()
    {
        QFETCH(QSize, client);
        DocumentLayoutInput in;
        in.lastWidth = 1;
        in.ownWidth = client.width();
        in.ownHeight = client.height();
        in.design = recordsDesign();
        const DocumentLayout out = layoutRecordsWindow(in);
        const double W = client.width(), H = client.height();
        QCOMPARE(out.logo, std::optional<QRectF>(QRectF(W - 1500, 0, 1500, 420)));
        QCOMPARE(out.number, std::optional<QRectF>(QRectF(0, 0, 1455, 375)));
        QCOMPARE(out.heading, std::optional<QRectF>(QRectF(1440, 0, std::max(0.0, W - 1500 - 1440), 375)));
        QVERIFY(!out.gradient);
        QCOMPARE(out.pictures, std::optional<QRectF>(QRectF(0, 420, W, std::max(0.0, H - 420))));
    }

    // In the window, whatever its size, the whole record can be scrolled
    // into sight: scrolled fully right and down, the form's far corner is
    // in the part in sight, and its near corner at the start. A record
    // narrower than the client is centred across it.
    void wholeRecordReachable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("mainWindow");
        QTest::newRow("R1.E1 in 700 x 990") << "519" << QSize(700, 990);
        QTest::newRow("R1.E1 in 600 x 400") << "519" << QSize(600, 400);
        QTest::newRow("R1.E1 in 1100 x 900") << "519" << QSize(1100, 900);
        QTest::newRow("R1.C11 in 700 x 990") << "511" << QSize(700, 990);
        QTest::newRow("R1.C11 in 785 x 600") << "511" << QSize(785, 600);
    }
    void wholeRecordReachable()
    {
        QFETCH(QString, code);
        QFETCH(QSize, mainWindow);
        DefaultInstance<mdiMain>()->resize(mainWindow);
        settle();
        frmRCMain *w = open(code == u"511"_s ? kPlan : kSummary, code);
        QVERIFY(w);
        settle();
        QScrollArea *area = w->ssScroll;
        const QRect inSight = area->viewport()->rect();
        auto formInView = [&] { return QRect(w->picRCF->mapTo(area->viewport(), QPoint(0, 0)), w->picRCF->size()); };
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY2(inSight.contains(formInView().bottomRight()),
                 qPrintable(u"form %1,%2 %3x%4 in %5x%6"_s.arg(formInView().x())
                                .arg(formInView().y())
                                .arg(formInView().width())
                                .arg(formInView().height())
                                .arg(inSight.width())
                                .arg(inSight.height())));
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        QVERIFY(inSight.contains(formInView().topLeft()));
        const int clientWidth = w->panes->client->width();
        if (w->picRCF->width() < clientWidth)
            QVERIFY(std::abs(w->picRCF->x() - (clientWidth - w->picRCF->width()) / 2) <= 1);
    }

    // The window puts its pictures there: in a main window wider than the
    // record but lower, centred across and at the top.
    void windowPlacesItsPictures()
    {
        DefaultInstance<mdiMain>()->resize(1100, 600);
        frmRCMain *w = open(kPlan, u"511"_s);
        settle();
        const int W = pixelsToTwips(w->panes->client->width());
        QVERIFY(W > 11400);
        QCOMPARE(w->picRCF->x(), twipsToPixels((W - 11400) / 2.0));
        QCOMPARE(w->picRCF->y(), 0);
        QCOMPARE(w->picRCB->x(), w->picRCF->x());
        // The container fills the client area below the header strip.
        const int top = w->panes->header->logoRect().bottom() + 1;
        QCOMPARE(w->ssScroll->geometry(), QRect(0, top, w->panes->client->width(), w->panes->client->height() - top));
        // Painted again and again from one rendering of each page.
        for (int i = 0; i < 3; ++i)
            w->picRCF->grab();
        QCOMPARE(w->picf1.renderCount(), 1);
        QCOMPARE(w->picf2.renderCount(), 1);
    }

    // What a window shows for its code: R1.C11 on two pages for 511, R1.E1
    // on one page for any other code.
    void recordOfItsCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("twoPages");
        QTest::newRow("511") << "511" << true;
        QTest::newRow("519") << "519" << false;
        QTest::newRow("another code") << "512" << false;
        QTest::newRow("no number") << "R1" << false;
    }
    void recordOfItsCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, twoPages);
        frmRCMain *w = open(u"Some record"_s, code);
        QVERIFY(w);
        QCOMPARE(w->Tag(), u"[Records] - Some record"_s);
        QCOMPARE(w->RecordDocCode, code);
        QCOMPARE(w->mTwoPageRecord, twoPages);
        const QSize size = twoPages ? kRecordTwoPages : kRecordOnePage;
        QCOMPARE(w->picRCF->size(), size);
        QCOMPARE(w->picRCB->size(), size);
        QCOMPARE(w->picRCF->pictures().size(), twoPages ? 2 : 1);
        QCOMPARE(w->ssScroll->ScrollWidth(), pixelsToTwips(size.width()));
        QCOMPARE(w->ssScroll->ScrollHeight(), pixelsToTwips(size.height()));
        QVERIFY(w->picRCF->isVisibleTo(w->ssScroll));
        QVERIFY(!w->picRCB->isVisibleTo(w->ssScroll));
        QCOMPARE(link(w, "mnuRelated", "vwOption")->Caption(), u"View Blank"_s);
        QVERIFY(w->mnuLinks->Bands(u"mnuRelated"_s)->Visible());
        QCOMPARE(DefaultInstance<mdiMain>()->Caption(), u"marlven (Records)"_s);
        QVERIFY(rec.boxes.isEmpty());
    }

    // Two record windows, opened in either order, each print and close by
    // their own record.
    void eachWindowPrintsAndClosesByItsOwnRecord_data()
    {
        QTest::addColumn<bool>("planFirst");
        QTest::newRow("511 opened first") << true;
        QTest::newRow("519 opened first") << false;
    }
    void eachWindowPrintsAndClosesByItsOwnRecord()
    {
        QFETCH(bool, planFirst);
        if (planFirst) {
            OpenRecords(kPlan, u"511"_s);
            OpenRecords(kSummary, u"519"_s);
        } else {
            OpenRecords(kSummary, u"519"_s);
            OpenRecords(kPlan, u"511"_s);
        }
        QPointer<frmRCMain> plan = recordWindow(kPlan), summary = recordWindow(kSummary);
        QVERIFY(plan && summary);
        struct Case
        {
            frmRCMain *w;
            int pages;
            QString closePage;
        };
        for (const Case &c : {Case{plan, 2, u"504"_s}, Case{summary, 1, u"600"_s}}) {
            for (const char *tool : {"prtRecordFilled", "prtRecordBlank"}) {
                c.w->mnuLinks_Click(link(c.w, "subPrint", tool));
                frmPrint *preview = loadedPreview();
                QVERIFY(preview);
                QCOMPARE(preview->PrintedSet, 5);
                QCOMPARE(preview->vs->pageCount(), c.pages);
                for (const PrintPage &page : *preview->vs->pages())
                    QVERIFY(page.size.width() > page.size.height());
            }
        }
        rec.pages.clear();
        summary->mnuLinks_Click(link(summary, "mnuRelated", "Close"));
        plan->mnuLinks_Click(link(plan, "mnuRelated", "Close"));
        QCOMPARE(rec.pages, (QStringList{u"600"_s, u"504"_s}));
        settle();
        QVERIFY(!plan && !summary);
        QVERIFY(!gDocWindowOpen);
    }

    // The Part's close page went by the code, not by the record shown: a
    // window of another code shows R1.E1 and closes with R1.E1's page.
    void anotherCodeClosesAsTheRecordItShows()
    {
        frmRCMain *w = open(u"Some record"_s, u"512"_s);
        w->mnuLinks_Click(link(w, "subPrint", "prtRecordFilled"));
        QCOMPARE(loadedPreview()->vs->pageCount(), 1);
        rec.pages.clear();
        w->mnuLinks_Click(link(w, "mnuRelated", "Close"));
        QCOMPARE(rec.pages, QStringList{u"600"_s});
    }

    // Twice round: blank, then completed again; only the way to blank asks
    // for its page.
    // The header strip of the document windows: the number and heading
    // panels, empty, at their places, and the logo at the top right of the
    // client whatever its width; the record scrolls below it.
    void headerStrip()
    {
        frmRCMain *w = open(kPlan, u"511"_s);
        settle();
        for (const QSize &mainWindow : {QSize(1100, 800), QSize(640, 480)}) {
            DefaultInstance<mdiMain>()->resize(mainWindow);
            settle();
            const DocumentHeader *header = w->panes->header;
            QVERIFY(header && header->isVisible());
            QVERIFY(header->numberCaption().isEmpty() && header->headingCaption().isEmpty());
            QCOMPARE(header->numberRect(), twipsRect(0, 0, 1455, 375));
            QCOMPARE(header->headingRect().topLeft(), twipsRect(1440, 0, 4935, 375).topLeft());
            QVERIFY(header->gradientRect().isEmpty());
            QCOMPARE(header->pos(), QPoint(0, 0));
            const QRect logo = header->logoRect();
            QCOMPARE(logo, QRect(w->panes->client->width() - 100, 0, 100, 28));
            QVERIFY(!w->ssScroll->geometry().intersects(logo));
            QCOMPARE(w->ssScroll->geometry().bottom() + 1, w->panes->client->height());
        }
    }

    // The view toggle keeps the width the bar gives it, so the tools after
    // it stay under the pointer, and either caption fits in it.
    void viewToggleKeepsItsWidth()
    {
        frmRCMain *w = open(kPlan, u"511"_s);
        settle();
        auto *bar = qobject_cast<QToolBar *>(w->panes->ssMnuLinks);
        QVERIFY(bar);
        auto button = [bar](const QString &caption) -> QToolButton * {
            for (QToolButton *b : bar->findChildren<QToolButton *>())
                if (b->text() == caption)
                    return b;
            return nullptr;
        };
        BarTool *toggle = link(w, "mnuRelated", "vwOption");
        QToolButton *view = button(u"View Blank"_s);
        QVERIFY(view && button(u"Open Blank"_s) && button(u"Close"_s));
        const QRect open = button(u"Open Blank"_s)->geometry();
        const QRect close = button(u"Close"_s)->geometry();
        // The definition's 80 pixels for the caption, and the style's margins.
        const int width = view->width();
        QVERIFY(width >= 80);
        for (const QString &caption : {u"View Completed"_s, u"View Blank"_s}) {
            w->mnuLinks_Click(toggle);
            settle();
            QCOMPARE(view->text(), caption);
            QCOMPARE(view->width(), width);
            QVERIFY2(view->fontMetrics().horizontalAdvance(caption) + 4 <= view->width(), qPrintable(caption));
            QCOMPARE(button(u"Open Blank"_s)->geometry(), open);
            QCOMPARE(button(u"Close"_s)->geometry(), close);
        }
    }

    // A blank form is for the user's own site: it names no sample
    // organisation, though its footer line stays; the completed example
    // keeps the sample's name.
    void blankFormsNameNoOrganisation()
    {
        const QString dir = u":/content/pictures/records/"_s;
        for (const char *name :
             {"r1c11-blank-1", "r1c11-blank-2", "r1e1-blank", "r1c11-completed-1", "r1e1-completed"}) {
            QFile file(dir + QLatin1String(name) + u".svg"_s);
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            const QString svg = QString::fromUtf8(file.readAll());
            const bool blank = QByteArray(name).contains("blank");
            QCOMPARE(svg.contains(u"Fenwold"_s), !blank);
            QVERIFY2(svg.contains(u">Environmental Management System  \u2022  R1."_s)
                         || svg.contains(u"Inc  \u2022  Environmental Management System  \u2022  R1."_s),
                     name);
        }
    }

    void viewToggleTwice()
    {
        frmRCMain *w = open(kPlan, u"511"_s);
        BarTool *toggle = link(w, "mnuRelated", "vwOption");
        emit w->mnuLinks->Click(toggle);
        QCOMPARE(toggle->Caption(), u"View Completed"_s);
        QCOMPARE(toggle->ToolTipText(), u"View Completed Record"_s);
        QVERIFY(w->picRCB->isVisibleTo(w->ssScroll));
        QVERIFY(!w->picRCF->isVisibleTo(w->ssScroll));
        emit w->mnuLinks->Click(toggle);
        QCOMPARE(toggle->Caption(), u"View Blank"_s);
        QCOMPARE(toggle->ToolTipText(), u"View Blank Record"_s);
        QVERIFY(w->picRCF->isVisibleTo(w->ssScroll));
        QVERIFY(!w->picRCB->isVisibleTo(w->ssScroll));
        QCOMPARE(rec.pages, QStringList{u"502"_s});
        // Printing does not follow the view: blank is blank whatever is shown.
        w->mnuLinks_Click(link(w, "subPrint", "prtRecordBlank"));
        const auto &shown = std::get<PagePicture>(loadedPreview()->vs->pages()->first().items.first());
        QVERIFY(shown.drawing == w->picb1);
    }

    // Any link click first closes an open preview, of whatever document;
    // a print request then loads a new one.
    void everyLinkClickClosesAnOpenPreview_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("printed");
        // 206: the manual's preview closing.
        QTest::newRow("Print Options") << "mnuRelated"
                                       << "Print" << QStringList{"206"} << false;
        QTest::newRow("View Blank") << "mnuRelated"
                                    << "vwOption" << QStringList{"206", "502"} << false;
        QTest::newRow("Open Blank") << "mnuRelated"
                                    << "Open" << QStringList{"206", "503"} << false;
        QTest::newRow("Close") << "mnuRelated"
                               << "Close" << QStringList{"206", "504"} << false;
        QTest::newRow("Print Blank") << "subPrint"
                                     << "prtRecordBlank" << QStringList{"206"} << true;
        QTest::newRow("Print Completed") << "subPrint"
                                         << "prtRecordFilled" << QStringList{"206"} << true;
    }
    void everyLinkClickClosesAnOpenPreview()
    {
        QFETCH(QString, band);
        QFETCH(QString, tool);
        QFETCH(QStringList, pages);
        QFETCH(bool, printed);
        frmRCMain *w = open(kPlan, u"511"_s);
        requestPrint(DocumentSet::EnvironmentManual, 1, u"Section 4.4.7"_s, u"Heading"_s);
        QPointer<frmPrint> before = loadedPreview();
        QVERIFY(before);
        rec.pages.clear();
        emit w->mnuLinks->Click(w->mnuLinks->Bands(band)->Tools(tool));
        QCOMPARE(rec.pages, pages);
        settle();
        QVERIFY(!before);
        frmPrint *after = loadedPreview();
        QCOMPARE(after != nullptr, printed);
        if (after)
            QCOMPARE(after->PrintedSet, 5);
    }

    // The page bar's arrows move nothing and ask for nothing.
    void arrowsDoNothing()
    {
        frmRCMain *w = open(kPlan, u"511"_s);
        const QPoint place = w->picRCF->pos();
        for (BarTool *arrow : w->mnuNav->Bands(u"Nav"_s)->Tools())
            emit w->mnuNav->Click(arrow);
        QVERIFY(rec.pages.isEmpty());
        QCOMPARE(w->picRCF->pos(), place);
        QVERIFY(w->picRCF->isVisibleTo(w->ssScroll));
    }

    // Each activation brings the record back to its top.
    void activationScrollsBackToTheTop()
    {
        frmRCMain *plan = open(kPlan, u"511"_s);
        frmRCMain *summary = open(kSummary, u"519"_s);
        QVERIFY(plan && summary);
        plan->ssScroll->verticalScrollBar()->setValue(200);
        OpenRecords(kPlan, u"511"_s); // brought forward again
        settle();
        QCOMPARE(plan->ssScroll->verticalScrollBar()->value(), 0);
        QCOMPARE(plan->picRCF->y(), 0);
    }

    // The printed record as a PDF: landscape pages, as many as the record
    // has, nothing around the form (no header or footer text), and the form
    // drawn as vectors in its own proportions: no picture in the file to be
    // scaled up from screen pixels, yet the form on every page, its words
    // as text in embedded fonts.
    void printedRecordAsPdf_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QStringList>("forms"); // each page's picture
        QTest::newRow("R1.C11 completed")
            << "511"
            << "prtRecordFilled" << 2 << QStringList{u"r1c11-completed-1"_s, u"r1c11-completed-2"_s};
        QTest::newRow("R1.C11 blank") << "511"
                                      << "prtRecordBlank" << 2 << QStringList{u"r1c11-blank-1"_s, u"r1c11-blank-2"_s};
        QTest::newRow("R1.E1 completed") << "519"
                                         << "prtRecordFilled" << 1 << QStringList{u"r1e1-completed"_s};
        QTest::newRow("R1.E1 blank") << "519"
                                     << "prtRecordBlank" << 1 << QStringList{u"r1e1-blank"_s};
    }
    void printedRecordAsPdf()
    {
        QFETCH(QString, code);
        QFETCH(QString, tool);
        QFETCH(int, pageCount);
        QFETCH(QStringList, forms);
        frmRCMain *w = open(u"Record"_s, code);
        w->mnuLinks_Click(link(w, "subPrint", tool.toLatin1().constData()));
        frmPrint *preview = loadedPreview();
        QVERIFY(preview);
        // The pages of the version asked for, whichever view is shown.
        const bool blank = tool == u"prtRecordBlank";
        const QList<Picture> expected = pageCount == 2 ? (blank ? QList<Picture>{w->picb1, w->picb2}
                                                                : QList<Picture>{w->picf1, w->picf2})
                                                       : QList<Picture>{blank ? w->picb1a : w->picf1a};
        QCOMPARE(preview->vs->pageCount(), pageCount);
        for (int i = 0; i < pageCount; ++i)
            QVERIFY(std::get<PagePicture>(preview->vs->pages()->at(i).items.first()).drawing == expected.at(i));
        // The form in its own proportions, as large as the printable area
        // allows.
        for (const PrintPage &page : *preview->vs->pages()) {
            QCOMPARE(page.items.size(), 1);
            const PagePicture &picture = std::get<PagePicture>(page.items.first());
            const QSize natural = picture.drawing.size();
            QVERIFY(qAbs(picture.rect.width() / picture.rect.height() - double(natural.width()) / natural.height())
                    < 1e-6);
            QVERIFY(picture.rect.height() > page.size.height() - 2 * 1440 - 1
                    || picture.rect.width() > page.size.width() - 2 * 1440 - 1);
        }

        const QString pdf = writePreviewPdf(dir, QStringLiteral("record-%1-%2.pdf").arg(code, tool));
        const QList<QSizeF> sizes = pdfPageSizes(pdf);
        QCOMPARE(sizes.size(), pageCount);
        for (const QSizeF &s : sizes) {
            QCOMPARE(qRound(s.width()), qRound(kA4HeightPts));
            QCOMPARE(qRound(s.height()), qRound(kA4WidthPts));
        }
        QVERIFY(pdfImageList(pdf).isEmpty());
        const QList<PdfFont> fonts = pdfFonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const PdfFont &font : fonts)
            QVERIFY2(font.embedded, qPrintable(font.name));
        for (int page = 1; page <= pageCount; ++page) {
            // Each of the form's texts, as it reads, and no other text: no
            // page header or footer.
            const QString text = pdfPageText(pdf, page);
            const QStringList texts = formTexts(forms.at(page - 1));
            QVERIFY(!texts.isEmpty());
            for (const QString &expected : texts)
                QVERIFY2(unspaced(text).contains(unspaced(expected)), qPrintable(expected));
            QCOMPARE(sortedCharacters(text), sortedCharacters(texts.join(u' ')));
            const PagePicture &picture = std::get<PagePicture>(preview->vs->pages()->at(page - 1).items.first());
            const QColor bar = titleBarColour(pdf, page, picture, picture.drawing.size());
            QVERIFY2(bar.green() > bar.red() + 30 && bar.green() < 160, qPrintable(bar.name()));
        }
    }

    // Closing the records window leaves its preview as it was: the preview
    // holds its own copies of the pictures.
    void previewOutlivesTheRecordsWindow()
    {
        QPointer<frmRCMain> w = open(kPlan, u"511"_s);
        w->mnuLinks_Click(link(w, "subPrint", "prtRecordFilled"));
        w->Unload(); // its close box, which closes no preview
        settle();
        QVERIFY(!w);
        frmPrint *preview = loadedPreview();
        QVERIFY(preview);
        QCOMPARE(preview->vs->pageCount(), 2);
        // Drawn again at another zoom and written out after the window went.
        preview->vs->setZoom(400);
        preview->vs->previewWidget()->grab();
        const QString pdf = writePreviewPdf(dir, QStringLiteral("after-close.pdf"));
        const PagePicture &second = std::get<PagePicture>(preview->vs->pages()->at(1).items.first());
        const QColor bar = titleBarColour(pdf, 2, second, second.drawing.size());
        QVERIFY2(bar.green() > bar.red() + 30, qPrintable(bar.name()));
        // A rebuild, as after page setup, from the kept pictures.
        preview->BuildDocument();
        QCOMPARE(preview->vs->pageCount(), 2);
    }
};

QTEST_MAIN(tst_recordswindow)
#include "tst_recordswindow.moc"
