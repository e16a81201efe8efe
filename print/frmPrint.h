#pragma once
// The print-preview window: one shared MDI child that shows the document of
// the last print request. Document windows ask for a printout through
// PrintPreview (a document of sets 1 to 4) or PrintRecord (one or two record
// pages); each request replaces the document and is kept for a rebuild.

#include "core/StepTargets.h"
#include "core/WindowRegistry.h"
#include "frame/OpenDocuments.h"
#include "platform/forms/Form.h"

#include <QImage>
#include <QString>

namespace platform {
class PrintControl;
}

// Shown when the printer list is empty (two blanks after the full stop).
inline const char *const NoPrinterMessage =
    "There are no printers installed on your computer.  This view is unavailable";

// Other code finds the preview by its capability, PreviewBarWindow.
class frmPrint : public platform::Form, public LayoutWindow, public PreviewBarWindow, public PrintRequestWindow
{
    Q_OBJECT
public:
    frmPrint();
    // The loaded window, or a new one loaded into the main window; nullptr
    // when it could not be loaded (the failure was shown).
    static frmPrint *instance();
    // The preview bar's definition (a resource path); tests replace it.
    static inline QString BarDefinition = QStringLiteral(":/content/menu/mnuPrintPreview.json");
    // When set, the body every set's document prints instead of its
    // built-in text; tests and benchmarks give long documents this way.
    static inline QByteArray (*BodyOverride)() = nullptr;

    void PrintPreview(qint32 pvSeCTION, const QString &pvTag, qint32 pvSelection, qint32 pvVersion,
                      const QString &Section, const QString &Title) override;
    // The pictures are copied: the printout does not depend on the window
    // that supplied them. Each page shows its picture as large as the
    // printable area allows, in its own proportions.
    void PrintRecord(const platform::Picture &pic1, const platform::Picture &pic2) override;
    void PrintRecord(const platform::Picture &pic1) { PrintRecord(pic1, platform::Picture()); }
    // Generates the kept request again (also after page setup).
    void BuildDocument();
    void Form_Resize() override;

    // The preview's tool bar, band bndPreview; the tour clicks its tools
    // through the handler below.
    platform::BarControl *previewBar() override { return mnuPrintPreview; }
    void mnuPrintPreview_Click(platform::BarTool *Tool) override;
    // A tool of band bndPreview by name ("Prev", "PageNumber", "miZoom").
    platform::BarTool *previewTool(const QString &name) const;

    platform::PrintControl *vs = nullptr;
    platform::BarControl *mnuPrintPreview = nullptr;

    // The last request.
    qint32 PrintedSet = 0;
    QString RequestTag;
    qint32 RequestSelection = 0;
    qint32 RequestVersion = 0;
    QString SectionNumber;
    QString SectionHeading;
    QString HeaderCompany;
    QString DocTitle;
    qint32 FooterStyle = 0;
    QByteArray DocBody;
    qint16 RecordPageCount = 0;

    // Sizes of the last layout, in twips; 0 until the first.
    int LastWidth = 0;
    int LastHeight = 0;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The bar and the preview control; throws when the bar cannot be read.
    void buildControls();
    void mnuPrintPreview_ComboSelChange(platform::BarTool *Tool);
    void mnuPrintPreview_KeyDown(int KeyCode, int Shift);
    void vs_ZoomChanged();
    void showZoom();
    void showPreview();
    void setPageBox(int page);
    // The page setup dialog; true when the user confirmed it.
    bool pageSetupConfirmed();
    void DrawPageHeader();
    void DrawPageFooter();
    void PrintIG();
    void PrintEM();
    void PrintMP();
    void PrintAT();
    void setDocument(const QString &title, qint32 footerStyle, const QByteArray &body);
    void updatePageTools();

    QWidget *m_client = nullptr; // the area below the bar, vs's whole room
    platform::Picture m_recordPage1;
    platform::Picture m_recordPage2;
    // The section in the headers of the document being laid out.
    QString m_pageSection;
    QString m_pageHeading;
};

// The zoom box's list, in order.
inline const char *const ZoomList[] = {"400%", "200%",       "100%",       "75%",       "50%",
                                       "25%",  "Page Width", "Whole Page", "Two Pages", "Thumbnails"};

// The tour page asked for when the preview of this set closes; empty for a
// record and any other set.
QString previewClosedPage(qint32 printedSet);
