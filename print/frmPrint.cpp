#include "print/frmPrint.h"

#include "frame/Globals.h"
#include "frame/WindowMenu.h"
#include "frame/mdiMain.h"
#include "platform/forms/Runtime.h"
#include "platform/printing/PrintControl.h"
#include "platform/settings/Settings.h"
#include "print/PageDecoration.h"
#include "print/PrintedDocuments.h"
#include "tour/TourRoutine.h"

#include <QMdiSubWindow>

using namespace platform;

namespace {
// Where the user details dialog keeps the organisation.
QString storedCompany()
{
    return GetSetting(QStringLiteral("Draftwell"), QStringLiteral("Registration"), QStringLiteral("Company"));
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

frmPrint::frmPrint() : Form(QStringLiteral("frmPrint")), vs(new PrintControl(this))
{
    setCaption(QStringLiteral("Print Preview"));
    connect(vs, &PrintControl::pageHeader, this, &frmPrint::DrawPageHeader);
    connect(vs, &PrintControl::pageFooter, this, &frmPrint::DrawPageFooter);
}

frmPrint *frmPrint::instance()
{
    if (auto *loaded = LoadedInstance<frmPrint>())
        return loaded;
    auto *window = new frmPrint;
    DefaultInstance<mdiMain>()->addChild(window);
    window->Load();
    return window;
}

void frmPrint::Form_Load()
{
    HeaderCompany = storedCompany();
    PageNumberText = QStringLiteral("1");
    updatePageTools();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(Qt::WindowMaximized);
    LastWidth = 0;
    LastHeight = 0;
    Form_Resize();
}

void frmPrint::Form_Resize()
{
    if (isMinimized() || (parentWidget() && parentWidget()->isMinimized()))
        return;
    if (LastWidth == 0) {
        LastWidth = gClientWidth;
        LastHeight = gClientHeight;
    } else {
        LastWidth = pixelsToTwips(width());
        LastHeight = pixelsToTwips(height());
    }
    vs->setGeometry(twipsRect(0, 0, LastWidth, LastHeight));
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
    const QString page = previewClosedPage(PrintedSet);
    if (!page.isEmpty())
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
    Show();
    BuildDocument();
}

void frmPrint::BuildDocument()
{
    if (vs->printerCount() == 0) {
        MsgBox(QString::fromLatin1(NoPrinterMessage), vbInformation);
        return;
    }
    if (PrintedSet == 5)
        vs->setOrientation(1);
    Show();
    setFocus();
    if (PrintedSet != 5)
        HeaderCompany = headerOrganisation(PrintedSet, RequestVersion, storedCompany());
    vs->setPreview(true);
    vs->setHeaderText(QStringLiteral(" "));
    vs->setFooterText(QStringLiteral(" "));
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
        vs->endDoc();
    }
    PageNumberText = QStringLiteral("1");
    updatePageTools();
}

void frmPrint::PrintRecord(const QImage &pic1, const QImage &pic2)
{
    m_recordPage1 = pic1;
    m_recordPage2 = pic2;
    RecordPageCount = pic2.isNull() ? 1 : 2;
    // No turn of the event loop here: queued input must not act on a
    // half-built document.
    Show();
    PrintedSet = 5;
    vs->setPreview(true);
    vs->setDocumentName(QStringLiteral("Record"));
    vs->setOrientation(1);
    vs->setHeaderText(QString());
    vs->setFooterText(QString());
    vs->startDoc();
    const QRectF area(vs->marginLeft(), vs->marginTop(), vs->pageWidth() - vs->marginLeft() - vs->marginRight(),
                      vs->pageHeight() - vs->marginTop() - vs->marginBottom());
    vs->drawPicture(m_recordPage1, area);
    if (RecordPageCount == 2) {
        vs->newPage();
        vs->drawPicture(m_recordPage2, area);
    }
    vs->endDoc();
    vs->setOrientation(0);
    PageNumberText = QStringLiteral("1");
    updatePageTools();
}

void frmPrint::updatePageTools()
{
    PrevEnabled = vs->previewPage() > 1;
    NextEnabled = vs->previewPage() < vs->pageCount();
}

void frmPrint::DrawPageHeader()
{
    PageNumberText = QString::number(vs->currentPage());
    const QString format = headerFormat(vs->pageWidth(), vs->marginLeft(), vs->marginRight());
    // Cells are handed over as they stand: an organisation with "|" or ";"
    // splits nothing.
    const QList<QStringList> first{{HeaderCompany, DocTitle}};
    const QList<QStringList> second{{SectionNumber, SectionHeading}};
    const double height = vs->tableHeight(format, first) + vs->tableHeight(format, second);
    vs->setCurrentX(vs->marginLeft());
    vs->setCurrentY(headerTop(vs->marginTop(), height));
    vs->addTable(format, first);
    vs->addTable(format, second, QColor(0xE0, 0xE0, 0xE0), true);
}

void frmPrint::DrawPageFooter()
{
    const double width = vs->pageWidth();
    vs->setCurrentX(vs->marginLeft());
    vs->setCurrentY(vs->pageHeight() - vs->marginBottom());
    vs->addTable(footerFormat(width, vs->marginLeft(), vs->marginRight()),
                 {footerRow(FooterStyle, vs->currentPage())});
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
    vs->setOrientation(0);
    FooterStyle = footerStyle;
    DocTitle = title;
    DocBody = body;
    if (!DocBody.isEmpty())
        vs->renderRtf(DocBody);
    vs->setDocumentName(DocTitle);
}

// The guide's, the procedures' and the action tools' printed texts come
// with their windows' texts; until then their documents are the decorated
// page alone.
void frmPrint::PrintIG()
{
    setDocument(QStringLiteral("ISO14001 - Implementation Guide"), 1, QByteArray());
}

void frmPrint::PrintEM()
{
    setDocument(QStringLiteral("Environment Manual"), 3, EnvironmentManualPrintText());
}

void frmPrint::PrintMP()
{
    setDocument(QStringLiteral("Management Procedures"), 3, QByteArray());
}

void frmPrint::PrintAT()
{
    setDocument(QStringLiteral("Action Tools"), 1, QByteArray());
}
