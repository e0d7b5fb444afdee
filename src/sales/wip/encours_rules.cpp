#include "encours_rules.h"

#include "db/dataset.h"

#include <QVariant>

const QList<SearchEntry>& encoursSearches()
{
    static const QList<SearchEntry> entries = {
        {QStringLiteral("N°"), QStringLiteral("NUMERO"), QStringLiteral("NUMERO DESC")},
        {QStringLiteral("Identité"), QStringLiteral("NOM"), QStringLiteral("NOM DESC")},
        {QStringLiteral("Service"), QStringLiteral("Article"), QStringLiteral("Article DESC")},
    };
    return entries;
}

void applyClient(db::Dataset& item, const PickedRow& client)
{
    const auto from = [&](const char* name) { return client.value(QString::fromLatin1(name)); };
    item.setValue(QStringLiteral("CLIENT"), from("CLIENT"));
    item.setValue(QStringLiteral("NOM"), from("IDENTITE"));
    item.setValue(QStringLiteral("ADRESSE"), from("ADRESSE"));
    item.setValue(QStringLiteral("MFISCAL"), from("MFISCAL"));
    item.setValue(QStringLiteral("EXONORE"), from("EXONORE"));
    item.setValue(QStringLiteral("RETENUEON"), from("RETENUE"));
}

void applyExemptions(db::Dataset& item)
{
    if (item.field(QStringLiteral("EXONORE")).asInteger() == 1)
        item.setValue(QStringLiteral("TVA"), 0.0);
    if (item.field(QStringLiteral("RETENUEON")).asString() == QLatin1String("0"))
        item.setValue(QStringLiteral("RETENUE"), 0.0);
}

std::optional<PickedService> findService(db::Connection& connection, const QString& code)
{
    const QString key = code.trimmed().toUpper();
    if (key.isEmpty())
        return std::nullopt;
    db::Dataset article(connection, QStringLiteral("QueryServiceEncours"));
    article.setSql(QStringLiteral("select * from article where upper(article) = :code"));
    article.setParam(QStringLiteral("code"), key);
    article.open();
    if (article.isEmpty())
        return std::nullopt;
    return pickedService(article);
}

ServiceChoice::ServiceChoice(db::Dataset& item) : item_(item)
{
    remember();
}

void ServiceChoice::remember()
{
    applied_ = item_.isOpen() && item_.currentRow() >= 0
                   ? item_.field(QStringLiteral("ARTICLE")).asString().trimmed().toUpper()
                   : QString();
}

ServiceChoice::Outcome ServiceChoice::codeLeft(db::Connection& connection)
{
    const QString code = item_.field(QStringLiteral("ARTICLE")).asString().trimmed().toUpper();
    const std::optional<PickedService> service = findService(connection, code);
    if (!service)
        return Outcome::NeedsCatalogue;
    if (code == applied_) {
        applyExemptions(item_);
        return Outcome::Unchanged;
    }
    copy(*service);
    return Outcome::Copied;
}

void ServiceChoice::picked(const PickedService& service)
{
    item_.setValue(QStringLiteral("ARTICLE"), service.article);
    copy(service);
}

void ServiceChoice::restoreCode()
{
    item_.setValue(QStringLiteral("ARTICLE"), applied_.isEmpty() ? QVariant() : QVariant(applied_));
}

void ServiceChoice::copy(const PickedService& service)
{
    item_.setValue(QStringLiteral("DESIGNATION"), service.designation);
    item_.setValue(QStringLiteral("TVA"), service.tva);
    item_.setValue(QStringLiteral("TVAREEL"), service.tva);
    item_.setValue(QStringLiteral("RETENUE"), service.retenue);
    item_.setValue(QStringLiteral("PRIX"), service.prix);
    applyExemptions(item_);
    applied_ = service.article.trimmed().toUpper();
}
