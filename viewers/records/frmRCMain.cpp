/*
 * Shows an example record as pictures in a scroll container, with a completed and a blank view.
 * Form_Load builds the panes and copies their widgets into members. It picks the one- or two-page
 * record from the document code, loads the pictures, places them, then runs the base Load and a
 * first resize. Form_Resize centres both views through placeRecordPictures, and Form_Activate
 * scrolls back to the top. The link bar's tools close, print either view, switch views or open.
 */
#include "viewers/records/frmRCMain.h"

#include "core/RecordLayout.h"
#include "frame/Globals.h"
#include "frame/OpenDocuments.h"
#include "platform/bars/BarControl.h"
#include "platform/forms/Geometry.h"
#include "platform/widgets/ScrollContainer.h"
#include "tour/TourRoutine.h"
#include "viewers/common/DocumentRequests.h"

#include <stdexcept>

using platform::BarTool;
using platform::Picture;
using platform::PictureBox;
using platform::pixelsToTwips;
using platform::twipsToPixels;

namespace {
// Starts from noParts, so only the header, the docked page and link strips and the pictures set
// here are on; the layout is left to layoutRecordsWindow.
DocumentPanesConfig recordPanes()
{
    DocumentPanesConfig c = noParts();
    c.header = true;
    c.pageStrip = PageStrip::Docked;
    c.navDefinition = QStringLiteral(":/content/menu/records-nav.json");
    c.linkStrip = LinkStrip::Docked;
    c.linksDefinition = QStringLiteral(":/content/menu/records-links.json");
    c.design = recordsDesign();
    c.layout = layoutRecordsWindow;
    c.pictures = true;
    return c;
}

// A null picture is turned into an exception carrying the resource path, so an unreadable picture
// ends the Load.
Picture recordPicture(const char *name)
{
    const QString source = QStringLiteral(":/content/pictures/records/%1.svg").arg(QLatin1String(name));
    Picture picture = Picture::fromSvg(source);
    if (picture.isNull())
        throw std::runtime_error(QStringLiteral("The record picture %1 could not be read.").arg(source).toStdString());
    return picture;
}

// Widget size in twips, the unit placeRecordPictures and the scroll extents work in.
QSizeF twipsSize(const QWidget *w)
{
    return QSizeF(pixelsToTwips(w->width()), pixelsToTwips(w->height()));
}

void moveTo(QWidget *w, const QPointF &twips)
{
    w->move(twipsToPixels(twips.x()), twipsToPixels(twips.y()));
}
} // namespace

frmRCMain::frmRCMain() : DocumentWindow(DocumentSet::Records, recordPanes())
{
    setWindowTitle(QStringLiteral("Records"));
}

void frmRCMain::Form_Load()
{
    buildPanes();
    // Copied into members so linkBar() and the handlers reach the pane widgets directly.
    mnuNav = panes->mnuNav;
    mnuLinks = panes->mnuLinks;
    ssScroll = panes->ssScroll;
    connect(mnuLinks, &platform::BarControl::Click, this, &frmRCMain::mnuLinks_Click);
    mnuNav->RecalcLayout();

    // The global code is read once at load; only number 511 selects the two-page record.
    RecordDocCode = gDocCode;
    mTwoPageRecord = documentNumber(RecordDocCode) == 511;
    // The completed view first; the blank one hidden until asked for.
    picRCF = new PictureBox(ssScroll->canvas());
    picRCF->setObjectName(QStringLiteral("picRCF"));
    picRCB = new PictureBox(ssScroll->canvas());
    picRCB->setObjectName(QStringLiteral("picRCB"));
    if (mTwoPageRecord) {
        picf1 = recordPicture("r1c11-completed-1");
        picf2 = recordPicture("r1c11-completed-2");
        picb1 = recordPicture("r1c11-blank-1");
        picb2 = recordPicture("r1c11-blank-2");
        // Both views get the same size, so switching between them swaps like for like.
        picRCF->setPictures({picf1, picf2}, kRecordTwoPages);
        picRCB->setPictures({picb1, picb2}, kRecordTwoPages);
    } else {
        picf1a = recordPicture("r1e1-completed");
        picb1a = recordPicture("r1e1-blank");
        picRCF->setPictures({picf1a}, kRecordOnePage);
        picRCB->setPictures({picb1a}, kRecordOnePage);
    }
    // Starting places only; the Form_Resize call at the end of Load replaces them.
    picRCF->move(twipsToPixels(3600), twipsToPixels(600));
    picRCB->move(twipsToPixels(2520), twipsToPixels(1920));
    picRCB->hide();

    panes->linkBand()->setVisible(true);
    mnuLinks->RecalcLayout();
    // Extents come from the completed view until a resize takes them from placeRecordPictures.
    ssScroll->setScrollHeight(pixelsToTwips(picRCF->height()));
    ssScroll->setScrollWidth(pixelsToTwips(picRCF->width()));

    // Tag, caption and code; maximised; the first layout from the main
    // window's published size.
    DocumentWindow::Form_Load();
    Form_Resize();
}

void frmRCMain::Form_Resize()
{
    if (!picRCF) // a window whose Load failed
        return;
    DocumentWindow::Form_Resize();
    // The base resize still runs first; nothing is placed while minimised.
    if (isMinimisedHere())
        return;
    // Centred in the container, which has the client below the header.
    const RecordPicturePlaces places = placeRecordPictures(twipsSize(ssScroll), twipsSize(picRCF), twipsSize(picRCB));
    moveTo(picRCF, places.completed);
    moveTo(picRCB, places.blank);
    // The scrollable area from placeRecordPictures, rounded to whole twips.
    ssScroll->setScrollWidth(qRound(places.scrollable.width()));
    ssScroll->setScrollHeight(qRound(places.scrollable.height()));
}

void frmRCMain::Form_Activate()
{
    DocumentWindow::Form_Activate();
    if (!picRCF)
        return;
    // Back to the top of the record; the pictures keep their left sides.
    ssScroll->setScrollPosition(0);
    // Only the vertical place is reset; the horizontal one stays from the last resize.
    picRCF->move(picRCF->x(), 0);
    picRCB->move(picRCB->x(), 0);
}

void frmRCMain::Form_Unload(bool &cancel)
{
    // mnuLinks stays null until Load has copied the panes, so the band is only hidden once they
    // were built.
    if (mnuLinks)
        panes->linkBand()->setVisible(false);
    hide();
    DocumentWindow::Form_Unload(cancel);
}

void frmRCMain::mnuLinks_Click(BarTool *Tool)
{
    if (!Tool)
        return;
    // Whatever the tool: a print request then loads the preview afresh.
    UnloadPrintPreviews();
    const QString name = Tool->Name();
    if (name == QLatin1String("Close")) {
        // By the record shown: R1.C11 for 511, R1.E1 for any other code.
        ShowDemoPage(mTwoPageRecord ? QStringLiteral("504") : QStringLiteral("600"));
        closeToHub();
    } else if (name == QLatin1String("prtRecordFilled")) {
        // For the one-page record the second picture is a null Picture, so a single page goes to
        // the request.
        requestRecordPrint(mTwoPageRecord ? picf1 : picf1a, mTwoPageRecord ? picf2 : Picture());
    } else if (name == QLatin1String("prtRecordBlank")) {
        requestRecordPrint(mTwoPageRecord ? picb1 : picb1a, mTwoPageRecord ? picb2 : Picture());
    } else if (name == QLatin1String("vwOption")) {
        toggleView(Tool);
    } else if (name == QLatin1String("Open")) {
        ShowDemoPage(QStringLiteral("503"));
    }
}

void frmRCMain::toggleView(BarTool *Tool)
{
    // Visibility relative to the canvas tracks the view's own show/hide state, whether or not the
    // window is on screen. The caption names the view the next click will show.
    if (picRCB->isVisibleTo(ssScroll->canvas())) {
        picRCF->show();
        picRCB->hide();
        Tool->setCaption(QStringLiteral("View Blank"));
        Tool->setToolTipText(QStringLiteral("View Blank Record"));
    } else {
        ShowDemoPage(QStringLiteral("502"));
        picRCB->show();
        picRCF->hide();
        Tool->setCaption(QStringLiteral("View Completed"));
        Tool->setToolTipText(QStringLiteral("View Completed Record"));
    }
    // The caption's length changed, so the bar lays its tools out again.
    mnuLinks->RecalcLayout();
}
