/*
 * Looks up catalogue services by code and copies one onto a document row, then clears the VAT or
 * withholding rate when the document is exempt. ServiceChoice keeps in applied_ the code whose
 * service the row last received. The constructor and remember() fill it from the row. codeLeft()
 * compares the row's code with it and then leaves the row alone, copies the service, or asks for
 * the catalogue. picked() or restoreCode() close a catalogue choice. Every copy ends by applying
 * the exemptions, taken from the setExemptions source when one is set and otherwise from the row
 * itself.
 */
#include "service_choice.h"

#include "columns.h"
#include "db/dataset.h"

#include <QVariant>

// Every sales document and its lines use the invoice's names for what is copied here.
namespace doc = col::clifacture;
namespace line = col::clifacturedetail;

std::optional<PickedService> findService(db::Connection& connection, const QString& code)
{
    // The code is trimmed and upper-cased, and the query also upper-cases the stored code, so "
    // abc " finds "ABC". An empty code never reaches the query.
    const QString key = code.trimmed().toUpper();
    if (key.isEmpty())
        return std::nullopt;
    db::Dataset article(connection, QStringLiteral("QueryService"));
    article.setSql(QStringLiteral("select * from article where upper(article) = :code"));
    article.setParam(QStringLiteral("code"), key);
    article.open();
    if (article.isEmpty())
        return std::nullopt;
    return pickedService(article);
}

Exemptions exemptionsOf(const db::Dataset& document)
{
    // RETENUEON is looked up and not required. A document without it gives noRetenue false, so its
    // rows keep their withholding. EXONORE is read directly and must exist.
    const db::Field* retenueOn = document.findField(doc::RETENUEON);
    return {document.field(doc::EXONORE).asInteger() == 1,
            retenueOn && retenueOn->asString() == QLatin1String("0")};
}

void applyExemptions(db::Dataset& row, const Exemptions& exemptions)
{
    if (exemptions.exonore)
        row.setValue(line::TVA, 0.0);
    if (exemptions.noRetenue)
        row.setValue(line::RETENUE, 0.0);
}

void applyExemptions(db::Dataset& item)
{
    applyExemptions(item, exemptionsOf(item));
}

ServiceChoice::ServiceChoice(db::Dataset& row, TypedPrice typedPrice, Text text, ServiceColumns columns)
    : row_(row), columns_(std::move(columns)), typedPrice_(typedPrice), text_(text)
{
    remember();
}

void ServiceChoice::remember()
{
    // A closed or empty dataset leaves applied_ empty, so any code typed later counts as new.
    applied_ = row_.isOpen() && row_.currentRow() >= 0
                   ? row_.field(columns_.article).asString().trimmed().toUpper()
                   : QString();
}

ServiceChoice::Outcome ServiceChoice::codeLeft(db::Connection& connection)
{
    const QString code = row_.field(columns_.article).asString().trimmed().toUpper();
    const std::optional<PickedService> service = findService(connection, code);
    if (!service)
        return Outcome::NeedsCatalogue;
    // When the code equals the last one copied, only the exemptions are applied again, so a
    // designation or price the user edited stays.
    if (code == applied_) {
        exempt();
        return Outcome::Unchanged;
    }
    // A price already typed stays; an empty or zero one takes the catalogue's.
    copy(*service, typedPrice_ == TypedPrice::Taken || row_.field(columns_.prix).asDouble() == 0);
    return Outcome::Copied;
}

void ServiceChoice::picked(const PickedService& service)
{
    row_.setValue(columns_.article, service.article);
    copy(service, true);
}

void ServiceChoice::restoreCode()
{
    // An empty remembered code writes a null value, not an empty string.
    row_.setValue(columns_.article, applied_.isEmpty() ? QVariant() : QVariant(applied_));
}

void ServiceChoice::copy(const PickedService& service, bool withPrice)
{
    const bool shortName = text_ == Text::ShortName;
    row_.setValue(columns_.designation, shortName ? service.libelle : service.designation);
    row_.setValue(columns_.tva, service.tva);
    if (!columns_.tvaReel.isEmpty())
        row_.setValue(columns_.tvaReel, service.tva);
    if (row_.findField(line::RETENUE)) // credit-note and quote lines carry no withholding
        row_.setValue(line::RETENUE, service.retenue);
    if (withPrice)
        row_.setValue(columns_.prix, shortName ? service.fullPrice : service.prix);
    // A service begins at one: a line with a price is never stored at nothing.
    if (const db::Field* quantity = columns_.quantite.isEmpty() ? nullptr : row_.findField(columns_.quantite);
        quantity && quantity->asDouble() == 0)
        row_.setValue(columns_.quantite, 1.0);
    exempt();
    // The code is stored normalised so that the next codeLeft compares like with like.
    applied_ = service.article.trimmed().toUpper();
}

void ServiceChoice::exempt()
{
    // The one-argument applyExemptions reads EXONORE from the row itself. A row without that
    // column needs the source.
    if (exemptions_)
        applyExemptions(row_, exemptions_());
    else
        applyExemptions(row_);
}
