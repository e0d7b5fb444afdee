/*
 * Opens the telephone directory. The contacts dataset is opened once and shown in a LineGrid that
 * is edited in place, with every column enterable and NUMERO as key. The directory is searched
 * through TitleSearch, using the label and line above the grid. One column list feeds both the
 * grid and the search entries, so the two cover the same fields. An event filter on the search box
 * sends the Down key to the grid.
 */
#include "directory_screen.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "guarded.h"
#include "line_grid.h"
#include "title_search.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace r = col::repertoiretelephone;

namespace {

const QList<db::DatasetModel::Column>& directoryColumns()
{
    // Built once and shared by the grid options and directorySearches.
    static const QList<db::DatasetModel::Column> columns = {
        {r::NUMERO, QStringLiteral("Numéro")},          {r::NOMPRENOM, QStringLiteral("Nom Prénom")},
        {r::NATURERELATION, QStringLiteral("Nature Relation")}, {r::SOCIETE, QStringLiteral("SOCIETE")},
        {r::EMAIL, QStringLiteral("E-MAIL")},           {r::MSNSKYPE, QStringLiteral("MSN/SKYPE")}};
    return columns;
}

// Each title searches its column and sorts by it, in increasing order.
QList<SearchEntry> directorySearches()
{
    QList<SearchEntry> entries;
    for (const auto& c : directoryColumns())
        entries.append(SearchEntry(c.title, c.field, c.field));
    return entries;
}

} // namespace

TFrmrepertoire::TFrmrepertoire(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFrmrepertoire"));
    setWindowTitle(QStringLiteral("Repertoire Téléphonique"));
    setAttribute(Qt::WA_DeleteOnClose);
    contacts_ = TDataservice::instance()->ownDataset(ds::irepertoire);
    // Opened before the grid is built on it; the open runs inside guarded.
    guarded([this] { contacts_->open(); });

    auto* layout = new QVBoxLayout(this);
    auto* band = new QHBoxLayout;
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LabelRecherche"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Recherche"));
    band->addWidget(label_);
    band->addWidget(search_, 1);
    layout->addLayout(band);

    LineGrid::Options options;
    options.columns = directoryColumns();
    for (const auto& c : directoryColumns())
        options.enterFields << c.field;
    options.keyField = r::NUMERO;
    grid_ = new LineGrid(*contacts_, options, this);
    grid_->rememberWidths(objectName());
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each context entry calls the grid's own line slot directly.
    const std::pair<const char*, void (LineGrid::*)()> entries[] = {
        {"Ajouter", &LineGrid::addLine}, {"Modifier", &LineGrid::modifyLine}, {"Supprimer", &LineGrid::deleteLine}};
    for (const auto& [caption, action] : entries) {
        auto* entry = new QAction(QString::fromUtf8(caption), grid_);
        connect(entry, &QAction::triggered, grid_, action);
        grid_->addAction(entry);
    }
    layout->addWidget(grid_, 1);

    TitleSearch::Options search;
    search.table = r::table;
    search.entries = directorySearches();
    titleSearch_ = new TitleSearch(grid_, label_, search_, search, this);
    // Lets eventFilter see the search box's keys before the box does.
    search_->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

TFrmrepertoire::~TFrmrepertoire() = default;

// Down in the search box goes to the grid.
bool TFrmrepertoire::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        grid_->setFocus(Qt::TabFocusReason);
        // Swallows the key so that the box does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
