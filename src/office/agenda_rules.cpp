/*
 * Holds the agenda rules that sit behind its screens. These cover hour conversion between "HH:MM"
 * text and HEURE's hours.minutes double, the fixed urgency and satisfaction lists, and the mapping
 * of a filter entry to the column and value periodSql binds. They also cover the date checks and
 * the copy a postponement makes. installAgendaRules ties hourText to a calculated HEURETEXTE field
 * that is recomputed on each CalcFields.
 */
#include "agenda_rules.h"

#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "db/error.h"

#include <QRegularExpression>
#include <cmath>

namespace agenda {

namespace a = col::agenda;

std::optional<double> hourFromText(const QString& text)
{
    // One or two hour digits, then optionally a separator ':', 'h', 'H' or '.' and exactly two
    // minute digits. "9h05" gives 9.05, while "9:5" does not read.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})(?:\\s*[:hH.]\\s*(\\d{2}))?\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int hours = m.captured(1).toInt();
    // With no minutes part the capture is empty and toInt gives 0, so "14" reads as 14.0.
    const int minutes = m.captured(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours + minutes / 100.0;
}

QString hourText(double hour)
{
    // The 1e-9 keeps a stored 14.9999999999 from flooring to 14. It becomes 15 and zero minutes.
    int hours = int(std::floor(hour + 1e-9));
    int minutes = int(std::lround((hour - hours) * 100));
    if (minutes >= 100) { // 9.999 read back from a float
        ++hours;
        minutes = 0;
    }
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString hourProblem(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("L'heure est obligatoire (HH:MM).");
    if (!hourFromText(text))
        return QStringLiteral("L'heure « %1 » n'est pas une heure valide : tapez HH:MM, les minutes de 00 à 59.")
            .arg(text.trimmed());
    return {};
}

const QStringList& urgencies()
{
    static const QStringList values = {QStringLiteral("Trés Urgent"), QStringLiteral("Urgent"),
                                       QStringLiteral("Ordinaire")};
    return values;
}

const QStringList& satisfactions()
{
    static const QStringList values = {QStringLiteral("Trés bien réalisée"), QStringLiteral("bien réalisée"),
                                       QStringLiteral("réalisée"), QStringLiteral("Annulée"), postponed};
    return values;
}

const QStringList& filterEntries()
{
    // The two capitalised satisfaction entries here differ from the stored values and are mapped
    // back in filterFor. "Toutes" is in neither list, so it yields no filter.
    static const QStringList values = {QStringLiteral("Toutes"),         QStringLiteral("Trés Urgent"),
                                       QStringLiteral("Urgent"),         QStringLiteral("Ordinaire"),
                                       QStringLiteral("Trés bien réalisée"), QStringLiteral("Bien réalisée"),
                                       QStringLiteral("Réalisée"),       QStringLiteral("Annulée"),
                                       postponed};
    return values;
}

std::optional<Filter> filterFor(const QString& entry)
{
    // Urgencies are checked first. An entry found in neither list, "Toutes" included, gives
    // nothing.
    if (urgencies().contains(entry))
        return Filter{QStringLiteral("urgence"), entry};
    // The list's capitals differ from the stored values for two of them.
    if (entry == QStringLiteral("Bien réalisée"))
        return Filter{QStringLiteral("satisfait"), QStringLiteral("bien réalisée")};
    if (entry == QStringLiteral("Réalisée"))
        return Filter{QStringLiteral("satisfait"), QStringLiteral("réalisée")};
    if (satisfactions().contains(entry))
        return Filter{QStringLiteral("satisfait"), entry};
    return std::nullopt;
}

QString periodSql(const std::optional<Filter>& filter)
{
    QString sql = QStringLiteral("select * from agenda where datele BETWEEN :Asdatedu and :asdateau");
    if (filter)
        sql += QStringLiteral(" and %1 = :filtre").arg(filter->column);
    return sql + QStringLiteral(" order by datele,heure");
}

QString rangeProblem(const QDate& du, const QDate& au)
{
    if (!du.isValid())
        return QStringLiteral("La date « Du: » n'est pas une date valide.");
    if (!au.isValid())
        return QStringLiteral("La date « Au: » n'est pas une date valide.");
    // A single day, with du equal to au, is accepted.
    if (au < du)
        return QStringLiteral("La date « Au: » (%1) précède la date « Du: » (%2).")
            .arg(au.toString(QStringLiteral("dd/MM/yyyy")), du.toString(QStringLiteral("dd/MM/yyyy")));
    return {};
}

bool becamePostponed(const QString& before, const QString& now)
{
    return now == postponed && before != postponed;
}

QString reportDateProblem(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("Donnez la « Date Report » de la tâche reportée.");
    return {};
}

int addPostponedCopy(TDataservice& module, const db::Dataset& task, const QDate& day)
{
    std::unique_ptr<db::Dataset> copy = module.ownDataset(ds::iagenda);
    // The numero = -1 select opens the dataset without reading any task, only so that a row can be
    // appended.
    copy->setSql(QStringLiteral("select * from agenda where numero = -1"));
    copy->open();
    copy->append();
    // Only these five columns are copied and DATELE is set to the new day. DATEPOINTAGE, SATISFAIT
    // and the rest start unset, which leaves the copy pending.
    for (QLatin1String column : {a::NATURE, a::OBJET, a::ACTION, a::URGENCE, a::HEURE})
        copy->setValue(column, task.value(column));
    copy->setValue(a::DATELE, day);
    copy->post();
    // The number is read back after the post, from the row as stored.
    return copy->field(a::NUMERO).asInteger();
}

void installAgendaRules(db::Dataset& tasks)
{
    // A string calculated field that grids show, filled from HEURE. It is empty when HEURE is
    // null.
    tasks.addCalculatedField(HEURETEXTE, db::FieldType::String);
    tasks.addHandler(db::Dataset::Event::CalcFields, [](db::Dataset& d) {
        const db::Field& hour = d.field(a::HEURE);
        d.setValue(HEURETEXTE, hour.isNull() ? QString() : hourText(hour.asDouble()));
    });
}

} // namespace agenda
