/*
 * Produces the TEIF XML of an invoice or a credit note. readDocument loads the document through
 * readInvoice or readAvoir. It takes each client field from the document, falling back to the
 * client record when the document's copy is empty. It reads the lines, setting text-only lines
 * apart, and checks every datum, throwing one TeifError that lists all problems before any XML
 * exists. Writer then writes the checked Document in a fixed element order. buildTeif joins these
 * two steps, and writeTeif saves the result to a file.
 */
#include "teif_invoice.h"

#include "avoir_print.h"
#include "columns.h"
#include "db/dataset.h"
#include "files/whole_file.h"
#include "invoice_print.h"
#include "money/millimes.h"
#include "unit_words.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QXmlStreamWriter>
#include <vector>

namespace sales::teif {

namespace {

// A credit note's columns bear the invoice's names.
namespace inv = ::col::clifacture;
namespace l = ::col::clifacturedetail;
namespace c = ::col::client;

using money::Millimes;

// The field captions of the screens where the user puts a missing datum right.
namespace caption {
const QString taxNumber = QStringLiteral("Matricule Fiscal");
const QString name = QStringLiteral("Raison Sociale");
const QString address = QStringLiteral("Adresse");
const QString country = QStringLiteral("Pays");
const QString date = QStringLiteral("Date");
} // namespace caption

// Limits of the format's fields, in characters.
constexpr int identifierLength = 35;
// Line descriptions, free texts, addresses and amount words are cut to this many characters with
// left().
constexpr int descriptionLength = 500;
// cityLength and postalCodeLength cut the city and the postal code in partner().
constexpr int cityLength = 35;
constexpr int postalCodeLength = 17;

// Uppercases the identifier and removes whitespace, slashes, dots and hyphens, so
// "1234567/a/b/m/000" becomes "1234567ABM000".
QString compact(const QString& identifier)
{
    static const QRegularExpression separators(QStringLiteral("[\\s/.\\-]"));
    QString text = identifier.toUpper();
    text.remove(separators);
    return text;
}

// Dinars with three decimals and a point, no separator: "1310.000", "-2.500".
QString amountText(Millimes amount)
{
    const qint64 v = amount.millimes();
    const qint64 whole = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(whole / 1000)
        .arg(whole % 1000, 3, 10, QLatin1Char('0'));
}

Millimes millimes(const QVariant& amount)
{
    // A null or non-numeric QVariant converts to 0.0, giving zero millimes.
    return Millimes::fromAmount(amount.toDouble());
}

// A rate or a quantity without trailing zeros: "19", "18.5", "2.25".
QString decimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString plainText(const QString& text)
{
    // Text Qt takes for HTML is converted to plain text. simplified() then collapses runs of
    // whitespace and newlines into single spaces.
    const QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return plain.simplified();
}

// An invalid QDate gives an empty string.
QString ddMMyy(const QDate& date)
{
    return date.toString(QStringLiteral("ddMMyy"));
}

struct Line {
    QString code;
    QString description;
    double quantity = 0;
    double price = 0;
    double discount = 0; // percent
    double rate = 0;     // VAT percent
    Millimes gross;      // before the discount
    Millimes net;        // HTAXE
};

// The client's record, where the document's own copy is empty.
struct ClientRecord {
    // Every field is trimmed in readClient; the record is all empty when the client has no row.
    QString name, street, city, postalCode, identifier, country, currency;
};

// When no client row matches, an empty record is returned, so each fallback is empty and
// readDocument reports the missing data.
ClientRecord readClient(db::Connection& connection, const QVariant& client)
{
    db::Dataset q(connection, QStringLiteral("QueryClient"));
    q.setSql(QStringLiteral("select identite, adresse, ville, cpostal, mfiscal, pays, devise from client "
                            "where client = :client"));
    q.setParam(QStringLiteral("client"), client);
    q.open();
    if (q.isEmpty())
        return {};
    const auto text = [&](QLatin1String column) { return q.field(column).asString().trimmed(); };
    return {text(c::IDENTITE), text(c::ADRESSE), text(c::VILLE), text(c::CPOSTAL),
            text(c::MFISCAL),  text(c::PAYS),    text(c::DEVISE)};
}

// The lines in line order; a line of text alone (no code, no amount) is kept apart as free text.
std::vector<Line> readLines(db::Connection& connection, Kind kind, int number, QStringList& texts)
{
    const bool invoice = kind == Kind::Invoice;
    db::Dataset q(connection, QStringLiteral("QueryLignesTeif"));
    // The table name comes only from the two literals, chosen by the kind.
    q.setSql(QStringLiteral("select * from %1 where nfacture = :numero order by lg")
                 .arg(invoice ? QLatin1String("clifacturedetail") : QLatin1String("cliavoirdetail")));
    q.setParam(QStringLiteral("numero"), number);
    q.open();
    std::vector<Line> lines;
    for (q.first(); !q.eof(); q.next()) {
        Line line;
        line.code = q.field(l::ARTICLE).asString().trimmed();
        line.description = plainText(q.field(l::DESIGNATION).asString());
        // Only invoice lines fall back to LIBELLESERVICE when their designation is empty.
        if (line.description.isEmpty() && invoice)
            line.description = q.field(l::LIBELLESERVICE).asString().simplified();
        line.quantity = q.field(l::QUANTITE).asDouble();
        line.price = q.field(l::PRIX).asDouble();
        line.discount = q.field(l::REMISE).asDouble();
        line.rate = q.field(l::TVA).asDouble();
        line.gross = millimes(q.value(l::HTAXEBRUT));
        line.net = millimes(q.value(l::HTAXE));
        // A line with no code and a zero gross amount is free text. It goes to texts when its
        // description is not empty and is dropped otherwise. Either way it is not a line, so item
        // numbers in the XML count only the kept lines.
        if (line.code.isEmpty() && line.gross.isZero()) {
            if (!line.description.isEmpty())
                texts << line.description.left(descriptionLength);
            continue;
        }
        lines.push_back(line);
    }
    return lines;
}

// Every datum the file needs, gathered and checked before a byte is written.
struct Document {
    Kind kind = Kind::Invoice;
    InvoiceData data;
    // The sender is the compacted tax number returned by senderTaxNumber; it is empty when the
    // number's shape does not match.
    QString sender;
    // receiver is set only when the receiver's identifier passes receiverId and the length check.
    PartyId receiver;
    QString clientName, street, city, postalCode, country;
    QString currency;
    std::vector<Line> lines;
    QStringList texts;
    // corrected is filled only for credit notes, and lists the invoices they correct.
    std::vector<CorrectedInvoice> corrected;
};

Document readDocument(db::Connection& connection, Kind kind, int number)
{
    const bool invoice = kind == Kind::Invoice;
    std::optional<InvoiceData> data =
        invoice ? readInvoice(connection, number) : readAvoir(connection, creditNotePrint(), number);
    // An unknown document throws a single message without the true flag that the validation error
    // below passes.
    if (!data)
        throw TeifError({invoice ? QStringLiteral("facture inconnue : %1").arg(number)
                                 : creditNotePrint().unknown.arg(number)});
    Document d;
    d.kind = kind;
    d.data = std::move(*data);
    const InvoiceData& doc = d.data;
    const ClientRecord client = readClient(connection, doc.header.value(inv::CLIENT));
    // Uses the document's trimmed value, or the client record's value when that is empty.
    const auto own = [&](QLatin1String column, const QString& fallback) {
        const QString text = doc.text(column).trimmed();
        return text.isEmpty() ? fallback : text;
    };
    d.clientName = own(inv::IDENTITE, client.name);
    d.street = own(inv::ADRESSE, client.street);
    d.city = own(inv::VILLE, client.city);
    d.postalCode = own(inv::CPOSTAL, client.postalCode);
    // The currency whose words the document states its total in.
    d.currency = (invoice ? doc.text(inv::DEVISE) : client.currency).trimmed().toUpper();
    static const QRegularExpression isoCurrency(QStringLiteral("^[A-Z]{3}$"));
    if (!isoCurrency.match(d.currency).hasMatch())
        d.currency = QStringLiteral("TND");
    d.lines = readLines(connection, kind, number, d.texts);
    if (!invoice)
        d.corrected = correctedInvoiceList(connection, number);

    // Every problem is prefixed with this label, for example "Avoir N° 12 (NAME)", so messages
    // from several documents can be told apart.
    const QString who = QStringLiteral("%1 N° %2%3")
                            .arg(invoice ? QStringLiteral("Facture") : QStringLiteral("Avoir"))
                            .arg(number)
                            .arg(d.clientName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(d.clientName));
    // The problems are collected rather than thrown one by one, so the user sees every missing
    // datum at once.
    QStringList problems;
    const auto missing = [&](const QString& field, const QString& whose) {
        problems << QStringLiteral("%1 : il manque « %2 »%3.").arg(who, field, whose);
    };
    const QString ofCompany = QStringLiteral(" de la société");
    const QString ofClient = QStringLiteral(" du client");

    // An empty tax number and a tax number of the wrong shape give different messages; the second
    // one shows the expected pattern.
    d.sender = senderTaxNumber(doc.seller.taxNumber);
    if (doc.seller.taxNumber.isEmpty())
        missing(caption::taxNumber, ofCompany);
    else if (d.sender.isEmpty())
        problems << QStringLiteral("%1 : le « %2 » de la société (%3) n'a pas la forme attendue : 7 chiffres, "
                                   "la lettre clé, le code TVA (A, B, D, N ou P), la catégorie (C, M, N ou P) "
                                   "et 000, par exemple 1234567ABM000.")
                        .arg(who, caption::taxNumber, doc.seller.taxNumber);
    if (doc.seller.street.isEmpty())
        missing(caption::address, ofCompany);

    if (d.clientName.isEmpty())
        missing(caption::name, ofClient);
    if (d.street.isEmpty())
        missing(caption::address, ofClient);
    // The country comes from the client record only. An empty country maps to "TN", and an unknown
    // name maps to empty and is reported.
    d.country = countryCode(client.country);
    if (d.country.isEmpty())
        problems << QStringLiteral("%1 : le « %2 » du client (%3) est inconnu : donnez son code à deux lettres "
                                   "(FR, DE, IT...).")
                        .arg(who, caption::country, client.country);
    const QString identifier = own(inv::MFISCAL, client.identifier);
    if (identifier.isEmpty()) {
        missing(caption::taxNumber, ofClient);
    } else if (!d.country.isEmpty()) {
        const std::optional<PartyId> id = receiverId(identifier, d.country);
        if (!id)
            problems << QStringLiteral("%1 : le « %2 » du client (%3) n'est ni un matricule fiscal "
                                       "(1234567ABM000), ni un numéro de carte d'identité (8 chiffres), ni un "
                                       "numéro de carte de séjour (9 chiffres).")
                            .arg(who, caption::taxNumber, identifier);
        else if (id->value.size() > identifierLength)
            problems << QStringLiteral("%1 : le « %2 » du client compte plus de %3 caractères.")
                            .arg(who, caption::taxNumber)
                            .arg(identifierLength);
        else
            d.receiver = *id;
    }
    if (!doc.header.value(inv::DATELE).toDate().isValid())
        missing(caption::date, QString());
    if (d.lines.empty())
        problems << QStringLiteral("%1 : aucune ligne avec un code ou un montant.").arg(who);
    // Any problem stops here, so Writer only ever sees a Document with a sender, a receiver, a
    // country, a valid date and at least one line.
    if (!problems.isEmpty())
        throw TeifError(problems, true);
    return d;
}

// Writes the XML of a document already checked.
class Writer {
public:
    // The writer keeps a reference to the Document and appends to *out, so both must outlive
    // write(). Auto-formatting indents the XML.
    Writer(const Document& d, QByteArray* out) : d_(d), xml_(out) { xml_.setAutoFormatting(true); }

    // The body's children are written in this fixed order. The two end elements close InvoiceBody
    // and then TEIF.
    void write()
    {
        xml_.writeStartDocument();
        xml_.writeStartElement(QStringLiteral("TEIF"));
        xml_.writeAttribute(QStringLiteral("controlingAgency"), QStringLiteral("TTN"));
        xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.8.8"));
        header();
        xml_.writeStartElement(QStringLiteral("InvoiceBody"));
        bgm();
        dates();
        partners();
        freeTexts();
        specialConditions();
        lines();
        amounts();
        taxes();
        xml_.writeEndElement();
        xml_.writeEndElement();
        xml_.writeEndDocument();
    }

private:
    void text(const QString& element, const QString& value) { xml_.writeTextElement(element, value); }

    // Writes an element with a single attribute and text content; most coded values use this
    // helper.
    void coded(const QString& element, const QString& attribute, const QString& code, const QString& value)
    {
        xml_.writeStartElement(element);
        xml_.writeAttribute(attribute, code);
        xml_.writeCharacters(value);
        xml_.writeEndElement();
    }

    void header()
    {
        xml_.writeStartElement(QStringLiteral("InvoiceHeader"));
        // The sender is always of type I-01, because senderTaxNumber accepts only the tax-number
        // shape.
        coded(QStringLiteral("MessageSenderIdentifier"), QStringLiteral("type"), QStringLiteral("I-01"), d_.sender);
        coded(QStringLiteral("MessageRecieverIdentifier"), QStringLiteral("type"), d_.receiver.type,
              d_.receiver.value);
        xml_.writeEndElement();
    }

    void dateText(const QString& code, const QDate& date)
    {
        xml_.writeStartElement(QStringLiteral("DateText"));
        xml_.writeAttribute(QStringLiteral("format"), QStringLiteral("ddMMyy"));
        xml_.writeAttribute(QStringLiteral("functionCode"), code);
        xml_.writeCharacters(ddMMyy(date));
        xml_.writeEndElement();
    }

    void bgm()
    {
        const bool invoice = d_.kind == Kind::Invoice;
        xml_.writeStartElement(QStringLiteral("Bgm"));
        // The document's number is written as the identifier, with no prefix.
        text(QStringLiteral("DocumentIdentifier"), QString::number(d_.data.number));
        coded(QStringLiteral("DocumentType"), QStringLiteral("code"),
              invoice ? QStringLiteral("I-11") : QStringLiteral("I-12"),
              invoice ? QStringLiteral("Facture") : QStringLiteral("Facture d'avoir"));
        // Only credit notes have corrected invoices. A reference's date is omitted when it is
        // invalid.
        if (!d_.corrected.empty()) {
            xml_.writeStartElement(QStringLiteral("DocumentReferences"));
            for (const CorrectedInvoice& corrected : d_.corrected) {
                xml_.writeStartElement(QStringLiteral("DocumentReference"));
                coded(QStringLiteral("Reference"), QStringLiteral("refID"), QStringLiteral("I-89"),
                      QString::number(corrected.number));
                if (corrected.date.isValid()) {
                    xml_.writeStartElement(QStringLiteral("ReferenceDate"));
                    dateText(QStringLiteral("I-31"), corrected.date);
                    xml_.writeEndElement();
                }
                xml_.writeEndElement();
            }
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void dates()
    {
        xml_.writeStartElement(QStringLiteral("Dtm"));
        // DATELE was validated in readDocument, so this date is never empty; the due date is
        // written only when it is valid.
        dateText(QStringLiteral("I-31"), d_.data.header.value(inv::DATELE).toDate());
        const QDate due = d_.data.header.value(inv::ECHEANCE).toDate();
        if (due.isValid())
            dateText(QStringLiteral("I-32"), due);
        xml_.writeEndElement();
    }

    // A party with its identifier, its name, its address and one reference.
    struct Party {
        QString function;
        PartyId id;
        QString name;
        bool person = false;
        QString street, city, postalCode, country;
        QString referenceCode, reference;
    };

    void partner(const Party& p)
    {
        xml_.writeStartElement(QStringLiteral("PartnerDetails"));
        xml_.writeAttribute(QStringLiteral("functionCode"), p.function);
        xml_.writeStartElement(QStringLiteral("Nad"));
        coded(QStringLiteral("PartnerIdentifier"), QStringLiteral("type"), p.id.type, p.id.value);
        // A person gets the "Physical" name type and anything else gets "Qualification". The name
        // is cut to 200 characters.
        coded(QStringLiteral("PartnerName"), QStringLiteral("nameType"),
              p.person ? QStringLiteral("Physical") : QStringLiteral("Qualification"), p.name.left(200));
        xml_.writeStartElement(QStringLiteral("PartnerAdresses"));
        xml_.writeAttribute(QStringLiteral("lang"), QStringLiteral("fr"));
        // The street is always written, since both streets were checked non-empty. City and postal
        // code are written only when present.
        text(QStringLiteral("AdressDescription"), p.street.left(descriptionLength));
        if (!p.city.isEmpty())
            text(QStringLiteral("CityName"), p.city.left(cityLength));
        if (!p.postalCode.isEmpty())
            text(QStringLiteral("PostalCode"), p.postalCode.left(postalCodeLength));
        coded(QStringLiteral("Country"), QStringLiteral("codeList"), QStringLiteral("ISO_3166-1"), p.country);
        xml_.writeEndElement();
        xml_.writeEndElement(); // Nad
        // The reference section is left out when the reference is empty, for example when the
        // seller has no registry.
        if (!p.reference.isEmpty()) {
            xml_.writeStartElement(QStringLiteral("RffSection"));
            coded(QStringLiteral("Reference"), QStringLiteral("refID"), p.referenceCode, p.reference);
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void partners()
    {
        const Seller& seller = d_.data.seller;
        xml_.writeStartElement(QStringLiteral("PartnerSection"));
        // The supplier with its trade register, the client with his code in the company's books.
        partner({QStringLiteral("I-62"), {QStringLiteral("I-01"), d_.sender}, seller.name, false, seller.street,
                 seller.city, seller.postalCode, QStringLiteral("TN"), QStringLiteral("I-815"), seller.registry});
        // An identity or residence card names a person.
        const bool person = d_.receiver.type == QLatin1String("I-02") || d_.receiver.type == QLatin1String("I-03");
        partner({QStringLiteral("I-64"), d_.receiver, d_.clientName, person, d_.street, d_.city, d_.postalCode,
                 d_.country, QStringLiteral("I-814"), d_.data.text(inv::CLIENT)});
        xml_.writeEndElement();
    }

    // The lines of text alone, as the description of the services.
    void freeTexts()
    {
        // Nothing is written when every line carried an amount or a code.
        if (d_.texts.isEmpty())
            return;
        xml_.writeStartElement(QStringLiteral("Ftx"));
        xml_.writeStartElement(QStringLiteral("FreeTextDetail"));
        xml_.writeAttribute(QStringLiteral("subjectCode"), QStringLiteral("I-41"));
        for (const QString& t : d_.texts)
            text(QStringLiteral("FreeTexts"), t);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void specialConditions()
    {
        // The section is written only for an exempt document, and it then holds a single fixed
        // condition.
        if (!d_.data.exempt())
            return;
        xml_.writeStartElement(QStringLiteral("SpecialConditions"));
        text(QStringLiteral("SpecialCondition"), QStringLiteral("Vente en suspension de TVA"));
        xml_.writeEndElement();
    }

    // Every amount carries the document's currency; the words are optional and cut to 500
    // characters.
    void moa(const QString& code, Millimes amount, const QString& words = QString())
    {
        xml_.writeStartElement(QStringLiteral("Moa"));
        xml_.writeAttribute(QStringLiteral("amountTypeCode"), code);
        xml_.writeAttribute(QStringLiteral("currencyCodeList"), QStringLiteral("ISO_4217"));
        xml_.writeStartElement(QStringLiteral("Amount"));
        xml_.writeAttribute(QStringLiteral("currencyIdentifier"), d_.currency);
        xml_.writeCharacters(amountText(amount));
        xml_.writeEndElement();
        if (!words.isEmpty()) {
            xml_.writeStartElement(QStringLiteral("AmountDescription"));
            xml_.writeAttribute(QStringLiteral("lang"), QStringLiteral("fr"));
            xml_.writeCharacters(words.left(descriptionLength));
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void amountDetails(const QString& element, const QString& code, Millimes amount, const QString& words = QString())
    {
        xml_.writeStartElement(element);
        moa(code, amount, words);
        xml_.writeEndElement();
    }

    void tax(const QString& element, const QString& code, const QString& name, const QString& rate)
    {
        xml_.writeStartElement(element);
        coded(QStringLiteral("TaxTypeName"), QStringLiteral("code"), code, name);
        xml_.writeStartElement(QStringLiteral("TaxDetails"));
        text(QStringLiteral("TaxRate"), rate);
        xml_.writeEndElement();
        xml_.writeEndElement();
    }

    void lines()
    {
        xml_.writeStartElement(QStringLiteral("LinSection"));
        int item = 0;
        for (const Line& line : d_.lines) {
            ++item;
            xml_.writeStartElement(QStringLiteral("Lin"));
            text(QStringLiteral("ItemIdentifier"), QString::number(item));
            xml_.writeStartElement(QStringLiteral("LinImd"));
            xml_.writeAttribute(QStringLiteral("lang"), QStringLiteral("fr"));
            // A line without a code takes its sequence number as its code, so the third kept line
            // becomes "3".
            text(QStringLiteral("ItemCode"), line.code.isEmpty() ? QString::number(item) : line.code);
            text(QStringLiteral("ItemDescription"), line.description.left(descriptionLength));
            xml_.writeEndElement();
            xml_.writeStartElement(QStringLiteral("LinQty"));
            xml_.writeStartElement(QStringLiteral("Quantity"));
            xml_.writeAttribute(QStringLiteral("measurementUnit"), QStringLiteral("UNIT"));
            // The quantity keeps up to three decimals, so 2.250 becomes "2.25" and 3 becomes "3".
            xml_.writeCharacters(decimalText(line.quantity, 3));
            xml_.writeEndElement();
            xml_.writeEndElement();
            tax(QStringLiteral("LinTax"), QStringLiteral("I-1602"), QStringLiteral("TVA"), decimalText(line.rate, 2));
            // The discount block appears only for a nonzero percent. Its basis is the gross amount
            // before the discount.
            if (line.discount != 0) {
                xml_.writeStartElement(QStringLiteral("LinAlc"));
                xml_.writeStartElement(QStringLiteral("Alc"));
                xml_.writeAttribute(QStringLiteral("allowanceCode"), QStringLiteral("I-151"));
                xml_.writeEndElement();
                xml_.writeStartElement(QStringLiteral("Pcd"));
                text(QStringLiteral("Percentage"), decimalText(line.discount, 2));
                text(QStringLiteral("PercentageBasis"), amountText(line.gross));
                xml_.writeEndElement();
                xml_.writeEndElement();
            }
            xml_.writeStartElement(QStringLiteral("LinMoa"));
            // The unit price is a double converted to millimes here, while the line amount is
            // HTAXE already in millimes.
            amountDetails(QStringLiteral("MoaDetails"), QStringLiteral("I-183"), Millimes::fromAmount(line.price));
            amountDetails(QStringLiteral("MoaDetails"), QStringLiteral("I-171"), line.net);
            xml_.writeEndElement();
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    void amounts()
    {
        const InvoiceData& doc = d_.data;
        const Millimes total = millimes(doc.header.value(inv::TOTAL));
        // Each rate's base is converted to millimes before summing, so the base matches the
        // per-rate amounts written in taxes().
        Millimes base;
        for (const VatRate& rate : doc.rates)
            base += Millimes::fromAmount(rate.base);
        const auto details = [&](const QString& code, Millimes amount, const QString& words = QString()) {
            amountDetails(QStringLiteral("AmountDetails"), code, amount, words);
        };
        xml_.writeStartElement(QStringLiteral("InvoiceMoa"));
        // The total in words uses the document's words, with whitespace collapsed.
        details(QStringLiteral("I-180"), total, frame::amountInWords(total.toDouble(), doc.words).simplified());
        details(QStringLiteral("I-176"), millimes(doc.header.value(inv::HTAXE)));
        details(QStringLiteral("I-182"), base);
        details(QStringLiteral("I-181"), millimes(doc.header.value(inv::TVA)));
        // An exempt document also writes I-187 with the amount in TVAREEL.
        if (doc.exempt())
            details(QStringLiteral("I-187"), millimes(doc.header.value(inv::TVAREEL)));
        xml_.writeEndElement();
    }

    void taxes()
    {
        const InvoiceData& doc = d_.data;
        xml_.writeStartElement(QStringLiteral("InvoiceTax"));
        xml_.writeStartElement(QStringLiteral("InvoiceTaxDetails"));
        // The stamp-duty block always comes first, with rate "0" and the TIMBRE amount. One block
        // per VAT rate follows.
        tax(QStringLiteral("Tax"), QStringLiteral("I-1601"), QStringLiteral("droit de timbre"), QStringLiteral("0"));
        amountDetails(QStringLiteral("AmountDetails"), QStringLiteral("I-178"), millimes(doc.header.value(inv::TIMBRE)));
        xml_.writeEndElement();
        for (const VatRate& rate : doc.rates) {
            xml_.writeStartElement(QStringLiteral("InvoiceTaxDetails"));
            tax(QStringLiteral("Tax"), QStringLiteral("I-1602"), QStringLiteral("TVA"), decimalText(rate.rate, 2));
            amountDetails(QStringLiteral("AmountDetails"), QStringLiteral("I-177"), Millimes::fromAmount(rate.base));
            amountDetails(QStringLiteral("AmountDetails"), QStringLiteral("I-178"), Millimes::fromAmount(rate.vat));
            xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

    const Document& d_;
    QXmlStreamWriter xml_;
};

} // namespace

// Compacts the number and returns it when it has the shape required of a sender, or an empty
// string when it does not. For example, "1234567 a b m 000" gives "1234567ABM000".
QString senderTaxNumber(const QString& taxNumber)
{
    // The format's own check of a sender.
    static const QRegularExpression shape(QStringLiteral("^[0-9]{7}[ABCDEFGHJKLMNPQRSTVWXYZ][ABDNP][CMNP]000$"));
    const QString text = compact(taxNumber);
    return shape.match(text).hasMatch() ? text : QString();
}

// Tries the tax-number shape, then 8 digits, then 9 digits, so "12345678" is an I-02 card whatever
// the country. Outside TN, any other non-empty text is accepted as I-04, written trimmed rather
// than compacted. An identifier empty once compacted is always refused.
std::optional<PartyId> receiverId(const QString& identifier, const QString& countryCode)
{
    // A receiver's tax number may be a secondary establishment's (category E, 001 ...).
    static const QRegularExpression taxNumber(QStringLiteral("^[0-9]{7}[ABCDEFGHJKLMNPQRSTVWXYZ][ABDFNP][CEMNP][0-9]{3}$"));
    static const QRegularExpression card(QStringLiteral("^[0-9]{8}$"));
    static const QRegularExpression residence(QStringLiteral("^[0-9]{9}$"));
    const QString text = compact(identifier);
    if (text.isEmpty())
        return std::nullopt;
    if (taxNumber.match(text).hasMatch())
        return PartyId{QStringLiteral("I-01"), text};
    if (card.match(text).hasMatch())
        return PartyId{QStringLiteral("I-02"), text};
    if (residence.match(text).hasMatch())
        return PartyId{QStringLiteral("I-03"), text};
    if (countryCode != QLatin1String("TN"))
        return PartyId{QStringLiteral("I-04"), identifier.trimmed()};
    return std::nullopt;
}

// Any two letters A–Z are returned as they are, without checking the list. Other text is looked up
// by its uppercased name, and an unknown name yields an empty string. Empty input means "TN".
QString countryCode(const QString& country)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("TUNISIE"), QStringLiteral("TN")},     {QStringLiteral("TUNISIA"), QStringLiteral("TN")},
        {QStringLiteral("FRANCE"), QStringLiteral("FR")},      {QStringLiteral("ALLEMAGNE"), QStringLiteral("DE")},
        {QStringLiteral("ITALIE"), QStringLiteral("IT")},      {QStringLiteral("ESPAGNE"), QStringLiteral("ES")},
        {QStringLiteral("BELGIQUE"), QStringLiteral("BE")},    {QStringLiteral("SUISSE"), QStringLiteral("CH")},
        {QStringLiteral("PAYS-BAS"), QStringLiteral("NL")},    {QStringLiteral("ROYAUME-UNI"), QStringLiteral("GB")},
        {QStringLiteral("LUXEMBOURG"), QStringLiteral("LU")},  {QStringLiteral("PORTUGAL"), QStringLiteral("PT")},
        {QStringLiteral("ALGERIE"), QStringLiteral("DZ")},     {QStringLiteral("ALGÉRIE"), QStringLiteral("DZ")},
        {QStringLiteral("LIBYE"), QStringLiteral("LY")},       {QStringLiteral("MAROC"), QStringLiteral("MA")},
        {QStringLiteral("EGYPTE"), QStringLiteral("EG")},      {QStringLiteral("ÉGYPTE"), QStringLiteral("EG")},
        {QStringLiteral("CANADA"), QStringLiteral("CA")},      {QStringLiteral("ETATS-UNIS"), QStringLiteral("US")},
        {QStringLiteral("ÉTATS-UNIS"), QStringLiteral("US")},  {QStringLiteral("QATAR"), QStringLiteral("QA")},
        {QStringLiteral("ARABIE SAOUDITE"), QStringLiteral("SA")},
        {QStringLiteral("EMIRATS ARABES UNIS"), QStringLiteral("AE")},
    };
    const QString text = country.simplified().toUpper();
    if (text.isEmpty())
        return QStringLiteral("TN");
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}$"));
    if (code.match(text).hasMatch())
        return text;
    return names.value(text);
}

QByteArray buildTeif(db::Connection& connection, Kind kind, int number)
{
    // readDocument throws before any XML is built, so no partial file content is ever produced.
    const Document document = readDocument(connection, kind, number);
    QByteArray xml;
    Writer(document, &xml).write();
    return xml;
}

QString teifFileName(Kind kind, int number)
{
    // Gives names such as "facture-15.xml" or "avoir-12.xml".
    return QStringLiteral("%1-%2.xml").arg(kind == Kind::Invoice ? QStringLiteral("facture") : QStringLiteral("avoir"))
        .arg(number);
}

void writeTeif(db::Connection& connection, Kind kind, int number, const QString& path)
{
    const QByteArray xml = buildTeif(connection, kind, number);
    QString why;
    // A failed write throws the reason given by writeWhole as the single problem.
    if (!files::writeWhole(path, xml, &why))
        throw TeifError({why});
}

} // namespace sales::teif
