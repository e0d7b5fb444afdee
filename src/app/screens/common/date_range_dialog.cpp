/*
 * Builds a period dialog: a "Du" date and an "Au" date in a grid, an optional kilometre count, an
 * optional "Solde Nul" box, and a Valider/Annuler row. The constructor hides the kilometre row and
 * the check box, so a caller turns them on after construction. The getters read the widgets
 * directly at the time they are called. The accept override checks the order of the two dates only
 * while the second date is shown, and otherwise closes the dialog as QDialog does.
 */
#include "date_range_dialog.h"

#include "calendar_button.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDateEdit* dateField()
{
    return newDateEdit();
}

} // namespace

TFrmSelDateDuAu::TFrmSelDateDuAu(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Selection Période"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    du_ = dateField();
    au_ = dateField();
    grid->addWidget(new QLabel(QStringLiteral("Du:")), 0, 0);
    grid->addWidget(du_, 0, 1);
    auLabel_ = new QLabel(QStringLiteral("Au :"));
    grid->addWidget(auLabel_, 1, 0);
    grid->addWidget(au_, 1, 1);
    kmLabel_ = new QLabel(QStringLiteral("Nombre de Km"));
    km_ = new QLineEdit(QStringLiteral("0"));
    // The validator accepts only digits from 0 to 99999999, but it still lets the text be empty
    // while typing.
    km_->setValidator(new QIntValidator(0, 99999999, km_));
    km_->setAlignment(Qt::AlignRight);
    grid->addWidget(kmLabel_, 2, 0);
    grid->addWidget(km_, 2, 1);
    soldeNul_ = new QCheckBox(QStringLiteral("Solde Nul"));
    grid->addWidget(soldeNul_, 3, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Valider"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"));
    // As the default button, Valider takes Enter pressed anywhere in the dialog, so Enter also
    // passes through the date check in accept.
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both optional parts start hidden; a report that needs them calls the setters after
    // construction.
    setKmVisible(false);
    setSoldeNulVisible(false);
}

void TFrmSelDateDuAu::setKmVisible(bool visible)
{
    kmLabel_->setVisible(visible);
    km_->setVisible(visible);
}

void TFrmSelDateDuAu::setSecondDateVisible(bool visible)
{
    auLabel_->setVisible(visible);
    au_->setVisible(visible);
}

void TFrmSelDateDuAu::setSoldeNulVisible(bool visible)
{
    soldeNul_->setVisible(visible);
}

QDate TFrmSelDateDuAu::du() const
{
    return du_->date();
}

QDate TFrmSelDateDuAu::au() const
{
    return au_->date();
}

QString TFrmSelDateDuAu::duText() const
{
    return du_->text();
}

QString TFrmSelDateDuAu::auText() const
{
    return au_->text();
}

int TFrmSelDateDuAu::km() const
{
    // toInt gives 0 for empty or unparsable text, so an empty field reads as 0 km.
    return km_->text().toInt();
}

void TFrmSelDateDuAu::accept()
{
    // isVisibleTo(this) tests whether setSecondDateVisible hid the field, whatever the dialog's
    // own state; a hidden Au date is never compared. Example: Du 10/03 with Au 01/03 shows the
    // warning, puts focus on Du and keeps the dialog open.
    if (au_->isVisibleTo(this) && du() > au()) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("La période est invalide : la date Du (%1) est après la date Au (%2).")
                                 .arg(duText(), auText()));
        du_->setFocus();
        return;
    }
    QDialog::accept();
}

bool TFrmSelDateDuAu::soldeNul() const
{
    return soldeNul_->isChecked();
}
