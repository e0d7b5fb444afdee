#pragma once

#include "page_model.h"

#include <QDialog>
#include <QImage>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;
class QAction;


namespace reports {

class RowSource;

// One page of the model, painted at the view's zoom.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(const PageModel& model, QWidget* parent = nullptr);
    void setPage(int page);
    void setScale(double pixelsPerMm);
    int page() const { return page_; }
    double scale() const { return scale_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageModel& model_;
    int page_ = 0;
    double scale_ = 3;
    QImage cache_;
};

// The modal preview: maximised, zoomed to the page width, with page navigation, zoom,
// printer set-up, print and save as PDF, spreadsheet or rich text.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };
    // Lays the report out again for another paper, orientation or margins.
    using Relayout = std::function<PageModel(const PageSetup&)>;

    // Pages laid out once: the page set-up then only chooses the printer's paper.
    explicit PreviewDialog(PageModel model, QWidget* parent = nullptr);
    // The report over its rows (both must outlive the dialog): the page set-up re-lays it.
    PreviewDialog(const Report& report, const RowSource& rows, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const; // from 0
    void goToPage(int page);
    void setZoom(Zoom mode, int percent = 100);
    Zoom zoomMode() const { return zoom_; }
    double scale() const;
    QPrinter& printer();
    const PageModel& model() const { return model_; }

    // The report on another page, laid out again when it can be; the printer follows.
    void setPageSetup(const PageSetup& setup);

    // Writes the file the user would choose; the extension picks the format.
    bool saveAs(const QString& path);

public slots:
    void firstPage() { goToPage(0); }
    void previousPage() { goToPage(currentPage() - 1); }
    void nextPage() { goToPage(currentPage() + 1); }
    void lastPage() { goToPage(model_.pageCount() - 1); }
    void pageSetup();
    void print();
    void save();

    void done(int result) override; // remembers the window's size for the next preview

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void applyZoom();
    void updateStatus();

    PageModel model_;
    Relayout relayout_;
    QPrinter* printer_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    PageView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    Zoom zoom_ = Zoom::PageWidth;
    int percent_ = 100;
};

// Lays nothing out: shows the pages already laid out, modally.
int previewReport(const PageModel& model, QWidget* parent = nullptr);
// Lays the report out and shows it modally; its page set-up re-lays it.
int previewReport(const Report& report, const RowSource& rows, QWidget* parent = nullptr);

} // namespace reports
