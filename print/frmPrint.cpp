#include "print/frmPrint.h"

#include "core/DocumentLayout.h"
#include "frame/Globals.h"
#include "frame/WindowMenu.h"
#include "frame/mdiMain.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Runtime.h"
#include "platform/printing/PrintControl.h"
#include "platform/settings/Settings.h"
#include "print/PageDecoration.h"
#include "print/PrintDialog.h"
#include "print/PrintedDocuments.h"
#include "tour/TourRoutine.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace platform;

namespace {
// Where the user details dialog keeps the organisation.
QString storedCompany()
{
    return GetSetting(QStringLiteral("Draftwell"), QStringLiteral("Registration"), QStringLiteral("Company"));
}

ZoomMode zoomModeOf(const QString &entry)
{
    if (entry == QLatin1String("Page Width"))
        return ZoomMode::PageWidth;
    if (entry == QLatin1String("Whole Page"))
        return ZoomMode::WholePage;
    if (entry == QLatin1String("Two Pages"))
        return ZoomMode::TwoPages;
    if (entry == QLatin1String("Thumbnails"))
        return ZoomMode::Thumbnails;
    return ZoomMode::None;
}

// The page header: one two-column table of two rows, the same on every page.
// Cells are handed over as they stand: an organisation with "|" or ";"
// splits nothing.
struct PageHeader
{
    QString format;
    QList<QStringList> first, second;
    HeaderPlace place;
};
PageHeader pageHeader(const PrintControl &vs, const QString &company, const QString &title, const QString &section,
                      const QString &heading)
{
    PageHeader h{
        headerFormat(vs.pageWidth(), vs.marginLeft(), vs.marginRight()), {{company, title}}, {{section, heading}}, {}};
    h.place = headerPlace(vs.marginTop(), vs.tableHeight(h.format, h.first) + vs.tableHeight(h.format, h.second));
    return h;
}
} // namespace

QString previewClosedPage(qint32 printedSet)
{
    switch (printedSet) {
    case 1: return QStringLiteral("127");
    case 2: return QStringLiteral("206");
    case 3: return QStringLiteral("311");
    case 4: return QStringLiteral("406");
    default: return QString();
    }
}

frmPrint::frmPrint() : Form(QStringLiteral("frmPrint"))
{
    setCaption(QStringLiteral("Print Preview"));
}

void frmPrint::buildControls()
{
    auto bars = std::make_unique<BarControl>(this);
    QString error;
    if (!bars->loadDefinition(BarDefinition, &error) || !bars->Bands(QStringLiteral("bndPreview")))
        throw std::runtime_error(
            QStringLiteral("The preview bar %1 could not be read: %2").arg(BarDefinition, error).toStdString());
    mnuPrintPreview = bars.release();
    // The bar sits above the client area; the control fills the client area.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolBar *bar = mnuPrintPreview->toolBarWidget(QStringLiteral("bndPreview"));
    bar->setMovable(false);
    layout->addWidget(bar);
    m_client = new QWidget;
    m_client->installEventFilter(this);
    layout->addWidget(m_client, 1);
    vs = new PrintControl(m_client);

    connect(vs, &PrintControl::pageHeader, this, &frmPrint::DrawPageHeader);
    connect(vs, &PrintControl::pageFooter, this, &frmPrint::DrawPageFooter);
    connect(vs, &PrintControl::zoomChanged, this, &frmPrint::vs_ZoomChanged);
    // Next stays enabled while pages are coming; the last one settles it.
    connect(vs, &PrintControl::pagesAdded, this, [this] {
        if (!vs->morePagesComing())
            updatePageTools();
    });
    connect(mnuPrintPreview, &BarControl::Click, this, &frmPrint::mnuPrintPreview_Click);
    connect(mnuPrintPreview, &BarControl::ComboChange, this, &frmPrint::mnuPrintPreview_ComboSelChange);
    connect(mnuPrintPreview, &BarControl::KeyDown, this, &frmPrint::mnuPrintPreview_KeyDown);
}

BarTool *frmPrint::previewTool(const QString &name) const
{
    BarBand *band = mnuPrintPreview->Bands(QStringLiteral("bndPreview"));
    return band ? band->Tools(name) : nullptr;
}

frmPrint *frmPrint::instance()
{
    if (auto *loaded = LoadedInstance<frmPrint>())
        return loaded;
    auto *window = new frmPrint;
    DefaultInstance<mdiMain>()->addChild(window);
    return window->Load() ? window : nullptr;
}

void frmPrint::Form_Load()
{
    buildControls();
    HeaderCompany = storedCompany();
    BarTool *zoom = previewTool(QStringLiteral("miZoom"));
    for (const char *entry : ZoomList)
        zoom->AddItem(QString::fromLatin1(entry));
    zoom->setListRows(zoom->ListCount());
    zoom->setText(QStringLiteral("75%"));
    setPageBox(1);
    updatePageTools();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
    LastWidth = 0;
    LastHeight = 0;
    Form_Resize();
    // The first layout took the main window's client size, the bar's room
    // included; once the events have run, fit the control to the area
    // below the bar.
    QTimer::singleShot(0, this, [this] {
        if (LastWidth != 0)
            Form_Resize();
    });
}

void frmPrint::Form_Resize()
{
    if (isMinimized() || (parentWidget() && parentWidget()->isMinimized()))
        return;
    const QSize client = layoutClientSize(LastWidth, {gClientWidth, gClientHeight},
                                          {pixelsToTwips(m_client->width()), pixelsToTwips(m_client->height())});
    LastWidth = client.width();
    LastHeight = client.height();
    vs->setGeometry(twipsRect(0, 0, LastWidth, LastHeight));
    showZoom();
}

bool frmPrint::eventFilter(QObject *watched, QEvent *event)
{
    // The client area gets its size from the window's layout after the
    // window's own resize; lay out again when it does.
    if (watched == m_client && event->type() == QEvent::Resize && LastWidth != 0)
        Form_Resize();
    return Form::eventFilter(watched, event);
}

void frmPrint::Form_Activate()
{
    AddWindowMenuItem(Caption(), QLatin1Char('&') + Caption(), Tag());
    MarkActiveWindow(Caption(), true, QStringLiteral("PV"));
}

void frmPrint::Form_Deactivate()
{
    MarkActiveWindow(Caption(), false, QString());
}

void frmPrint::Form_Unload(bool &)
{
    // The set's page is for the user who leaves the preview. One closed
    // behind another window (a document asking for a new printout) leaves
    // the tour on that window's page.
    mdiMain *main = LoadedInstance<mdiMain>();
    FormBase *front = main ? main->activeChild() : nullptr;
    const QString page = previewClosedPage(PrintedSet);
    if (!page.isEmpty() && (!front || front == this))
        ShowDemoPage(page);
    Hide();
    RemoveWindowMenuItem(Caption(), QLatin1Char('&') + Caption(), Tag());
}

void frmPrint::PrintPreview(qint32 pvSeCTION, const QString &pvTag, qint32 pvSelection, qint32 pvVersion,
                            const QString &Section, const QString &Title)
{
    PrintedSet = pvSeCTION;
    RequestTag = pvTag;
    RequestSelection = pvSelection;
    RequestVersion = pvVersion;
    SectionNumber = Section;
    SectionHeading = Title;
    showPreview();
    BuildDocument();
}

void frmPrint::BuildDocument()
{
    if (vs->printerCount() == 0) {
        MsgBox(QString::fromLatin1(NoPrinterMessage), vbInformation);
        return;
    }
    // Set before the document starts, which fixes its paper: a record is
    // landscape, every other document portrait, whatever the Print dialog
    // chose for the one printed before.
    vs->setOrientation(PrintedSet == 5 ? 1 : 0);
    showPreview();
    setFocus();
    if (PrintedSet != 5)
        HeaderCompany = headerOrganisation(PrintedSet, RequestVersion, storedCompany());
    vs->setPreview(true);
    vs->setHeaderText(QStringLiteral(" "));
    vs->setFooterText(QStringLiteral(" "));
    // The headers of pages still to come show this request's section, also
    // when a later request is refused before it replaces the document.
    m_pageSection = SectionNumber;
    m_pageHeading = SectionHeading;
    {
        HourglassCursor hourglass;
        vs->startDoc();
        switch (PrintedSet) {
        case 1: PrintIG(); break;
        case 2: PrintEM(); break;
        case 3: PrintMP(); break;
        case 4: PrintAT(); break;
        // The record opens and ends a document of its own; the one opened
        // above is dropped and the end below finds nothing open.
        case 5: PrintRecord(m_recordPage1, m_recordPage2); break;
        default: break;
        }
        // The body starts below the header on every page; it ends the
        // document: the preview shows its first page at once, the others as
        // they are laid out.
        if (PrintedSet >= 1 && PrintedSet <= 4 && !DocBody.isEmpty()) {
            vs->setBodyTop(pageHeader(*vs, HeaderCompany, DocTitle, m_pageSection, m_pageHeading).place.bodyTop);
            vs->endDocWithRtf(DocBody);
        } else
            vs->endDoc();
    }
    setPageBox(1);
    updatePageTools();
}

void frmPrint::PrintRecord(const Picture &pic1, const Picture &pic2)
{
    m_recordPage1 = pic1;
    m_recordPage2 = pic2;
    RecordPageCount = pic2.isNull() ? 1 : 2;
    // No turn of the event loop here: queued input must not act on a
    // half-built document.
    showPreview();
    PrintedSet = 5;
    vs->setPreview(true);
    vs->setDocumentName(QStringLiteral("Record"));
    vs->setOrientation(1);
    vs->setHeaderText(QString());
    vs->setFooterText(QString());
    vs->startDoc();
    const QRectF area(vs->marginLeft(), vs->marginTop(), vs->pageWidth() - vs->marginLeft() - vs->marginRight(),
                      vs->pageHeight() - vs->marginTop() - vs->marginBottom());
    vs->drawPicture(m_recordPage1, recordPageRect(area, m_recordPage1.size()));
    if (RecordPageCount == 2) {
        vs->newPage();
        vs->drawPicture(m_recordPage2, recordPageRect(area, m_recordPage2.size()));
    }
    vs->endDoc();
    vs->setOrientation(0);
    setPageBox(1);
    updatePageTools();
}

void frmPrint::showPreview()
{
    Show();
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    // Shown while another window is the active one (the tour's), the area
    // keeps the document in front: bring the preview forward, and give it
    // the keys so that the main window gives them back here.
    if (area && area->activeSubWindow() != sub)
        area->setActiveSubWindow(sub);
    setFocus();
    // After the close tool the area still holds this window as its current
    // child, so showing it raises no activation: raise it here, which lists
    // the window again.
    if (!isActive() && area && area->activeSubWindow() == sub)
        notifyActivate();
}

void frmPrint::updatePageTools()
{
    previewTool(QStringLiteral("Prev"))->setEnabled(vs->previewPage() > 1);
    previewTool(QStringLiteral("Next"))->setEnabled(vs->previewPage() < vs->readyPageCount() || vs->morePagesComing());
}

void frmPrint::setPageBox(int page)
{
    previewTool(QStringLiteral("PageNumber"))->setText(QString::number(page));
}

void frmPrint::showZoom()
{
    previewTool(QStringLiteral("miZoom"))->setText(QString::number(std::floor(vs->zoom()), 'f', 0) + u'%');
}

void frmPrint::vs_ZoomChanged()
{
    showZoom();
}

void frmPrint::mnuPrintPreview_Click(BarTool *Tool)
{
    if (!Tool)
        return;
    if (PrintedSet >= 1 && PrintedSet <= 4 && Tool->ToolCode() == 999)
        ShowDemoPage(previewClosedPage(PrintedSet));
    const QString name = Tool->Name();
    if (name == QLatin1String("print")) {
        PrintShownDocument(this, vs);
    } else if (name == QLatin1String("Next")) {
        // A page still to come is waited for.
        if (vs->previewPage() < vs->ensurePages(vs->previewPage() + 1))
            vs->setPreviewPage(vs->previewPage() + 1);
        setPageBox(vs->previewPage());
    } else if (name == QLatin1String("Prev")) {
        if (vs->previewPage() > 1)
            vs->setPreviewPage(vs->previewPage() - 1);
        setPageBox(vs->previewPage());
    } else if (name == QLatin1String("pagesetup")) {
        if (vs->printerCount() == 0)
            MsgBox(QString::fromLatin1(NoPrinterMessage), vbInformation);
        else if (pageSetupConfirmed())
            BuildDocument();
    } else if (name == QLatin1String("close")) {
        RemoveWindowMenuItem(Caption(), QLatin1Char('&') + Caption(), Tag());
        Hide();
        // A hidden window is no longer the active one, also where no other
        // child took its place.
        notifyDeactivate();
    }
    updatePageTools();
}

void frmPrint::mnuPrintPreview_ComboSelChange(BarTool *Tool)
{
    const QString text = Tool->Text();
    if (text.contains(u'%'))
        vs->setZoom(leadingValue(text));
    else if (const ZoomMode mode = zoomModeOf(text); mode != ZoomMode::None)
        vs->setZoomMode(mode);
    showZoom();
}

void frmPrint::mnuPrintPreview_KeyDown(int KeyCode, int)
{
    if (KeyCode != 13)
        return;
    vs->setZoom(leadingValue(previewTool(QStringLiteral("miZoom"))->Text()));
    showZoom();
    // The range holds for the number as typed; the page shown is it
    // rounded, halves to the even page.
    const double page = leadingValue(previewTool(QStringLiteral("PageNumber"))->Text());
    // Pages up to the one asked for are waited for, not the whole document.
    const int wanted = page < INT_MAX ? int(std::ceil(page)) : INT_MAX;
    if (page > 0 && page <= vs->ensurePages(wanted)) {
        vs->setPreviewPage(roundHalfEven(page));
    } else {
        vs->setPreviewPage(1);
        setPageBox(1);
    }
    // Prev and Next keep their states until the next click.
}

bool frmPrint::pageSetupConfirmed()
{
    QPrinter &printer = vs->printer();
    printer.setPageSize(vs->paperSize());
    printer.setPageMargins(QMarginsF(vs->marginLeft(), vs->marginTop(), vs->marginRight(), vs->marginBottom()) / 20,
                           QPageLayout::Point);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QPageLayout layout = printer.pageLayout();
    vs->setPaperSize(layout.pageSize());
    vs->setMargins(layout.margins(QPageLayout::Point) * 20);
    return true;
}

void frmPrint::DrawPageHeader()
{
    const PageHeader header = pageHeader(*vs, HeaderCompany, DocTitle, m_pageSection, m_pageHeading);
    vs->setCurrentX(vs->marginLeft());
    vs->setCurrentY(header.place.top);
    vs->addTable(header.format, header.first);
    vs->addTable(header.format, header.second, QColor(0xE0, 0xE0, 0xE0), true);
}

void frmPrint::DrawPageFooter()
{
    const double width = vs->pageWidth();
    vs->setCurrentX(vs->marginLeft());
    vs->setCurrentY(vs->pageHeight() - vs->marginBottom());
    vs->addTable(footerFormat(width, vs->marginLeft(), vs->marginRight()), {footerRow(FooterStyle, vs->currentPage())});
    vs->setFontSize(8);
    vs->setTableBorder(0);
    const QString format = smallPrintFormat(width, vs->marginLeft(), vs->marginRight());
    vs->addTable(format, {{QStringLiteral(" "), QStringLiteral(" ")}});
    vs->addTable(format, {smallPrintRow()});
    vs->setFontSize(11.25);
    vs->setTableBorder(7);
}

void frmPrint::setDocument(const QString &title, qint32 footerStyle, const QByteArray &body)
{
    FooterStyle = footerStyle;
    DocTitle = title;
    DocBody = BodyOverride ? BodyOverride() : body;
    vs->setDocumentName(DocTitle);
}

// Each set's one printed document, whichever page or version asked for it.
void frmPrint::PrintIG()
{
    setDocument(QStringLiteral("ISO14001 - Implementation Guide"), 1, ImplementationGuidePrintText());
}

void frmPrint::PrintEM()
{
    setDocument(QStringLiteral("Environment Manual"), 3, EnvironmentManualPrintText());
}

void frmPrint::PrintMP()
{
    setDocument(QStringLiteral("Management Procedures"), 3, ManagementProceduresPrintText());
}

void frmPrint::PrintAT()
{
    setDocument(QStringLiteral("Action Tools"), 1, ActionToolsPrintText());
}
