/*
 * Shows a laid-out PageModel in a modal dialog. PageView paints one page as a cached image at a
 * pixels-per-millimetre scale, and PreviewDialog wraps it in a scroll area with a toolbar for
 * navigation, zoom, page set-up, printing and saving. Page changes go through goToPage, which
 * clamps the index and refreshes the spin box through updateStatus. Zoom changes go through
 * applyZoom, which turns the mode into a scale for the view. A dialog built from a Report lays it
 * out again through relayout_, and the window's size, its maximised state and the last save folder
 * are kept in an INI file.
 */
#include "preview_dialog.h"

#include "layout.h"
#include "outputs.h"
#include "print_output.h"
#include "render.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace reports {

namespace {

// The user's own preferences (the file that keeps the lists' column widths): the preview's size
// and the folder of the last file saved come back next time.
QString preferencesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

// Opens the preferences file for each read; the fallback comes back when the key was never kept.
QVariant kept(const QString& key, const QVariant& fallback = {})
{
    return QSettings(preferencesFile(), QSettings::IniFormat).value(key, fallback);
}

// The QSettings object is destroyed at the end of the statement, which writes the value out.
void keep(const QString& key, const QVariant& value)
{
    QSettings(preferencesFile(), QSettings::IniFormat).setValue(key, value);
}

// Keys for the dialog's last normal size, whether it was maximised, and the folder of the last
// saved file.
const QString sizeKey = QStringLiteral("Apercu/Taille");
const QString maximisedKey = QStringLiteral("Apercu/Agrandi");
const QString folderKey = QStringLiteral("Apercu/DossierEnregistrement");

} // namespace

// The paint event covers every pixel with the dark background and the page, so Qt need not clear
// the widget first.
PageView::PageView(const PageModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setPage(int page)
{
    // The same page keeps its cached image; any other page drops it so the next paint renders the
    // new one.
    if (page == page_)
        return;
    page_ = page;
    cache_ = QImage();
    update();
}

void PageView::setScale(double pixelsPerMm)
{
    // An unchanged scale returns early only when an image is cached, so the first call still
    // resizes and repaints.
    if (std::abs(pixelsPerMm - scale_) < 1e-6 && !cache_.isNull())
        return;
    scale_ = pixelsPerMm;
    cache_ = QImage();
    // The widget's size follows the page at the new scale, and the scroll area's bars follow the
    // widget.
    resize(sizeHint());
    update();
}

QSize PageView::sizeHint() const
{
    const QSizeF mm = model_.setup.size();
    // The page in pixels plus 10 on each side for the border: A4 (210 × 297 mm) at 3 px/mm gives
    // 650 × 911.
    return QSize(int(std::lround(mm.width() * scale_)) + 20, int(std::lround(mm.height() * scale_)) + 20);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    // Renders only after the cache was dropped; scale_ is pixels per millimetre, so multiplying by
    // 25.4 gives dots per inch (3 px/mm gives 76.2 dpi).
    if (cache_.isNull())
        cache_ = renderPageImage(model_, page_, scale_ * 25.4);
    // Ten pixels in from the corner, matching the border that sizeHint adds.
    p.drawImage(QPoint(10, 10), cache_);
}

PreviewDialog::PreviewDialog(PageModel model, QWidget* parent) : QDialog(parent), model_(std::move(model))
{
    build();
}

PreviewDialog::PreviewDialog(const Report& report, const RowSource& rows, QWidget* parent)
    : QDialog(parent), model_(layoutReport(report, rows)), relayout_([&report, &rows](const PageSetup& setup) {
          Report onPage = report;
          onPage.page = setup;
          return layoutReport(onPage, rows);
      })
{
    build();
}

void PreviewDialog::build()
{
    const PageModel& model = model_;
    setWindowTitle(model.title.isEmpty() ? QStringLiteral("Aperçu") : model.title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Large enough to read a page the first time, then as the user left it.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the room falls back to 1024 × 768.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize last = kept(sizeKey).toSize();
    // A kept size is shrunk to fit the free area; the first time, 90% of it, so 1280 × 768 gives
    // 1152 × 691.
    resize(last.isValid() ? last.boundedTo(room.size()) : room.size() * 0.9);
    move(room.center() - rect().center());
    if (kept(maximisedKey, false).toBool())
        setWindowState(Qt::WindowMaximized);

    toolbar_ = new QToolBar(this);
    // Adds a toolbar button that calls a member slot, with its shortcut when one is given.
    auto act = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = toolbar_->addAction(text, this, slot);
        if (!key.isEmpty())
            a->setShortcut(key);
        return a;
    };
    act(QStringLiteral("|<"), QKeySequence(), &PreviewDialog::firstPage)->setToolTip(QStringLiteral("Première page"));
    act(QStringLiteral("<"), QKeySequence(), &PreviewDialog::previousPage)->setToolTip(QStringLiteral("Page précédente"));
    pageBox_ = new QSpinBox(this);
    // At least 1, so the spin box keeps a valid range for an empty report.
    pageBox_->setRange(1, std::max(1, model.pageCount()));
    toolbar_->addWidget(pageBox_);
    pageCount_ = new QLabel(this);
    toolbar_->addWidget(pageCount_);
    act(QStringLiteral(">"), QKeySequence(), &PreviewDialog::nextPage)->setToolTip(QStringLiteral("Page suivante"));
    act(QStringLiteral(">|"), QKeySequence(), &PreviewDialog::lastPage)->setToolTip(QStringLiteral("Dernière page"));
    toolbar_->addSeparator();
    zoomBox_ = new QComboBox(this);
    zoomBox_->addItem(QStringLiteral("Largeur de page"));
    zoomBox_->addItem(QStringLiteral("Page entière"));
    // Each percent entry carries its value as item data, which setZoom finds with findData and the
    // activated handler reads back.
    for (int pct : {50, 75, 100, 125, 150, 200})
        zoomBox_->addItem(QStringLiteral("%1 %").arg(pct), pct);
    toolbar_->addWidget(zoomBox_);
    toolbar_->addSeparator();
    act(QStringLiteral("Mise en page..."), QKeySequence(), &PreviewDialog::pageSetup);
    act(QStringLiteral("Imprimer"), QKeySequence::Print, &PreviewDialog::print);
    act(QStringLiteral("Enregistrer"), QKeySequence::Save, &PreviewDialog::save);
    toolbar_->addSeparator();
    // reject goes through done, so closing also keeps the window's size.
    act(QStringLiteral("Fermer"), QKeySequence(), &QDialog::reject);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The view holds a reference to model_, so a new layout assigned to model_ is seen without
    // rebuilding the view.
    view_ = new PageView(model_, scroll_);
    scroll_->setWidget(view_);
    // With no focus on the scroll area, the dialog's keyPressEvent gets Page Up, Page Down, Home
    // and End.
    scroll_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar_);
    layout->addWidget(scroll_);

    // The spin box counts from 1, pages from 0.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    // activated fires only on the user's choice, so setZoom setting the current index does not
    // call back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            setZoom(Zoom::PageWidth);
        else if (index == 1)
            setZoom(Zoom::WholePage);
        else
            setZoom(Zoom::Percent, zoomBox_->itemData(index).toInt());
    });
    updateStatus();
    applyZoom();
    // Sized before its layout ran: the page's width follows the window once it is shown.
    QTimer::singleShot(0, this, [this] {
        // A fixed percentage does not depend on the window, so only fitted zooms are computed
        // again.
        if (zoom_ != Zoom::Percent)
            applyZoom();
    });
}

PreviewDialog::~PreviewDialog()
{
    // The printer is created on first use by printer() and owned by the dialog.
    delete printer_;
}

void PreviewDialog::done(int result)
{
    keep(maximisedKey, isMaximized());
    // Only a normal window's size is kept, so leaving it maximised does not replace the size
    // restored next time.
    if (!isMaximized() && !isMinimized())
        keep(sizeKey, size());
    QDialog::done(result);
}

int PreviewDialog::currentPage() const
{
    return view_->page();
}

void PreviewDialog::goToPage(int page)
{
    if (model_.pageCount() == 0)
        return;
    // Out-of-range requests land on the nearest page: 5 with 3 pages shows index 2 and -1 shows
    // the first, so previous and next do nothing at the ends.
    page = std::clamp(page, 0, model_.pageCount() - 1);
    view_->setPage(page);
    // Each page is shown from its top.
    scroll_->verticalScrollBar()->setValue(0);
    updateStatus();
}

void PreviewDialog::setZoom(Zoom mode, int percent)
{
    zoom_ = mode;
    percent_ = percent;
    // A percentage missing from the list leaves the combo box's entry as it is.
    const int index = mode == Zoom::PageWidth ? 0 : mode == Zoom::WholePage ? 1 : zoomBox_->findData(percent);
    if (index >= 0)
        zoomBox_->setCurrentIndex(index);
    applyZoom();
}

double PreviewDialog::scale() const
{
    return view_->scale();
}

void PreviewDialog::applyZoom()
{
    const QSizeF mm = model_.setup.size();
    // The 24 pixels of slack cover the 20-pixel border that the view adds around the page.
    QSize room = scroll_->viewport()->size() - QSize(24, 24);
    // A page taller than the window brings the vertical scroll bar, which takes its width.
    if (zoom_ == Zoom::PageWidth && !scroll_->verticalScrollBar()->isVisible()
        && mm.height() * room.width() / mm.width() + 20 > scroll_->viewport()->height())
        room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    double s = 1;
    switch (zoom_) {
    case Zoom::PageWidth:
        // Pixels per millimetre that fill the width: 776 / 210 ≈ 3.7.
        s = room.width() / mm.width();
        break;
    case Zoom::WholePage:
        // The smaller ratio, so the page fits both ways.
        s = std::min(room.width() / mm.width(), room.height() / mm.height());
        break;
    case Zoom::Percent:
        // Screen pixels per millimetre times the percentage: at 96 dpi, 100% gives about 3.78.
        s = logicalDpiX() / 25.4 * percent_ / 100.0;
        break;
    }
    // Never below half a pixel per millimetre, however small the window.
    view_->setScale(std::max(0.5, s));
}

void PreviewDialog::updateStatus()
{
    // Without the blocker, setting the value would emit valueChanged and call goToPage again.
    const QSignalBlocker block(pageBox_);
    pageBox_->setValue(currentPage() + 1);
    pageCount_->setText(QStringLiteral(" / %1 ").arg(model_.pageCount()));
}

void PreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (zoom_ != Zoom::Percent)
        applyZoom();
}

void PreviewDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        return;
    case Qt::Key_PageUp:
        previousPage();
        return;
    case Qt::Key_Home:
        firstPage();
        return;
    case Qt::Key_End:
        lastPage();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

QPrinter& PreviewDialog::printer()
{
    // Made once at high resolution and set to the model's page; later calls return the same
    // printer, with the user's choices on it.
    if (!printer_) {
        printer_ = new QPrinter(QPrinter::HighResolution);
        preparePrinter(*printer_, model_);
    }
    return *printer_;
}

void PreviewDialog::pageSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    // On cancel, the model's paper and margins are put back on the printer.
    if (dialog.exec() != QDialog::Accepted) {
        preparePrinter(printer(), model_);
        return;
    }
    // The dialog wrote its choice into the printer; it is read back in millimetres as a PageSetup.
    const QPageLayout chosen = printer().pageLayout();
    PageSetup setup;
    setup.paper = chosen.pageSize().size(QPageSize::Millimeter);
    setup.landscape = chosen.orientation() == QPageLayout::Landscape;
    setup.margins = chosen.margins(QPageLayout::Millimeter);
    setPageSetup(setup);
}

void PreviewDialog::setPageSetup(const PageSetup& setup)
{
    // Only a dialog built from a Report can lay it out again; one built from a PageModel keeps its
    // pages.
    if (relayout_) {
        const int page = currentPage();
        model_ = relayout_(setup);
        // setPage ignores the page already shown, so -1 first drops the old layout's image before
        // goToPage shows the same index.
        view_->setPage(-1); // drops the picture of the old layout
        pageBox_->setRange(1, std::max(1, model_.pageCount()));
        // Stays on the same index where it still exists: page 8 of a new 5-page layout shows the
        // fifth.
        goToPage(std::min(page, model_.pageCount() - 1));
        applyZoom();
        updateStatus();
    }
    // Either way, the printer is set to the model's page.
    preparePrinter(printer(), model_);
}

void PreviewDialog::print()
{
    QPrintDialog dialog(&printer(), this);
    // The dialog's range counts from 1, as printModel reads it.
    dialog.setMinMax(1, std::max(1, model_.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failure that is not a cancellation (cancelling aborts the printer) means printing could
    // not start.
    if (!printModel(model_, printer(), this) && printer().printerState() != QPrinter::Aborted)
        QMessageBox::warning(this, windowTitle(), noPrinterMessage);
}

bool PreviewDialog::saveAs(const QString& path)
{
    QString error;
    // The extension of path picks the format; any failure's message goes to the user.
    if (writeReportFile(model_, path, &error))
        return true;
    QMessageBox::warning(this, windowTitle(), error);
    return false;
}

void PreviewDialog::save()
{
    // Receives the filter the user picked, used below when the name has no extension.
    QString filter;
    // In the folder of the last file saved, or the documents folder the first time.
    const QString folder = kept(folderKey, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toString();
    // The report's title is offered as the file name in that folder.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Enregistrer l'état"), QDir(folder).filePath(model_.title),
        QStringLiteral("PDF (*.pdf);;Excel (*.xlsx);;Texte enrichi RTF (*.rtf)"), &filter);
    if (path.isEmpty())
        return;
    // The folder is kept even if the writing then fails.
    keep(folderKey, QFileInfo(path).absolutePath());
    QString target = path;
    // A name without an extension gets the chosen filter's, PDF otherwise; any other extension is
    // left for writeReportFile to accept or refuse.
    if (QFileInfo(target).suffix().isEmpty()) {
        if (filter.contains(QLatin1String("xlsx")))
            target += QLatin1String(".xlsx");
        else if (filter.contains(QLatin1String("rtf")))
            target += QLatin1String(".rtf");
        else
            target += QLatin1String(".pdf");
    }
    saveAs(target);
}

int previewReport(const Report& report, const RowSource& rows, QWidget* parent)
{
    // Lays the report out in the constructor; exec returns the dialog's result code.
    PreviewDialog dialog(report, rows, parent);
    return dialog.exec();
}

int previewReport(const PageModel& model, QWidget* parent)
{
    // Built from pages already laid out, so its page set-up cannot lay them out again.
    PreviewDialog dialog(model, parent);
    return dialog.exec();
}

} // namespace reports
