/*
 * Builds the work-in-progress selection for one client: its query, a file-number filter and the
 * dialog that reopens the items with them. The constructor and each filter change call
 * FiltrerAffichage. It rebuilds the statement from the filter's text, binds the client and reopens
 * the dataset.
 */
#include "encours_select.h"

#include "columns.h"
#include "data_grid.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "encours_rules.h"
#include "guarded.h"
#include "search_sql.h"

#include <QLineEdit>

namespace e = col::encoursdetail;

SearchStatement encoursSelectSql(const QString& dossierPrefix)
{
    // Only items not yet invoiced (nfacture null) of the client bound as :client.
    SearchStatement st{QStringLiteral("select * from encoursdetail where nfacture is null and client = :client"), {}};
    // An empty prefix adds no condition, so every uninvoiced item of the client shows. A prefix
    // such as "24" adds a prefix match on numerodossier through :dossier.
    if (!dossierPrefix.isEmpty()) {
        st.sql += QStringLiteral(" and ") + prefixCondition(QStringLiteral("numerodossier"), QStringLiteral("dossier"));
        st.params.append({QStringLiteral("dossier"), prefixPattern(dossierPrefix)});
    }
    st.sql += QStringLiteral(" order by numero desc");
    return st;
}

TfrmencoursSelect::TfrmencoursSelect(const QVariant& client, QWidget* parent)
    : MarkSelect(TDataservice::instance()->ownDataset(ds::iencours),
                 {{e::NUMERO, QStringLiteral("N°Encours")},
                  {e::DATELE, QStringLiteral("Date")},
                  {e::NUMERODOSSIER, QStringLiteral("N°Dossier")},
                  {e::ARTICLE, QStringLiteral("Article")},
                  {e::DESIGNATION, QStringLiteral("Désignation")},
                  {e::HTAXE, QStringLiteral("H.TAXE")},
                  {e::TVA, QStringLiteral("TVA")},
                  {e::TOTAL, QStringLiteral("TOTAL")},
                  {e::MTRETENUE, QStringLiteral("Retenue S.")},
                  {wip::NETAPAYER, QStringLiteral("Net à Payer")},
                  {e::SELECTON, QStringLiteral("O/N")}},
                 e::SELECTON, parent),
      client_(client)
{
    setObjectName(QStringLiteral("TfrmencoursSelect"));
    setWindowTitle(QStringLiteral("Encours Client"));
    // The filter box is created before the first FiltrerAffichage, which reads its text.
    filter_ = addFilter(QStringLiteral("N°Dossier"), [this] { FiltrerAffichage(); });
    resize(900, 420);
    FiltrerAffichage();
}

void TfrmencoursSelect::FiltrerAffichage()
{
    guarded([this] {
        // The text is trimmed, so a filter of spaces alone means no prefix and shows every item.
        encoursSelectSql(filter_->text().trimmed()).applyTo(items());
        items().setParam(QStringLiteral("client"), client_);
        items().open();
    });
    // Runs outside guarded, so it also runs when the reopen failed.
    grid()->showCurrentRow();
}
