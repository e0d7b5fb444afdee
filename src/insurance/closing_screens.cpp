/*
 * Builds the closing screens over the shared icloture dataset: the list of days, the edit screen
 * of one day, and the Clôture Période action. That action asks for a date range and closes it
 * through closePeriod. Afterwards the list's dataset is closed and reopened so the days just
 * written appear.
 */
#include "closing_screens.h"

#include "closed_days.h"
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "date_range_dialog.h"
#include "edit_screen.h"
#include "guarded.h"
#include "handover.h"
#include "list_screen.h"

#include <QLabel>
#include <QLineEdit>

namespace k = col::cloture;

EditScreen* createClosingDayEdit(db::Dataset& days, QWidget* parent)
{
    DocumentDecl d;
    d.className = QStringLiteral("TFrmCLotureMaj");
    d.caption = QStringLiteral("CLôture");
    // The check writes O when ticked and N otherwise, which is the flag isClosedDay and the OUINON
    // column read.
    d.sections = {{QStringLiteral("Clôture des Périodes"), 1,
                   {dateField(QStringLiteral("Date"), k::DATELE),
                    checkField(QString(), k::CLOTURE, QStringLiteral("Clôturée Oui/Non"), QStringLiteral("O"),
                               QStringLiteral("N"))}}};
    // A date is required before a day can be saved.
    d.rules = [](DocumentForm& form) { form.binder().require(k::DATELE); };
    return new EditScreen(days, d, parent);
}

void closePeriodAsked(ListScreen& list)
{
    TFrmSelDateDuAu dates(&list);
    if (dates.exec() != QDialog::Accepted)
        return;
    db::Dataset& days = list.dataset();
    // The write and the re-read run under guarded. The reopen comes after the write, so the list
    // also shows days that had no row before.
    guarded([&] {
        closePeriod(days.connection(), dates.du(), dates.au(), handOver().currentUser);
        days.close();
        days.open();
    });
}

ListScreen* createClosingList(QWidget* parent)
{
    db::Dataset& days = TDataservice::shared(ds::icloture);
    ListScreenDecl decl;
    decl.className = QStringLiteral("TFRMCLOTURE");
    decl.caption = QStringLiteral("FRMCLOTURE");
    decl.dataset = ds::icloture;
    decl.table = k::table;
    // The second column shows the calculated OUINON field rather than the raw flag.
    decl.columns = {{k::DATELE, QStringLiteral("Date")}, {QLatin1String(ouiNon), QStringLiteral("Clôturée Oui/Non")}};
    decl.titleSort = false;
    decl.appendNew = true;
    decl.rowNoun = QStringLiteral("jour");
    decl.closeCaption = QStringLiteral("Quitter");
    decl.editScreen = [&days](QWidget* p) { return createClosingDayEdit(days, p); };
    auto* list = new ListScreen(decl, days, parent);
    // Nothing to search: the days come in their order.
    list->searchBox()->hide();
    list->searchLabel()->hide();
    // The button is added after the standard ones and works on the list's own dataset.
    list->addButton(QStringLiteral("Clôture Période"), [list] { closePeriodAsked(*list); });
    return list;
}
