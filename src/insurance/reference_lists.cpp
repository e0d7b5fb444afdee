/*
 * Declares the four insurance code lists as select screens built by one helper, and opens any of
 * them by its class name. referenceList turns a table's columns and edit fields into a
 * SelectScreenDecl. Its key is the first column and its label the last, and its edit screen
 * requires the key. The declarations are built once, on the first call of insuranceReferenceLists.
 * createInsuranceReferenceList then searches them by className.
 */
#include "reference_lists.h"

#include "columns.h"
#include "dataset_names.h"
#include "db/dataset.h"
#include "db/statement.h"
#include "guarded.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

// Typed text in capitals, as every code of these lists is kept.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Uppercases the text in place and always accepts it. Any text is taken, only in capitals, and
    // the cursor position is left unchanged.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// "Famille" of a risk: the family codes offered, any other text accepted as typed.
DocField familyField()
{
    // The family codes are read when the control is built. If the read fails, the list is empty
    // but the box still takes typed text.
    return {QStringLiteral("Famille"), [](FieldBinder& b) -> QWidget* {
                QStringList codes;
                guarded([&] {
                    db::Statement q(b.dataset().connection(),
                                    QStringLiteral("select code from famillecontrat order by code"));
                    q.open();
                    while (q.next())
                        codes << q.value(0).toString();
                    q.closeCursor();
                });
                QComboBox* box = b.choice(col::risque::FAMILLE, codes, true);
                box->lineEdit()->setMaxLength(10);
                // The box is the validator's parent, so the validator is destroyed with the box.
                box->setValidator(new UpperCase(box));
                return box;
            }};
}

// One list and its edit screen: the table's key comes first in both, and a chooser returns it
// with the row's last column as its label.
SelectScreenDecl referenceList(const char* className, const char* caption, const char* dataset, QLatin1String table,
                               QList<db::DatasetModel::Column> columns, const char* editClass,
                               const char* editCaption, QList<DocField> fields)
{
    SelectScreenDecl d;
    d.className = QString::fromUtf8(className);
    d.caption = QString::fromUtf8(caption);
    d.dataset = QString::fromLatin1(dataset);
    d.table = table;
    d.columns = columns;
    // columns must not be empty, since first() and last() are read without a check. With a single
    // column, as for contract types and branches, the key and the label are the same field.
    const QString key = columns.first().field;
    d.boxColumns = {key};
    d.codeColumn = key;
    d.labelColumn = columns.last().field; // a family's label; a risk's family
    // A list opened from the main window is closed like the others.
    d.extraButtons = {{QStringLiteral("Quitter"), [](SelectScreen& s) { s.reject(); }}};
    DocumentDecl edit;
    edit.className = QString::fromUtf8(editClass);
    edit.caption = QString::fromUtf8(editCaption);
    edit.sections = {{QString(), 1, fields}};
    // The only rule asks the binder to require the key field. The other fields carry no rule here.
    edit.rules = [key](DocumentForm& form) { form.binder().require(key); };
    // The edit declaration is copied into the factory. Every edit screen is built from it over the
    // dataset the list passes in.
    d.editScreen = [edit](db::Dataset& rows, QWidget* parent) { return new EditScreen(rows, edit, parent); };
    return d;
}

} // namespace

const QList<SelectScreenDecl>& insuranceReferenceLists()
{
    namespace f = col::famillecontrat;
    namespace t = col::typecontrat;
    namespace b = col::branche;
    namespace r = col::risque;
    // Built on the first call only; every later call returns the same list. The four lists are
    // family, contract type, branch and risk.
    static const QList<SelectScreenDecl> lists = {
        referenceList("TfrmfamillecontratSelect", "Familles des Contrats", ds::Ifamillecontrat, f::table,
                      {{f::CODE, QStringLiteral("Code")}, {f::LIBELLE, QStringLiteral("Libellé")}},
                      "TfrmfamillecontratMaj", "Famille de Contrat",
                      {textField(QStringLiteral("Code Famille"), f::CODE),
                       textField(QStringLiteral("Libellé Famille"), f::LIBELLE)}),
        referenceList("TfrmtypecontratSelect", "Types de Contrats", ds::itypecontrat, t::table,
                      {{t::TYPECONTRAT, QStringLiteral("Type Contrat")}}, "TfrmtypecontratMaj", "Type de Contrat",
                      {textField(QStringLiteral("Type Contrat"), t::TYPECONTRAT)}),
        referenceList("TfrmbrancheSelect", "Branches", ds::IBRANCHE, b::table, {{b::BRANCHE, QStringLiteral("Branche")}},
                      "TfrmbrancheMaj", "Branche", {textField(QStringLiteral("Branche"), b::BRANCHE)}),
        referenceList("TfrmrisqueSelect", "Risques", ds::IRISQUE, r::table,
                      {{r::RISQUE, QStringLiteral("Risque")}, {r::FAMILLE, QStringLiteral("Famille")}}, "TfrmrisqueMaj",
                      "Risque", {textField(QStringLiteral("Risque"), r::RISQUE), familyField()}),
    };
    return lists;
}

SelectScreen* createInsuranceReferenceList(const QString& className, CallingMode mode, QWidget* parent)
{
    // A linear search in declaration order, so a repeated class name would return the first match.
    for (const SelectScreenDecl& decl : insuranceReferenceLists())
        if (decl.className == className)
            return new SelectScreen(decl, mode, parent);
    return nullptr;
}
