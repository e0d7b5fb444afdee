/*
 * Produces the monthly withholding declaration as an XML file. tejEntries reads the month's
 * register entries and borrows the supplier's e-mail and telephone where an entry has none.
 * buildTejDeclaration checks the period, the company's tax number and every entry through
 * tejProblems. If anything is wrong, it throws one TejError listing all the problems before any
 * XML is written. Otherwise the entries are split into certificates to add and certificates to
 * modify, and the whole document is built in memory; writeTejDeclaration checks the folder, builds
 * the file and writes it in one piece.
 */
#include "tej_declaration.h"

#include "columns.h"
#include "db/statement.h"
#include "files/whole_file.h"
#include "money/millimes.h"
#include "tej_codes.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace withholding {

namespace {

namespace r = col::retenuealasource;

using money::Millimes;

// A null value gives an empty string and surrounding blanks are dropped, so a value of only spaces
// counts as empty in every check.
QString text(const QVariant& v)
{
    return v.toString().trimmed();
}

// Converts an amount to a whole number of millimes through money::Millimes. Every amount written
// to the file and every amount comparison in the checks goes through here, so both use the same
// precision. A null variant reads as 0.
qint64 millimes(const QVariant& amount)
{
    return Millimes::fromAmount(amount.toDouble()).millimes();
}

// Always two decimals: 19 gives "19.00" and 1.5 gives "1.50". QString::number ignores the user's
// locale, so the separator is always a dot.
QString rateText(const QVariant& rate)
{
    return QString::number(rate.toDouble(), 'f', 2);
}

// The pattern is anchored at both ends, so the whole address must match: one at sign, a domain
// part with a dot, and a final part of at least two letters. A space or a second at sign makes it
// fail.
bool isEmail(const QString& address)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"));
    return pattern.match(address).hasMatch();
}

// The identity card number: eight digits, blanks ignored.
QString cardNumber(const QString& identifier)
{
    // Only spaces are removed: "1234 5678" gives "12345678". A tab, a dash, or seven or nine
    // digits leave no match, and the result is empty.
    QString digits = identifier;
    digits.remove(u' ');
    static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
    return eight.match(digits).hasMatch() ? digits : QString();
}

// Captions of the edit screen, so that the user finds the field the message names.
namespace caption {
// These strings only appear inside the messages of tejProblems; changing one changes what the user
// is told to look for, not what goes into the file.
const QString kind = QStringLiteral("Type Identifiant");
const QString identifier = QStringLiteral("Identifiant Tiers");
const QString name = QStringLiteral("Nom & Prénom Our Raison Sociale");
const QString address = QStringLiteral("Dernière Adresse du Bénéficiaire");
const QString person = QStringLiteral("Personne Physique/Morale");
const QString rate = QStringLiteral("Taux de la Retenue");
const QString gross = QStringLiteral("Montant Brut");
const QString withheld = QStringLiteral("Montant de la Retenue");
const QString beforeTax = QStringLiteral("Montant HT");
const QString vatRate = QStringLiteral("Taux TVA");
const QString operation = QStringLiteral("Code Opération TEJ");
const QString birth = QStringLiteral("Date de Naissance");
const QString country = QStringLiteral("Pays");
const QString email = QStringLiteral("e-mail");
const QString telephone = QStringLiteral("Téléphone");
} // namespace caption

// Only "1" gives a natural person; "2", an empty value or anything else gives PM. tejProblems
// requires the value for identifier kinds 1 and 4, the two kinds that call this.
QString categoryOfPerson(const QString& person)
{
    return person == QLatin1String("1") ? QStringLiteral("PP") : QStringLiteral("PM");
}

// Writes one of four identifier blocks inside IdTaxpayer, chosen by the register's identifier
// kind. The register's kind and the schema's TypeIdentifiant differ: kind 3, the residence card,
// is written as type 4. Every other kind, which after validation can only be 4, is written as type
// 5. Kinds 2 and 3 are always natural persons, so their category is fixed to PP; kinds 1 and 4
// take it from the person field.
void writeTaxpayerId(QXmlStreamWriter& xml, const TejEntry& e)
{
    xml.writeStartElement(QStringLiteral("IdTaxpayer"));
    const QString kind = e.identifierKind;
    if (kind == QLatin1String("1")) {
        xml.writeStartElement(QStringLiteral("MatriculeFiscal"));
        xml.writeTextElement(QStringLiteral("TypeIdentifiant"), QStringLiteral("1"));
        // Only the first eight characters of the tax number are written: "1234567/b/a/m/000"
        // becomes "1234567B".
        xml.writeTextElement(QStringLiteral("Identifiant"), tejTaxpayerId(e.identifier));
        xml.writeTextElement(QStringLiteral("CategorieContribuable"), categoryOfPerson(e.person));
    } else if (kind == QLatin1String("2")) {
        xml.writeStartElement(QStringLiteral("CIN"));
        xml.writeTextElement(QStringLiteral("TypeIdentifiant"), QStringLiteral("2"));
        // The card number is written without its spaces, as cardNumber returns it.
        xml.writeTextElement(QStringLiteral("Identifiant"), cardNumber(e.identifier));
        // Dates are written as two-digit day, two-digit month and four-digit year, separated by
        // slashes.
        xml.writeTextElement(QStringLiteral("DateNaissance"), e.birth.toString(QStringLiteral("dd/MM/yyyy")));
        xml.writeTextElement(QStringLiteral("CategorieContribuable"), QStringLiteral("PP"));
    } else if (kind == QLatin1String("3")) {
        xml.writeStartElement(QStringLiteral("CarteSejour"));
        xml.writeTextElement(QStringLiteral("TypeIdentifiant"), QStringLiteral("4"));
        xml.writeTextElement(QStringLiteral("Identifiant"), e.identifier);
        xml.writeTextElement(QStringLiteral("DateNaissance"), e.birth.toString(QStringLiteral("dd/MM/yyyy")));
        xml.writeTextElement(QStringLiteral("Pays"), e.country);
        xml.writeTextElement(QStringLiteral("CategorieContribuable"), QStringLiteral("PP"));
    } else {
        xml.writeStartElement(QStringLiteral("AutreIdentifiantFiscal"));
        xml.writeTextElement(QStringLiteral("TypeIdentifiant"), QStringLiteral("5"));
        xml.writeTextElement(QStringLiteral("Identifiant"), e.identifier);
        xml.writeTextElement(QStringLiteral("Pays"), e.country);
        xml.writeTextElement(QStringLiteral("CategorieContribuable"), categoryOfPerson(e.person));
    }
    // The first end closes the identifier block opened by whichever branch ran, and the second
    // closes IdTaxpayer. Each branch must open exactly one element for the document to stay
    // balanced.
    xml.writeEndElement();
    xml.writeEndElement();
}

// Writes one certificate: the beneficiary, the payment date, and the register number as the
// declarant's own reference. It then writes a single operation, whose amounts are repeated as the
// certificate totals.
void writeCertificate(QXmlStreamWriter& xml, const TejEntry& e)
{
    xml.writeStartElement(QStringLiteral("Certificat"));
    xml.writeStartElement(QStringLiteral("Beneficiaire"));
    writeTaxpayerId(xml, e);
    // The fourth kind is the person neither resident nor established in the country.
    xml.writeTextElement(QStringLiteral("Resident"), e.identifierKind == QLatin1String("4") ? QStringLiteral("0")
                                                                                            : QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("NometprenonOuRaisonsociale"), e.name);
    xml.writeTextElement(QStringLiteral("Adresse"), e.address);
    // Activite is left out when empty, whereas the contact elements below are always written;
    // tejProblems requires e-mail and telephone but not the activity.
    if (!e.activity.isEmpty())
        xml.writeTextElement(QStringLiteral("Activite"), e.activity);
    xml.writeStartElement(QStringLiteral("InfosContact"));
    xml.writeTextElement(QStringLiteral("AdresseMail"), e.email);
    xml.writeTextElement(QStringLiteral("NumTel"), e.telephone);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeTextElement(QStringLiteral("DatePayement"), e.paid.toString(QStringLiteral("dd/MM/yyyy")));
    xml.writeTextElement(QStringLiteral("Ref_certif_chez_declarant"), QString::number(e.numero));

    // Gross is taken as the amount with tax, and the VAT is the difference rather than the rate
    // applied, so HT plus TVA equals TTC exactly. In millimes, gross 1190000 and before-tax
    // 1000000 give TVA 190000, and withheld 15000 gives net 1175000. tejProblems refuses a
    // before-tax or withheld amount above gross, so TVA and net are never negative.
    const qint64 ttc = millimes(e.gross);
    const qint64 ht = millimes(e.beforeTax);
    const qint64 tva = ttc - ht;
    const qint64 rs = millimes(e.withheld);
    const qint64 net = ttc - rs;
    xml.writeStartElement(QStringLiteral("ListeOperations"));
    xml.writeStartElement(QStringLiteral("Operation"));
    xml.writeAttribute(QStringLiteral("IdTypeOperation"), e.operation);
    // The invoicing year comes from the payment date, not from the declared period.
    xml.writeTextElement(QStringLiteral("AnneeFacturation"), QString::number(e.paid.year()));
    xml.writeTextElement(QStringLiteral("CNPC"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("P_Charge"), QStringLiteral("0"));
    xml.writeTextElement(QStringLiteral("MontantHT"), QString::number(ht));
    xml.writeTextElement(QStringLiteral("TauxRS"), rateText(e.rate));
    xml.writeTextElement(QStringLiteral("TauxTVA"), rateText(e.vatRate));
    xml.writeTextElement(QStringLiteral("MontantTVA"), QString::number(tva));
    xml.writeTextElement(QStringLiteral("MontantTTC"), QString::number(ttc));
    xml.writeTextElement(QStringLiteral("MontantRS"), QString::number(rs));
    xml.writeTextElement(QStringLiteral("MontantNetServi"), QString::number(net));
    xml.writeEndElement();
    xml.writeEndElement();

    // Each certificate carries exactly one operation, so its totals are the same five amounts.
    xml.writeStartElement(QStringLiteral("TotalPayement"));
    xml.writeTextElement(QStringLiteral("TotalMontantHT"), QString::number(ht));
    xml.writeTextElement(QStringLiteral("TotalMontantTVA"), QString::number(tva));
    xml.writeTextElement(QStringLiteral("TotalMontantTTC"), QString::number(ttc));
    xml.writeTextElement(QStringLiteral("TotalMontantRS"), QString::number(rs));
    xml.writeTextElement(QStringLiteral("TotalMontantNetServi"), QString::number(net));
    xml.writeEndElement();
    xml.writeEndElement();
}

// Keeps the entries' order, which is register number order when they come from tejEntries.
void writeGroup(QXmlStreamWriter& xml, const QString& element, const std::vector<const TejEntry*>& entries)
{
    if (entries.empty())
        return; // the schema wants at least one certificate in a group it is given
    xml.writeStartElement(element);
    for (const TejEntry* e : entries)
        writeCertificate(xml, *e);
    xml.writeEndElement();
}

} // namespace

// Upper-cases the number and drops whitespace, slashes, dots and hyphens. The result must then
// start with seven digits and a letter, and only the first eight characters are returned. "1234567
// b/a/m/000" gives "1234567B", while "123456B", with six digits, gives an empty string.
QString tejTaxpayerId(const QString& taxNumber)
{
    QString compact = taxNumber.toUpper();
    compact.remove(QRegularExpression(QStringLiteral("[\\s/.-]")));
    static const QRegularExpression start(QStringLiteral("^\\d{7}[A-Z]"));
    return start.match(compact).hasMatch() ? compact.left(8) : QString();
}

// Uses the same compaction as tejTaxpayerId, then reads the character at index 9. "1234567BAP000"
// has P there and gives PP; "1234567BAM000" gives PM. A compacted number of nine characters or
// fewer also gives PM.
QString tejCategoryOfTaxNumber(const QString& taxNumber)
{
    QString compact = taxNumber.toUpper();
    compact.remove(QRegularExpression(QStringLiteral("[\\s/.-]")));
    // Seven digits, the key, the VAT code, then the category: P for a natural person.
    return compact.size() > 9 && compact.at(9) == u'P' ? QStringLiteral("PP") : QStringLiteral("PM");
}

// Collects every problem of the entry rather than stopping at the first, so one refusal lists
// everything the user must fix. Each message starts with the entry's number, plus its name when it
// has one.
QStringList tejProblems(const TejEntry& e)
{
    QStringList problems;
    const QString who = e.name.isEmpty() ? QStringLiteral("Retenue N° %1").arg(e.numero)
                                         : QStringLiteral("Retenue N° %1 (%2)").arg(e.numero).arg(e.name);
    const auto missing = [&](const QString& field) {
        problems << QStringLiteral("%1 : il manque « %2 ».").arg(who, field);
    };
    const auto wrong = [&](const QString& field, const QString& why) {
        problems << QStringLiteral("%1 : « %2 » %3.").arg(who, field, why);
    };
    // A rate must be present and within 0 to 100 inclusive, so both 0 and 100 pass. A null rate is
    // reported as missing, not as out of range.
    const auto percent = [&](const QVariant& v, const QString& field) {
        if (v.isNull())
            missing(field);
        else if (v.toDouble() < 0 || v.toDouble() > 100)
            wrong(field, QStringLiteral("doit être compris entre 0 et 100"));
    };

    // The identifier checks depend on the kind. Kind 1 needs a well-formed tax number and the
    // person field. Kind 2 needs an eight-digit card number and a birth date. Kind 3 needs an
    // identifier, a birth date and a country. Kind 4 needs an identifier, the person field and a
    // country. Any other value is reported as unknown.
    if (e.identifierKind.isEmpty())
        missing(caption::kind);
    else if (e.identifierKind == QLatin1String("1")) {
        if (tejTaxpayerId(e.identifier).isEmpty())
            wrong(caption::identifier, QStringLiteral("doit commencer par 7 chiffres et une lettre (matricule fiscal)"));
        if (e.person.isEmpty())
            missing(caption::person);
    } else if (e.identifierKind == QLatin1String("2")) {
        if (cardNumber(e.identifier).isEmpty())
            wrong(caption::identifier, QStringLiteral("doit compter 8 chiffres (carte d'identité)"));
        if (!e.birth.isValid())
            missing(caption::birth);
    } else if (e.identifierKind == QLatin1String("3") || e.identifierKind == QLatin1String("4")) {
        if (e.identifier.isEmpty())
            missing(caption::identifier);
        if (e.identifierKind == QLatin1String("3") && !e.birth.isValid())
            missing(caption::birth);
        if (e.identifierKind == QLatin1String("4") && e.person.isEmpty())
            missing(caption::person);
        // The country was upper-cased by tejEntries, so a lowercase entry is checked in upper
        // case.
        if (e.country.isEmpty())
            missing(caption::country);
        else if (!isTejCountry(e.country))
            wrong(caption::country, QStringLiteral("n'est pas un code pays accepté : %1").arg(e.country));
    } else {
        wrong(caption::kind, QStringLiteral("est inconnu : %1").arg(e.identifierKind));
    }
    if (e.name.isEmpty())
        missing(caption::name);
    if (e.address.isEmpty())
        missing(caption::address);

    // A null amount is missing and a negative one is refused; a gross of zero passes.
    if (e.gross.isNull())
        missing(caption::gross);
    else if (e.gross.toDouble() < 0)
        wrong(caption::gross, QStringLiteral("ne peut être négatif"));
    // Before-tax and withheld amounts are compared with gross only when gross is present. They are
    // compared in millimes, as the file writes them, which keeps the TVA and net of
    // writeCertificate from going below zero.
    if (e.beforeTax.isNull())
        missing(caption::beforeTax);
    else if (e.beforeTax.toDouble() < 0)
        wrong(caption::beforeTax, QStringLiteral("ne peut être négatif"));
    else if (!e.gross.isNull() && millimes(e.beforeTax) > millimes(e.gross))
        wrong(caption::beforeTax, QStringLiteral("dépasse le montant brut"));
    percent(e.vatRate, caption::vatRate);
    percent(e.rate, caption::rate);
    if (e.withheld.isNull())
        missing(caption::withheld);
    else if (e.withheld.toDouble() < 0)
        wrong(caption::withheld, QStringLiteral("ne peut être négatif"));
    else if (!e.gross.isNull() && millimes(e.withheld) > millimes(e.gross))
        wrong(caption::withheld, QStringLiteral("dépasse le montant brut"));

    // The operation code must appear in tejOperations exactly as listed.
    if (e.operation.isEmpty())
        missing(caption::operation);
    else if (!isTejOperation(e.operation))
        wrong(caption::operation, QStringLiteral("est inconnu : %1").arg(e.operation));
    // The e-mail and telephone checked here may be the supplier's, taken by tejEntries when the
    // entry's own value was empty.
    if (e.email.isEmpty())
        missing(caption::email);
    else if (!isEmail(e.email))
        wrong(caption::email, QStringLiteral("n'est pas une adresse valide : %1").arg(e.email));
    // The telephone is only required; its format is not checked.
    if (e.telephone.isEmpty())
        missing(caption::telephone);
    return problems;
}

// Uses a half-open range: for month 3, from the 1st of month 3 included to the 1st of month 4
// excluded. This includes the month's last day whatever its length. The caller must pass a valid
// month, since an invalid one makes the first date invalid.
std::vector<TejEntry> tejEntries(db::Connection& connection, int year, int month)
{
    const QDate first(year, month, 1);
    // The supplier is joined only for entries whose clientfrs is '2', the value applySupplier
    // sets. Because it is a left join, entries without a matching supplier still come back, with
    // null supplier columns.
    db::Statement q(connection,
                    QStringLiteral("select r.*, f.email as frsemail, f.telephone as frstelephone "
                                   "from retenuealasource r left join fournis f on f.fournis = r.code and r.clientfrs = '2' "
                                   "where r.dateretenue >= :du and r.dateretenue < :au order by r.numero"));
    q.setParam(QStringLiteral("du"), first);
    q.setParam(QStringLiteral("au"), first.addMonths(1));
    q.open();
    std::vector<TejEntry> entries;
    while (q.next()) {
        const auto v = [&](QLatin1String column) { return q.value(column); };
        TejEntry e;
        e.numero = v(r::NUMERO).toInt();
        e.paid = v(r::DATERETENUE).toDate();
        e.identifierKind = text(v(r::TYPEIDENTIFIANT));
        e.identifier = text(v(r::IDENTIFIANT));
        e.name = text(v(r::NOMBENEFICIARE));
        e.address = text(v(r::ADRESSE));
        e.activity = text(v(r::ACTIVITE));
        e.person = text(v(r::PHYSIQUEMORALE));
        e.gross = v(r::MONTANTBRUT);
        e.beforeTax = v(r::MONTANTHT);
        e.vatRate = v(r::TAUXTVA);
        e.rate = v(r::TAUX);
        e.withheld = v(r::MONTANTRETENUE);
        e.operation = text(v(r::CODEOPERATION));
        e.birth = v(r::DATENAISSANCE).toDate();
        // Upper-cased here because isTejCountry compares exactly.
        e.country = text(v(r::PAYS)).toUpper();
        e.email = text(v(r::EMAIL));
        // The entry's own e-mail wins; the supplier's is used only when the entry's is empty or
        // blank.
        if (e.email.isEmpty())
            e.email = text(v(QLatin1String("FRSEMAIL")));
        e.telephone = text(v(r::TELEPHONE));
        if (e.telephone.isEmpty())
            e.telephone = text(v(QLatin1String("FRSTELEPHONE")));
        // Any declaration date marks the entry as filed before; buildTejDeclaration uses this only
        // for a corrective filing.
        e.declared = !v(r::DATEDECLARATION).isNull();
        entries.push_back(e);
    }
    q.closeCursor();
    return entries;
}

// Validates everything first and builds the XML only when nothing is wrong, so a refused
// declaration never yields a partial document.
TejFile buildTejDeclaration(const QString& companyTaxNumber, const std::vector<TejEntry>& entries,
                            const TejPeriod& period)
{
    QStringList problems;
    // Period, acte and company problems are gathered with the entries' problems so that a single
    // TejError reports them all.
    if (period.year < 2000 || period.year > 2099)
        problems << QStringLiteral("Année invalide : %1 (de 2000 à 2099).").arg(period.year);
    if (period.month < 1 || period.month > 12)
        problems << QStringLiteral("Mois invalide : %1 (de 1 à 12).").arg(period.month);
    if (period.acte != 0 && period.acte != 1)
        problems << QStringLiteral("Acte invalide : %1 (0 initiale, 1 rectificative).").arg(period.acte);
    const QString declarant = tejTaxpayerId(companyTaxNumber);
    if (declarant.isEmpty())
        problems << QStringLiteral("Société : le matricule fiscal « %1 » doit commencer par 7 chiffres et une lettre.")
                        .arg(companyTaxNumber.trimmed());
    for (const TejEntry& e : entries)
        problems << tejProblems(e);
    if (!problems.isEmpty())
        throw TejError(problems);

    // A corrective filing restates the certificates already filed and adds the others.
    std::vector<const TejEntry*> added, changed;
    // Under acte 0 every entry is added, even one already declared. Under acte 1, declared entries
    // go to the modify group and the rest to the add group.
    for (const TejEntry& e : entries)
        (period.acte == 1 && e.declared ? changed : added).push_back(&e);

    TejFile file;
    // Counts all entries, whichever group they fall in.
    file.certificates = int(entries.size());
    // The year is zero-padded to four digits and the month to two, so month 3 appears as 03; the
    // name ends with the acte, 0 or 1.
    file.fileName = QStringLiteral("%1-%2-%3-%4.xml")
                        .arg(declarant)
                        .arg(period.year, 4, 10, QLatin1Char('0'))
                        .arg(period.month, 2, 10, QLatin1Char('0'))
                        .arg(period.acte);
    QXmlStreamWriter xml(&file.xml);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("DeclarationsRS"));
    xml.writeAttribute(QStringLiteral("VersionSchema"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("Declarant"));
    // The company is always declared by tax number, as type 1. Its category is read from the tax
    // number itself, not from any person field.
    xml.writeTextElement(QStringLiteral("TypeIdentifiant"), QStringLiteral("1"));
    xml.writeTextElement(QStringLiteral("Identifiant"), declarant);
    xml.writeTextElement(QStringLiteral("CategorieContribuable"), tejCategoryOfTaxNumber(companyTaxNumber));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("ReferenceDeclaration"));
    xml.writeTextElement(QStringLiteral("ActeDepot"), QString::number(period.acte));
    xml.writeTextElement(QStringLiteral("AnneeDepot"), QString::number(period.year));
    xml.writeTextElement(QStringLiteral("MoisDepot"), QStringLiteral("%1").arg(period.month, 2, 10, QLatin1Char('0')));
    xml.writeEndElement();
    // Added certificates come before modified ones. An empty group is left out, so a month without
    // entries yields only the declarant and the reference.
    writeGroup(xml, QStringLiteral("AjouterCertificats"), added);
    writeGroup(xml, QStringLiteral("ModifierCertificats"), changed);
    xml.writeEndElement();
    xml.writeEndDocument();
    return file;
}

// Reads the company's tax number from the first row of societe. With no row it stays empty, and
// the other overload reports it as malformed.
TejFile buildTejDeclaration(db::Connection& connection, const TejPeriod& period)
{
    QString taxNumber;
    {
        db::Statement q(connection, QStringLiteral("select mfiscal from societe"));
        q.open();
        if (q.next())
            taxNumber = q.value(0).toString();
        q.closeCursor();
    }
    std::vector<TejEntry> entries;
    // Entries are queried only for a valid period, so no invalid date reaches the query; the
    // invalid period itself is still reported by the other overload, together with the company
    // check.
    if (period.month >= 1 && period.month <= 12 && period.year >= 2000 && period.year <= 2099)
        entries = tejEntries(connection, period.year, period.month);
    return buildTejDeclaration(taxNumber, entries, period);
}

// Checks the folder before touching the database, builds the declaration, and writes it only if
// building did not throw. A blank or missing folder, a refused declaration and a failed write each
// end in TejError.
QString writeTejDeclaration(db::Connection& connection, const TejPeriod& period, const QString& folder,
                            int* certificates)
{
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists())
        throw TejError({QStringLiteral("Dossier introuvable : %1").arg(folder)});
    const TejFile declaration = buildTejDeclaration(connection, period);
    const QString path = dir.filePath(declaration.fileName);
    QString why;
    // On failure writeWhole fills why, which becomes the single problem of the error.
    if (!files::writeWhole(path, declaration.xml, &why))
        throw TejError({why});
    // The count is stored only when a pointer is given and the write has succeeded.
    if (certificates)
        *certificates = declaration.certificates;
    return path;
}

} // namespace withholding
